// The session around the main window: login through the start-up, data modules connected in
// order, Logout, Login again at the open period, Change Period, the maintenance sequences and
// exit, against a real company.
#include <gtest/gtest.h>

#include <deque>

#include "core/base/Errors.h"
#include "core/database/CompanyProfile.h"
#include "core/db/Identifier.h"
#include "core/program/Session.h"
#include "support/ScriptedWindows.h"
#include "support/CompanyDatabase.h"
#include "support/TestServer.h"

namespace tolvek {
namespace {

using test::ScriptedWindows;

class SessionTest : public ::testing::Test {
 protected:
  SessionTest()
      : company_("sess"),
        startup_(company_.Main(), windows_, windows_),
        session_(company_.Main(), startup_, windows_, progress_) {
    CompanyProfile(company_.Main(), windows_)
        .WriteNewProfile({"PT Session", "Jl. Satu", "", Date(2025, 1, 1), Date(2025, 12, 31)});
  }
  ~SessionTest() override { session_.DisconnectDataModules(); }

  // The login at start: company open, login, first showing of the main window.
  void LogInAtStart() {
    windows_.logins.push_back(LoginInput{"ADMIN", "PW", false});
    ASSERT_TRUE(startup_.OpenCompany());
    session_.ConnectAtFirstShow();
  }
  AppState& State() { return company_.Main().State(); }
  // An archive as period closing leaves it: the company's tables and rows (Change Period
  // recreates the views there).
  void CopyTables(const std::string& source, const std::string& target) {
    Connection db(test::TestParams(source));
    for (Row row : db.Query("show full tables where table_type='BASE TABLE'")) {
      const std::string table = row.Text(size_t{0});
      db.Execute("create table ? like ?",
                 {Ident{target + "." + table}, Ident{source + "." + table}});
      db.Execute("insert into ? select * from ?",
                 {Ident{target + "." + table}, Ident{source + "." + table}});
    }
  }
  std::string LedgerDatabase() { return session_.Ledger().Db().CurrentDatabase(); }

  test::CompanyDatabase company_;
  ScriptedWindows windows_;
  NullProgress progress_;
  Startup startup_;
  Session session_;
};

TEST_F(SessionTest, LoginStartsTheSessionAndTheFirstShowingConnectsTheDataModules) {
  company_.Db().Execute("update setup set decdigit=3, negpar=0");
  int daily_backups = 0;
  session_.SetDailyBackup([&] {
    ++daily_backups;
    throw std::runtime_error("backup folder missing");  // never stops the session
  });
  LogInAtStart();
  EXPECT_EQ(State().user_id, "ADMIN");
  EXPECT_EQ(State().company_name, "PT Session");
  EXPECT_EQ(daily_backups, 1);
  EXPECT_EQ(session_.Formats().settings.dec_digit, 3);
  EXPECT_FALSE(session_.Formats().settings.neg_par);
  ASSERT_TRUE(session_.DataModulesConnected());
  EXPECT_EQ(LedgerDatabase(), company_.Name());
  // The company-open maintenance recreated the views; the ledger seeded the properties.
  EXPECT_FALSE(company_.Db().Query("show full tables where table_type='VIEW'").Empty());
  EXPECT_FALSE(company_.Db().Query("select id from myproperties where id=8105").Empty());
}

TEST_F(SessionTest, ConnectingSettlesAnEmptyHomeCurrencyThroughTheChooser) {
  company_.Db().Execute("delete from currency");
  company_.Db().Execute("insert into currency(currency,description) values ('EUR','Euro'),('IDR','Rupiah')");
  company_.Db().Execute("insert into myproperties(id,strvalue,strdesc) values (8105,'local currency','')");
  std::vector<std::string> offered;
  session_.SetHomeCurrencyChooser([&](const std::vector<std::string>& codes) -> std::optional<std::string> {
    offered = codes;
    return "IDR";
  });
  LogInAtStart();
  EXPECT_EQ(offered, (std::vector<std::string>{"EUR", "IDR"}));
  // Both data modules work with the chosen currency from the start.
  EXPECT_EQ(session_.Ledger().LocalCurrency(), "IDR");
  EXPECT_EQ(session_.Documents().HomeCurrency(), "IDR");
  offered.clear();
  session_.DisconnectDataModules();
  session_.ConnectDataModules();
  EXPECT_TRUE(offered.empty());  // asked once only
}

// A new company has no optimisation date, and NULL is neither today nor another day: the
// marker of a failed first optimisation stayed set for good and no login optimised again.
TEST_F(SessionTest, OptimisationMarkerWithoutADateIsClearedAtTheNextLogin) {
  company_.Db().Execute("update setup set isopt=1, dateopt=null");
  LogInAtStart();
  Result setup = company_.Db().Query("select isopt, dateopt=current_date as today from setup");
  EXPECT_EQ(setup.First().Int("isopt"), 0);
  EXPECT_EQ(setup.First().Int("today"), 1);
}

TEST_F(SessionTest, StatusPanelsDescribeUserServerFolderAndPeriod) {
  LogInAtStart();
  StatusPanels panels = session_.Status();
  const test::ServerEndpoint& e = test::TestServerEndpoint();
  EXPECT_EQ(panels.company, "PT Session");
  EXPECT_EQ(panels.user,
            "uid: ADMIN/" + company_.Name() + "  [" + e.host + ":" + std::to_string(e.port) + "]");
  EXPECT_EQ(panels.folder.substr(panels.folder.size() - company_.Name().size() - 1),
            "/" + company_.Name());
  EXPECT_GT(panels.folder.size(), company_.Name().size() + 1);
  EXPECT_EQ(panels.period, State().period_name);
  EXPECT_FALSE(panels.period.empty());
}

TEST_F(SessionTest, LoginAfterChangePeriodStartsAgainAtTheOpenPeriod) {
  // The live company is in period 2; its archive holds period 1.
  company_.Db().Execute("update setup set curgen=2");
  LogInAtStart();
  ASSERT_EQ(State().open_period, 2);
  const std::string archive = company_.Name() + "_0001";
  company_.Db().Execute("create database ?", {Ident{archive}});
  CopyTables(company_.Name(), archive);
  company_.Db().Execute("update ? set curgen=1", {Ident{archive + ".setup"}});

  std::vector<PeriodChoice> choices = ListPeriodChoices(company_.Main());
  ASSERT_EQ(choices.size(), 2u);
  session_.ChangePeriod(choices[1]);
  EXPECT_EQ(State().company_db, archive);
  EXPECT_EQ(State().viewed_period, 1);
  EXPECT_TRUE(State().ReadOnly());
  EXPECT_EQ(LedgerDatabase(), archive);
  EXPECT_FALSE(session_.Commands().Visible("ClosePeriod1"));
  EXPECT_TRUE(session_.Commands().Visible("ChangePeriod1"));

  session_.Logout();
  EXPECT_FALSE(State().LoggedIn());
  EXPECT_FALSE(session_.DataModulesConnected());
  EXPECT_FALSE(company_.Db().IsOpen());
  EXPECT_FALSE(session_.Commands().Visible("Task1"));

  windows_.logins.push_back(LoginInput{"ADMIN", "PW", false});
  ASSERT_TRUE(session_.Login());
  EXPECT_EQ(State().company_db, company_.Name());
  EXPECT_EQ(State().viewed_period, 2);
  EXPECT_FALSE(State().ReadOnly());
  EXPECT_EQ(LedgerDatabase(), company_.Name());
  EXPECT_EQ(company_.Db().CurrentDatabase(), company_.Name());
  EXPECT_TRUE(session_.Commands().Visible("ClosePeriod1"));
}

TEST_F(SessionTest, ACancelledLoginStaysLoggedOut) {
  LogInAtStart();
  session_.Logout();
  EXPECT_FALSE(session_.Login());  // the login dialog is cancelled
  EXPECT_FALSE(State().LoggedIn());
  EXPECT_FALSE(session_.DataModulesConnected());
}

TEST_F(SessionTest, MaintenanceCommandsRunWithTheDataModulesDisconnected) {
  LogInAtStart();
  bool connected_inside = true;
  session_.WithDataModulesDisconnected([&] { connected_inside = session_.DataModulesConnected(); });
  EXPECT_FALSE(connected_inside);
  EXPECT_TRUE(session_.DataModulesConnected());
  EXPECT_THROW(
      session_.WithDataModulesDisconnected([] { throw UserError("required file not found !"); }),
      UserError);
  EXPECT_TRUE(session_.DataModulesConnected());
}

TEST_F(SessionTest, EmptyAllDatasNeedsBothConfirmations) {
  LogInAtStart();
  Connection& db = company_.Db();
  db.Execute("insert into glacc(acccode,accname) values ('1000','Kas')");
  auto& prompts = company_.Prompts();
  for (auto answers :
       {std::vector<Answer>{Answer::Cancel}, std::vector<Answer>{Answer::Yes, Answer::Cancel}}) {
    prompts.Clear();
    for (Answer a : answers) prompts.Answers({a});
    EXPECT_FALSE(session_.EmptyAllDatas());
    EXPECT_EQ(prompts.Log().size(), answers.size());
    EXPECT_EQ(prompts.Log()[0].text, Session::kEmptyQuestion);
    EXPECT_EQ(prompts.Log()[0].caption, "empty");
    EXPECT_TRUE(session_.DataModulesConnected());
  }
  prompts.Clear();
  prompts.Answers({Answer::Yes, Answer::Ok});
  EXPECT_TRUE(session_.EmptyAllDatas());
  EXPECT_EQ(prompts.Log()[1].text, Session::kEmptyConfirmation);
  EXPECT_FALSE(State().LoggedIn());
  EXPECT_FALSE(session_.DataModulesConnected());
  Connection check(test::TestParams(company_.Name()));
  EXPECT_TRUE(check.Query("select acccode from glacc").Empty());
  EXPECT_TRUE(check.Query("select * from users").Empty());
}

TEST_F(SessionTest, ExitOffersTheBackupThenLogsOut) {
  auto& prompts = company_.Prompts();
  LogInAtStart();
  prompts.Clear();
  prompts.Answers({Answer::Yes});
  session_.Exit();
  ASSERT_EQ(prompts.Log().size(), 2u);
  EXPECT_EQ(prompts.Log()[0].caption, "backup");
  EXPECT_EQ(prompts.Log()[1].text, Session::kNoBackupMessage);
  EXPECT_FALSE(State().LoggedIn());
  EXPECT_FALSE(session_.DataModulesConnected());

  // With the backup tool attached, Yes runs it and No does not.
  int backups = 0;
  session_.SetInteractiveBackup([&] { ++backups; });
  for (Answer answer : {Answer::Yes, Answer::No}) {
    company_.Main().ConnectMain(company_.Name());
    State().user_id = "ADMIN";
    prompts.Answers({answer});
    session_.Exit();
  }
  EXPECT_EQ(backups, 1);
}

TEST_F(SessionTest, LogoutChangePeriodAndExitStopWhileAScreenStaysOpen) {
  // Change Period, Logout and Exit closed every screen without asking, and an unsaved journal
  // was lost: now the open screens are closed first (each asks about its edits), and a
  // screen that stays open stops the command before anything else happens.
  LogInAtStart();
  auto& prompts = company_.Prompts();
  bool screens_close = false;
  std::vector<std::string> calls;
  session_.SetOpenScreens([&] {
    calls.push_back(State().LoggedIn() && session_.DataModulesConnected() ? "close (connected)"
                                                                          : "close (too late)");
    return screens_close;
  });
  const std::vector<PeriodChoice> choices = ListPeriodChoices(company_.Main());
  ASSERT_FALSE(choices.empty());
  const std::string database = State().company_db;
  prompts.Clear();
  EXPECT_FALSE(session_.ChangePeriod(choices.front()));
  EXPECT_FALSE(session_.Logout());
  EXPECT_FALSE(session_.Exit());
  EXPECT_EQ(calls, std::vector<std::string>(3, "close (connected)"));
  EXPECT_TRUE(State().LoggedIn());
  EXPECT_EQ(State().company_db, database);
  EXPECT_TRUE(session_.DataModulesConnected());
  EXPECT_TRUE(prompts.Log().empty()) << "no backup question";

  screens_close = true;
  calls.clear();
  EXPECT_TRUE(session_.ChangePeriod(choices.front()));
  EXPECT_TRUE(session_.Logout());
  EXPECT_EQ(calls, std::vector<std::string>(2, "close (connected)"));
  EXPECT_FALSE(State().LoggedIn());

  // Without a window there is nothing to close.
  session_.SetOpenScreens({});
  EXPECT_TRUE(session_.CloseOpenScreens());
}

TEST_F(SessionTest, ACommandRunsOnlyWithItsRightsAskedAfresh) {
  LogInAtStart();
  EXPECT_NO_THROW(session_.RequireCommand("UbahNamaPerusahaan1"));  // the first user
  company_.Db().Execute("update users set isfirst=0");
  company_.Db().Execute(
      "delete from userright where moduleid='SYSTEM' and rightid='SETAPP'");
  try {
    session_.RequireCommand("UbahNamaPerusahaan1");
    ADD_FAILURE() << "permitted";
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), kCommandNotPermitted);
  }
  EXPECT_NO_THROW(session_.RequireCommand("DaftarPerkiraanGL1"));
  EXPECT_NO_THROW(session_.RequireCommand("Logout1"));
}

}  // namespace
}  // namespace tolvek
