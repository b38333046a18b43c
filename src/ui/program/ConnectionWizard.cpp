/*
 * A three-page MySQL connection dialog. The first page chooses between installing a private local
 * server, entering an existing server's details, or quitting. The connection page holds the host,
 * user, password, port and TLS settings. The install page runs LocalServerInstall and shows its
 * progress in place. Pages live in a stacked widget, and ShowPage sets which of Apply and Cancel
 * is visible and which button Enter presses. A successful install fills the connection fields from
 * its outcome and accepts; callers read the values through Result. The TLS box follows the host
 * until the user clicks it.
 */
#include "ui/program/ConnectionWizard.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/db/Connection.h"
#include "core/program/LocalServerInstall.h"
#include "ui/base/QtText.h"

namespace tolvek {

namespace {

// MySQL's standard port, used as the connection page's starting value.
constexpr int kDefaultPort = 3306;

// The field keeps whatever is typed or set in lower case.
void ForceLowerCase(QLineEdit* edit) {
  // setText fires textChanged again, but the lower-case text then equals itself and the handler
  // stops. The cursor is restored because setText moves it to the end; typing "Db" leaves "db"
  // with the cursor after the b.
  QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
    const QString lower = text.toLower();
    if (lower == text) return;
    const int cursor = edit->cursorPosition();
    edit->setText(lower);
    edit->setCursorPosition(cursor);
  });
}

QLabel* Heading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.15);
  label->setFont(font);
  return label;
}

QWidget* Page(const char* name, const QString& caption) {
  // The page is created without a parent; the stacked widget takes ownership when the page is
  // added.
  auto* page = new QWidget;
  page->setObjectName(name);
  page->setWindowTitle(caption);  // the hidden tab's caption
  return page;
}

// The local server's progress, shown on the install page itself.
class PageProgress : public Progress {
 public:
  // The label and the bar belong to the install page and are not owned here.
  PageProgress(QLabel* label, QProgressBar* bar) : label_(label), bar_(bar) {}
  void Start(const std::string& caption, const std::string& line2, int maximum) override {
    label_->setText(DisplayText(caption + ": " + line2));
    bar_->setRange(0, maximum);
    bar_->setValue(0);
    label_->show();
    bar_->show();
    // The install runs on the GUI thread inside Label6Click, so events are processed here and in
    // Step to let the label and bar repaint between steps.
    QApplication::processEvents();
  }
  void Step(const std::string& line3, int position) override {
    label_->setText(DisplayText(line3));
    bar_->setValue(position);
    QApplication::processEvents();
  }
  void Finish() override { QApplication::processEvents(); }

 private:
  QLabel* label_;
  QProgressBar* bar_;
};

}  // namespace

TfmySQLConnectDialog::TfmySQLConnectDialog(Prompter& prompter, const std::string& app_title,
                                           QWidget* parent)
    : GuardedDialog(prompter, parent), server_folder_(LocalServerInstall::DefaultFolder({})) {
  setObjectName("TfmySQLConnectDialog");
  setWindowTitle("MySQL Connection Wizard");
  auto* prd_name = new QLabel(ToQString(app_title), this);
  prd_name->setObjectName("PrdName");
  QFont title_font = prd_name->font();
  title_font.setBold(true);
  title_font.setPointSizeF(title_font.pointSizeF() * 1.3);
  prd_name->setFont(title_font);
  prd_name->setStyleSheet("QLabel#PrdName { color: white; background: #1f4e79; padding: 10px; }");

  pages_ = new QStackedWidget(this);
  pages_->setObjectName("PageControl1");
  first_page_ = BuildFirstPage();
  connection_page_ = BuildConnectionPage();
  install_page_ = BuildInstallPage();
  for (QWidget* page : {first_page_, connection_page_, install_page_}) pages_->addWidget(page);
  // This must follow BuildInstallPage, which creates folder_label_, the label this call writes.
  SetLocalServer(server_folder_, known_password_);

  btn_login_ = new QPushButton("Apply", this);
  btn_login_->setObjectName("btnLogin");
  btn_cancel_ = new QPushButton("Cancel", this);
  btn_cancel_->setObjectName("btnCancel");
  connect(btn_login_, &QPushButton::clicked, this, &QDialog::accept);
  connect(btn_cancel_, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btn_login_);
  buttons->addWidget(btn_cancel_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 12);
  layout->addWidget(prd_name);
  auto* body = new QVBoxLayout;
  body->setContentsMargins(16, 8, 16, 0);
  body->addWidget(pages_, 1);
  body->addLayout(buttons);
  layout->addLayout(body, 1);
  setMinimumSize(480, 340);
  // ShowPage comes last because it shows and hides btn_login_ and btn_cancel_, which are created
  // above.
  ShowPage(first_page_);
}

QWidget* TfmySQLConnectDialog::BuildFirstPage() {
  QWidget* page = Page("tsFirstPage", "First Page");
  auto* prompt = new QLabel("Please select how you want to install MySQL Database below :", page);
  prompt->setWordWrap(true);
  chk_install_ = new QRadioButton("I don't have MySQL installed on my\ncomputer and want to install now.", page);
  chk_install_->setObjectName("chkInstall");
  // With install preselected, pressing Next without a change leads to the install page.
  chk_install_->setChecked(true);
  chk_manual_ = new QRadioButton("I already installed MySQL 5.0 on my\ncomputer.", page);
  chk_manual_->setObjectName("chkManual");
  chk_quit_ = new QRadioButton("I will setup later and quit now.", page);
  chk_quit_->setObjectName("chkQuit");
  btn_next_ = new QPushButton("Next >>", page);
  btn_next_->setObjectName("btnNext");
  connect(btn_next_, &QPushButton::clicked, this, &TfmySQLConnectDialog::btnNextClick);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(prompt);
  layout->addSpacing(8);
  for (QRadioButton* choice : {chk_install_, chk_manual_, chk_quit_}) layout->addWidget(choice);
  layout->addStretch();
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(btn_next_);
  layout->addLayout(row);
  return page;
}

QWidget* TfmySQLConnectDialog::BuildConnectionPage() {
  QWidget* page = Page("tsConnection", "mySQL Connection");
  host_ = new QLineEdit(page);
  host_->setObjectName("mHostName");
  ForceLowerCase(host_);
  user_ = new QLineEdit("root", page);
  user_->setObjectName("mUserName");
  ForceLowerCase(user_);
  password_ = new QLineEdit(page);
  password_->setObjectName("mPassword");
  password_->setEchoMode(QLineEdit::Password);
  port_ = new QSpinBox(page);
  port_->setObjectName("mPort");
  port_->setRange(1, 65535);
  port_->setValue(kDefaultPort);
  // Without the group separator, 3306 is shown as "3306" rather than "3,306".
  port_->setGroupSeparatorShown(false);
  port_->setAlignment(Qt::AlignRight);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Heading("mySQL Connection", page));
  auto* form = new QFormLayout;
  form->addRow("Host Name", host_);
  form->addRow("User Name", user_);
  form->addRow("Password", password_);
  form->addRow("Server Port", port_);
  // BuildTlsRow creates ca_file_, so it must run before the next row uses it, and after host_
  // exists, because it listens to host_'s changes.
  form->addRow("", BuildTlsRow(page));
  form->addRow("Trusted Certificate", ca_file_);
  layout->addLayout(form);
  layout->addStretch();
  return page;
}

// A server on another computer is reached encrypted, its certificate checked, unless the user
// turns that off; a self-signed server is trusted by naming its certificate file.
QWidget* TfmySQLConnectDialog::BuildTlsRow(QWidget* page) {
  tls_ = new QCheckBox("Encrypted connection (TLS), server certificate checked", page);
  tls_->setObjectName("chkTls");
  ca_file_ = new QLineEdit(page);
  ca_file_->setObjectName("mCaFile");
  ca_file_->setPlaceholderText("the system's certificate authorities");
  // clicked fires only on a user click, not on setChecked, so tls_chosen_ marks an explicit
  // choice; after that, host edits stop changing the box.
  connect(tls_, &QCheckBox::clicked, this, [this] { tls_chosen_ = true; });
  connect(tls_, &QCheckBox::toggled, ca_file_, &QWidget::setEnabled);
  connect(host_, &QLineEdit::textChanged, this, [this](const QString& host) {
    // Until the user has chosen, the box is checked whenever IsLoopbackHost rejects the typed
    // host.
    if (!tls_chosen_) tls_->setChecked(!IsLoopbackHost(ToStdString(host)));
  });
  // The certificate field and its button start disabled, like the unchecked box; toggled enables
  // and disables both together with it.
  ca_file_->setEnabled(false);
  auto* browse = new QPushButton("...", page);
  browse->setObjectName("btnCaFile");
  connect(browse, &QPushButton::clicked, this, [this] {
    const QString file = QFileDialog::getOpenFileName(this, "Trusted Certificate", QString(),
                                                      "Certificates (*.pem *.crt);;All files (*)");
    // A cancelled file dialog keeps the text already in the field.
    if (!file.isEmpty()) ca_file_->setText(file);
  });
  connect(tls_, &QCheckBox::toggled, browse, &QWidget::setEnabled);
  browse->setEnabled(false);
  auto* row = new QWidget(page);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tls_, 1);
  layout->addWidget(browse);
  return row;
}

QWidget* TfmySQLConnectDialog::BuildInstallPage() {
  QWidget* page = Page("tsInstall", "Installing mySQL On Local System Computer");
  auto* about = new QLabel(
      "A private MySQL server will be set up for this computer and started. "
      "It keeps its data in the folder below and gets a password of its own, "
      "which is stored with the program's settings.",
      page);
  about->setWordWrap(true);
  folder_label_ = new QLabel(page);
  folder_label_->setObjectName("lblFolder");
  folder_label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label6_ = new QLabel("<a href=\"#install\">Click here to install and start a private MySQL server</a>", page);
  label6_->setObjectName("Label6");
  label6_->setTextFormat(Qt::RichText);
  label6_->setCursor(Qt::PointingHandCursor);
  connect(label6_, &QLabel::linkActivated, this, &TfmySQLConnectDialog::Label6Click);
  lbl_download_ = new QLabel("Downloading...", page);
  lbl_download_->setObjectName("lblDownload");
  lbl_download_->hide();
  bar_download_ = new QProgressBar(page);
  bar_download_->setObjectName("PBarDownload");
  bar_download_->hide();

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Heading("Installing mySQL On Local System Computer", page));
  layout->addWidget(about);
  layout->addWidget(folder_label_);
  layout->addSpacing(8);
  layout->addWidget(label6_);
  layout->addStretch();
  layout->addWidget(lbl_download_);
  layout->addWidget(bar_download_);
  return page;
}

void TfmySQLConnectDialog::SetLocalServer(std::filesystem::path folder, std::string known_password) {
  server_folder_ = std::move(folder);
  known_password_ = std::move(known_password);
  std::error_code ignored;
  // On failure, absolute reports through the error code and returns an empty path, so the stored
  // folder is shown as given; lexically_normal drops "." and ".." steps.
  const std::filesystem::path shown = std::filesystem::absolute(server_folder_, ignored);
  folder_label_->setText(ToQString((shown.empty() ? server_folder_ : shown).lexically_normal().string()));
}

// Setting the host runs the same change handlers as typing, so the TLS box follows it unless the
// user has chosen.
void TfmySQLConnectDialog::SetHost(const std::string& host) { host_->setText(ToQString(host)); }

ConnectionWizardResult TfmySQLConnectDialog::Result() const {
  ConnectionWizardResult result;
  result.host = ToStdString(host_->text());
  result.port = std::to_string(port_->value());
  result.user = ToStdString(user_->text());
  result.password = ToStdString(password_->text());
  // The port is returned as decimal text and TLS as "Y" or "N". The certificate file is included
  // only while TLS is checked, so text left in the disabled field is dropped.
  result.tls = std::string(tls_->isChecked() ? "Y" : "N");
  result.tls_ca_file = tls_->isChecked() ? ToStdString(ca_file_->text()) : std::string();
  return result;
}

void TfmySQLConnectDialog::ShowPage(QWidget* page) {
  pages_->setCurrentWidget(page);
  // Apply appears only on the connection page, and Cancel appears on every page except the first.
  btn_login_->setVisible(page == connection_page_);
  // Enter presses the page's own button: Next on the choice, Apply on the connection.
  (page == first_page_ ? btn_next_ : btn_login_)->setDefault(true);
  btn_cancel_->setVisible(page != first_page_);
  if (page == connection_page_) host_->setFocus();
}

void TfmySQLConnectDialog::btnNextClick() {
  // Quit rejects the dialog, install goes to the install page, and the remaining choice, an
  // existing server, goes to the connection page.
  if (chk_quit_->isChecked()) {
    reject();
  } else if (chk_install_->isChecked()) {
    ShowPage(install_page_);
  } else {
    ShowPage(connection_page_);
  }
}

// Disables the buttons and the install link while the install runs. The wait cursor is pushed on
// true and popped on false, so calls must come in pairs, as Label6Click makes them.
void TfmySQLConnectDialog::SetBusy(bool busy) {
  btn_login_->setEnabled(!busy);
  btn_cancel_->setEnabled(!busy);
  label6_->setEnabled(!busy);
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void TfmySQLConnectDialog::Label6Click() {
  SetBusy(true);
  PageProgress progress(lbl_download_, bar_download_);
  // Runs to completion before returning and reports its steps through PageProgress.
  LocalServerOutcome outcome = LocalServerInstall(server_folder_, known_password_).Run(progress);
  SetBusy(false);
  lbl_download_->hide();
  bar_download_->hide();
  Guard([&] {
    // An empty message shows nothing; otherwise it appears as an error or as a notice, depending
    // on outcome.failed.
    if (!outcome.message.empty()) {
      if (outcome.failed) {
        Messages().Error(outcome.message);
      } else {
        Messages().Inform(outcome.message);
      }
    }
    // Without a connection the dialog stays open on the install page.
    if (!outcome.connection) return;
    // The flag is cleared before the host is set, so the host's change handler sets the TLS box
    // from the new host.
    tls_chosen_ = false;
    host_->setText(ToQString(outcome.connection->host));
    user_->setText(ToQString(outcome.connection->user));
    password_->setText(ToQString(outcome.connection->password));
    // The outcome's port arrives as text and is parsed into the spin box.
    port_->setValue(std::stoi(outcome.connection->port));
    // The dialog closes as accepted, and the caller then reads the installed server's settings
    // through Result.
    accept();
  });
}

}  // namespace tolvek
