// Security codes for reprints: issuing, checking the issuing user's right, single use.
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <set>
#include <thread>

#include "core/base/Errors.h"
#include "core/users/PasswordHash.h"
#include "core/users/Users.h"
#include "core/users/ReprintPermission.h"
#include "core/users/SecurityCodes.h"
#include "support/CompanyDatabase.h"

namespace tolvek {
namespace {

class NoUserDialogs : public UserDialogs {
 public:
  std::optional<FirstUserInput> EnterFirstUser() override {
    return FirstUserInput{"ADMIN", "Administrator", "SECRET", "SECRET"};
  }
  std::optional<LoginInput> EnterLogin(const std::string&) override { return std::nullopt; }
};

// The code typed into `TfAskPermision`, or Cancel (nullopt).
class TypedCode : public SecurityCodeDialog {
 public:
  explicit TypedCode(std::optional<std::string> code) : code_(std::move(code)) {}
  std::optional<std::string> AskSecurityCode() override {
    ++shown_;
    return code_;
  }
  int Shown() const { return shown_; }

 private:
  std::optional<std::string> code_;
  int shown_ = 0;
};

class ReprintPermissionTest : public ::testing::Test {
 protected:
  // Builds the fixture's users: ADMIN through EnsureModulesAndFirstUser, then CLERK (2), PRINTERS
  // (3) and SUPERVISOR (4), whose member list names PRINTERS. Only PRINTERS is given KASMSK/PRINT,
  // so SUPERVISOR holds that right only through its member list, and CLERK does not hold it at
  // all.
  ReprintPermissionTest() : company_("reprint"), users_(company_.Main(), dialogs_, progress_) {
    db().Execute("insert into setup(company,curgen) values ('PT Reprint',1)");
    users_.EnsureModulesAndFirstUser();  // ADMIN, number 1, holds every right
    AddUser("CLERK", 2);
    AddUser("PRINTERS", 3);
    AddUser("SUPERVISOR", 4, "PRINTERS");
    // The right is copied from the module catalogue row, so nourut matches the catalogue. If no
    // KASMSK/PRINT row exists, nothing is inserted.
    db().Execute(
        "insert into userright(becreff,nourut,moduleid,rightid) select 3,nourut,moduleid,rightid "
        "from module where moduleid='KASMSK' and rightid='PRINT'");
  }
  Connection& db() { return company_.Db(); }
  // Both password columns get the same hash of "pw".
  void AddUser(const std::string& id, int number, const std::string& members = "") {
    db().Execute("insert into users(nouser,becreff,usrpwd,pwdcheck,memberlist) values (?,?,?,?,?)",
                 {id, number, HashPassword("pw"), HashPassword("pw"), members});
  }
  // Writes the pinlist row directly instead of calling IssueSecurityCodes. This lets a test choose
  // the exact code and name a user that does not exist.
  void Issue(const std::string& code, const std::string& user) {
    db().Execute("insert into pinlist(pinno,userid) values (?,?)", {code, user});
  }
  // An empty module and right mean no right is named. The CODEFREE case shows that the code alone
  // then decides.
  bool Ask(std::optional<std::string> typed, const std::string& module = "",
           const std::string& right = "") {
    TypedCode dialog(std::move(typed));
    return AskReprintPermission(db(), dialog, users_, module, right);
  }
  // A spent code no longer counts here: after each code has been accepted or refused, the tests
  // expect this count to drop.
  int64_t CodesLeft() { return db().Query("select count(*) from pinlist").First().Int(size_t{0}); }

  test::CompanyDatabase company_;
  NoUserDialogs dialogs_;
  NullProgress progress_;
  UserService users_;
};

TEST_F(ReprintPermissionTest, CodeIsAcceptedExactlyOnce) {
  Issue("K7Q2MX", "CLERK");
  EXPECT_TRUE(Ask("K7Q2MX"));
  EXPECT_FALSE(Ask("K7Q2MX"));
  EXPECT_EQ(CodesLeft(), 0);
}

// The refused inputs are Cancel, empty, blanks only, one character short and one character long.
// None of them removes the issued code. The last line then shows the match ignores case and
// surrounding blanks.
TEST_F(ReprintPermissionTest, CancelEmptyAndUnknownCodesAreRefusedAndConsumeNothing) {
  Issue("K7Q2MX", "ADMIN");
  const std::vector<std::optional<std::string>> refused = {std::nullopt, "", "   ", "K7Q2M",
                                                           "K7Q2MXX"};
  for (const auto& typed : refused)
    EXPECT_FALSE(Ask(typed, "kasmsk", "print")) << typed.value_or("<cancel>");
  EXPECT_EQ(CodesLeft(), 1);
  EXPECT_TRUE(Ask(" k7q2mx ", "kasmsk", "print"));  // typed in small letters, blanks around
}

// Every code is spent whether or not the issuing user holds the right. So a refused code cannot be
// retried, and the count ends at 0.
TEST_F(ReprintPermissionTest, NamedModuleNeedsTheIssuingUsersRightAndTheCodeIsSpentEitherWay) {
  struct Case {
    const char* code;
    const char* user;
    const char* module;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {"CODEADMIN", "ADMIN", "kasmsk", true},        // first user: every right
      {"CODEGROUP", "SUPERVISOR", "kasmsk", true},   // through the member list
      {"CODECLERK", "CLERK", "kasmsk", false},       // no such right
      {"CODEOTHER", "SUPERVISOR", "kasklr", false},  // the group holds another module only
      {"CODEGONE", "NOBODY", "kasmsk", false},       // issuing user no longer exists
      {"CODEFREE", "CLERK", "", true},               // no module named: the code alone decides
  };
  // All six codes are issued before any is asked, so asking one code cannot disturb another.
  for (const Case& c : cases) Issue(c.code, c.user);
  for (const Case& c : cases) EXPECT_EQ(Ask(c.code, c.module, "print"), c.allowed) << c.code;
  EXPECT_EQ(CodesLeft(), 0);
}

// Two separate connections on two threads type the same 60 codes in the same order. Each code must
// be granted on exactly one side: granted_a[i] + granted_b[i] == 1. A code accepted on both sides,
// or on neither, fails its row.
TEST_F(ReprintPermissionTest, TwoWorkstationsUsingTheSameCodesSucceedOncePerCode) {
  const std::vector<std::string> codes = IssueSecurityCodes(db(), "ADMIN", 60);
  Connection first(test::TestParams(company_.Name()));
  Connection second(test::TestParams(company_.Name()));
  std::atomic<int> ready{0};
  std::vector<int> granted_a(codes.size()), granted_b(codes.size());
  auto run = [&](Connection& c, std::vector<int>& granted) {
    // `ready` is a start barrier. Each thread bumps it and then spins until both have arrived, so
    // the two loops really overlap instead of one finishing first.
    ++ready;
    while (ready.load() < 2) std::this_thread::yield();
    for (size_t i = 0; i < codes.size(); ++i) {
      TypedCode dialog(codes[i]);
      // No module or right is named, so only the code decides; UserRightCheck{} is passed as it
      // stands.
      granted[i] = AskReprintPermission(c, dialog, UserRightCheck{}, "", "") ? 1 : 0;
    }
  };
  std::thread ta(run, std::ref(first), std::ref(granted_a));
  std::thread tb(run, std::ref(second), std::ref(granted_b));
  ta.join();
  tb.join();
  for (size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(granted_a[i] + granted_b[i], 1) << codes[i];
  EXPECT_EQ(CodesLeft(), 0);
}

// The user is given as " admin ", yet each stored row carries "ADMIN". The user id is therefore
// trimmed and upper-cased before it is written.
TEST_F(ReprintPermissionTest, IssuedCodesAreRandomUpperCaseAndCarryTheUser) {
  const std::vector<std::string> codes = IssueSecurityCodes(db(), " admin ", 5);
  ASSERT_EQ(codes.size(), 5u);
  EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), 5u);
  for (const std::string& code : codes) {
    Result row = db().Query("select pinno,userid from pinlist where pinno=?", {code});
    ASSERT_EQ(row.RowCount(), 1u);
    EXPECT_EQ(row.First().Text("pinno"), code);
    EXPECT_EQ(row.First().Text("userid"), "ADMIN");
  }
  std::set<std::string> seen;
  // Five hundred fresh codes must each have kSecurityCodeLength characters from the given
  // alphabet, which lacks I, O, 0 and 1. They must also all differ, which a random generator makes
  // overwhelmingly likely.
  for (int i = 0; i < 500; ++i) {
    const std::string code = NewSecurityCode();
    ASSERT_EQ(code.size(), static_cast<size_t>(kSecurityCodeLength));
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHJKLMNPQRSTUVWXYZ23456789"), std::string::npos)
        << code;
    seen.insert(code);
  }
  EXPECT_EQ(seen.size(), 500u);
  // An issued code from the first batch still works for a named module, because ADMIN holds every
  // right.
  EXPECT_TRUE(Ask(codes[2], "kasmsk", "print"));
}

// Unknown or empty users are refused, and so are counts outside 1 to 1000; 0, -4 and 1001 probe
// both edges. The final count shows a refused request writes no codes.
TEST_F(ReprintPermissionTest, IssuingRefusesUnknownUsersAndUnreasonableCounts) {
  const std::vector<std::tuple<std::string, int, std::string>> cases = {
      {"NOBODY", 1, "user not found !"},
      {"", 1, "user not found !"},
      {"ADMIN", 0, "number of security codes should be 1 to 1000 !"},
      {"ADMIN", -4, "number of security codes should be 1 to 1000 !"},
      {"ADMIN", 1001, "number of security codes should be 1 to 1000 !"},
  };
  for (const auto& [user, count, message] : cases) {
    try {
      IssueSecurityCodes(db(), user, count);
      // ADD_FAILURE instead of FAIL, so the loop still checks the remaining cases.
      ADD_FAILURE() << user << " " << count << " issued codes";
    } catch (const UserError& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
  EXPECT_EQ(CodesLeft(), 0);
}

}  // namespace
}  // namespace tolvek
