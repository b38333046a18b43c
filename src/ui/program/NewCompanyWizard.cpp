/*
 * A ten-page dialog that gathers a new company's settings into a NewCompanyWizard model and has
 * the model create the company. The constructor builds every page into a stacked widget, fills the
 * fields from the model's defaults, then connects each field to a model setter followed by
 * Refresh. Refresh reads the page, captions, button and field states and the format samples back
 * from the model, so the widgets hold no rules of their own. Next and Back move the model's page.
 * Next on the finish page runs the model's Finish, and only its success accepts the dialog.
 */
#include "ui/program/NewCompanyWizard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/base/Errors.h"
#include "core/state/MainModule.h"
#include "ui/forms/DateEditor.h"
#include "ui/base/QtText.h"
#include "ui/database/ViewAccount.h"

namespace tolvek {

namespace t = wizard_text;
namespace limit = wizard_limit;

namespace {

// A word-wrapped label; without a name it stays unnamed.
QLabel* Text(const QString& text, QWidget* parent, const char* name = nullptr) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  if (name) label->setObjectName(name);
  return label;
}

// Bold at 1.2 times the label's own point size, so 9 pt becomes 10.8 pt.
QLabel* Heading(const QString& text, QWidget* parent) {
  QLabel* label = Text(text, parent);
  QFont font = label->font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.2);
  label->setFont(font);
  return label;
}

// The limit becomes the edit's maximum length, so longer text is cut at that count.
QLineEdit* Field(const char* name, size_t max_length, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setMaxLength(static_cast<int>(max_length));
  return edit;
}

QLineEdit* MaskedField(const char* name, size_t max_length, QWidget* parent) {
  QLineEdit* edit = Field(name, max_length, parent);
  edit->setEchoMode(QLineEdit::Password);
  return edit;
}

// Returns the pointer with its own type, so a widget can be created and named in one expression.
template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

// The field keeps what is typed in upper case (identifiers, passwords).
void ForceUpperCase(QLineEdit* edit) {
  // Setting the upper-cased text emits textChanged again; that second call finds nothing to change
  // and returns, which ends the loop. The cursor is put back because setText moves it to the end.
  QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
    const QString upper = text.toUpper();
    if (upper == text) return;
    const int cursor = edit->cursorPosition();
    edit->setText(upper);
    edit->setCursorPosition(cursor);
  });
}

// Parented to the dialog until the stacked widget or tab widget takes it over.
QWidget* Page(const char* name, QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setObjectName(name);
  return page;
}

// A folder field with its "Browse" button on one row.
QHBoxLayout* FolderRow(QLineEdit* field, QPushButton* browse) {
  auto* row = new QHBoxLayout;
  row->addWidget(field);
  row->addWidget(browse);
  return row;
}

}  // namespace

// The result is Accepted only through Finish's accept after the model's Finish returns; Cancel
// rejects.
bool RunNewCompanyWizard(MainModule& main, Prompter& prompter, QWidget* parent) {
  TfInstallWiz wizard(main, prompter, parent);
  return wizard.ExecChecked() == QDialog::Accepted;
}

TfInstallWiz::TfInstallWiz(MainModule& main, Prompter& prompter, QWidget* parent)
    : GuardedDialog(prompter, parent), model_(std::make_unique<NewCompanyWizard>(main)) {
  setObjectName(t::kFormName);
  pages_ = Named(new QStackedWidget(this), "PageControl1");
  // Each page's position in this list is its index in the stack. Refresh shows the model's
  // CurrentPage() as that index, so this order must follow the model's page numbers.
  for (QWidget* page : {BuildFirstPage(), BuildFolderPage(), BuildProfilePage(), BuildUserPage(),
                        BuildFormatPage(), BuildBackupPage(), BuildCurrencyPage(), BuildYearPage(),
                        BuildAccountPage(), BuildFinishPage()})
    pages_->addWidget(page);
  btn_back_ = Named(new QPushButton(t::kBack, this), "btnBack");
  btn_next_ = Named(new QPushButton(t::kNext, this), "btnNext");
  btn_cancel_ = Named(new QPushButton(t::kCancel, this), "btnCancel");
  // Enter presses Next.
  btn_next_->setDefault(true);
  connect(btn_back_, &QPushButton::clicked, this, &TfInstallWiz::btnBackClick);
  connect(btn_next_, &QPushButton::clicked, this, &TfInstallWiz::btnNextClick);
  // Cancel rejects, so RunNewCompanyWizard returns false.
  connect(btn_cancel_, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btn_back_);
  buttons->addWidget(btn_next_);
  buttons->addSpacing(12);
  buttons->addWidget(btn_cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addLayout(buttons);
  setMinimumSize(560, 440);

  // The fields open with the model's defaults, then follow every change.
  const NewCompanyInput& in = model_->Input();
  // These values are set before ConnectFields and ConnectSwitches, so they reach the widgets
  // without calling the model's setters back.
  def_location_->setText(ToQString(model_->DefaultLocation()));
  fiscal_start_->SetValue(in.fiscal_start);
  fiscal_end_->SetValue(in.fiscal_end);
  for (const std::string& entry : model_->Templates()) coa_list_->addItem(ToQString(entry));
  // With no templates, nothing is selected.
  if (coa_list_->count() > 0) coa_list_->setCurrentRow(0);
  ConnectFields();
  ConnectSwitches();
  // Brings the page, buttons and enable states in line with the model before the dialog is shown.
  Refresh();
}

TfInstallWiz::~TfInstallWiz() = default;

// ---- pages ----

QWidget* TfInstallWiz::BuildFirstPage() {
  QWidget* page = Page("tsFirst", this);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Heading(t::kCaption, page));
  layout->addWidget(Text(t::kWelcome, page));
  layout->addWidget(Text(t::kWelcomeList, page));
  layout->addStretch();
  layout->addWidget(Text(t::kPressNext, page));
  return page;
}

QWidget* TfInstallWiz::BuildFolderPage() {
  QWidget* page = Page("tsDataFolder", this);
  // Starts checked; whether the folder field and its button can be used is left to Refresh.
  use_default_ = Named(new QCheckBox(t::kUseDefault, page), "chkUseDefault");
  use_default_->setChecked(true);
  def_location_ = Text({}, page, "lblDefLocation");
  // Disabled so the default path reads as display only; its text is set in the constructor.
  def_location_->setEnabled(false);
  data_folder_ = Field("mDataFolder", limit::kFolder, page);
  browse_data_ = Named(new QPushButton(t::kBrowse, page), "btnBrowseFolder");
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Heading(NewCompanyWizard::PageCaption(NewCompanyWizard::kDataFolder).c_str(), page));
  layout->addWidget(use_default_);
  layout->addWidget(Text(t::kDefaultLocation, page));
  layout->addWidget(def_location_);
  layout->addSpacing(8);
  layout->addWidget(Text(t::kDataFolder, page));
  layout->addLayout(FolderRow(data_folder_, browse_data_));
  layout->addSpacing(8);
  layout->addWidget(Text(t::kFolderNote1, page));
  layout->addWidget(Text(t::kFolderNote2, page));
  layout->addStretch();
  return page;
}

QWidget* TfInstallWiz::BuildProfilePage() {
  QWidget* page = Page("tsProfile", this);
  comp_name_ = Field("CompName", limit::kProfileText, page);
  comp_addr1_ = Field("CompAddr1", limit::kProfileText, page);
  comp_addr2_ = Field("CompAddr2", limit::kProfileText, page);
  // The e-mail fields use a fixed length of 100 rather than a named limit. Only the company name
  // is upper-cased on this page.
  email_name_ = Field("CompEmailName", 100, page);
  email_addr_ = Field("CompEmailAddr", 100, page);
  ForceUpperCase(comp_name_);
  auto* form = new QFormLayout;
  form->addRow(t::kCompName, comp_name_);
  form->addRow(t::kCompAddr1, comp_addr1_);
  form->addRow(t::kCompAddr2, comp_addr2_);
  auto* email = Named(new QGroupBox(t::kCompEmail, page), "grpEmail");
  auto* email_form = new QFormLayout(email);
  email_form->addRow(t::kCompEmailName, email_name_);
  email_form->addRow(t::kCompEmailAddr, email_addr_);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Heading(NewCompanyWizard::PageCaption(NewCompanyWizard::kProfile).c_str(), page));
  layout->addLayout(form);
  layout->addWidget(email);
  layout->addStretch();
  return page;
}

QWidget* TfInstallWiz::BuildUserPage() {
  QWidget* page = Page("tsFirstUser", this);
  user_id_ = Field("mUserId", limit::kUserId, page);
  user_name_ = Field("mUserName", limit::kUserName, page);
  pwd_ = MaskedField("mPwd", limit::kPassword, page);
  verify_pwd_ = MaskedField("mVerifyPwd", limit::kPassword, page);
  // All four fields are upper-cased, so the password and its check are typed in one case.
  for (QLineEdit* edit : {user_id_, user_name_, pwd_, verify_pwd_}) ForceUpperCase(edit);
  auto* form = new QFormLayout;
  form->addRow(t::kUserId, user_id_);
  form->addRow(t::kUserName, user_name_);
  form->addRow(t::kPassword, pwd_);
  form->addRow(t::kVerifyPassword, verify_pwd_);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Heading(NewCompanyWizard::PageCaption(NewCompanyWizard::kFirstUser).c_str(), page));
  layout->addWidget(Text(t::kFirstUserNote, page));
  layout->addLayout(form);
  layout->addStretch();
  return page;
}

QWidget* TfInstallWiz::BuildFormatPage() {
  QWidget* page = Page("tsFormat", this);
  // The range and starting value come from the model's limits and defaults. The model hears of
  // changes only through ConnectSwitches.
  dec_ = Named(new QSpinBox(page), "mDec");
  dec_->setRange(limit::kMinDecimals, limit::kMaxDecimals);
  dec_->setValue(model_->Input().decimals);
  neg_par_ = Named(new QCheckBox(t::kNegPar, page), "chkNegPar");
  neg_par_->setChecked(model_->Input().neg_par);
  show_all_dec_ = Named(new QCheckBox(t::kShowAllDec, page), "chkShowAllDec");
  show_all_dec_->setChecked(model_->Input().show_all_dec);
  auto* sample_group = Named(new QGroupBox(t::kSampleGroup, page), "grpSample");
  samples_ = Named(new QTableWidget(0, 2, sample_group), "grdSample");
  samples_->setHorizontalHeaderLabels({t::kSampleValue, t::kSampleDisplayed});
  samples_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  samples_->verticalHeader()->hide();
  // Rows stretch to share the table's height and columns its width, and the cells cannot be
  // edited.
  samples_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  samples_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  (new QVBoxLayout(sample_group))->addWidget(samples_);
  date_format_ = Named(new QComboBox(page), "mDateFormat");
  for (const std::string& format : WizardDateFormats()) date_format_->addItem(ToQString(format));
  // Set before the signals are connected, so choosing the first entry here sends no date format to
  // the model.
  date_format_->setCurrentIndex(0);
  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  form->addRow(t::kDecimals, dec_);
  form->addRow(t::kDateFormat, date_format_);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Heading(NewCompanyWizard::PageCaption(NewCompanyWizard::kFormats).c_str(), page));
  layout->addLayout(form);
  layout->addWidget(Text(t::kDateFormatNote, page));
  layout->addWidget(neg_par_);
  layout->addWidget(show_all_dec_);
  layout->addWidget(sample_group);
  return page;
}

QWidget* TfInstallWiz::BuildBackupPage() {
  QWidget* page = Page("tsBackup", this);
  auto* tabs = Named(new QTabWidget(page), "pcBackup");
  tabs->addTab(BuildDailyBackupTab(), t::kDailyTab);
  tabs->addTab(BuildOnlineBackupTab(), t::kOnlineTab);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Heading(NewCompanyWizard::PageCaption(NewCompanyWizard::kBackup).c_str(), page));
  layout->addWidget(tabs);
  return page;
}

QWidget* TfInstallWiz::BuildDailyBackupTab() {
  // Parented to the dialog until addTab takes it over.
  QWidget* tab = Page("tsDailyBackup", this);
  backup_auto_ = Named(new QCheckBox(t::kBackupAuto, tab), "mBackupAuto");
  backup_auto_->setChecked(model_->Input().backup_auto);
  backup_last_ = Named(new QSpinBox(tab), "mBackupLast");
  // The day count is bounded by the model's backup limits.
  backup_last_->setRange(limit::kMinBackupDays, limit::kMaxBackupDays);
  backup_last_->setValue(model_->Input().backup_last);
  backup_folder_ = Field("mBackupFolder", limit::kFolder, tab);
  browse_backup_ = Named(new QPushButton(t::kBrowse, tab), "btnBrowseBackup");
  auto* keep = new QHBoxLayout;
  QLabel* keep_label = Text(t::kBackupLast, tab);
  // Unwrapped so the label stays on one line beside the spin box.
  keep_label->setWordWrap(false);
  keep->addWidget(keep_label);
  keep->addWidget(backup_last_);
  keep->addWidget(Text(t::kDays, tab));
  keep->addStretch();
  auto* regular = Named(new QGroupBox(t::kRegularBackup, tab), "grpRegularBackup");
  auto* regular_layout = new QVBoxLayout(regular);
  regular_layout->addWidget(Text(t::kBackupFolder, regular));
  regular_layout->addLayout(FolderRow(backup_folder_, browse_backup_));
  auto* layout = new QVBoxLayout(tab);
  layout->addWidget(backup_auto_);
  layout->addLayout(keep);
  layout->addWidget(Text(t::kBackupNote, tab));
  layout->addWidget(regular);
  layout->addStretch();
  return tab;
}

QWidget* TfInstallWiz::BuildOnlineBackupTab() {
  QWidget* tab = Page("tsOnlineBackup", this);
  ib_enable_ = Named(new QCheckBox(t::kOnlineEnable, tab), "ib_Enable");
  // The two radio buttons share a parent and so exclude each other; neither is checked at first.
  ib_tolvek_ = Named(new QRadioButton(t::kOnlineTolvek, tab), "ib_Tolvek");
  ib_my_own_ = Named(new QRadioButton(t::kOnlineMyOwn, tab), "ib_myOwn");
  // Server, user and password each get their own length limit. Refresh decides separately which of
  // them can be used.
  ib_ftp_ = Field("ib_ftp", limit::kFtpServer, tab);
  ib_userid_ = Field("ib_userid", limit::kFtpUser, tab);
  ib_password_ = MaskedField("ib_password", limit::kFtpPassword, tab);
  auto* form = new QFormLayout;
  form->addRow(t::kFtpServer, ib_ftp_);
  form->addRow(t::kFtpUser, ib_userid_);
  form->addRow(t::kFtpPassword, ib_password_);
  auto* layout = new QVBoxLayout(tab);
  layout->addWidget(ib_enable_);
  layout->addWidget(ib_tolvek_);
  layout->addWidget(ib_my_own_);
  layout->addLayout(form);
  layout->addWidget(Text(t::kFtpNote, tab));
  layout->addStretch();
  return tab;
}

QWidget* TfInstallWiz::BuildCurrencyPage() {
  QWidget* page = Page("tsCurrency", this);
  // Only the currency code is upper-cased; the name and symbol keep their case.
  currency_ = Field("mCurrency", limit::kCurrencyCode, page);
  currency_name_ = Field("mCurrencyName", limit::kCurrencyName, page);
  currency_symbol_ = Field("mCurrencySymbol", limit::kCurrencySymbol, page);
  ForceUpperCase(currency_);
  auto* form = new QFormLayout;
  form->addRow(t::kCurrencyCode, currency_);
  form->addRow(t::kCurrencyName, currency_name_);
  form->addRow(t::kCurrencySymbol, currency_symbol_);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Heading(t::kLocalCurrency, page));
  layout->addWidget(Text(t::kCurrencyNote, page));
  layout->addLayout(form);
  layout->addStretch();
  return page;
}

QWidget* TfInstallWiz::BuildYearPage() {
  QWidget* page = Page("tsAccountingYear", this);
  // Both editors take the model's date format when the page is built. Later format changes reach
  // them through setDisplayFormat in ConnectSwitches.
  const QString format = QtDateFormat(model_->Input().date_format);
  fiscal_start_ = Named(new DateEditor(format, page), "mFiscalStart");
  fiscal_end_ = Named(new DateEditor(format, page), "mFiscalEnd");
  auto* next = Named(new QGroupBox(t::kNextYearGroup, page), "grpNextFiscal");
  // Empty until Refresh fills it from the model's next fiscal label.
  next_fiscal_ = Text({}, next, "mNextFiscal");
  (new QVBoxLayout(next))->addWidget(next_fiscal_);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Heading(NewCompanyWizard::PageCaption(NewCompanyWizard::kAccountingYear).c_str(), page));
  layout->addWidget(Text(t::kYearNote, page));
  layout->addWidget(Text(t::kFiscalStart, page));
  layout->addWidget(fiscal_start_, 0, Qt::AlignLeft);
  layout->addWidget(Text(t::kFiscalEnd, page));
  layout->addWidget(fiscal_end_, 0, Qt::AlignLeft);
  layout->addWidget(next);
  layout->addStretch();
  return page;
}

QWidget* TfInstallWiz::BuildAccountPage() {
  QWidget* page = Page("tsAccountList", this);
  // Filled with the model's templates in the constructor, which selects the first one when any
  // exist.
  coa_list_ = Named(new QListWidget(page), "mCOAList");
  coa_manual_ = Named(new QCheckBox(t::kOwnList, page), "chkCOAManual");
  view_account_ = Named(new QPushButton(t::kViewList, page), "btnViewAccount");
  connect(view_account_, &QPushButton::clicked, this, &TfInstallWiz::btnViewAccountClick);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Heading(t::kBuildList, page));
  layout->addWidget(Text(t::kSelectList, page));
  layout->addWidget(coa_list_);
  layout->addWidget(coa_manual_);
  layout->addWidget(view_account_, 0, Qt::AlignLeft);
  return page;
}

QWidget* TfInstallWiz::BuildFinishPage() {
  QWidget* page = Page("tsFinish", this);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Heading(t::kCongratulations, page));
  layout->addWidget(Text(t::kFinishNote, page));
  layout->addStretch();
  layout->addWidget(Text(t::kThanks, page));
  return page;
}

// ---- binding ----

void TfInstallWiz::ConnectFields() {
  NewCompanyWizard& m = *model_;
  auto text = [](QLineEdit* edit) { return ToStdString(edit->text()); };
  // The setter reads the widgets' current text, not the signal's argument. The upper-case handler
  // was connected first and runs before this one, so when ForceUpperCase rewrites a field, the
  // model ends with the upper-cased text.
  auto bind = [this](QLineEdit* edit, auto apply) {
    connect(edit, &QLineEdit::textChanged, this, [this, apply] {
      apply();
      Refresh();
    });
  };
  bind(data_folder_, [&m, this, text] { m.SetDataFolder(text(data_folder_)); });
  bind(comp_name_, [&m, this, text] { m.SetCompanyName(text(comp_name_)); });
  // A grouped setter takes every field of its group. A change in any one field passes the whole
  // set, so typing in the second address line resends the first line as well.
  for (QLineEdit* edit : {comp_addr1_, comp_addr2_})
    bind(edit, [&m, this, text] { m.SetAddress(text(comp_addr1_), text(comp_addr2_)); });
  for (QLineEdit* edit : {email_name_, email_addr_})
    bind(edit, [&m, this, text] { m.SetEmail(text(email_name_), text(email_addr_)); });
  bind(user_id_, [&m, this, text] { m.SetUserId(text(user_id_)); });
  bind(user_name_, [&m, this, text] { m.SetUserName(text(user_name_)); });
  bind(pwd_, [&m, this, text] { m.SetPassword(text(pwd_)); });
  bind(verify_pwd_, [&m, this, text] { m.SetVerifyPassword(text(verify_pwd_)); });
  bind(backup_folder_, [&m, this, text] { m.SetBackupFolder(text(backup_folder_)); });
  for (QLineEdit* edit : {ib_ftp_, ib_userid_, ib_password_})
    bind(edit, [&m, this, text] { m.SetFtp(text(ib_ftp_), text(ib_userid_), text(ib_password_)); });
  for (QLineEdit* edit : {currency_, currency_name_, currency_symbol_})
    bind(edit, [&m, this, text] { m.SetCurrency(text(currency_), text(currency_name_), text(currency_symbol_)); });
  // The dialog starts at the field's text. A cancel returns an empty path and leaves the field
  // alone; a chosen folder reaches the model through the field's own binding.
  connect(browse_data_, &QPushButton::clicked, this, [this] {
    QString folder = QFileDialog::getExistingDirectory(this, {}, data_folder_->text());
    if (!folder.isEmpty()) data_folder_->setText(folder);
  });
  connect(browse_backup_, &QPushButton::clicked, this, [this] {
    QString folder = QFileDialog::getExistingDirectory(this, {}, backup_folder_->text());
    if (!folder.isEmpty()) backup_folder_->setText(folder);
  });
}

void TfInstallWiz::ConnectSwitches() {
  NewCompanyWizard& m = *model_;
  // Turning the default on sets the flag first, then clears the folder, whose binding sends an
  // empty folder and refreshes. The final Refresh covers turning it off.
  connect(use_default_, &QCheckBox::toggled, this, [this, &m](bool on) {
    m.SetUseDefaultFolder(on);
    if (on) data_folder_->clear();
    Refresh();
  });
  connect(dec_, &QSpinBox::valueChanged, this, [this, &m](int v) { m.SetDecimals(v); Refresh(); });
  connect(neg_par_, &QCheckBox::toggled, this, [this, &m](bool on) { m.SetNegativeInParentheses(on); Refresh(); });
  connect(show_all_dec_, &QCheckBox::toggled, this, [this, &m](bool on) { m.SetShowAllDecimals(on); Refresh(); });
  // The chosen format goes to the model and to both fiscal date editors, so the dates are shown in
  // it.
  connect(date_format_, &QComboBox::currentTextChanged, this, [this, &m](const QString& f) {
    m.SetDateFormat(ToStdString(f));
    fiscal_start_->setDisplayFormat(QtDateFormat(ToStdString(f)));
    fiscal_end_->setDisplayFormat(QtDateFormat(ToStdString(f)));
    Refresh();
  });
  connect(backup_auto_, &QCheckBox::toggled, this, [this, &m](bool on) { m.SetBackupAuto(on); Refresh(); });
  // Unlike the other switches, this one stores the value without a Refresh.
  connect(backup_last_, &QSpinBox::valueChanged, this, [&m](int v) { m.SetBackupLast(v); });
  connect(ib_enable_, &QCheckBox::toggled, this, [this, &m](bool on) { m.SetOnlineBackup(on); Refresh(); });
  // Both radios share this handler, and switching between them fires it once for each. Every call
  // reads both buttons, so the last call leaves the right target; with neither checked the target
  // is None.
  auto target = [this, &m] {
    m.SetOnlineTarget(ib_my_own_->isChecked() ? OnlineBackupTarget::MyOwn
                      : ib_tolvek_->isChecked() ? OnlineBackupTarget::Tolvek : OnlineBackupTarget::None);
    Refresh();
  };
  connect(ib_tolvek_, &QRadioButton::toggled, this, target);
  connect(ib_my_own_, &QRadioButton::toggled, this, target);
  connect(fiscal_start_, &QDateEdit::dateChanged, this, [this, &m] { m.SetFiscalStart(fiscal_start_->Value()); Refresh(); });
  connect(fiscal_end_, &QDateEdit::dateChanged, this, [this, &m] { m.SetFiscalEnd(fiscal_end_->Value()); Refresh(); });
  // A template choice is stored without a Refresh.
  connect(coa_list_, &QListWidget::currentTextChanged, this, [&m](const QString& entry) { m.SetTemplate(ToStdString(entry)); });
  connect(coa_manual_, &QCheckBox::toggled, this, [this, &m](bool on) { m.SetOwnAccountList(on); Refresh(); });
}

// Recomputes every shown state from the model each time, so calling it again is harmless. The Next
// caption, for example on the last page, also comes from the model.
void TfInstallWiz::Refresh() {
  const NewCompanyWizard& m = *model_;
  pages_->setCurrentIndex(m.CurrentPage());
  setWindowTitle(ToQString(m.WindowCaption()));
  btn_back_->setEnabled(m.BackEnabled());
  btn_next_->setEnabled(m.NextEnabled());
  btn_next_->setText(ToQString(m.NextCaption()));
  // The folder field and its Browse button are enabled together, as are the two online targets and
  // the template list with its View button.
  data_folder_->setEnabled(m.DataFolderEnabled());
  browse_data_->setEnabled(m.DataFolderEnabled());
  backup_last_->setEnabled(m.BackupLastEnabled());
  ib_tolvek_->setEnabled(m.OnlineTargetsEnabled());
  ib_my_own_->setEnabled(m.OnlineTargetsEnabled());
  ib_ftp_->setEnabled(m.FtpServerEnabled());
  ib_userid_->setEnabled(m.FtpUserEnabled());
  ib_password_->setEnabled(m.FtpPasswordEnabled());
  coa_list_->setEnabled(m.TemplateListEnabled());
  view_account_->setEnabled(m.TemplateListEnabled());
  next_fiscal_->setText(ToQString(m.NextFiscalLabel()));
  RefreshSamples();
}

void TfInstallWiz::RefreshSamples() {
  const std::vector<FormatSample> samples = model_->Samples();
  // The row count follows the model's sample count, and every row gets fresh items for both
  // columns, right-aligned like figures.
  samples_->setRowCount(static_cast<int>(samples.size()));
  for (int row = 0; row < static_cast<int>(samples.size()); ++row) {
    const FormatSample& s = samples[static_cast<size_t>(row)];
    auto* value = new QTableWidgetItem(ToQString(s.value_text));
    value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    samples_->setItem(row, 0, value);
    auto* shown = new QTableWidgetItem(ToQString(s.displayed_text));
    shown->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    samples_->setItem(row, 1, shown);
  }
}

// ---- commands ----

void TfInstallWiz::btnBackClick() {
  model_->Back();
  Refresh();
}

void TfInstallWiz::btnNextClick() {
  // On the finish page, Next creates the company instead of moving on.
  if (model_->CurrentPage() == NewCompanyWizard::kFinish) {
    Finish();
    return;
  }
  // Next runs through the dialog's Guard. Refresh follows whenever Guard returns and shows
  // whichever page the model is then on.
  Guard([this] { model_->Next(); });
  Refresh();
}

// A failing step shows the server's error; the wizard stays on its last page so that the
// user can cancel (the start-up then drops what was made).
void TfInstallWiz::Finish() {
  // The wait cursor is taken down on both paths before the dialog closes or the error is shown.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    model_->Finish();
    QApplication::restoreOverrideCursor();
    // Reached only after the model's Finish returns without throwing.
    accept();
  } catch (const std::exception& e) {
    QApplication::restoreOverrideCursor();
    Messages().Error(e.what());
  }
}

void TfInstallWiz::btnViewAccountClick() {
  std::vector<PreviewAccount> accounts;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The list is built under a wait cursor; if that throws, the error is shown and no viewer opens.
  try {
    accounts = model_->ViewAccountList();
  } catch (const std::exception& e) {
    QApplication::restoreOverrideCursor();
    Messages().Error(e.what());
    return;
  }
  // Restored before the viewer, so the modal list is not shown with a wait cursor.
  QApplication::restoreOverrideCursor();
  TfViewAccount viewer(accounts, this);
  viewer.exec();
}

}  // namespace tolvek
