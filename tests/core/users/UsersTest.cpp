// Users, groups and rights against a company built from the shipped files.
#include <gtest/gtest.h>

#include <deque>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/users/LastLogin.h"
#include "core/users/PasswordHash.h"
#include "core/state/Settings.h"
#include "core/users/Users.h"
#include "support/CompanyDatabase.h"

namespace tolvek {
namespace {

// Login answers are queued and taken in order, with an empty queue answering Cancel. Each call
// records its prefill, so tests can count the prompts and see what was offered.
class ScriptedUserDialogs : public UserDialogs {
 public:
  std::optional<FirstUserInput> first_user;
  std::deque<std::optional<LoginInput>> logins;
  int login_calls = 0;
  std::vector<std::string> prefills;
  std::optional<FirstUserInput> EnterFirstUser() override { return first_user; }
  std::optional<LoginInput> EnterLogin(const std::string& prefill) override {
    ++login_calls;
    prefills.push_back(prefill);
    if (logins.empty()) return std::nullopt;
    auto next = logins.front();
    logins.pop_front();
    return next;
  }
};

class UsersTest : public ::testing::Test {
 protected:
  // Only the setup row is written here; no user exists until CreateFirst.
  UsersTest() : company_("users"), users_(company_.Main(), dialogs_, progress_) {
    company_.Db().Execute("insert into setup(company,curgen) values ('PT Users',1)");
  }
  void CreateFirst(const std::string& id = "ADMIN", const std::string& pwd = "SECRET") {
    dialogs_.first_user = FirstUserInput{id, "Administrator", pwd, pwd};
    users_.EnsureModulesAndFirstUser();
  }
  void AddUser(const std::string& id, int number, const std::string& members = "") {
    company_.Db().Execute("insert into users(nouser,becreff,usrpwd,pwdcheck,memberlist) values (?,?,?,?,?)",
                          {id, number, HashPassword("pw"), HashPassword("pw"), members});
  }
  void Grant(int number, const std::string& module, const std::string& right) {
    company_.Db().Execute("insert into userright(becreff,nourut,moduleid,rightid) select ?,nourut,moduleid,rightid "
                          "from module where moduleid=? and rightid=?",
                          {number, module, right});
  }
  void LogInAs(const std::string& id, int number) {
    company_.Main().State().user_id = id;
    company_.Main().State().user_number = number;
  }

  test::CompanyDatabase company_;
  ScriptedUserDialogs dialogs_;
  NullProgress progress_;
  UserService users_;
};

// The first user gets number 1, isfirst set and an argon2id hash without the plain text, stored in
// both password columns. He gets one userright row per module row, and setup.newusers is left at
// 2.
TEST_F(UsersTest, FirstUserReceivesEveryRightAndAHashedPassword) {
  CreateFirst();
  Connection& db = company_.Db();
  Result user = db.Query("select * from users");
  ASSERT_EQ(user.RowCount(), 1u);
  EXPECT_EQ(user.First().Int("becreff"), 1);
  EXPECT_EQ(user.First().Int("isfirst"), 1);
  EXPECT_EQ(user.First().Text("usrpwd").find("SECRET"), std::string::npos);
  EXPECT_EQ(user.First().Text("usrpwd").rfind("$argon2id$", 0), 0u);
  EXPECT_EQ(user.First().Text("usrpwd"), user.First().Text("pwdcheck"));
  EXPECT_EQ(db.Query("select count(*) from userright where becreff=1").First().Int(size_t{0}),
            db.Query("select count(*) from module").First().Int(size_t{0}));
  EXPECT_EQ(db.Query("select newusers from setup").First().Int("newusers"), 2);
}

// Each failing input returns its own message, checked in order: id, then password, then match.
// With first_user empty the dialog counts as cancelled and no user is written.
TEST_F(UsersTest, FirstUserChecksInOrder) {
  const std::vector<std::pair<FirstUserInput, std::string>> cases = {
      {{"", "n", "a", "a"}, "user id should not leave blank !!"},
      {{"ID", "n", "", ""}, "password should not left blank !"},
      {{"ID", "n", "a", "b"}, "both password does not match, check it again !!"}};
  for (const auto& [input, message] : cases) EXPECT_EQ(CheckFirstUser(input), message);
  dialogs_.first_user.reset();  // Batal writes nothing
  users_.EnsureModulesAndFirstUser();
  EXPECT_TRUE(company_.Db().Query("select * from users").Empty());
}

// Passwords match without case, and OnLogin runs once per successful login. Three failures end
// RunLogin, so the fourth, correct input is never asked for. Cancel ends it at the first prompt.
TEST_F(UsersTest, LoginComparesPasswordsWithoutCaseAndGivesUpAfterThreeFailures) {
  CreateFirst("ADMIN", "SECRET");
  int sessions = 0;
  users_.OnLogin([&] { ++sessions; });
  dialogs_.logins = {LoginInput{"ADMIN", "secret"}};
  EXPECT_TRUE(users_.RunLogin());
  EXPECT_EQ(sessions, 1);
  EXPECT_EQ(company_.Main().State().user_number, 1);

  company_.Prompts().Clear();
  dialogs_.logins = {LoginInput{"", "x"}, LoginInput{"NOBODY", "x"}, LoginInput{"ADMIN", "wrong"},
                     LoginInput{"ADMIN", "SECRET"}};
  dialogs_.login_calls = 0;
  EXPECT_FALSE(users_.RunLogin());
  EXPECT_EQ(dialogs_.login_calls, 3);
  EXPECT_EQ(company_.Prompts().Texts(),
            (std::vector<std::string>{"please enter your id !", "user not found !", "password not correct !"}));
  dialogs_.logins = {std::nullopt, LoginInput{"ADMIN", "SECRET"}};
  dialogs_.login_calls = 0;
  EXPECT_FALSE(users_.RunLogin());  // Cancel ends at once
  EXPECT_EQ(dialogs_.login_calls, 1);
  EXPECT_EQ(sessions, 1);
}

// The login came prefilled with the operating-system account ("ROOT" on most servers) instead
// of the person who last worked at this workstation.
TEST_F(UsersTest, LoginPrefillsTheLastUserOfThisWorkstationNotTheSystemAccount) {
  // With a settings file present, the first run prefills "" for both prompts. That run succeeds as
  // CLERK, so the next run offers CLERK for the wrong ADMIN try and for the Cancel. The third run,
  // after the failed one, still offers CLERK: "CLERK" three times. Its success then stores ADMIN.
  CreateFirst("ADMIN", "SECRET");
  AddUser("CLERK", 2);
  const std::string folder = company_.Main().State().app_folder;
  WriteSettings(folder, "~multi~1~");
  dialogs_.logins = {LoginInput{"CLERK", "wrong"}, LoginInput{"CLERK", "PW"}};
  ASSERT_TRUE(users_.RunLogin());
  EXPECT_EQ(dialogs_.prefills, (std::vector<std::string>{"", ""}));  // empty at first
  EXPECT_EQ(SettingsValue(ReadSettings(folder), 1), "");             // other values kept
  EXPECT_TRUE(StartsWith(ReadSettings(folder), "~multi~1~"));

  dialogs_.prefills.clear();
  dialogs_.logins = {LoginInput{"ADMIN", "wrong"}, std::nullopt};
  EXPECT_FALSE(users_.RunLogin());  // a failed login remembers nobody
  dialogs_.logins = {LoginInput{"ADMIN", "SECRET"}};
  ASSERT_TRUE(users_.RunLogin());
  EXPECT_EQ(dialogs_.prefills, (std::vector<std::string>{"CLERK", "CLERK", "CLERK"}));
  EXPECT_EQ(LastLoginUser(folder), "ADMIN");

  // No settings file (or one that does not read): nothing written, nothing offered.
  const std::string other = folder + "/none";
  // Without a settings file nothing is created and nothing is offered.
  RememberLoginUser(other, "ADMIN");
  EXPECT_FALSE(SettingsFileExists(other));
  EXPECT_EQ(LastLoginUser(other), "");
}

// An optimization marker dated today means another workstation is at work, so login converts
// nothing. A marker from an earlier day is cleared, the InnoDB table becomes MyISAM, and the
// marker is reset to isopt 0 with today's date.
TEST_F(UsersTest, LoginOptimizationMarkerStopsASecondWorkstation) {
  CreateFirst();
  Connection& db = company_.Db();
  db.Execute("update setup set isopt=1, dateopt=current_date");
  db.Execute("create table slow (x int) engine=InnoDB");
  dialogs_.logins = {LoginInput{"ADMIN", "SECRET"}};
  ASSERT_TRUE(users_.RunLogin());
  // Another workstation is optimizing today: nothing converted.
  EXPECT_EQ(company_.Db().Query("show table status like 'slow'").First().Text("Engine"), "InnoDB");
  company_.Db().Execute("update setup set isopt=1, dateopt='2000/01/01'");
  dialogs_.logins = {LoginInput{"ADMIN", "SECRET"}};
  ASSERT_TRUE(users_.RunLogin());
  // A marker left from an earlier day is cleared and the optimization runs.
  EXPECT_EQ(company_.Db().Query("show table status like 'slow'").First().Text("Engine"), "MyISAM");
  Result setup = company_.Db().Query("select isopt, dateopt = current_date as today from setup");
  EXPECT_EQ(setup.First().Int("isopt"), 0);
  EXPECT_EQ(setup.First().Int("today"), 1);
}

// CLERK holds GLJRL INS only through GROUP1; the unknown NOSUCH member is skipped. Module and
// right ids match without case. A and B name each other, so the search ends without a right until
// B is granted GLACC VIEW directly.
TEST_F(UsersTest, RightsComeDirectlyOrThroughMemberListsWithoutEndlessLoops) {
  CreateFirst();
  AddUser("GROUP1", 2);
  AddUser("CLERK", 3, "NOSUCH\nGROUP1\n");
  AddUser("A", 4, "B");
  AddUser("B", 5, "A");
  Grant(2, "GLJRL", "INS");
  LogInAs("CLERK", 3);
  EXPECT_TRUE(users_.HasRight("gljrl", "ins"));
  EXPECT_FALSE(users_.HasRight("gljrl", "del"));
  EditRights rights = users_.GetEditRights("gljrl");
  EXPECT_TRUE(rights.ins);
  EXPECT_FALSE(rights.edit);
  EXPECT_TRUE(users_.UserHasRight("CLERK", "GLJRL", "ins"));
  // Two users naming each other: the search stops at a user already on the path.
  LogInAs("A", 4);
  EXPECT_FALSE(users_.HasRight("gljrl", "ins"));
  EXPECT_FALSE(users_.UserHasRight("B", "gljrl", "ins"));
  Grant(5, "GLACC", "VIEW");
  EXPECT_TRUE(users_.HasRight("glacc", "view"));
}

// Service login stays off until both the user and the password are set in the settings. Enabled,
// it holds every right, including SYSTEM DELALL and delete on GLACC.
TEST_F(UsersTest, ServiceLoginIsOffUnlessConfigured) {
  CreateFirst();
  dialogs_.logins = {LoginInput{"SERVICE", "KEY"}};
  EXPECT_FALSE(users_.TryLogin({"SERVICE", "KEY"}));
  std::string settings = "~multi~1~";
  // Fills the 33 settings slots with placeholder values, giving "~multi~1~~2~…~33~".
  for (int n = 2; n <= 33; ++n) settings += "~" + std::to_string(n) + "~";
  EXPECT_FALSE(ReadServiceLogin(settings).Enabled());
  settings = ReplaceSettingsValue(settings, kSettingsServiceUser, "service");
  EXPECT_FALSE(ReadServiceLogin(settings).Enabled());  // no password: still off
  settings = ReplaceSettingsValue(settings, kSettingsServicePassword, "KEY");
  UserService with_service(company_.Main(), dialogs_, progress_);
  with_service.SetServiceLogin(ReadServiceLogin(settings));
  EXPECT_TRUE(with_service.TryLogin({"SERVICE", "KEY"}));
  EXPECT_TRUE(with_service.IsServiceLogin());
  EXPECT_TRUE(with_service.HasRight("system", "delall"));
  EXPECT_TRUE(with_service.GetEditRights("glacc").del);
}

// The catalogue is rebuilt only when its row count differs. With the same count, an edited
// description and a removed right of the first user survive. One row fewer restores the shipped
// rows and regrants the first user everything, while CLERK keeps his single right and moduletmp is
// dropped.
TEST_F(UsersTest, CatalogueIsRebuiltOnlyWhenTheRowCountChanges) {
  CreateFirst();
  AddUser("CLERK", 2);
  Grant(2, "GLACC", "VIEW");
  Connection& db = company_.Db();
  db.Execute("delete from userright where becreff=1 and moduleid='GLJRL'");
  db.Execute("update module set uraian='changed' where moduleid='GLACC' and rightid='TITLE'");
  users_.EnsureModulesAndFirstUser();  // same count: nothing changes
  EXPECT_EQ(db.Query("select uraian from module where moduleid='GLACC' and rightid='TITLE'").First().Text("uraian"),
            "changed");
  EXPECT_TRUE(db.Query("select * from userright where becreff=1 and moduleid='GLJRL'").Empty());
  db.Execute("delete from module where moduleid='GLACC' and rightid='VIEW'");
  users_.EnsureModulesAndFirstUser();  // one row fewer: rebuilt, first user regranted
  EXPECT_EQ(db.Query("select count(*) from userright where becreff=1").First().Int(size_t{0}),
            db.Query("select count(*) from module").First().Int(size_t{0}));
  EXPECT_NE(db.Query("select uraian from module where moduleid='GLACC' and rightid='TITLE'").First().Text("uraian"),
            "changed");
  EXPECT_EQ(db.Query("select * from userright where becreff=2").RowCount(), 1u);
  EXPECT_TRUE(db.Query("show tables like 'moduletmp'").Empty());
}

// ChangeOwnPassword rejects blanks and a mismatch with these messages; a change is confirmed by a
// prompt. DeleteAllUsers asks first: Cancel keeps everything, while Ok empties users and
// userright, keeps the module catalogue and ends the session.
TEST_F(UsersTest, ChangeOwnPasswordAndDeleteAllUsers) {
  CreateFirst();
  LogInAs("ADMIN", 1);
  for (const auto& [p, c, message] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"", "", "password harus di-entri !"}, {"A", "B", "password confirmation error"}}) {
    try {
      users_.ChangeOwnPassword(p, c);
      FAIL();
    } catch (const UserError& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
  users_.ChangeOwnPassword("NEWPW", "NEWPW");
  EXPECT_EQ(company_.Prompts().Log().back().text, "Your password already changed !");
  EXPECT_TRUE(users_.TryLogin({"ADMIN", "newpw"}));

  company_.Prompts().Answers({Answer::Cancel});
  EXPECT_FALSE(users_.DeleteAllUsers());
  company_.Prompts().Answers({Answer::Ok});
  EXPECT_TRUE(users_.DeleteAllUsers());
  // Checked through a fresh connection to the same company, separate from the fixture's.
  Connection db(test::TestParams(company_.Name()));
  EXPECT_TRUE(db.Query("select * from users").Empty());
  EXPECT_TRUE(db.Query("select * from userright").Empty());
  EXPECT_GT(db.Query("select * from module").RowCount(), 50u);
  EXPECT_FALSE(company_.Main().State().LoggedIn());
}

}  // namespace
}  // namespace tolvek
