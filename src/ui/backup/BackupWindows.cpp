/*
 * Builds the three backup windows and connects them to the core backup commands. QtBackupDialogs
 * opens TfmySQLBackup or TfmySQLRestore modally and, only when the user accepts, turns their radio
 * buttons and fields into a BackupRequest or RestoreRequest. TfmysqlBackupSetup instead edits a
 * BackupPreferencesModel in place: check states go into the model on every toggle, and the text
 * fields go in only on Save. RegisterBackupScreens builds one shared Commands bundle, and every
 * menu handler and the session's exit backup hold a copy of its pointer.
 */
#include "ui/backup/BackupWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>
#include <memory>

#include "core/backup/BackupPreferences.h"
#include "core/program/Session.h"
#include "ui/base/QtPrompter.h"
#include "ui/base/QtText.h"
#include "ui/program/MainWindow.h"

namespace tolvek {

namespace {

namespace t = backup_window_text;
namespace st = backup_setup_text;

// Sets the object name and returns the same pointer with its own type, so a widget can be created,
// named and stored in one expression.
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// Only the dialog's own command button answers Enter; Browse never does.
QPushButton* Button(const char* caption, const char* name, QWidget* parent) {
  auto* button = Named(new QPushButton(QString::fromLatin1(caption), parent), name);
  button->setAutoDefault(false);
  return button;
}

// A text field with its Browse button on one row.
QHBoxLayout* BrowseRow(QLineEdit* field, QPushButton* browse) {
  auto* row = new QHBoxLayout;
  row->addWidget(field, 1);
  row->addWidget(browse);
  return row;
}

// The stretch pushes both buttons to the right edge, with the command button before Cancel.
QHBoxLayout* ButtonRow(QPushButton* ok, QPushButton* cancel) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

// Ends the program once the running command is done (a restore replaced the company).
void EndMessageLoop() {
  // exit(0) is called only when this thread is inside an event loop. It makes that loop's exec()
  // return once control goes back to it.
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

}  // namespace

// ---- TfmySQLBackup ----

TfmySQLBackup::TfmySQLBackup(const BackupDialogState& state, QWidget* parent) : QDialog(parent) {
  setObjectName(QString::fromLatin1(t::kBackupForm));
  setWindowTitle(QString::fromLatin1(t::kBackupCaption));
  folder_ = Named(new QLineEdit(ToQString(state.folder), this), "txtDir");
  QPushButton* browse = Button(t::kBrowse, "btnBrowse", this);
  connect(browse, &QPushButton::clicked, this, [this] {
    // The picker opens at the folder already typed. Cancelling it returns an empty string, which
    // leaves the field as it was.
    QString folder = QFileDialog::getExistingDirectory(this, {}, folder_->text());
    if (!folder.isEmpty()) folder_->setText(folder);
  });
  auto* group = Named(new QGroupBox(QString::fromLatin1(t::kBackupType), this), "grpType");
  current_ = Named(new QRadioButton(QString::fromLatin1(t::kBackupCurrent), group), "rad1");
  all_ = Named(new QRadioButton(QString::fromLatin1(t::kBackupAll), group), "rad2");
  web_ = Named(new QRadioButton(QString::fromLatin1(t::kBackupWeb), group), "rad3");
  // Current period is preselected, so exactly one type is always checked. Because web_ may be
  // disabled, it can be chosen only when state.web_enabled is true.
  current_->setChecked(true);
  web_->setEnabled(state.web_enabled);
  auto* types = new QVBoxLayout(group);
  for (QRadioButton* r : {current_, all_, web_}) types->addWidget(r);
  QPushButton* ok = Button(t::kBackupButton, "btnBackup", this);
  QPushButton* cancel = Button(t::kCancel, "btnCancel", this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QString::fromLatin1(t::kTargetFolder), this));
  layout->addLayout(BrowseRow(folder_, browse));
  layout->addWidget(group);
  layout->addStretch();
  layout->addLayout(ButtonRow(ok, cancel));
  resize(460, 230);
}

BackupRequest TfmySQLBackup::Request() const {
  BackupRequest r;
  r.folder = ToStdString(folder_->text());
  // The buttons share one group, so at most one is checked, and the tests run in order: web_, then
  // all_, otherwise CurrentPeriod. The folder text is passed as typed, even when it is empty.
  r.type = web_->isChecked() ? BackupType::WebServer
           : all_->isChecked() ? BackupType::AllPeriods
                               : BackupType::CurrentPeriod;
  return r;
}

// ---- TfmySQLRestore ----

TfmySQLRestore::TfmySQLRestore(const RestoreDialogState& state, QWidget* parent) : QDialog(parent) {
  setObjectName(QString::fromLatin1(t::kRestoreForm));
  setWindowTitle(QString::fromLatin1(t::kRestoreCaption));
  // Unlike the backup folder, the source file starts empty; the user has to type it or browse for
  // it.
  file_ = Named(new QLineEdit(this), "txtDir");
  QPushButton* browse = Button(t::kBrowse, "btnBrowse", this);
  connect(browse, &QPushButton::clicked, this, [this] {
    QString file = QFileDialog::getOpenFileName(this, {}, file_->text(), QString::fromLatin1(t::kFilter));
    if (!file.isEmpty()) file_->setText(file);
  });
  auto* group = Named(new QGroupBox(QString::fromLatin1(t::kRestoreType), this), "grpType");
  current_ = Named(new QRadioButton(QString::fromLatin1(t::kRestoreCurrent), group), "rad1");
  all_ = Named(new QRadioButton(QString::fromLatin1(t::kRestoreAll), group), "rad2");
  online_ = Named(new QRadioButton(QString::fromLatin1(t::kRestoreOnline), group), "rad3");
  auto_ = Named(new QRadioButton(QString::fromLatin1(t::kRestoreAuto), group), "rad4");
  dates_ = Named(new QComboBox(group), "mAutoBackup");
  // The dates are added in the order given, and the first one is selected. When there are none,
  // currentText() is empty, so Request() sends an empty auto_date.
  for (const std::string& d : state.auto_dates) dates_->addItem(ToQString(d));
  if (dates_->count() > 0) dates_->setCurrentIndex(0);
  current_->setChecked(true);
  online_->setEnabled(state.online_enabled);
  auto* types = new QVBoxLayout(group);
  for (QRadioButton* r : {current_, all_, online_}) types->addWidget(r);
  auto* auto_row = new QHBoxLayout;
  auto_row->addWidget(auto_);
  auto_row->addWidget(dates_, 1);
  types->addLayout(auto_row);
  // Every toggle of any of the four types re-runs Refresh, which keeps the file field and the date
  // list enabled to match the chosen type.
  for (QRadioButton* r : {current_, all_, online_, auto_}) connect(r, &QRadioButton::toggled, this, [this] { Refresh(); });
  QPushButton* ok = Button(t::kRestoreButton, "btnRestore", this);
  QPushButton* cancel = Button(t::kCancel, "btnCancel", this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QString::fromLatin1(t::kSourceFile), this));
  layout->addLayout(BrowseRow(file_, browse));
  layout->addWidget(group);
  layout->addStretch();
  layout->addLayout(ButtonRow(ok, cancel));
  // Called once here so the enabled states match the preselected current_ before the dialog is
  // first shown.
  Refresh();
  resize(460, 260);
}

void TfmySQLRestore::Refresh() {
  // Only the current-period and all-periods restores read a file, and only the auto-backup restore
  // reads a date. For example, choosing online_ disables both the file field and the date list.
  const bool from_file = current_->isChecked() || all_->isChecked();
  file_->setEnabled(from_file);
  dates_->setEnabled(auto_->isChecked());
}

RestoreRequest TfmySQLRestore::Request() const {
  RestoreRequest r;
  r.file = ToStdString(file_->text());
  // The file and the date are both filled whatever the type; RestoreRequest's type tells which of
  // them applies.
  r.auto_date = ToStdString(dates_->currentText());
  // auto_ is tested first, then online_ and all_; if none of them is checked, the type is
  // CurrentPeriod.
  r.type = auto_->isChecked()     ? RestoreType::AutoBackup
           : online_->isChecked() ? RestoreType::Online
           : all_->isChecked()    ? RestoreType::AllPeriods
                                  : RestoreType::CurrentPeriod;
  return r;
}

// ---- TfmysqlBackupSetup ----

TfmysqlBackupSetup::TfmysqlBackupSetup(BackupPreferencesModel& model, Prompter& prompter, QWidget* parent)
    : GuardedDialog(prompter, parent), model_(model) {
  setObjectName(QString::fromLatin1(st::kFormName));
  setWindowTitle(QString::fromLatin1(st::kCaption));
  auto* tabs = Named(new QTabWidget(this), "pcBackup");
  // Both tabs must be built before Refresh below, which dereferences every widget pointer the
  // builders set.
  tabs->addTab(BuildDailyTab(), QString::fromLatin1(st::kDailyTab));
  tabs->addTab(BuildOnlineTab(), QString::fromLatin1(st::kOnlineTab));
  QPushButton* save = Button(st::kSave, "btnSave", this);
  QPushButton* cancel = Button(st::kCancel, "btnCancel", this);
  save->setDefault(true);
  // Save goes through SaveClick rather than straight to accept, so the dialog closes only from
  // inside the guarded save.
  connect(save, &QPushButton::clicked, this, &TfmysqlBackupSetup::SaveClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs);
  layout->addLayout(ButtonRow(save, cancel));
  Refresh();
  resize(460, 330);
}

QWidget* TfmysqlBackupSetup::BuildDailyTab() {
  const BackupPreferenceValues& v = model_.Values();
  auto* tab = Named(new QWidget(this), "tsDailyBackup");
  backup_auto_ = Named(new QCheckBox(QString::fromLatin1(st::kBackupAuto), tab), "mBackupAuto");
  backup_auto_->setChecked(v.backup_auto);
  backup_last_ = Named(new QSpinBox(tab), "mBackupLast");
  // The range comes from the model's limits. QSpinBox::setValue clamps a stored value that lies
  // outside them into the range.
  backup_last_->setRange(BackupPreferencesModel::kMinDays, BackupPreferencesModel::kMaxDays);
  backup_last_->setValue(v.backup_last);
  backup_folder_ = Named(new QLineEdit(ToQString(v.backup_folder), tab), "mBackupFolder");
  QPushButton* browse = Button(st::kBrowse, "btnBrowse", tab);
  connect(browse, &QPushButton::clicked, this, [this] {
    QString folder = QFileDialog::getExistingDirectory(this, {}, backup_folder_->text());
    if (!folder.isEmpty()) backup_folder_->setText(folder);
  });
  connect(backup_auto_, &QCheckBox::toggled, this, [this] { Refresh(); });
  auto* keep = new QHBoxLayout;
  keep->addWidget(new QLabel(QString::fromLatin1(st::kRemain), tab));
  keep->addWidget(backup_last_);
  keep->addWidget(new QLabel(QString::fromLatin1(st::kDays), tab));
  keep->addStretch();
  auto* regular = Named(new QGroupBox(QString::fromLatin1(st::kRegular), tab), "grpRegularBackup");
  auto* regular_layout = new QVBoxLayout(regular);
  regular_layout->addWidget(new QLabel(QString::fromLatin1(st::kFolder), regular));
  regular_layout->addLayout(BrowseRow(backup_folder_, browse));
  auto* layout = new QVBoxLayout(tab);
  layout->addWidget(backup_auto_);
  layout->addLayout(keep);
  // The note is converted from UTF-8, and its CR LF pairs become single LF line breaks for the
  // label.
  layout->addWidget(new QLabel(ToQString(st::kNote).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), tab));
  layout->addWidget(regular);
  layout->addStretch();
  return tab;
}

QWidget* TfmysqlBackupSetup::BuildOnlineTab() {
  const BackupPreferenceValues& v = model_.Values();
  auto* tab = Named(new QWidget(this), "tsOnlineBackup");
  ib_enable_ = Named(new QCheckBox(QString::fromLatin1(st::kEnable), tab), "ib_Enable");
  ib_enable_->setChecked(v.online);
  ib_tolvek_ = Named(new QRadioButton(QString::fromLatin1(st::kTolvek), tab), "ib_Tolvek");
  ib_my_own_ = Named(new QRadioButton(QString::fromLatin1(st::kMyOwn), tab), "ib_myOwn");
  // When the target is None, neither radio button starts checked.
  ib_tolvek_->setChecked(v.target == OnlineTarget::Tolvek);
  ib_my_own_->setChecked(v.target == OnlineTarget::MyOwn);
  ib_ftp_ = Named(new QLineEdit(ToQString(v.ftp_server), tab), "ib_ftp");
  ib_userid_ = Named(new QLineEdit(ToQString(v.ftp_user), tab), "ib_userid");
  // A stored password is never loaded into the field; when one exists, the placeholder only says
  // that it is kept.
  ib_password_ = Named(new QLineEdit(tab), "ib_password");
  ib_password_->setEchoMode(QLineEdit::Password);
  if (model_.HasStoredPassword()) ib_password_->setPlaceholderText(QString::fromLatin1(st::kPasswordKept));
  // The explicit element type is needed because a brace list of a QCheckBox and QRadioButtons
  // cannot deduce a common type.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{ib_enable_, ib_tolvek_, ib_my_own_})
    connect(b, &QAbstractButton::toggled, this, [this] { Refresh(); });
  auto* form = new QFormLayout;
  form->addRow(QString::fromLatin1(st::kFtp), ib_ftp_);
  form->addRow(QString::fromLatin1(st::kUser), ib_userid_);
  form->addRow(QString::fromLatin1(st::kPassword), ib_password_);
  auto* layout = new QVBoxLayout(tab);
  layout->addWidget(ib_enable_);
  layout->addWidget(ib_tolvek_);
  layout->addWidget(ib_my_own_);
  layout->addLayout(form);
  layout->addWidget(new QLabel(QString::fromLatin1(st::kCaseNote), tab));
  layout->addStretch();
  return tab;
}

void TfmysqlBackupSetup::Refresh() {
  // The check states are written into the model before the model's ...Enabled queries are asked,
  // so those queries see what is on screen.
  BackupPreferenceValues& v = model_.Values();
  v.backup_auto = backup_auto_->isChecked();
  v.online = ib_enable_->isChecked();
  // MyOwn wins over Tolvek; if neither is checked, the target is None.
  v.target = ib_my_own_->isChecked() ? OnlineTarget::MyOwn
             : ib_tolvek_->isChecked() ? OnlineTarget::Tolvek
                                       : OnlineTarget::None;
  backup_last_->setEnabled(model_.BackupLastEnabled());
  ib_tolvek_->setEnabled(model_.TargetEnabled());
  ib_my_own_->setEnabled(model_.TargetEnabled());
  for (QLineEdit* e : {ib_ftp_, ib_userid_, ib_password_}) e->setEnabled(model_.AccountEnabled());
}

void TfmysqlBackupSetup::SaveClick() {
  // Refresh first brings the check states into the model; the numeric and text fields are copied
  // into it only here.
  Refresh();
  BackupPreferenceValues& v = model_.Values();
  v.backup_last = backup_last_->value();
  v.backup_folder = ToStdString(backup_folder_->text());
  v.ftp_server = ToStdString(ib_ftp_->text());
  v.ftp_user = ToStdString(ib_userid_->text());
  // The password is copied exactly as typed, so a blank field gives an empty string.
  v.ftp_password = ToStdString(ib_password_->text());
  // accept() comes after Save() in the same callable, so if Save() throws, accept() is not
  // reached.
  Guard([this] {
    model_.Save();
    accept();
  });
}

// ---- the dialogs and the commands ----

std::optional<BackupRequest> QtBackupDialogs::AskBackup(const BackupDialogState& state) {
  // Each call builds a fresh dialog on the stack; the request is read from it before the dialog is
  // destroyed.
  TfmySQLBackup dialog(state, parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Request();
}

std::optional<RestoreRequest> QtBackupDialogs::AskRestore(const RestoreDialogState& state) {
  TfmySQLRestore dialog(state, parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Request();
}

bool QtBackupDialogs::EditPreferences(BackupPreferencesModel& model) {
  TfmysqlBackupSetup dialog(model, prompter_, parent_);
  // Only SaveClick calls accept, so Accepted means the guarded Save ran without throwing. Cancel
  // gives Rejected.
  return dialog.ExecChecked() == QDialog::Accepted;
}

// Each call with on pushes a wait cursor onto Qt's override stack and each call with off pops one,
// so the calls must come in matching pairs.
void QtBackupDialogs::Busy(bool on) {
  if (on)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void RegisterBackupScreens(TfMain& window, Session& session, Prompter& prompter) {
  // The members are initialised in declaration order, so dialogs and progress exist before tools
  // receives references to them.
  struct Commands {
    Commands(MainModule& main, Prompter& ask, QWidget* parent)
        : dialogs(ask, parent), progress(parent), tools(main, dialogs, progress) {}
    QtBackupDialogs dialogs;
    QtProgress progress;
    BackupTools tools;
  };
  auto commands = std::make_shared<Commands>(session.Main(), prompter, &window);
  window.SetCommandHandler("BackupData1", [commands, &session] {
    commands->tools.InteractiveBackup(SubCompanyId(session.Main().Db()));
  });
  window.SetCommandHandler("RestoreData1", [commands, &session] {
    bool restored = false;
    // The id is read while the data modules are still connected, before the restore disconnects
    // them.
    const std::string id = SubCompanyId(session.Main().Db());
    session.WithDataModulesDisconnected([&] { restored = commands->tools.InteractiveRestore(id); });
    // Only a restore that reports success ends the loop; a cancelled or failed one leaves the
    // program running.
    if (restored) EndMessageLoop();
  });
  window.SetCommandHandler("BackupPreferences1", [commands] { commands->tools.BackupPreferences(); });
  // The backup offered at exit passes an empty company id.
  session.SetInteractiveBackup([commands] { commands->tools.InteractiveBackup(""); });
}

}  // namespace tolvek
