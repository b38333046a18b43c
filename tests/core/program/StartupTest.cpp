// The start-up sequence: its order of checks, messages and windows, against the real server.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/Identifier.h"
#include "core/db/WorkstationAccount.h"
#include "core/db/WorkstationKey.h"
#include "core/state/Settings.h"
#include "core/program/NewCompany.h"
#include "core/program/Startup.h"
#include "support/CompanyDatabase.h"
#include "support/TestServer.h"

namespace tolvek {
namespace {

using test::AppFolder;
using test::ScriptedPrompter;

// Plays both the start-up hooks and the profile dialogs for Startup, answering every call from its
// public fields and logging the calls into events, so a test can check which windows came up and
// in what order. The wizard's entry also records how many messages the prompter had logged by
// then, which shows whether a message came before the wizard.
class RecordingHooks : public StartupHooks, public CompanyProfileDialogs {
 public:
  // Only a reference is kept, so the prompter must outlive the hooks; StartupTest declares
  // prompter_ before hooks_, which makes it so.
  explicit RecordingHooks(ScriptedPrompter& prompter) : prompter_(prompter) {}
  std::vector<std::string> events;
  // Empty by default, so the connection wizard returns no result unless a test sets an answer.
  std::optional<ConnectionWizardResult> wizard_answer;
  std::string chosen_company;
  bool wizard_ok = false;
  // Starts at index 0; a test resets it to have no default printer reported, which Startup stores
  // as -1.
  std::optional<int> printer = 0;

  std::optional<ConnectionWizardResult> RunConnectionWizard(const std::string& host) override {
    events.push_back("wizard(" + host + ") after " + std::to_string(prompter_.Log().size()) + " messages");
    return wizard_answer;
  }
  void ShowSplash(const std::string& version, const std::string& product, int ms) override {
    events.push_back("splash " + version + " " + product + " " + std::to_string(ms));
  }
  std::optional<int> DefaultPrinterIndex() override { return printer; }
  // Left empty, the chooser returns no company, which PrepareMainWindow answers with "please
  // select your company first !".
  std::string ChooseCompany() override {
    events.push_back("chooser");
    return chosen_company;
  }
  bool RunNewCompanyWizard() override {
    events.push_back("new company wizard");
    // When a test sets new_company, it decides the result and can act while the wizard is open;
    // otherwise wizard_ok is returned.
    return new_company ? new_company() : wizard_ok;
  }
  std::function<bool()> new_company;  // what the wizard does, when more than answer
  // Logs the call and cancels the dialog by returning no profile.
  std::optional<CompanyProfileInput> EditCompanyProfile(const CompanyProfileInput&, bool) override {
    events.push_back("profile");
    return std::nullopt;
  }
  // Cancels without logging anything.
  std::optional<std::pair<Date, Date>> EditResetPeriod(const std::string&, const Date&, const Date&) override {
    return std::nullopt;
  }

 private:
  ScriptedPrompter& prompter_;
};

class StartupTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so folder_ and prompter_ exist before main_ and hooks_
  // take the prompter; startup_ gets hooks_ twice, once as its hooks and once as its profile
  // dialogs.
  StartupTest() : main_(prompter_), hooks_(prompter_), startup_(main_, hooks_, hooks_) {}

  // Settings text with the given company and server (host empty = not set up).
  void WriteSettingsFor(const std::string& company, const std::string& host, const std::string& port,
                        const std::string& password, const std::string& user = "root") {
    // Each value is written before the numbered marker after it: the company before ~1~, then
    // empty values through ~19~, so that for "multi", "h", "3306" and "pw" the text ends
    // "~19~h~20~3306~21~pw~22~T~23~root~24~".
    std::string text = "~" + company + "~1~";
    for (int n = 2; n <= 19; ++n) text += "~" + std::to_string(n) + "~";
    text += host + "~20~" + port + "~21~" + password + "~22~T~23~" + user + "~24~";
    WriteSettings(folder_.Path(), text);
  }
  // A wizard answer that points at the test server with its account; the last two fields are left
  // empty.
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

// Each run stops at the first missing file with exactly one message, in the order tolvek.inf,
// module.inf, struct.inf, and no hook is called before these checks pass.
TEST_F(StartupTest, RequiredFilesAreCheckedInOrder) {
  AppFolder empty(false);
  EXPECT_FALSE(startup_.InitAppl(empty.Path(), true));
  EXPECT_EQ(prompter_.Texts(), std::vector<std::string>{"file tolvek.inf is missing or corrupt !"});
  // This short settings text is enough to get past the tolvek.inf check.
  WriteSettings(empty.Path(), "~multi~1~");
  prompter_.Clear();
  EXPECT_FALSE(startup_.InitAppl(empty.Path(), true));
  EXPECT_EQ(prompter_.Texts(), std::vector<std::string>{"file module.inf is missing or corrupt !"});
  // An empty module.inf is enough to move the check on to struct.inf.
  empty.Write("module.inf", "");
  prompter_.Clear();
  EXPECT_FALSE(startup_.InitAppl(empty.Path(), true));
  EXPECT_EQ(prompter_.Texts(), std::vector<std::string>{"file struct.inf is missing or corrupt !"});
  EXPECT_TRUE(hooks_.events.empty());
}

// Settings that cannot be read end InitAppl with false, without a message and without any window.
TEST_F(StartupTest, UndecipherableSettingsEndTheStartQuietly) {
  folder_.Write("tolvek.inf", "garbage that is not enciphered by us");
  EXPECT_FALSE(startup_.InitAppl(folder_.Path(), true));
  EXPECT_TRUE(prompter_.Log().empty());
  EXPECT_TRUE(hooks_.events.empty());
}

TEST_F(StartupTest, UnreachableHostShowsTheMessageThenTheWizard) {
  // Port 1 on the loopback address is not expected to accept a connection, so the connection
  // fails.
  WriteSettingsFor("MULTI", "127.0.0.1", "1", "x");
  EXPECT_FALSE(startup_.InitAppl(folder_.Path(), true));
  // The connection message comes first, then the wizard; it returns no answer, which leads to the
  // second message.
  ASSERT_EQ(hooks_.events, std::vector<std::string>{"wizard(localhost) after 1 messages"});
  EXPECT_EQ(prompter_.Texts(),
            (std::vector<std::string>{
                "could not connect mysql on 127.0.0.1 !\r\nyou need to setup again mysql connection !",
                "please setup mysql connection first !"}));
  // The company name from the settings is kept even though the start failed.
  EXPECT_EQ(main_.State().company_db, "multi");  // lower-cased when read
}

TEST_F(StartupTest, EmptyHostRunsTheWizardBeforeTheSplashAndStoresTheServer) {
  WriteSettingsFor("multi", "", "", "");
  hooks_.wizard_answer = TestServerAnswer();
  // No printer is reported, which must not produce a message.
  hooks_.printer.reset();
  ASSERT_TRUE(startup_.InitAppl(folder_.Path(), true));
  ASSERT_EQ(hooks_.events.size(), 2u);
  EXPECT_EQ(hooks_.events[0], "wizard(localhost) after 0 messages");
  EXPECT_EQ(hooks_.events[1], "splash Ver: 2.00.002 Accounting System 3000");
  // No printer is no message at start (printing falls back to PDF files when asked for).
  EXPECT_TRUE(prompter_.Texts().empty());
  EXPECT_EQ(main_.State().default_printer, -1);
  // The settings are read back from the folder, so these checks see what InitAppl wrote, not what
  // it holds in memory.
  ServerSettings stored = ParseServerSettings(ReadSettings(folder_.Path()));
  EXPECT_EQ(stored.host, TestServerAnswer().host);
  EXPECT_EQ(stored.port, TestServerAnswer().port);
  EXPECT_TRUE(main_.Db().IsOpen());
  // After InitAppl the main connection is open on the server's own mysql database, not on a
  // company.
  EXPECT_EQ(main_.Db().Params().database, "mysql");
  // The account typed in may create accounts: the workstation gets one of its own, and the
  // administrator's password is not kept.
  EXPECT_EQ(stored.db_user, WorkstationAccountName());
  EXPECT_NE(stored.password, TestServerAnswer().password);
  EXPECT_EQ(main_.Db().Query("select current_user()").First().Text(size_t{0}),
            WorkstationAccountName() + "@%");
}

// An account created as a workstation account is taken as it is: no further account is made and
// its password is stored unchanged.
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

// With the wrong password the connection fails; for localhost the message names the firewall and
// the port typed into the wizard.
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
  // Nothing from the failed answer is stored: the host in the settings stays empty.
  EXPECT_EQ(ParseServerSettings(ReadSettings(folder_.Path())).host, "");
}

// With no company chosen, PrepareMainWindow fails with an error-captioned message.
TEST_F(StartupTest, CompanyChoiceAndMissingCompanyEndTheStartWithTheirMessages) {
  const auto server = TestServerAnswer();
  WriteSettingsFor("multi", server.host, server.port, server.password);
  ASSERT_TRUE(startup_.InitAppl(folder_.Path(), false));
  EXPECT_FALSE(startup_.PrepareMainWindow());
  EXPECT_EQ(prompter_.Log().back().text, "please select your company first !");
  EXPECT_EQ(prompter_.Log().back().caption, "error");

  // Now the chooser returns a company that does not exist, so the new-company wizard runs, and as
  // it returns wizard_ok (false) the start ends without creating the database.
  hooks_.chosen_company = "tstnotthere";
  prompter_.Clear();
  // The company name is set back to the one from the settings before the second attempt.
  main_.State().company_db = "multi";
  EXPECT_FALSE(startup_.PrepareMainWindow());
  EXPECT_EQ(hooks_.events.back(), "new company wizard");
  EXPECT_EQ(prompter_.Texts(), std::vector<std::string>{"please pre-define your company file first !"});
  EXPECT_FALSE(main_.DatabaseExists("tstnotthere"));
  // The applied-once structure files are gone after the main window's creation.
  EXPECT_FALSE(FileExists(folder_.File("structview.inf")));
}

// The existence check answered "no" on any error. With the account at its connection limit
// (the main connection holding the only one) the wizard came up for a company that exists,
// and abandoning it dropped the company.
TEST_F(StartupTest, FailedExistenceCheckIsAnErrorAndNeverDropsTheCompany) {
  test::CompanyDatabase company("livecompany");
  Connection root(test::TestParams());
  root.Execute("drop user if exists ?@?", {"tstlimited", "%"});
  root.Execute("create user ?@? identified by ? with max_user_connections 1", {"tstlimited", "%", "pw"});
  root.Execute("grant all privileges on *.* to ?@?", {"tstlimited", "%"});
  const auto server = TestServerAnswer();
  // Settings use the limited account, so the main connection opened by InitAppl is the one the
  // account may hold.
  WriteSettingsFor(company.Name(), server.host, server.port, "pw", "tstlimited");
  ASSERT_TRUE(startup_.InitAppl(folder_.Path(), false));
  prompter_.Clear();
  EXPECT_FALSE(startup_.PrepareMainWindow());
  EXPECT_TRUE(std::find(hooks_.events.begin(), hooks_.events.end(), "new company wizard") ==
              hooks_.events.end());
  ASSERT_EQ(prompter_.Texts().size(), 1u);
  // rfind with position 0 checks that the message starts with this text; the server's own error
  // text after it may vary.
  EXPECT_EQ(prompter_.Texts()[0].rfind("could not check company " + company.Name() + " on " +
                                           server.host + " !\r\n", 0),
            0u)
      << prompter_.Texts()[0];
  main_.Db().Close();
  // The company must still be on the server after the failed check.
  EXPECT_EQ(root.Query("show databases like ?", {company.Name()}).RowCount(), 1u);
  root.Execute("drop user ?@?", {"tstlimited", "%"});
}

// Cancelling the wizard dropped whatever database had the company's name by then.
TEST_F(StartupTest, AbandonedWizardDropsOnlyTheDatabaseThisRunCreated) {
  // The database is not created here: the wizard below creates it, which would fail if it existed.
  test::CompanyDatabase company("abandoned", false);
  const auto server = TestServerAnswer();
  WriteSettingsFor(company.Name(), server.host, server.port, server.password);
  ASSERT_TRUE(startup_.InitAppl(folder_.Path(), false));
  Connection root(test::TestParams());
  // Another workstation creates the company while this one's wizard is open.
  hooks_.new_company = [&] {
    root.Execute("create database ?", {Ident{company.Name()}});
    // Returning false abandons the wizard after the other workstation's database exists.
    return false;
  };
  EXPECT_FALSE(startup_.PrepareMainWindow());
  EXPECT_EQ(prompter_.Texts().back(), "please pre-define your company file first !");
  // A database this run did not create is left in place.
  EXPECT_EQ(root.Query("show databases like ?", {company.Name()}).RowCount(), 1u);

  // This run's own wizard creates the database, fails half-way and is then cancelled.
  root.Execute("drop database ?", {Ident{company.Name()}});
  hooks_.new_company = [&] {
    NewCompanyWizard wizard(main_);
    wizard.SetCompanyName("PT Half");
    wizard.SetAddress("Jl. 1", "");
    wizard.SetUserId("ADMIN");
    wizard.SetUserName("ADMIN");
    wizard.SetPassword("PW");
    wizard.SetVerifyPassword("PW");
    wizard.SetCurrency("IDR", "Rupiah", "Rp");
    wizard.SetOwnAccountList(true);
    std::filesystem::remove(folder_.File("module.inf"));  // the step after the creation fails
    // Finish has created the database by the time it throws.
    EXPECT_ANY_THROW(wizard.Finish());
    return false;
  };
  // The company name is set again before the second PrepareMainWindow.
  main_.State().company_db = company.Name();
  EXPECT_FALSE(startup_.PrepareMainWindow());
  // The half-made database from this run's wizard is gone after the wizard is abandoned.
  EXPECT_TRUE(root.Query("show databases like ?", {company.Name()}).Empty());
}

TEST_F(StartupTest, SettingsNamingAServerDatabaseOpenNoCompany) {
  const auto server = TestServerAnswer();
  // The company code is the name of the server's own database.
  WriteSettingsFor("mysql", server.host, server.port, server.password);
  ASSERT_TRUE(startup_.InitAppl(folder_.Path(), false));
  prompter_.Clear();
  // It is refused with its message before any chooser or wizard is shown.
  EXPECT_FALSE(startup_.PrepareMainWindow());
  EXPECT_EQ(prompter_.Texts(), std::vector<std::string>{
                                   "kode perusahaan mysql adalah nama database milik server mySQL, "
                                   "pakai kode lain !"});
  EXPECT_TRUE(hooks_.events.empty());
}

// An empty or other port text connected to the default port 3306 without a word.
TEST_F(StartupTest, PortThatIsNoNumberSaysSoInsteadOfTakingTheDefault) {
  const auto server = TestServerAnswer();
  // The cases cover an empty port, letters, zero, a number above 65535 and a letter inside digits;
  // none may fall back to a default port.
  for (const std::string port : {"", "abc", "0", "70000", "33o6"}) {
    WriteSettingsFor("multi", server.host, port, server.password);
    prompter_.Clear();
    hooks_.events.clear();
    // With no answer from the wizard, each run ends after the port message, the wizard and the
    // setup message.
    hooks_.wizard_answer.reset();
    EXPECT_FALSE(startup_.InitAppl(folder_.Path(), false));
    EXPECT_EQ(prompter_.Texts(),
              (std::vector<std::string>{"server port \"" + port + "\" of " + server.host +
                                            " is not valid !\r\nyou need to setup again mysql connection !",
                                        "please setup mysql connection first !"}))
        << port;
    EXPECT_EQ(hooks_.events.size(), 1u) << port;  // the connection wizard
  }
  // The wizard's own answer is checked the same way before anything connects.
  WriteSettingsFor("multi", "", "", "");
  hooks_.wizard_answer = server;
  hooks_.wizard_answer->port = "";
  prompter_.Clear();
  EXPECT_FALSE(startup_.InitAppl(folder_.Path(), false));
  EXPECT_EQ(prompter_.Texts(), std::vector<std::string>{
                                   "server port \"\" is not valid !\r\nenter a whole number from 1 to 65535."});
  // The wizard's bad port is rejected before anything is stored.
  EXPECT_EQ(ParseServerSettings(ReadSettings(folder_.Path())).host, "");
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
  // A table with the same _tmp form of name that is not this workstation's, which Logout must
  // leave alone.
  db.Execute("create table _tmpFFFFFFFF1200000 (x int)");
  company.Main().State().user_id = "ADM";
  // UserLogout clears the user, sets the user number to -1 and closes the company connection.
  company.Main().UserLogout();
  EXPECT_FALSE(company.Main().State().LoggedIn());
  EXPECT_EQ(company.Main().State().user_number, -1);
  EXPECT_FALSE(company.Db().IsOpen());
  // A fresh connection, because the main one is closed after the logout.
  Connection check(test::TestParams(company.Name()));
  EXPECT_TRUE(check.Query("show tables like ?", {mine}).Empty());
  // The backslash makes the underscore a literal character in LIKE, so only this exact table
  // matches.
  EXPECT_EQ(check.Query("show tables like '\\_tmpFFFFFFFF1200000'").RowCount(), 1u);
}

TEST(Session, StartSessionLoadsTheProfileAndTheOpenPeriod) {
  test::CompanyDatabase company("session");
  RecordingHooks hooks(company.Prompts());
  // The profile's period runs from April to March, so the period name shows both years.
  CompanyProfile(company.Main(), hooks)
      .WriteNewProfile({"PT Session", "Jl. 1", "Lt. 2", Date(2025, 4, 1), Date(2026, 3, 31)});
  Startup startup(company.Main(), hooks, hooks);
  startup.StartSession();
  const AppState& s = company.Main().State();
  EXPECT_EQ(s.company_name, "PT Session");
  EXPECT_EQ(s.addr2, "Lt. 2");
  EXPECT_EQ(s.open_period, 1);
  EXPECT_FALSE(s.ReadOnly());
  // The period name is built from the start and end dates in month/day/year form, as this example
  // shows.
  EXPECT_EQ(s.period_name, "04/01/2025 - 03/31/2026");
  EXPECT_EQ(s.period_end, Date(2026, 3, 31));
  // StartSession also writes the period name and start into the setup row.
  Result setup = company.Db().Query("select nmperiode, prdstart from setup");
  EXPECT_EQ(setup.First().Text("nmperiode"), s.period_name);
  EXPECT_EQ(setup.First().DateValue("prdstart"), Date(2025, 4, 1));
}

// The period of the previous session stayed in memory and was written into `setup` as this
// company's when the row of its open period was missing.
TEST(Session, StartSessionWithoutTheOpenPeriodRowSaysSoAndWritesNothing) {
  test::CompanyDatabase company("noperiod");
  RecordingHooks hooks(company.Prompts());
  CompanyProfile(company.Main(), hooks)
      .WriteNewProfile({"PT Gap", "Jl. 1", "", Date(2025, 1, 1), Date(2025, 12, 31)});
  // Period 77 has no row in the period table.
  company.Db().Execute("update setup set curgen=77, nmperiode='as stored'");
  AppState& s = company.Main().State();
  s.user_id = "ADMIN";
  // Values left from an earlier session, which StartSession must not write into this company's
  // setup.
  s.open_period = s.viewed_period = 3;
  s.period_name = "previous company's period";
  s.period_start = Date(2020, 1, 1);
  Startup startup(company.Main(), hooks, hooks);
  try {
    startup.StartSession();
    ADD_FAILURE() << "the session started without its period";
  } catch (const UserError& e) {
    EXPECT_EQ(std::string(e.what()), "the open period 77 of company " + company.Name() +
                                         " is missing from its period table (sysperiod) !");
  }
  // After the error the session is not started and the open period in memory is unchanged.
  EXPECT_FALSE(s.LoggedIn());
  EXPECT_EQ(s.open_period, 3);
  Connection check(test::TestParams(company.Name()));
  Result setup = check.Query("select nmperiode, prdstart from setup");
  EXPECT_EQ(setup.First().Text("nmperiode"), "as stored");
  // The setup row still holds its stored name, and the old start date was not written.
  EXPECT_NE(setup.First().DateValue("prdstart"), Date(2020, 1, 1));
}

}  // namespace
}  // namespace tolvek

namespace tolvek {
namespace {

// Exit asks the backup question once; No skips the backup callback, and either way the user is
// logged out and the connection closed.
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
  // The connection is opened again so that the second Exit has a company to log out of.
  company.Main().ConnectMain(company.Name());
  company.Prompts().Answers({Answer::Yes});
  startup.Exit([&] { ++backups; });
  // Yes runs the backup callback exactly once.
  EXPECT_EQ(backups, 1);
}

}  // namespace
}  // namespace tolvek
