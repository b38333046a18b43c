// The desktop program from its very first start, driven through its real windows as a user
// drives them: an application folder with only the shipped files and a first settings file
// (as scripts/run prepares it), the connection wizard's private local server, the company
// chooser's Create New Company, the new company wizard with an account-list template, the
// first login and the main window with the first user's commands; then a user with few
// rights, a refused password, and Change Period to the archive of a closed period.
//
// The suite sets up its own private server through the wizard's local-server link, exactly
// once (a real first start on this platform does the same); it is stopped and removed with
// the application folder at the end. The shared test server is not used here.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <filesystem>

#include "UiTestSupport.h"
#include "core/base/Text.h"
#include "core/program/NewCompany.h"
#include "core/db/PrivateServer.h"
#include "core/db/WorkstationAccount.h"
#include "core/program/LocalServerInstall.h"
#include "core/state/Settings.h"
#include "core/users/UserMaintenance.h"
#include "core/ledger/PeriodClosing.h"
#include "support/CompanyDatabase.h"
#include "ui/database/CompanyProfileDialogs.h"
#include "ui/program/NewCompanyWizard.h"
#include "ui/program/MainWindow.h"
#include "ui/program/QtStartupHooks.h"
#include "ui/users/UserWindows.h"
#include "ui/tools/ModalScript.h"

namespace tolvek {
namespace {

using test::Control;
using test::Later;
using test::ModalScript;

constexpr const char* kCompany = "sinar";
constexpr const char* kAdmin = "ADMIN";
constexpr const char* kAdminPassword = "SECRET1";
constexpr const char* kCashier = "KASIR";
constexpr const char* kCashierPassword = "KAS2";

// The first settings file of an installation: company "multi", no server yet (the text
// `tolvek-cli settings init` writes).
std::string FirstSettingsText() {
  std::string text = "~multi";
  for (int n = 1; n <= 22; ++n) text += "~" + std::to_string(n) + "~";
  return text + "T~23~root~24~";
}

// The program as src/app/main.cpp assembles it; only the message boxes are scripted.
struct Program {
  Program() {
    hooks.SetNewCompanyWizard([this] { return RunNewCompanyWizard(main, prompter, nullptr); });
  }
  ~Program() {
    if (window) {
      prompter.Answers({Answer::No});  // the backup question at exit
      window->close();
      window.reset();
    }
    session.DisconnectDataModules();
    if (main.State().LoggedIn()) main.UserLogout();
  }
  // main.cpp's start-up up to the shown main window; false where the program would end. The
  // splash is left out (it only waits three seconds).
  bool Start(const std::string& folder) {
    if (!startup.InitAppl(folder, false)) return false;
    session.Users().SetServiceLogin(ReadServiceLogin(ReadSettings(main.State().app_folder)));
    if (!startup.PrepareMainWindow()) return false;
    main.State().report_english = true;
    window = std::make_unique<TfMain>(session, hooks, profile_dialogs, prompter);
    hooks.SetParentWindow(window.get());
    profile_dialogs.SetParentWindow(window.get());
    window->show();
    QApplication::processEvents();
    return true;
  }

  test::ScriptedPrompter prompter;
  MainModule main{prompter};
  QtStartupHooks hooks{main, prompter};
  QtCompanyProfileDialogs profile_dialogs{prompter};
  Startup startup{main, hooks, profile_dialogs};
  QtUserDialogs user_dialogs{main, prompter};
  NullProgress progress;
  Session session{main, startup, user_dialogs, progress};
  std::unique_ptr<TfMain> window;
};

void Retype(QLineEdit* edit, const char* text) {
  edit->clear();
  test::TypeText(edit, QString::fromLatin1(text));
}

// The login dialog answered with an id and a password.
ModalScript::Step TypeLogin(const char* user, const char* password) {
  return [user, password](QWidget* login) {
    Retype(Control<QLineEdit>(login, "mUserID"), user);
    Retype(Control<QLineEdit>(login, "mPassword"), password);
    Control<QPushButton>(login, "btnLogin")->click();
  };
}

// The new company wizard filled in page by page, with the trading company's account list.
void FillNewCompanyWizard(QWidget* w) {
  auto next = [w] { Control<QPushButton>(w, "btnNext")->click(); };
  auto page = [w] { return Control<QStackedWidget>(w, "PageControl1")->currentIndex(); };
  while (page() < NewCompanyWizard::kProfile) next();
  test::TypeText(Control<QLineEdit>(w, "CompName"), "PT Sinar Jaya");
  test::TypeText(Control<QLineEdit>(w, "CompAddr1"), "Jl. Sudirman 5");
  next();
  test::TypeText(Control<QLineEdit>(w, "mUserId"), kAdmin);
  test::TypeText(Control<QLineEdit>(w, "mUserName"), "Administrator");
  test::TypeText(Control<QLineEdit>(w, "mPwd"), kAdminPassword);
  test::TypeText(Control<QLineEdit>(w, "mVerifyPwd"), kAdminPassword);
  while (page() < NewCompanyWizard::kCurrency) next();
  test::TypeText(Control<QLineEdit>(w, "mCurrency"), "idr");
  test::TypeText(Control<QLineEdit>(w, "mCurrencyName"), "Rupiah");
  test::TypeText(Control<QLineEdit>(w, "mCurrencySymbol"), "Rp");
  while (page() < NewCompanyWizard::kAccountList) next();
  auto* list = Control<QListWidget>(w, "mCOAList");
  const QList<QListWidgetItem*> trading = list->findItems("TRADING COMPANY", Qt::MatchExactly);
  ASSERT_EQ(trading.size(), 1);
  list->setCurrentItem(trading.first());
  next();
  ASSERT_EQ(page(), NewCompanyWizard::kFinish);
  next();  // Finish: creates and fills the company database
}

class FirstStart : public ::testing::Test {
 protected:
  // The first start itself; what it met is kept for the first test to check.
  static void SetUpTestSuite() {
    folder_ = new test::AppFolder(true);
    WriteSettings(folder_->Path(), FirstSettingsText());
    program_ = new Program;
    ModalScript script(60000);
    script
        .On("TfmySQLConnectDialog",
            [](QWidget* wizard) {
              EXPECT_TRUE(Control<QRadioButton>(wizard, "chkInstall")->isChecked());
              Control<QPushButton>(wizard, "btnNext")->click();
              auto* link = Control<QLabel>(wizard, "Label6");
              // The link sets up and starts the server, then closes the wizard with OK.
              Later([link] { emit link->linkActivated("#install"); });
            })
        .On("TfmySQLSelectCompany",
            [](QWidget* chooser) { test::ClickLater(chooser, "nbiCreateCompany"); })
        .On("TfmySQLSelectCompany_In",
            [](QWidget* create) {
              test::TypeText(Control<QLineEdit>(create, "mKode"), kCompany);
              test::TypeText(Control<QLineEdit>(create, "mNama"), "PT Sinar Jaya");
              Control<QPushButton>(create, "btnApply")->click();
            })
        .On(wizard_text::kFormName, FillNewCompanyWizard)
        .On("TfmyLogin", TypeLogin(kAdmin, kAdminPassword));
    started_ = program_->Start(folder_->Path());
    script_problems_ = script.Problems();
  }
  static void TearDownTestSuite() {
    delete program_;
    program_ = nullptr;
    try {
      PrivateServerOptions options;
      options.folder = LocalServerInstall::DefaultFolder(folder_->Path());
      if (std::filesystem::exists(options.folder)) PrivateServer(options).Stop();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the private server did not stop: " << e.what();
    }
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(started_) << script_problems_;
    ASSERT_NE(program_->window, nullptr);
  }

  static TfMain& Window() { return *program_->window; }
  static MainModule& Main() { return program_->main; }
  static test::ScriptedPrompter& Prompts() { return program_->prompter; }
  static std::string Messages() {
    std::string text;
    for (const std::string& line : Prompts().Texts()) text += line + "\n";
    return text;
  }

  static bool Shown(const char* command) {
    QAction* action = Window().CommandAction(command);
    EXPECT_NE(action, nullptr) << command;
    return action && action->isVisible();
  }
  static bool MenuShown(const char* name) {
    return Control<QMenu>(&Window(), name)->menuAction()->isVisible();
  }
  static bool TabShown(const char* name) {
    auto* ribbon = Control<QTabWidget>(&Window(), "dxRibbon1");
    for (int i = 0; i < ribbon->count(); ++i)
      if (ribbon->widget(i)->objectName() == name)
        return ribbon->isVisible() && ribbon->isTabVisible(i);
    ADD_FAILURE() << "no tab " << name;
    return false;
  }
  // Logout, then Login through the login dialog; answers the script's problems.
  static std::string Relogin(ModalScript& script) {
    Window().RunCommand("Logout1");
    Window().RunCommand("Login1");
    QApplication::processEvents();
    return script.Problems();
  }
  static void ReloginAs(const char* user, const char* password) {
    ModalScript script;
    script.On("TfmyLogin", TypeLogin(user, password));
    EXPECT_EQ(Relogin(script), "");
    ASSERT_EQ(Main().State().user_id, user);
  }

  static inline test::AppFolder* folder_ = nullptr;
  static inline Program* program_ = nullptr;
  static inline bool started_ = false;
  static inline std::string script_problems_;
};

TEST_F(FirstStart, SetsUpTheServerCreatesTheCompanyAndShowsTheFirstUserEverything) {
  EXPECT_EQ(script_problems_, "");
  // The wizard's server is in the settings, with this workstation's own account and its
  // generated password; the program works with that account, never with root.
  const ServerSettings settings = ParseServerSettings(ReadSettings(folder_->Path()));
  EXPECT_EQ(settings.host, "127.0.0.1");
  EXPECT_EQ(settings.db_user, WorkstationAccountName());
  EXPECT_EQ(Main().Db().Query("select current_user()").First().Text(size_t{0}),
            WorkstationAccountName() + "@%");
  EXPECT_FALSE(settings.password.empty());
  PrivateServerOptions options;
  options.folder = LocalServerInstall::DefaultFolder(folder_->Path());
  const PrivateServerStatus server = PrivateServer(options).Status();
  ASSERT_TRUE(server.running);
  EXPECT_EQ(settings.port, std::to_string(server.port));
  // The new company is listed for the next start and holds the template's chart.
  EXPECT_NE(ReadFileText(folder_->File("multi.inf")).find(std::string(kCompany) + "=PT Sinar Jaya"),
            std::string::npos);
  const AppState& s = Main().State();
  EXPECT_EQ(s.company_db, kCompany);
  EXPECT_EQ(s.user_id, kAdmin);
  EXPECT_FALSE(s.ReadOnly());
  Connection& db = Main().Db();
  EXPECT_GT(db.Query("select count(*) from glacc").First().Int(size_t{0}), 50);
  EXPECT_EQ(db.Query("select currency from currency").First().Text("currency"), "IDR");
  // Nothing went wrong on the way (a computer without a printer is told so).
  for (const auto& shown : Prompts().Log()) {
    if (shown.kind == "error") {
      EXPECT_EQ(shown.text, "please define at least one printer !");
    }
  }

  EXPECT_TRUE(Window().isVisible());
  EXPECT_TRUE(program_->session.DataModulesConnected());
  for (const char* menu : {"Aplikasi1", "MasterFile1", "Task1", "Laporan1", "Maintainance1",
                           "Help1", "PreferencesSetup1", "OpeningBalanceSetup1"})
    EXPECT_TRUE(MenuShown(menu)) << menu;
  for (const char* tab : {"tabGL", "tabFinance", "tabCustomer", "tabVendor"})
    EXPECT_TRUE(TabShown(tab)) << tab;
  for (const char* command :
       {"ChangePeriod1", "ClosePeriod1", "UserMaintainance1", "BukuBesar1", "scNewJournal"})
    EXPECT_TRUE(Shown(command)) << command;
  EXPECT_FALSE(Window().CommandAction("Login1")->isEnabled());
  EXPECT_EQ(Window().StatusText(0), "PT SINAR JAYA");
  EXPECT_TRUE(Window().StatusText(1).startsWith(
      QString("uid: ADMIN/sinar  [127.0.0.1:%1]").arg(server.port)))
      << Window().StatusText(1).toStdString();
}

TEST_F(FirstStart, AUserWithFewRightsSeesOnlyTheirCommands) {
  ReloginAs(kAdmin, kAdminPassword);
  {
    UserMaintenance users(Main(), program_->session.Users(), Prompts());
    const std::vector<std::string> ids = users.UserIds();
    if (std::find(ids.begin(), ids.end(), kCashier) == ids.end())
      users.NewUser({kCashier, "Cashier", kCashierPassword, kCashierPassword});
    users.SelectUser(kCashier);
    for (const auto& [module, right] :
         {std::pair{"FUNDTRANSFER", "INS"}, std::pair{"JENIS", "VIEW"},
          std::pair{"REPORTS", "NERACASALDO"}})
      users.SetRight(module, right, true);
  }
  ReloginAs(kCashier, kCashierPassword);
  EXPECT_EQ(Window().StatusText(1).left(17), "uid: KASIR/sinar ");
  struct Case {
    const char* command;
    bool shown;
  };
  for (const Case& c :
       {Case{"scTransFundTransfer", true}, Case{"JenisKasBank1", true}, Case{"NeracaSaldo1", true},
        Case{"GantiPassword1", true}, Case{"scTransOtherPayment", false},
        Case{"scNewJournal", false}, Case{"BukuBesar1", false}, Case{"DaftarPerkiraanGL1", false},
        Case{"ChangePeriod1", false}, Case{"ClosePeriod1", false}, Case{"UserMaintainance1", false},
        Case{"BackupData1", false}})
    EXPECT_EQ(Shown(c.command), c.shown) << c.command;
  EXPECT_TRUE(TabShown("tabFinance"));
  for (const char* tab : {"tabGL", "tabCustomer", "tabVendor"}) EXPECT_FALSE(TabShown(tab)) << tab;
  for (const char* menu : {"Task1", "Maintainance1", "OpeningBalanceSetup1"})
    EXPECT_FALSE(MenuShown(menu)) << menu;
  for (const char* menu : {"MasterFile1", "Laporan1"}) EXPECT_TRUE(MenuShown(menu)) << menu;
}

TEST_F(FirstStart, AWrongPasswordIsRefusedAndTheNextAttemptLogsIn) {
  ReloginAs(kAdmin, kAdminPassword);
  Prompts().Clear();
  ModalScript script;
  script.On("TfmyLogin", TypeLogin(kAdmin, "WRONG"))
      .On("TfmyLogin", TypeLogin(kAdmin, kAdminPassword));
  EXPECT_EQ(Relogin(script), "");
  EXPECT_EQ(Prompts().Texts(), std::vector<std::string>{"password not correct !"});
  EXPECT_EQ(Main().State().user_id, kAdmin);
  EXPECT_TRUE(MenuShown("Task1"));

  // Three refusals leave the window logged out with only the Application menu.
  script.On("TfmyLogin", TypeLogin(kAdmin, "WRONG"))
      .On("TfmyLogin", TypeLogin(kAdmin, "WRONG"))
      .On("TfmyLogin", TypeLogin(kAdmin, "WRONG"));
  EXPECT_EQ(Relogin(script), "");
  EXPECT_FALSE(Main().State().LoggedIn());
  EXPECT_TRUE(Window().CommandAction("Login1")->isEnabled());
  EXPECT_FALSE(MenuShown("Task1"));
  EXPECT_FALSE(TabShown("tabFinance"));
}

class ScriptedClosing : public ClosingHooks {
 public:
  void CloseAllScreens() override {}
  bool ConfirmPeriods(const ClosingDialog&) override { return true; }
  void ReloadDataModules() override {}
  void EndApplication() override {}
};

TEST_F(FirstStart, ChangePeriodToAnArchiveMakesTheWindowReadOnly) {
  ReloginAs(kAdmin, kAdminPassword);
  // Close the first period while nobody works in the company (the program is logged out).
  Window().RunCommand("Logout1");
  {
    MainModule closing(Prompts());
    closing.State() = Main().State();
    closing.State().user_id = kAdmin;
    closing.State().open_period = closing.State().viewed_period = 1;
    closing.ConnectMain(kCompany);
    ScriptedClosing hooks;
    NullProgress progress;
    Prompts().Answers({Answer::Yes});
    ASSERT_TRUE(PeriodClosing(closing, hooks, progress).Run()) << Messages();
  }
  ReloginAs(kAdmin, kAdminPassword);
  ASSERT_EQ(Main().State().open_period, 2);
  EXPECT_TRUE(Shown("ClosePeriod1"));

  ModalScript script;
  std::vector<std::string> listed;
  script.On("TfmySQLSelectGen", [&listed](QWidget* chooser) {
    auto* grid = Control<QTableWidget>(chooser, "cxGrid1");
    for (int row = 0; row < grid->rowCount(); ++row)
      listed.push_back(grid->item(row, 0)->text().toStdString());
    ASSERT_EQ(grid->rowCount(), 2);
    grid->selectRow(1);
    Control<QPushButton>(chooser, "btnApply")->click();
  });
  Window().RunCommand("ChangePeriod1");
  EXPECT_EQ(script.Problems(), "");
  ASSERT_EQ(listed.size(), 2u);

  const AppState& s = Main().State();
  EXPECT_EQ(s.company_db, std::string(kCompany) + "_0001");
  EXPECT_TRUE(s.ReadOnly());
  EXPECT_EQ(Window().StatusText(3).toStdString(), listed[1]);
  EXPECT_TRUE(Window().StatusText(1).startsWith("uid: ADMIN/sinar_0001"));
  for (const char* command :
       {"scNewJournal", "scNewAcc", "scTransFundTransfer", "scARInvoice", "ClosePeriod1",
        "BackupData1", "RestoreData1", "EmptyAllTables1", "UserMaintainance1"})
    EXPECT_FALSE(Shown(command)) << command;
  for (const char* command : {"NeracaSaldo1", "BukuBesar1", "ChangePeriod1", "DaftarPerkiraanGL1"})
    EXPECT_TRUE(Shown(command)) << command;
}

}  // namespace
}  // namespace tolvek
