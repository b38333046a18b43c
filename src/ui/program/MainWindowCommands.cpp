// The main window's commands: dispatching by the command map and the window's own commands.
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>
#include <set>

#include "core/base/Errors.h"
#include "core/database/SchemaBuilder.h"
#include "core/program/ConnectionSetup.h"
#include "core/ledger/DefaultAccountSetup.h"
#include "core/state/Settings.h"
#include "core/program/UpdateCheck.h"
#include "ui/forms/LookupDialog.h"
#include "ui/base/QtPrompter.h"
#include "ui/base/QtText.h"
#include "ui/database/PeriodChooser.h"
#include "ui/ledger/DefaultAccountDialog.h"
#include "ui/program/MainWindow.h"
#include "ui/formats/NumericFormatDialog.h"
#include "ui/program/RibbonArtwork.h"
#include "ui/users/UserWindows.h"

namespace tolvek {

namespace {

// Commands that first close every docked screen; a screen that stays open stops them.
const std::set<std::string>& ResettingCommands() {
  // Built once on the first call and kept for the rest of the program.
  static const std::set<std::string> commands = {
      "IndexAllTables1", "EmptyAllTables1",          "BackupData1",     "RestoreData1",
      "SystemCheckingIntegrity1", "DeleteAllUsers1", "ClosePeriod1"};
  return commands;
}

// The about box: the product and its version.
void ShowAboutBox(const AppState& s, QWidget* parent) {
  QDialog box(parent);
  box.setObjectName("TfAbout");
  box.setWindowTitle("About Us");
  auto* icon = new QLabel(&box);
  icon->setPixmap(ProgramIcon().pixmap(48, 48));
  icon->setAlignment(Qt::AlignCenter);
  // An empty product name falls back to the application title, which the last label also shows.
  auto* product =
      new QLabel(ToQString(s.product_name.empty() ? s.app_title : s.product_name), &box);
  product->setObjectName("lblProduct");
  product->setAlignment(Qt::AlignCenter);
  product->setStyleSheet("font-size: 18px; font-weight: bold; color: #2a5d94;");
  auto* version = new QLabel(ToQString("Ver: " + s.version), &box);
  version->setObjectName("lblVersion");
  version->setAlignment(Qt::AlignCenter);
  auto* title = new QLabel(ToQString(s.app_title), &box);
  title->setAlignment(Qt::AlignCenter);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  auto* layout = new QVBoxLayout(&box);
  layout->addWidget(icon);
  layout->addWidget(product);
  layout->addWidget(version);
  layout->addWidget(title);
  layout->addWidget(buttons);
  box.resize(380, 220);
  box.exec();
}

}  // namespace

// Fills handlers_ with one callable per command name, which Dispatch calls for every Window
// command. Two names lead to DefaultAccounts, and the entry with no method closes the main window.
void TfMain::InstallWindowCommands() {
  const std::vector<std::pair<std::string, void (TfMain::*)()>> own = {
      {"Login1", &TfMain::Login},
      {"Logout1", &TfMain::Logout},
      {"btnNumDateSetup1", &TfMain::NumericSetup},
      {"SetupPerkiraanDefault1", &TfMain::DefaultAccounts},
      {"scDefaultAcc", &TfMain::DefaultAccounts},
      {"UbahNamaPerusahaan1", &TfMain::ChangeCompanyName},
      {"SetupSQLConnection1", &TfMain::SetupConnection},
      {"ChangePeriod1", &TfMain::ChangePeriod},
      {"KeluarDariAplikasi1", nullptr},
      {"UserMaintainance1", &TfMain::UserMaintenance},
      {"GantiPassword1", &TfMain::ChangePassword},
      {"DeleteAllUsers1", &TfMain::DeleteAllUsers},
      {"IndexAllTables1", &TfMain::OptimizeAll},
      {"EmptyAllTables1", &TfMain::EmptyAll},
      {"ResetAccountingPeriod1", &TfMain::ResetAccountingPeriod},
      {"dxBarButton9", &TfMain::OpenHelp},
      {"CheckNewVersion1", &TfMain::CheckNewVersion},
      {"dxBarButton11", &TfMain::About},
  };
  for (const auto& [name, method] : own) {
    // The method pointer is copied into the lambda, since the table is local to this method.
    if (method)
      handlers_[name] = [this, m = method] { (this->*m)(); };
    else
      handlers_[name] = [this] { close(); };
  }
}

// The command must be known, not a container, available, and have an enabled action. Only then are
// rights checked and the command dispatched.
void TfMain::RunCommand(const std::string& command) {
  const CommandEntry* entry = CommandMap::Standard().Find(command);
  if (!entry || entry->IsContainer() || !IsAvailable(command)) return;
  // Only what the command map shows and enables can run.
  if (QAction* action = CommandAction(command); !action || !action->isEnabled()) return;
  try {
    // The rights may have changed since the window was drawn: asked again as the command runs.
    session_.RequireCommand(command);
    // The lock-date panel below is updated only when Dispatch returns normally; if the command
    // throws, the panel keeps its old text.
    Dispatch(*entry);
    // Another workstation may have moved the lock date while this one worked.
    panels_[4]->setText(ToQString(session_.LockDateStatus()));
  } catch (const UserError& e) {
    // Every failure ends here as a message and goes no further.
    prompter_.Error(e.what());
  } catch (const DbError& e) {
    // A DbError adds its number on a new line. For example, "x" with number 42 shows "x", then
    // "(server error 42)".
    prompter_.Error(std::string(e.what()) + "\r\n(server error " + std::to_string(e.Number()) +
                    ")");
  } catch (const std::exception& e) {
    // Also catches the std::out_of_range from handlers_.at or reports_.at when a command has
    // nothing registered.
    prompter_.Error(e.what());
  }
}

void TfMain::Dispatch(const CommandEntry& command) {
  switch (command.action) {
    case CommandAction::Window:
      // Resetting commands first ask the session to close every docked screen. If one stays open
      // the command is dropped; otherwise the document area is cleared before the handler runs.
      if (ResettingCommands().count(command.name)) {
        if (!session_.CloseOpenScreens()) return;
        documents_->Reset();
      }
      handlers_.at(command.name)();
      return;
    case CommandAction::Screen:
    case CommandAction::NewEntry:
    case CommandAction::EditEntry:
      OpenScreenCommand(command);
      return;
    case CommandAction::Report: {
      const AppState& s = main_.State();
      // A report gets the command's dates along with the current period's start and end.
      reports_.at(command.name)({command.dates, s.period_start, s.period_end});
      return;
    }
  }
}

void TfMain::OpenScreenCommand(const CommandEntry& command) {
  CheckCommandPrecondition(main_.Db(), command.name);
  std::optional<LookupChoice> chosen;
  if (command.action == CommandAction::EditEntry) {
    // An edit command first asks which record to edit; cancelling ends the command before any
    // screen opens.
    chosen = LookupDialog::Choose(main_.Db(), *CommandMap::EditLookup(command.name), this);
    if (!chosen) return;
  }
  QWidget* screen = documents_->OpenScreen(command.screen_id);
  auto* docked = dynamic_cast<DockedScreen*>(screen);
  // A screen that is not a DockedScreen stays open as it is, with no record started or loaded.
  if (!docked) return;
  if (command.action == CommandAction::NewEntry) docked->StartNewRecord();
  if (chosen) docked->OpenRecord(*chosen);
}

// Clears the documents first and reapplies the command map whether or not login succeeds, so the
// menus follow the session. The status is refreshed only after a successful login.
void TfMain::Login() {
  documents_->Reset();
  if (!session_.Login()) {
    ApplyCommandMap();
    return;
  }
  ApplyCommandMap();
  RefreshStatus();
}

void TfMain::Logout() {
  if (!session_.Logout()) return;
  ApplyCommandMap();
  documents_->Reset();
}

void TfMain::ChangePeriod() {
  // A cancelled choice leaves the open screens as they are.
  std::optional<PeriodChoice> choice = ChoosePeriod(main_, this);
  if (!choice) return;
  // The session may still refuse the period. Only an accepted change clears the screens, redraws
  // the menus and refreshes the status.
  if (!session_.ChangePeriod(*choice)) return;
  documents_->Reset();
  ApplyCommandMap();
  RefreshStatus();
}

void TfMain::ChangeCompanyName() {
  // The status is refreshed only when the profile reports a change.
  if (CompanyProfile(main_, profile_dialogs_).ChangeCompanyName()) RefreshStatus();
}

void TfMain::ResetAccountingPeriod() {
  if (CompanyProfile(main_, profile_dialogs_).ResetAccountingPeriod()) RefreshStatus();
}

void TfMain::SetupConnection() {
  // The setup runs with the data modules disconnected, and the status is refreshed after it
  // returns, whether or not anything changed.
  session_.WithDataModulesDisconnected(
      [this] { ConnectionSetup(main_, hooks_).SetupConnectionCommand(); });
  RefreshStatus();
}

void TfMain::DefaultAccounts() {
  // Defaults are kept through the ledger's connection while the data modules are connected,
  // otherwise through the main one.
  Connection& db = session_.DataModulesConnected() ? session_.Ledger().Db() : main_.Db();
  DefaultAccountSetup model(db);
  TfSetupApp dialog(
      model,
      [this](const std::string& current) -> std::optional<std::string> {
        // The lookup opens at the current value and always queries the main connection. A cancel
        // yields no value; a choice yields its data1.
        std::optional<LookupChoice> chosen =
            LookupDialog::Choose(main_.Db(), AccountLookup(), this, current);
        if (!chosen) return std::nullopt;
        return chosen->data1;
      },
      prompter_, this);
  dialog.ExecChecked();
}

void TfMain::NumericSetup() {
  RunNumericFormatSetup(main_.Db(), session_.Formats(), prompter_, this);
}

void TfMain::UserMaintenance() {
  if (main_.State().ReadOnly()) return;  // users are kept in the open period only
  ShowUserMaintenance(main_, session_.Users(), prompter_, this);
}

void TfMain::ChangePassword() { ShowChangePassword(session_.Users(), prompter_, this); }

void TfMain::DeleteAllUsers() {
  if (session_.DeleteAllUsers()) EndProgram();
}

void TfMain::OptimizeAll() {
  // The progress window is captured by reference, so the callback must finish inside
  // WithDataModulesDisconnected.
  QtProgress progress(this);
  session_.WithDataModulesDisconnected(
      [&] { SchemaBuilder(main_).OptimizeTables(true, progress); });
}

void TfMain::EmptyAll() {
  if (session_.EmptyAllDatas()) EndProgram();
}

void TfMain::OpenHelp() {
  const QString path = ToQString(main_.State().FilePath("help/index.html"));
  if (!QFileInfo::exists(path)) throw UserError("help file not found !");
  // openUrl fails when nothing is set up to open the file. Checking existence first gives a
  // missing file its own message, and both throws reach RunCommand as UserError messages.
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
    throw UserError("no program is set up to show the help file !");
}

void TfMain::CheckNewVersion() {
  const AppState& s = main_.State();
  // The update address is read anew from the settings in the application folder on each check.
  const std::string address = UpdateAddressFromSettings(ReadSettings(s.app_folder));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The callback keeps the window repainting during the check but holds back user input until the
  // check is over.
  const UpdateCheckResult result =
      UpdateCheck(address, [] {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      }).Check(s.version);
  QApplication::restoreOverrideCursor();
  // Only a Failed outcome is shown as an error; any other outcome is shown as information.
  if (result.outcome == UpdateCheckResult::Outcome::Failed)
    prompter_.Error(result.message);
  else
    prompter_.Inform(result.message, "Check New Version");
}

void TfMain::About() { ShowAboutBox(main_.State(), this); }

}  // namespace tolvek
