// The user maintenance screen's model over a company built from the shipped files: ticking
// rules, the limits of a non-first administrator, user commands, member lists, Apply All
// and security codes.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <tuple>

#include "core/base/Errors.h"
#include "core/users/PasswordHash.h"
#include "core/users/UserMaintenance.h"
#include "support/CompanyDatabase.h"

namespace tolvek {
namespace {

// Lets EnsureModulesAndFirstUser create ADMIN without a prompt. EnterLogin always answers nullopt.
class FirstUserOnly : public UserDialogs {
 public:
  std::optional<FirstUserInput> EnterFirstUser() override {
    return FirstUserInput{"ADMIN", "Administrator", "SECRET", "SECRET"};
  }
  std::optional<LoginInput> EnterLogin(const std::string&) override { return std::nullopt; }
};

using RightSet = std::set<std::tuple<std::string, std::string, std::string>>;

class UserMaintenanceTest : public ::testing::Test {
 protected:
  // ADMIN is made the current user by setting the state directly (LogInAs), not by running a
  // login.
  UserMaintenanceTest() : company_("usermaint"), users_(company_.Main(), dialogs_, progress_) {
    users_.EnsureModulesAndFirstUser();  // ADMIN, number 1, every right
    LogInAs("ADMIN", 1);
  }
  Connection& Db() { return company_.Db(); }
  // Users added here have empty password columns. The tests that need a login set a password
  // first.
  void AddUser(const std::string& id, int number, const std::string& members = "") {
    Db().Execute(
        "insert into users(nouser,becreff,usrpwd,pwdcheck,memberlist) values (?,?,'','',?)",
        {id, number, members});
  }
  // The row is copied from the module catalogue, so nourut comes from there. A module/right pair
  // missing from the catalogue inserts nothing.
  void Grant(int number, const std::string& module, const std::string& right) {
    Db().Execute(
        "insert into userright(becreff,nourut,moduleid,rightid) select ?,nourut,moduleid,rightid "
        "from module where moduleid=? and rightid=?",
        {number, module, right});
  }
  // Changes only the session state, with no password check. Any UserMaintenance built afterwards
  // acts as this administrator.
  void LogInAs(const std::string& id, int number) {
    company_.Main().State().user_id = id;
    company_.Main().State().user_number = number;
  }
  // Keeps nourut as well as the ids, so two users' rights can be compared row for row, as
  // ApplyAll's test does.
  RightSet RightsOf(int number) {
    RightSet rights;
    for (Row r :
         Db().Query("select nourut,moduleid,rightid from userright where becreff=?", {number}))
      rights.insert({r.Text("nourut"), r.Text("moduleid"), r.Text("rightid")});
    return rights;
  }
  std::set<std::string> RightIdsOf(int number, const std::string& module) {
    std::set<std::string> ids;
    for (Row r : Db().Query("select rightid from userright where becreff=? and moduleid=?",
                            {number, module}))
      ids.insert(r.Text("rightid"));
    return ids;
  }
  static std::set<std::string> Ids(const std::vector<UserRightRow>& rows) {
    std::set<std::string> ids;
    for (const auto& r : rows) ids.insert(r.right_id);
    return ids;
  }
  // Returns the UserError message, or "(no error)" if the command succeeds. Any other exception
  // type, such as std::invalid_argument, passes through to the caller.
  template <class F>
  static std::string ErrorOf(F&& command) {
    try {
      command();
    } catch (const UserError& e) {
      return e.what();
    }
    return "(no error)";
  }

  test::CompanyDatabase company_;
  FirstUserOnly dialogs_;
  NullProgress progress_;
  UserService users_;
};

// The first user is offered the whole catalogue. Groups come in catalogue order, one per distinct
// groupmod. The GLACC rights list has six ids and leaves TITLE out.
TEST_F(UserMaintenanceTest, FirstUserSeesTheWholeCatalogueByTab) {
  UserMaintenance screen(company_.Main(), users_, company_.Prompts());
  EXPECT_TRUE(screen.AdministratorIsFirst());
  std::vector<std::string> groups = screen.Groups();
  ASSERT_FALSE(groups.empty());
  EXPECT_EQ(groups.front(), "GENERAL LEDGER");  // catalogue order
  EXPECT_EQ(groups.size(),
            static_cast<size_t>(
                Db().Query("select count(distinct groupmod) as n from module").First().Int("n")));
  std::vector<UserModuleRow> modules = screen.Modules("GENERAL LEDGER");
  ASSERT_GE(modules.size(), 2u);
  EXPECT_EQ(modules[0].module_id, "GLACC");
  EXPECT_EQ(modules[0].description, "Chart of Account");
  EXPECT_FALSE(modules[0].ticked);  // nobody selected
  EXPECT_EQ(Ids(screen.Rights("glacc")),
            (std::set<std::string>{"VIEW", "INS", "EDIT", "DEL", "INIT", "EXPORT"}));
  EXPECT_EQ(screen.UserIds(), std::vector<std::string>{"ADMIN"});
}

// Ticking one right also writes the module's TITLE row. The INS row takes nourut 102 from the
// catalogue. Ticking twice leaves a single row, and unticking removes the right but keeps TITLE.
TEST_F(UserMaintenanceTest, TickingRightsAndModulesWritesTheUsersRows) {
  AddUser("CLERK", 2);
  UserMaintenance screen(company_.Main(), users_, company_.Prompts());
  screen.SelectUser("clerk");
  ASSERT_EQ(screen.SelectedUser(), "CLERK");
  ASSERT_TRUE(screen.RightsEditable());

  screen.SetRight("GLACC", "INS", true);
  EXPECT_EQ(RightIdsOf(2, "GLACC"), (std::set<std::string>{"TITLE", "INS"}));
  EXPECT_EQ(Db().Query("select nourut from userright where becreff=2 and rightid='INS'")
                .First()
                .Int("nourut"),
            102);
  screen.SetRight("GLACC", "INS", true);  // again: still one row
  EXPECT_EQ(RightIdsOf(2, "GLACC").size(), 2u);
  EXPECT_TRUE(screen.Modules("GENERAL LEDGER")[0].ticked);
  screen.SetRight("GLACC", "INS", false);
  EXPECT_EQ(RightIdsOf(2, "GLACC"), std::set<std::string>{"TITLE"});

  // Ticking a module takes only the rights ticked by default.
  Db().Execute(
      "update module set defvalue=0 where moduleid='GLJRL' and rightid in ('DEL','LOCK','UNLOCK')");
  screen.SetModule("GLJRL", true);
  EXPECT_EQ(RightIdsOf(2, "GLJRL"), (std::set<std::string>{"TITLE", "VIEW", "INS", "EDIT", "EXPORT",
                                                           "ALLACTIVE", "VIEWALL"}));
  // Unticking takes every right and keeps the title; the module shows unticked meanwhile.
  screen.SetModule("GLJRL", false);
  EXPECT_EQ(RightIdsOf(2, "GLJRL"), std::set<std::string>{"TITLE"});
  // Index 1 of the GENERAL LEDGER list is GLJRL in the shipped catalogue. With only TITLE left, it
  // shows unticked until a right is ticked again.
  EXPECT_FALSE(screen.Modules("GENERAL LEDGER")[1].ticked);
  screen.SetRight("GLJRL", "VIEW", true);
  EXPECT_TRUE(screen.Modules("GENERAL LEDGER")[1].ticked);
}

// When no right in GLACC is ticked by default, ticking the module writes TITLE alone. The module
// shows ticked, while the rights list (which omits TITLE) shows nothing ticked.
TEST_F(UserMaintenanceTest, TickingAModuleWithoutDefaultRightsGrantsOnlyItsTitle) {
  AddUser("CLERK", 2);
  Db().Execute("update module set defvalue=0 where moduleid='GLACC'");
  UserMaintenance screen(company_.Main(), users_, company_.Prompts());
  screen.SelectUser("CLERK");
  screen.SetModule("GLACC", true);
  EXPECT_EQ(RightIdsOf(2, "GLACC"), std::set<std::string>{"TITLE"});
  EXPECT_TRUE(screen.Modules("GENERAL LEDGER")[0].ticked);
  for (const UserRightRow& right : screen.Rights("GLACC"))
    EXPECT_FALSE(right.ticked) << right.right_id;
}

// BOSS holds TITLE, VIEW and INS on GLACC, but only VIEW on GLJRL. A module is offered only when
// he holds its title, and its rights list shows only the non-title rights he holds. Reaching
// beyond that throws std::invalid_argument, not a UserError, and writes nothing.
TEST_F(UserMaintenanceTest, NonFirstAdministratorSeesAndGrantsOnlyWhatHeHolds) {
  AddUser("BOSS", 2);
  AddUser("CLERK", 3);
  for (const char* right : {"TITLE", "VIEW", "INS"}) Grant(2, "GLACC", right);
  Grant(2, "GLJRL", "VIEW");  // a right without its module's title: the module is not offered
  LogInAs("BOSS", 2);
  UserMaintenance screen(company_.Main(), users_, company_.Prompts());
  EXPECT_FALSE(screen.AdministratorIsFirst());
  std::vector<UserModuleRow> modules = screen.Modules("GENERAL LEDGER");
  ASSERT_EQ(modules.size(), 1u);
  EXPECT_EQ(modules[0].module_id, "GLACC");
  EXPECT_TRUE(screen.Modules("FINANCE").empty());
  EXPECT_EQ(Ids(screen.Rights("GLACC")), (std::set<std::string>{"VIEW", "INS"}));

  screen.SelectUser("CLERK");
  // Selecting another user raises no prompt, unlike selecting oneself below.
  EXPECT_TRUE(company_.Prompts().Log().empty());
  // Ticking the module copies only the rights BOSS himself holds on it.
  screen.SetModule("GLACC", true);
  EXPECT_EQ(RightIdsOf(3, "GLACC"), (std::set<std::string>{"TITLE", "VIEW", "INS"}));
  EXPECT_THROW(screen.SetRight("GLACC", "DEL", true), std::invalid_argument);
  EXPECT_THROW(screen.SetModule("GLJRL", true), std::invalid_argument);
  EXPECT_TRUE(RightIdsOf(3, "GLJRL").empty());
}

// A non-first administrator selecting himself gets one error prompt, and every change to his own
// rights throws kOwnAuthorizationRefused with the rows left untouched. The first user may still
// edit his own rights.
TEST_F(UserMaintenanceTest, OwnRightsAreRefusedUnlessOneIsTheFirstUser) {
  AddUser("BOSS", 2, "CLERK");
  AddUser("CLERK", 3);
  for (const char* right : {"TITLE", "VIEW", "INS"}) Grant(2, "GLACC", right);
  LogInAs("BOSS", 2);
  {
    UserMaintenance screen(company_.Main(), users_, company_.Prompts());
    screen.SelectUser("BOSS");
    EXPECT_FALSE(screen.RightsEditable());
    ASSERT_EQ(company_.Prompts().Log().size(), 1u);
    EXPECT_EQ(company_.Prompts().Log()[0].kind, "error");
    EXPECT_EQ(company_.Prompts().Log()[0].text, "unable to change your own authorization !");
    const RightSet before = RightsOf(2);
    EXPECT_EQ(ErrorOf([&] { screen.SetRight("GLACC", "INS", false); }), kOwnAuthorizationRefused);
    EXPECT_EQ(ErrorOf([&] { screen.SetModule("GLACC", false); }), kOwnAuthorizationRefused);
    EXPECT_EQ(ErrorOf([&] { screen.ApplyMembers("ADMIN"); }), kOwnAuthorizationRefused);
    EXPECT_EQ(RightsOf(2), before);
  }
  LogInAs("ADMIN", 1);
  company_.Prompts().Clear();
  UserMaintenance screen(company_.Main(), users_, company_.Prompts());
  screen.SelectUser("ADMIN");
  EXPECT_TRUE(screen.RightsEditable());
  EXPECT_TRUE(company_.Prompts().Log().empty());
  screen.SetRight("GLACC", "EXPORT", false);
  EXPECT_EQ(RightIdsOf(1, "GLACC").count("EXPORT"), 0u);
}

// The checks run in this order: blank id (blanks only count as blank), password, verification,
// mismatch, then an existing id compared without case. The new user takes the highest number plus
// one: CLERK holds 7, so CASHIER gets 8. The id is upper-cased, and the password is hashed so that
// "PW" verifies as "pw".
TEST_F(UserMaintenanceTest, NewUserChecksInOrderAndTakesTheNextNumber) {
  AddUser("CLERK", 7);
  UserMaintenance screen(company_.Main(), users_, company_.Prompts());
  const std::vector<std::pair<NewUserInput, std::string>> refused = {
      {{"", "n", "A", "A"}, "please enter user id !"},
      {{"  ", "n", "A", "A"}, "please enter user id !"},
      {{"NEW", "n", "", ""}, "please enter user password !"},
      {{"NEW", "n", "A", ""}, "please enter password verification !"},
      {{"NEW", "n", "A", "B"}, "password verification failed !"},
      {{"clerk", "n", "A", "A"}, "user id already existed !"}};
  for (const auto& [input, message] : refused)
    EXPECT_EQ(ErrorOf([&] { screen.NewUser(input); }), message);
  // Two users means ADMIN and CLERK: none of the refused inputs wrote a row.
  EXPECT_EQ(Db().Query("select count(*) as n from users").First().Int("n"), 2);

  screen.NewUser({"cashier", "Cash Desk", "PW", "PW"});
  Result row = Db().Query("select * from users where nouser='CASHIER'");
  ASSERT_FALSE(row.Empty());
  EXPECT_EQ(row.First().Int("becreff"), 8);
  EXPECT_EQ(row.First().Text("usrname"), "Cash Desk");
  EXPECT_EQ(row.First().Int("isfirst"), 0);
  EXPECT_TRUE(VerifyPassword(row.First().Text("usrpwd"), "pw"));
  EXPECT_EQ(row.First().Text("usrpwd"), row.First().Text("pwdcheck"));
  EXPECT_EQ(screen.SelectedUser(), "CASHIER");
  EXPECT_TRUE(RightsOf(8).empty());
  // The list is sorted by id, and the new user becomes the selection with no rights.
  EXPECT_EQ(screen.UserIds(), (std::vector<std::string>{"ADMIN", "CASHIER", "CLERK"}));
}

// SetPassword checks the password, then the confirmation, then the match. A non-first
// administrator cannot change the first user's password or delete the first user, but may change
// his own password. TryLogin ignores case.
TEST_F(UserMaintenanceTest, SetPasswordChecksAndProtectsTheFirstUser) {
  AddUser("CLERK", 2);
  AddUser("BOSS", 3);
  UserMaintenance screen(company_.Main(), users_, company_.Prompts());
  screen.SelectUser("CLERK");
  for (const auto& [p, c, message] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"", "X", "please enter user password !"},
           {"X", "", "please enter user password confirmation !"},
           {"X", "Y", "password verification failed !"}})
    EXPECT_EQ(ErrorOf([&] { screen.SetPassword(p, c); }), message);
  screen.SetPassword("NEWPW", "NEWPW");
  EXPECT_TRUE(users_.TryLogin({"CLERK", "newpw"}));

  LogInAs("BOSS", 3);
  UserMaintenance boss(company_.Main(), users_, company_.Prompts());
  boss.SelectUser("ADMIN");
  EXPECT_EQ(ErrorOf([&] { boss.SetPassword("MINE", "MINE"); }), kFirstUserProtected);
  EXPECT_EQ(ErrorOf([&] { boss.DeleteUser(); }), kFirstUserProtected);
  EXPECT_TRUE(users_.TryLogin({"ADMIN", "secret"}));
  boss.SelectUser("BOSS");
  boss.SetPassword("OWN", "OWN");  // his own password he may change
  EXPECT_TRUE(users_.TryLogin({"BOSS", "own"}));
}

// Removing one's own id is refused. Otherwise the user is asked first: Cancel keeps the user, and
// Ok removes the users row with its rights and clears the selection. The answers are used in queue
// order.
TEST_F(UserMaintenanceTest, DeleteUserRefusesOneselfAndAsksFirst) {
  AddUser("CLERK", 2);
  Grant(2, "GLACC", "VIEW");
  UserMaintenance screen(company_.Main(), users_, company_.Prompts());
  screen.SelectUser("ADMIN");
  company_.Prompts().Clear();
  EXPECT_EQ(ErrorOf([&] { screen.DeleteUser(); }), "unable to remove your own id !");
  screen.SelectUser("CLERK");
  company_.Prompts().Answers({Answer::Cancel, Answer::Ok});
  EXPECT_FALSE(screen.DeleteUser());
  EXPECT_FALSE(RightsOf(2).empty());
  EXPECT_TRUE(screen.DeleteUser());
  EXPECT_EQ(company_.Prompts().Log().back().text, "delete user CLERK ?");
  EXPECT_TRUE(Db().Query("select * from users where becreff=2").Empty());
  EXPECT_TRUE(RightsOf(2).empty());
  EXPECT_FALSE(screen.HasSelection());
}

// MemberList shows the stored list trimmed. CheckNames names the first missing member as typed,
// lower case included. A failing ApplyMembers keeps the old list. A passing one stores the names
// trimmed with blank lines dropped, in the case they were typed. CLERK then gains ADMIN's rights
// through the list.
TEST_F(UserMaintenanceTest, MemberListsAreCheckedAndStoredTrimmed) {
  AddUser("GROUP1", 2);
  AddUser("CLERK", 3, "  GROUP1\n");
  UserMaintenance screen(company_.Main(), users_, company_.Prompts());
  screen.SelectUser("CLERK");
  EXPECT_EQ(screen.MemberList(), "GROUP1");
  EXPECT_EQ(ErrorOf([&] { screen.CheckNames("group1\r\n\r\nnobody\r\n"); }),
            "member nobody not found !");
  EXPECT_EQ(ErrorOf([&] { screen.ApplyMembers("GROUP1\nNOBODY"); }), "member NOBODY not found !");
  EXPECT_EQ(screen.MemberList(), "GROUP1");
  screen.CheckNames("group1\nadmin");
  screen.ApplyMembers("\n group1\nADMIN\n\n");
  EXPECT_EQ(
      Db().Query("select memberlist from users where nouser='CLERK'").First().Text("memberlist"),
      "group1\nADMIN");
  EXPECT_TRUE(users_.UserHasRight("CLERK", "system", "delall"));  // through ADMIN
}

// A non-first administrator may add VIEWERS, which holds no more than he does. He may not add
// ADMIN, nor NESTED, which reaches ADMIN through its own member list. The failed attempts leave
// VIEWERS stored.
TEST_F(UserMaintenanceTest, NonFirstAdministratorCannotGrantRightsThroughMembers) {
  AddUser("BOSS", 2);
  AddUser("CLERK", 3);
  AddUser("VIEWERS", 4);
  AddUser("NESTED", 5, "ADMIN");
  for (const char* right : {"TITLE", "VIEW"}) {
    Grant(2, "GLACC", right);
    Grant(4, "GLACC", right);
  }
  LogInAs("BOSS", 2);
  UserMaintenance screen(company_.Main(), users_, company_.Prompts());
  screen.SelectUser("CLERK");
  screen.ApplyMembers("VIEWERS");
  EXPECT_EQ(ErrorOf([&] { screen.ApplyMembers("VIEWERS\nADMIN"); }),
            "unable to grant the rights of member ADMIN !");
  EXPECT_EQ(ErrorOf([&] { screen.ApplyMembers("NESTED"); }),
            "unable to grant the rights of member NESTED !");
  EXPECT_EQ(screen.MemberList(), "VIEWERS");
}

// ApplyAll asks first, and No changes nothing. Yes replaces the target's rows with an exact copy
// of the administrator's: three GLACC rows plus SYSTEM TITLE makes 4, and CLERK's earlier GLJRL
// DEL is gone. Applied to oneself, it returns false without asking.
TEST_F(UserMaintenanceTest, ApplyAllCopiesExactlyTheAdministratorsRights) {
  AddUser("BOSS", 2);
  AddUser("CLERK", 3);
  for (const char* right : {"TITLE", "VIEW", "INS"}) Grant(2, "GLACC", right);
  Grant(2, "SYSTEM", "TITLE");
  Grant(3, "GLJRL", "DEL");  // held before, gone after
  Grant(3, "GLACC", "VIEW");
  LogInAs("BOSS", 2);
  UserMaintenance screen(company_.Main(), users_, company_.Prompts());
  screen.SelectUser("CLERK");
  // A clerk given one module was handed every module by "Apply All", taken for the save of
  // the ticks: it asks first, and No changes nothing.
  const RightSet before = RightsOf(3);
  company_.Prompts().Answers({Answer::No});
  EXPECT_FALSE(screen.ApplyAll());
  EXPECT_EQ(RightsOf(3), before);
  EXPECT_EQ(company_.Prompts().Log().back().text, UserMaintenance::ApplyAllQuestion("CLERK"));
  company_.Prompts().Answers({Answer::Yes});
  EXPECT_TRUE(screen.ApplyAll());
  EXPECT_EQ(company_.Prompts().Log().back().text, "Done.");
  EXPECT_EQ(RightsOf(3), RightsOf(2));
  EXPECT_EQ(RightsOf(3).size(), 4u);

  company_.Prompts().Clear();
  screen.SelectUser("BOSS");
  // Selecting himself logged the own-authorization error. Clearing it again shows that ApplyAll
  // onto himself prompts nothing at all.
  company_.Prompts().Clear();
  const RightSet own = RightsOf(2);
  EXPECT_FALSE(screen.ApplyAll());  // onto himself: nothing
  EXPECT_EQ(RightsOf(2), own);
  EXPECT_TRUE(company_.Prompts().Log().empty());
}

// Issuing codes needs SYSTEM/SECURITY. Without it the check is false and issuing throws
// kNoSecurityRight. The codes issued carry the administrator's id.
TEST_F(UserMaintenanceTest, SecurityCodesNeedTheSecurityRight) {
  AddUser("BOSS", 2);
  LogInAs("BOSS", 2);
  {
    UserMaintenance screen(company_.Main(), users_, company_.Prompts());
    EXPECT_FALSE(screen.CanIssueSecurityCodes());
    EXPECT_EQ(ErrorOf([&] { screen.IssueSecurityCodes(3); }), kNoSecurityRight);
  }
  Grant(2, "SYSTEM", "SECURITY");
  UserMaintenance screen(company_.Main(), users_, company_.Prompts());
  ASSERT_TRUE(screen.CanIssueSecurityCodes());
  std::vector<std::string> codes = screen.IssueSecurityCodes(3);
  ASSERT_EQ(codes.size(), 3u);
  for (const std::string& code : codes)
    EXPECT_EQ(Db().Query("select userid from pinlist where pinno=?", {code}).First().Text("userid"),
              "BOSS");
}

// A wrong password or an unknown user gives nullopt; the wrong password also prompts. A valid
// login without the right throws kNoSecurityRight. With the right, "Pw" matches the stored "PW"
// hash and two codes are written for CLERK only.
TEST_F(UserMaintenanceTest, CommandLineCodesNeedThePasswordAndTheRight) {
  AddUser("CLERK", 2);
  Db().Execute("update users set usrpwd=?, pwdcheck=usrpwd where nouser='CLERK'",
               {HashPassword("PW")});
  EXPECT_EQ(IssueSecurityCodesWithLogin(company_.Main(), {"ADMIN", "wrong"}, 2), std::nullopt);
  EXPECT_EQ(company_.Prompts().Log().back().text, "password not correct !");
  EXPECT_EQ(IssueSecurityCodesWithLogin(company_.Main(), {"NOBODY", "x"}, 2), std::nullopt);
  EXPECT_EQ(ErrorOf([&] {
              IssueSecurityCodesWithLogin(company_.Main(), {"CLERK", "pw"}, 2);
            }),
            kNoSecurityRight);
  Grant(2, "SYSTEM", "SECURITY");
  auto codes = IssueSecurityCodesWithLogin(company_.Main(), {"CLERK", "Pw"}, 2);
  ASSERT_TRUE(codes.has_value());
  EXPECT_EQ(codes->size(), 2u);
  EXPECT_EQ(Db().Query("select count(*) as n from pinlist where userid='CLERK'").First().Int("n"),
            2);
  // The failed ADMIN and NOBODY attempts wrote no codes.
  EXPECT_TRUE(Db().Query("select * from pinlist where userid<>'CLERK'").Empty());
}

TEST_F(UserMaintenanceTest, OnlyWhileTheOpenPeriodIsViewed) {
  // The screen is offered only while the viewed period is the open one. Here they differ, so
  // Available is false and the constructor throws std::logic_error.
  company_.Main().State().open_period = 2;
  company_.Main().State().viewed_period = 1;
  EXPECT_FALSE(UserMaintenance::Available(company_.Main().State()));
  EXPECT_THROW(UserMaintenance(company_.Main(), users_, company_.Prompts()), std::logic_error);
}

}  // namespace
}  // namespace tolvek
