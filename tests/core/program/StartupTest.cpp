// The start-up sequence: its order of checks, messages and windows, against the real server.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/base/Text.h"
#include "core/db/Identifier.h"
#include "core/db/WorkstationAccount.h"
#include "core/db/WorkstationKey.h"
#include "core/state/Settings.h"
#include "core/program/Startup.h"
#include "support/CompanyDatabase.h"
#include "support/TestServer.h"

namespace tolvek {
namespace {

using test::AppFolder;
using test::ScriptedPrompter;

class RecordingHooks : public StartupHooks, public CompanyProfileDialogs {
 public:
  explicit RecordingHooks(ScriptedPrompter& prompter) : prompter_(prompter) {}
  std::vector<std::string> events;
  std::optional<ConnectionWizardResult> wizard_answer;
  std::string chosen_company;
  bool wizard_ok = false;
  std::optional<int> printer = 0;

  std::optional<ConnectionWizardResult> RunConnectionWizard(const std::string& host) override {
    events.push_back("wizard(" + host + ") after " + std::to_string(prompter_.Log().size()) + " messages");
    return wizard_answer;
  }
  void ShowSplash(const std::string& version, const std::string& product, int ms) override {
    events.push_back("splash " + version + " " + product + " " + std::to_string(ms));
  }
  std::optional<int> DefaultPrinterIndex() override { return printer; }
  std::string ChooseCompany() override {
    events.push_back("chooser");
    return chosen_company;
  }
  bool RunNewCompanyWizard() override {
    events.push_back("new company wizard");
    return wizard_ok;
  }
  std::optional<CompanyProfileInput> EditCompanyProfile(const CompanyProfileInput&, bool) override {
    events.push_back("profile");
    return std::nullopt;
  }
  std::optional<std::pair<Date, Date>> EditResetPeriod(const std::string&, const Date&, const Date&) override {
    return std::nullopt;
  }

 private:
  ScriptedPrompter& prompter_;
};

class StartupTest : public ::testing::Test {
 protected:
  StartupTest() : main_(prompter_), hooks_(prompter_), startup_(main_, hooks_, hooks_) {}

  // Settings text with the given company and server (host empty = not set up).
  void WriteSettingsFor(const std::string& company, const std::string& host, const std::string& port,
                        const std::string& password) {
    std::string text = "~" + company + "~1~";
    for (int n = 2; n <= 19; ++n) text += "~" + std::to_string(n) + "~";
    text += host + "~20~" + port + "~21~" + password + "~22~";
    WriteSettings(folder_.Path(), text);
  }
  ConnectionWizardResult TestServerAnswer() {
    const auto& e = test::TestServerEndpoint();
    return {e.host, std::to_string(e.port), e.user, e.password, "", ""};
  }

  AppFolder folder_;
  ScriptedPrompter prompter_;
  MainModule main_;
  RecordingHooks hooks_;
  Startup startup_;
};

TEST_F(StartupTest, RequiredFilesAreCheckedInOrder) {
  AppFolder empty(false);
  EXPECT_FALSE(startup_.InitAppl(empty.Path(), true));
  EXPECT_EQ(prompter_.Texts(), std::vector<std::string>{"file tolvek.inf is missing or corrupt !"});
  WriteSettings(empty.Path(), "~multi~1~");
  prompter_.Clear();
  EXPECT_FALSE(startup_.InitAppl(empty.Path(), true));
  EXPECT_EQ(prompter_.Texts(), std::vector<std::string>{"file module.inf is missing or corrupt !"});
  empty.Write("module.inf", "");
  prompter_.Clear();
  EXPECT_FALSE(startup_.InitAppl(empty.Path(), true));
  EXPECT_EQ(prompter_.Texts(), std::vector<std::string>{"file struct.inf is missing or corrupt !"});
  EXPECT_TRUE(hooks_.events.empty());
}

TEST_F(StartupTest, UndecipherableSettingsEndTheStartQuietly) {
  folder_.Write("tolvek.inf", "garbage that is not enciphered by us");
  EXPECT_FALSE(startup_.InitAppl(folder_.Path(), true));
  EXPECT_TRUE(prompter_.Log().empty());
  EXPECT_TRUE(hooks_.events.empty());
}

TEST_F(StartupTest, UnreachableHostShowsTheMessageThenTheWizard) {
  WriteSettingsFor("MULTI", "127.0.0.1", "1", "x");
  EXPECT_FALSE(startup_.InitAppl(folder_.Path(), true));
  ASSERT_EQ(hooks_.events, std::vector<std::string>{"wizard(localhost) after 1 messages"});
  EXPECT_EQ(prompter_.Texts(),
            (std::vector<std::string>{
                "could not connect mysql on 127.0.0.1 !\r\nyou need to setup again mysql connection !",
                "please setup mysql connection first !"}));
  EXPECT_EQ(main_.State().company_db, "multi");  // lower-cased when read
}

TEST_F(StartupTest, EmptyHostRunsTheWizardBeforeTheSplashAndStoresTheServer) {
  WriteSettingsFor("multi", "", "", "");
  hooks_.wizard_answer = TestServerAnswer();
  hooks_.printer.reset();
  ASSERT_TRUE(startup_.InitAppl(folder_.Path(), true));
  ASSERT_EQ(hooks_.events.size(), 2u);
  EXPECT_EQ(hooks_.events[0], "wizard(localhost) after 0 messages");
  EXPECT_EQ(hooks_.events[1], "splash Ver: 2.00.002 Accounting System 3000");
  EXPECT_EQ(prompter_.Texts(), std::vector<std::string>{"please define at least one printer !"});
  ServerSettings stored = ParseServerSettings(ReadSettings(folder_.Path()));
  EXPECT_EQ(stored.host, TestServerAnswer().host);
  EXPECT_EQ(stored.port, TestServerAnswer().port);
  EXPECT_TRUE(main_.Db().IsOpen());
  EXPECT_EQ(main_.Db().Params().database, "mysql");
  // The account typed in may create accounts: the workstation gets one of its own, and the
  // administrator's password is not kept.
  EXPECT_EQ(stored.db_user, WorkstationAccountName());
  EXPECT_NE(stored.password, TestServerAnswer().password);
  EXPECT_EQ(main_.Db().Query("select current_user()").First().Text(size_t{0}),
            WorkstationAccountName() + "@%");
}

TEST_F(StartupTest, AWorkstationAccountTypedInIsStoredAsItIs) {
  Connection root(test::TestParams());
  const WorkstationAccount account = CreateWorkstationAccount(root, "tvkwsstart", false);
  WriteSettingsFor("multi", "", "", "");
  hooks_.wizard_answer = TestServerAnswer();
  hooks_.wizard_answer->user = account.user;
  hooks_.wizard_answer->password = account.password;
  ASSERT_TRUE(startup_.InitAppl(folder_.Path(), false));
  ServerSettings stored = ParseServerSettings(ReadSettings(folder_.Path()));
  EXPECT_EQ(stored.db_user, account.user);
  EXPECT_EQ(stored.password, account.password);
  EXPECT_EQ(stored.tls, "");
  root.Execute("drop user ?@'%'", {account.user});
}

TEST_F(StartupTest, WizardWithAWrongPasswordFailsWithTheLocalHostMessage) {
  WriteSettingsFor("multi", "", "", "");
  hooks_.wizard_answer = TestServerAnswer();
  hooks_.wizard_answer->host = "localhost";
  hooks_.wizard_answer->password = "wrong";
  EXPECT_FALSE(startup_.InitAppl(folder_.Path(), false));
  ASSERT_EQ(prompter_.Texts().size(), 1u);
  EXPECT_EQ(prompter_.Texts()[0], "Could not connect mysql on localhost !\r\n\r\nPlease check if you have turn off "
                                  "your firewall or setup your firewall allowing port " +
                                      hooks_.wizard_answer->port + ".");
  EXPECT_EQ(ParseServerSettings(ReadSettings(folder_.Path())).host, "");
}

TEST_F(StartupTest, CompanyChoiceAndMissingCompanyEndTheStartWithTheirMessages) {
  const auto server = TestServerAnswer();
  WriteSettingsFor("multi", server.host, server.port, server.password);
  ASSERT_TRUE(startup_.InitAppl(folder_.Path(), false));
  EXPECT_FALSE(startup_.PrepareMainWindow());
  EXPECT_EQ(prompter_.Log().back().text, "please select your company first !");
  EXPECT_EQ(prompter_.Log().back().caption, "error");

  hooks_.chosen_company = "tstnotthere";
  prompter_.Clear();
  main_.State().company_db = "multi";
  EXPECT_FALSE(startup_.PrepareMainWindow());
  EXPECT_EQ(hooks_.events.back(), "new company wizard");
  EXPECT_EQ(prompter_.Texts(), std::vector<std::string>{"please pre-define your company file first !"});
  EXPECT_FALSE(main_.DatabaseExists("tstnotthere"));
  // The applied-once structure files are gone after the main window's creation.
  EXPECT_FALSE(FileExists(folder_.File("structview.inf")));
}

TEST_F(StartupTest, PendingFilesAreInstalledOnlyWhereNothingIsThere) {
  std::filesystem::create_directories(folder_.File("mydata"));
  folder_.Write("mydata/x.dat", "old");
  folder_.Write("mydata_x.inf", "new");
  folder_.Write("mydata_y.inf", "fresh");
  folder_.Write("reports_inv.inf", "report");
  Startup::InstallPendingFiles(folder_.Path());
  EXPECT_EQ(ReadFileText(folder_.File("mydata/x.dat")), "old");
  EXPECT_EQ(ReadFileText(folder_.File("mydata/y.dat")), "fresh");
  EXPECT_EQ(ReadFileText(folder_.File("reports/inv.qr2")), "report");
  for (const char* gone : {"mydata_x.inf", "mydata_y.inf", "reports_inv.inf"})
    EXPECT_FALSE(FileExists(folder_.File(gone))) << gone;
}

TEST(Session, LogoutDropsOnlyThisWorkstationsScratchTables) {
  test::CompanyDatabase company("logout");
  Connection& db = company.Db();
  const std::string mine = NewScratchTableName();
  db.Execute("create table ? (x int)", {Ident{mine}});
  db.Execute("create table _tmpFFFFFFFF1200000 (x int)");
  company.Main().State().user_id = "ADM";
  company.Main().UserLogout();
  EXPECT_FALSE(company.Main().State().LoggedIn());
  EXPECT_EQ(company.Main().State().user_number, -1);
  EXPECT_FALSE(company.Db().IsOpen());
  Connection check(test::TestParams(company.Name()));
  EXPECT_TRUE(check.Query("show tables like ?", {mine}).Empty());
  EXPECT_EQ(check.Query("show tables like '\\_tmpFFFFFFFF1200000'").RowCount(), 1u);
}

TEST(Session, StartSessionLoadsTheProfileAndTheOpenPeriod) {
  test::CompanyDatabase company("session");
  RecordingHooks hooks(company.Prompts());
  CompanyProfile(company.Main(), hooks)
      .WriteNewProfile({"PT Session", "Jl. 1", "Lt. 2", Date(2025, 4, 1), Date(2026, 3, 31)});
  Startup startup(company.Main(), hooks, hooks);
  startup.StartSession();
  const AppState& s = company.Main().State();
  EXPECT_EQ(s.company_name, "PT Session");
  EXPECT_EQ(s.addr2, "Lt. 2");
  EXPECT_EQ(s.open_period, 1);
  EXPECT_FALSE(s.ReadOnly());
  EXPECT_EQ(s.period_name, "04/01/2025 - 03/31/2026");
  EXPECT_EQ(s.period_end, Date(2026, 3, 31));
  Result setup = company.Db().Query("select nmperiode, prdstart from setup");
  EXPECT_EQ(setup.First().Text("nmperiode"), s.period_name);
  EXPECT_EQ(setup.First().DateValue("prdstart"), Date(2025, 4, 1));
}

}  // namespace
}  // namespace tolvek

namespace tolvek {
namespace {

TEST(Session, ExitAsksForABackupThenLogsOut) {
  test::CompanyDatabase company("exit");
  RecordingHooks hooks(company.Prompts());
  Startup startup(company.Main(), hooks, hooks);
  company.Main().State().user_id = "ADM";
  int backups = 0;
  company.Prompts().Answers({Answer::No});
  startup.Exit([&] { ++backups; });
  EXPECT_EQ(backups, 0);
  ASSERT_EQ(company.Prompts().Log().size(), 1u);
  EXPECT_EQ(company.Prompts().Log()[0].caption, "backup");
  EXPECT_EQ(company.Prompts().Log()[0].text,
            "you are recomended to always backup your data\r\nthis to safe your job and also avoid things "
            "which\r\nnot be anticipated! do backup now ?");
  EXPECT_FALSE(company.Main().State().LoggedIn());
  EXPECT_FALSE(company.Db().IsOpen());
  company.Main().ConnectMain(company.Name());
  company.Prompts().Answers({Answer::Yes});
  startup.Exit([&] { ++backups; });
  EXPECT_EQ(backups, 1);
}

}  // namespace
}  // namespace tolvek
