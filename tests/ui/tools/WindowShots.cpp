// The main window and the dialogs its commands open, shot through the commands themselves.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QTabBar>
#include <QTableWidget>

#include "core/ledger/DefaultAccountSetup.h"
#include "core/formats/NumericFormatSetup.h"
#include "core/users/UserMaintenance.h"
#include "core/ledger/PeriodClosing.h"
#include "ui/tools/ModalScript.h"
#include "ui/tools/Screens.h"

namespace tolvek::screens {

namespace {

using test::Child;
using test::Later;
using test::ModalScript;

// The rights of the cashier: a few commands of Finance, Maintain and Reports.
const std::pair<const char*, const char*> kCashierRights[] = {{"FUNDTRANSFER", "INS"},
                                                              {"OTHERPAYMENT", "INS"},
                                                              {"JENIS", "VIEW"},
                                                              {"REPORTS", "NERACASALDO"},
                                                              {"REPCB", "SALDO"}};

// Saves the modal window, then closes it without applying anything.
ModalScript::Step ShootAndReject(Shooter& shots, const QString& name) {
  // Shooter is captured by reference, so it must outlive the script, while the name is copied. A
  // window that is not a QDialog is saved but left open.
  return [&shots, name](QWidget* window) {
    shots.Save(window, name);
    if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->reject();
  };
}

// Runs a command of the main window with its modal windows scripted; reports what went amiss.
void RunScripted(Program& p, Shooter& shots, const char* command, ModalScript& script) {
  // The command's modal windows are handled by the script while it runs. Afterwards, a step left
  // unused or any problem reported by the script is recorded with the command's name.
  p.Run(command);
  Settle();
  if (!script.Finished() || !script.Problems().empty())
    shots.Fail(std::string(command) + ": " + script.Problems());
}

void ShootDialogOfCommand(Program& p, Shooter& shots, const char* command, const char* form,
                          const QString& name) {
  ModalScript script;
  script.On(form, ShootAndReject(shots, name));
  RunScripted(p, shots, command, script);
}

// Creates the second user with its password given twice, selects it and grants each right in
// kCashierRights. An exception is recorded and the run goes on, so the later Relogin then fails.
void AddCashier(Program& p, Shooter& shots) {
  try {
    UserMaintenance users(p.main, p.session.Users(), p.prompter);
    users.NewUser({p.second.user, "Cashier", p.second.password, p.second.password});
    users.SelectUser(p.second.user);
    for (const auto& [module, right] : kCashierRights) users.SetRight(module, right, true);
  } catch (const std::exception& e) {
    shots.Fail(std::string("the second user was not created: ") + e.what());
  }
}

// The Finance tab with the first module the cashier holds, its rights ticked.
void ShowCashierModule(QWidget* window) {
  // Picks the tab captioned FINANCE; the loop does not break, so a later tab with that caption
  // wins. It then makes current the first module row whose first cell is checked.
  auto* tabs = Child<QTabBar>(window, "tabGroups");
  auto* modules = Child<QTableWidget>(window, "gridModule");
  if (!tabs || !modules) return;
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->tabText(i) == "FINANCE") tabs->setCurrentIndex(i);
  for (int row = 0; row < modules->rowCount(); ++row) {
    if (modules->item(row, 0) && modules->item(row, 0)->checkState() == Qt::Checked) {
      modules->setCurrentCell(row, 1);
      return;
    }
  }
}

// User Maintainance with the cashier selected, its Member Of and Generate Security Code.
void ShootUserMaintenance(Program& p, Shooter& shots) {
  ModalScript script;
  auto trigger = [](QWidget* window, const char* action) {
    if (auto* found = Child<QAction>(window, action)) Later([found] { found->trigger(); });
  };
  // Steps are matched in order, so TfmySQLNewUsers appears once for each time the script acts on
  // it. The first time it is shot and Member Of is opened, the second time Generate Security Code
  // is opened, and the last time it is accepted.
  script
      .On("TfmySQLNewUsers",
          [&](QWidget* window) {
            if (auto* picker = Child<QComboBox>(window, "cbUser"))
              picker->setCurrentIndex(picker->findText(QString::fromStdString(p.second.user)));
            ShowCashierModule(window);
            shots.Save(window, "user-maintenance");
            trigger(window, "btnMemberOf");
          })
      .On("TfUserMember", ShootAndReject(shots, "user-member-of"))
      .On("TfmySQLNewUsers", [&](QWidget* window) { trigger(window, "btnSecurityCode"); })
      .On("TfSecurityCodes",
          [&](QWidget* window) {
            if (auto* generate = Child<QAbstractButton>(window, "btnGenerate")) generate->click();
            shots.Save(window, "user-security-codes");
            qobject_cast<QDialog*>(window)->reject();
          })
      .On("TfmySQLNewUsers", [](QWidget* window) { qobject_cast<QDialog*>(window)->accept(); });
  RunScripted(p, shots, "UserMaintainance1", script);
}

// Default Account Setup and the account lookup of its first field.
void ShootDefaultAccounts(Program& p, Shooter& shots) {
  ModalScript script;
  // Shoots the setup, clicks its first lookup button, shoots and rejects the lookup, then rejects
  // the setup so no account is changed.
  script
      .On(DefaultAccountSetup::kFormName,
          [&](QWidget* window) {
            shots.Save(window, "default-accounts");
            test::ClickLater(window, "txtARAccLookup");
          })
      .On("LookupDialog", ShootAndReject(shots, "account-lookup"))
      .On(DefaultAccountSetup::kFormName,
          [](QWidget* window) { qobject_cast<QDialog*>(window)->reject(); });
  RunScripted(p, shots, "SetupPerkiraanDefault1", script);
}

void ShootMenus(Program& p, Shooter& shots) {
  // Shoots the six top menus by object name into files like "main-menu-aplikasi1". A menu that is
  // not found is reported by SaveWithMenu as "no menu for".
  for (const char* menu :
       {"Aplikasi1", "MasterFile1", "Task1", "Laporan1", "Maintainance1", "Help1"})
    shots.SaveWithMenu(p.window.get(), p.window->findChild<QMenu*>(menu),
                       QString("main-menu-%1").arg(menu).toLower());
}

// The first user's dialogs, each opened by its command.
void ShootCommandDialogs(Program& p, Shooter& shots) {
  ShootDialogOfCommand(p, shots, "dxBarButton11", "TfAbout", "about");
  ShootDialogOfCommand(p, shots, "UbahNamaPerusahaan1", "TCompanyInfoSysPrd", "company-name");
  // Each answer is queued just before the command that asks that confirmation, so the command goes
  // on to open its dialog.
  p.prompter.Answers({Answer::Ok});  // "are you sure to reset current accounting period ?"
  ShootDialogOfCommand(p, shots, "ResetAccountingPeriod1", "TfmysqlResetSys", "reset-period");
  ShootDialogOfCommand(p, shots, "GantiPassword1", "TfChangePassword", "change-password");
  ShootDialogOfCommand(p, shots, "BackupData1", "TfmySQLBackup", "backup");
  p.prompter.Answers({Answer::Ok});  // "Please log-off all client computer ... restore data now ?"
  ShootDialogOfCommand(p, shots, "RestoreData1", "TfmySQLRestore", "restore");
  ShootDialogOfCommand(p, shots, "BackupPreferences1", "TfmysqlBackupSetup", "backup-preferences");
  p.prompter.Answers({Answer::Ok});  // "we suggested not to change numeric format ..."
  ShootDialogOfCommand(p, shots, "btnNumDateSetup1", NumericFormatSetup::kFormName,
                       "numeric-format");
  ShootDefaultAccounts(p, shots);
}

// Closing hooks that do nothing and confirm every period, so the period closing runs without any
// window or user answer.
class ScriptedClosing : public ClosingHooks {
 public:
  void CloseAllScreens() override {}
  bool ConfirmPeriods(const ClosingDialog&) override { return true; }
  void ReloadDataModules() override {}
  void EndApplication() override {}
};

// Closes the first period as Closing Period does, on a connection of its own while nobody is
// logged in on the main window, so that the archive can be viewed with Change Period.
bool CloseFirstPeriod(Program& p, Shooter& shots) {
  // The main window logs out first, and a separate MainModule is connected to the base company
  // database with period 1 both open and viewed.
  p.Run("Logout1");
  MainModule closing_main(p.prompter);
  AppState& s = closing_main.State();
  s = p.main.State();
  s.company_db = s.BaseCompanyDb();
  s.user_id = p.first.user;
  s.open_period = s.viewed_period = 1;
  bool closed = false;
  try {
    closing_main.ConnectMain(s.company_db);
    ScriptedClosing hooks;
    NullProgress progress;
    // One Yes is queued for the question the closing asks.
    p.prompter.Answers({Answer::Yes});
    closed = PeriodClosing(closing_main, hooks, progress).Run();
  } catch (const std::exception& e) {
    shots.Fail(std::string("closing the first period failed: ") + e.what());
  }
  // A false result and an exception are recorded separately, so an exception yields two failures.
  if (!closed) shots.Fail("the first period was not closed");
  // The first user logs back in whether or not the closing succeeded.
  p.scripted.logins.push_back({p.first.user, p.first.password, false});
  p.Run("Login1");
  Settle();
  return closed;
}

void ShootArchive(Program& p, Shooter& shots) {
  if (!CloseFirstPeriod(p, shots)) return;
  ModalScript script;
  // The archive list must have at least two rows. The second row is selected and applied, and
  // afterwards the state must be read-only.
  script.On("TfmySQLSelectGen", [&](QWidget* window) {
    shots.Save(window, "change-period");
    auto* grid = Child<QTableWidget>(window, "cxGrid1");
    if (!grid || grid->rowCount() < 2) {
      shots.Fail("Change Period lists no archive");
      qobject_cast<QDialog*>(window)->reject();
      return;
    }
    grid->selectRow(1);
    Child<QAbstractButton>(window, "btnApply")->click();
  });
  RunScripted(p, shots, "ChangePeriod1", script);
  if (!p.main.State().ReadOnly()) shots.Fail("Change Period did not open the archive read-only");
  // The shot is saved even when the read-only check above failed.
  shots.Save(p.window.get(), "main-archive-read-only");
}

}  // namespace

// First-user shots come first, then the cashier's few-rights view, the logged-out window, and the
// first user again for every screen group. The archive comes last because it closes the first
// period and leaves the program viewing the archive.
void ShootMainWindow(Program& p, Shooter& shots) {
  shots.Save(p.window.get(), "main-first-user");
  ShootMenus(p, shots);
  ShootCommandDialogs(p, shots);
  AddCashier(p, shots);
  ShootUserMaintenance(p, shots);
  // If the second user cannot log in, this is recorded and the run goes on with the logout and the
  // first user.
  if (p.Relogin(p.second)) {
    shots.Save(p.window.get(), "main-few-rights");
    shots.SaveWithMenu(p.window.get(), p.window->findChild<QMenu*>("Laporan1"),
                       "main-few-rights-menu-laporan1");
  } else {
    shots.Fail("the second user could not log in");
  }
  p.Run("Logout1");
  Settle();
  shots.Save(p.window.get(), "main-logged-out");
  p.scripted.logins.push_back({p.first.user, p.first.password, false});
  p.Run("Login1");
  // The first user must be logged in again before the screen groups, which all run as that user.
  if (p.main.State().user_id != p.first.user) shots.Fail("the first user could not log in again");
  ShootLedgerScreens(p, shots);
  ShootCashScreens(p, shots);
  ShootReceivableToolScreens(p, shots);
  ShootPayableToolScreens(p, shots);
  ShootDocumentScreens(p, shots);
  ShootCustomerScreens(p, shots);
  ShootVendorScreens(p, shots);
  ShootReceivableDocumentScreens(p, shots);
  ShootPayableDocumentScreens(p, shots);
  ShootChequeScreens(p, shots);
  ShootReceiptScreens(p, shots);
  ShootVoucherListScreens(p, shots);
  ShootPartyReportScreens(p, shots);
  ShootCheckingScreens(p, shots);
  ShootCashReportScreens(p, shots);
  ShootArchive(p, shots);
}

}  // namespace tolvek::screens
