// The command map: which menus, tabs, groups and commands a user sees, by rights, by the
// read-only rule and in the logged-out state, against the rights catalogue of a real company.
#include <gtest/gtest.h>

#include <set>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/program/CommandMap.h"
#include "core/users/PasswordHash.h"
#include "core/users/Users.h"
#include "support/CompanyDatabase.h"

namespace tolvek {
namespace {

// Counts every entry of a tree of command entries: the entries of the list itself plus,
// recursively, all entries below each of them. For example, one menu holding two commands, one of
// which has a single child, gives 1 + 2 + 1 = 4.
size_t CountEntries(const std::vector<CommandEntry>& entries) {
  size_t n = entries.size();
  for (const CommandEntry& e : entries) n += CountEntries(e.children);
  return n;
}

// Stands in for the user dialogs. The first user is created as ADMIN with password "pw" typed
// twice, and the login prompt answers nothing, so the tests log a user in by setting the state
// through LogInAs.
class NoDialogs : public UserDialogs {
 public:
  std::optional<FirstUserInput> EnterFirstUser() override {
    return FirstUserInput{"ADMIN", "Admin", "pw", "pw"};
  }
  std::optional<LoginInput> EnterLogin(const std::string&) override { return std::nullopt; }
};

class CommandMapTest : public ::testing::Test {
 protected:
  // The company's setup row is written first, then the modules and the first user, then periods 1
  // and 1, which is the open first period where State() is not read-only.
  CommandMapTest() : company_("cmdmap"), users_(company_.Main(), dialogs_, progress_) {
    company_.Db().Execute("insert into setup(company,curgen) values ('PT Map',1)");
    users_.EnsureModulesAndFirstUser();  // ADMIN, number 1, every right
    SetPeriods(1, 1);
  }
  // Adds a user whose password and check column both hold the hash of "pw". The user has no rights
  // yet; Grant adds them. members is a list of group user ids, one per line, as in "AKUNTAN\n",
  // whose rights also count for this user.
  void AddUser(const std::string& id, int number, const std::string& members = "") {
    company_.Db().Execute(
        "insert into users(nouser,becreff,usrpwd,pwdcheck,memberlist) values (?,?,?,?,?)",
        {id, number, HashPassword("pw"), HashPassword("pw"), members});
  }
  // Copies the catalogue row of the module and right into userright for the user number, so nourut
  // stays the catalogue's own. Both names are upper-cased for the lookup. A pair missing from the
  // catalogue makes the insert-select add no row, so nothing is granted and no error is raised.
  void Grant(int number, const std::string& module, const std::string& right) {
    company_.Db().Execute(
        "insert into userright(becreff,nourut,moduleid,rightid) select ?,nourut,moduleid,rightid "
        "from module where moduleid=? and rightid=?",
        {number, ToUpper(module), ToUpper(right)});
  }
  // Sets the logged-in user straight in the state, without the login dialog or a password check.
  // number is the value userright.becreff holds for that user.
  void LogInAs(const std::string& id, int number) {
    State().user_id = id;
    State().user_number = number;
  }
  // Equal values are the writable state. A viewed period below the open one, as in (3, 2), makes
  // State().ReadOnly() true.
  void SetPeriods(int open, int viewed) {
    State().open_period = open;
    State().viewed_period = viewed;
  }
  AppState& State() { return company_.Main().State(); }
  // Applies the standard map with users_ as the right check, so rights come from the userright
  // rows of State().user_number.
  CommandVisibility Apply() { return ApplyCommandMap(CommandMap::Standard(), State(), users_); }

  // Every entry named is visible, every other entry of the map is hidden.
  void ExpectExactlyVisible(const CommandVisibility& v, const std::set<std::string>& visible) {
    // Keeps only the names marked visible in All(), which holds the entries of both menus and
    // tabs. Comparing whole sets reports both extra and missing names.
    std::set<std::string> shown;
    for (const auto& [name, state] : v.All())
      if (state.visible) shown.insert(name);
    EXPECT_EQ(shown, visible);
  }

  test::CompanyDatabase company_;
  NoDialogs dialogs_;
  NullProgress progress_;
  UserService users_;
};

TEST_F(CommandMapTest, EveryRightOfTheMapIsInTheCatalogueAndNamesAreUnique) {
  std::set<std::string> names;
  // The walk is a std::function so the lambda can call itself. Its one set spans menus and tabs
  // together, so a name used once in each still counts as a duplicate.
  std::function<void(const std::vector<CommandEntry>&)> walk =
      [&](const std::vector<CommandEntry>& entries) {
        for (const CommandEntry& e : entries) {
          EXPECT_TRUE(names.insert(e.name).second) << "duplicate " << e.name;
          EXPECT_FALSE(e.caption.empty()) << e.name;
          walk(e.children);
        }
      };
  walk(CommandMap::Standard().Menus());
  walk(CommandMap::Standard().Tabs());
  // Every right a command accepts must exist in the module catalogue of a real company; otherwise
  // no grant could ever give it.
  for (const CommandEntry* c : CommandMap::Standard().Commands()) {
    for (const RightPair& r : c->any_of) {
      EXPECT_FALSE(company_.Db()
                       .Query("select nourut from module where moduleid=? and rightid=?",
                              {ToUpper(r.module), ToUpper(r.right)})
                       .Empty())
          << c->name << " asks (" << r.module << ", " << r.right << ")";
    }
    // Actions that open a screen need a positive screen id to know which one.
    if (c->action == CommandAction::Screen || c->action == CommandAction::NewEntry ||
        c->action == CommandAction::EditEntry) {
      EXPECT_GT(c->screen_id, 0) << c->name;
    }
  }
}

TEST_F(CommandMapTest, FirstUserSeesEveryEntryInTheFirstPeriod) {
  LogInAs("ADMIN", 1);
  CommandVisibility v = Apply();
  for (const auto& [name, state] : v.All()) {
    EXPECT_TRUE(state.visible) << name;
    // The logged-in first user sees everything, and Login1 is the only entry shown disabled.
    EXPECT_EQ(state.enabled, name != "Login1") << name;
  }
  // Equal sizes show that the result has exactly one state for each entry of the two trees.
  EXPECT_EQ(v.All().size(), CountEntries(CommandMap::Standard().Menus()) +
                                CountEntries(CommandMap::Standard().Tabs()));
}

TEST_F(CommandMapTest, FirstPeriodEntriesDisappearOnceAPeriodIsClosed) {
  LogInAs("ADMIN", 1);
  // Periods 2 and 2 mean a period has been closed while the open period is viewed. This is not
  // read-only, so only the first-period entries go.
  SetPeriods(2, 2);
  CommandVisibility v = Apply();
  for (const char* hidden : {"OpeningBalanceSetup1", "SetupSaldoAwalGL", "SetupSaldoAwalKas",
                             "SaldoAwalHutang1", "SaldoAwalPiutang1", "BackupInitialBalance1",
                             "RestoreInitialBalance1", "ResetAccountingPeriod1"})
    EXPECT_FALSE(v.Visible(hidden)) << hidden;
  for (const char* shown :
       {"ChangePeriod1", "ClosePeriod1", "Maintainance1", "EmptyAllTables1", "tabGL"})
    EXPECT_TRUE(v.Visible(shown)) << shown;
}

TEST_F(CommandMapTest, AUserWithFewRightsSeesOnlyTheirCommands) {
  // KASIR holds two insert rights and one report; through the group AKUNTAN (a member line)
  // also the other-receipt list and a master list right.
  AddUser("AKUNTAN", 7);
  Grant(7, "otherreceipt", "view");
  Grant(7, "top", "view");
  // The member line makes AKUNTAN's two rights count for KASIR on top of its own three.
  AddUser("KASIR", 8, "AKUNTAN\n");
  Grant(8, "gljrl", "ins");
  Grant(8, "fundtransfer", "ins");
  Grant(8, "reports", "neraca");
  LogInAs("KASIR", 8);
  CommandVisibility v = Apply();
  ExpectExactlyVisible(
      v, {// Application: always, without the company-wide preferences
          "Aplikasi1", "Login1", "Logout1", "KeluarDariAplikasi1",
          // Maintain: the master lists through any of their rights, and the own password
          "MasterFile1", "InventoryDefaults1", "GantiPassword1",
          // Task: one list, through the group
          "Task1", "Finance1", "OtherReceipts1",
          // Reports: both balance-sheet forms share one right
          "Laporan1", "GLReport1", "BalanceSheet1", "BentukStaffel1", "BentukScontro1",
          // Help without the upgrade check
          "Help1", "dxBarButton9", "dxBarButton11",
          // Ribbon: Finance shows for one button; General Ledger needs all three groups
          "tabFinance", "grpTransactions", "scTransFundTransfer", "grpJournal", "scNewJournal"});
  EXPECT_FALSE(v.Enabled("Login1"));
  EXPECT_TRUE(v.Enabled("Logout1"));
}

TEST_F(CommandMapTest, PreferencesSetupIsOfferedOnlyToTheFirstUserAndItsSystemRights) {
  // A clerk holding the chart's view right and the journal's view and new rights renamed the
  // company: the preferences change the company or the connection for every workstation.
  const std::vector<std::string> set_app = {"btnNumDateSetup1", "SetupPerkiraanDefault1",
                                            "UbahNamaPerusahaan1", "SetupSQLConnection1"};
  AddUser("CLERK", 8);
  Grant(8, "glacc", "view");
  Grant(8, "gljrl", "view");
  Grant(8, "gljrl", "ins");
  LogInAs("CLERK", 8);
  // Checks both ways a command's permission is seen: Enabled in the applied map and a direct
  // CommandPermitted call. The two must agree for each command.
  auto expect_offered = [&](const std::vector<std::string>& commands, bool offered) {
    CommandVisibility v = Apply();
    for (const std::string& command : commands) {
      EXPECT_EQ(v.Enabled(command), offered) << command;
      EXPECT_EQ(CommandPermitted(CommandMap::Standard(), command, State(), users_), offered)
          << command;
    }
  };
  expect_offered(set_app, false);
  expect_offered({"BackupPreferences1"}, false);
  EXPECT_FALSE(Apply().Visible("PreferencesSetup1"));
  Grant(8, "system", "setapp");
  expect_offered(set_app, true);
  // setapp alone does not give the preferences backup; it needs system/backup.
  expect_offered({"BackupPreferences1"}, false);
  Grant(8, "system", "backup");
  expect_offered({"BackupPreferences1"}, true);

  // The first user keeps them also after his own rights were taken away.
  company_.Db().Execute("delete from userright where becreff=1");
  LogInAs("ADMIN", 1);
  expect_offered(set_app, true);
  expect_offered({"BackupPreferences1"}, true);
  EXPECT_FALSE(Apply().Visible("DaftarPerkiraanGL1"));
}

TEST_F(CommandMapTest, ACommandIsPermittedByItsOwnRulesAndThoseOfItsMenus) {
  AddUser("CLERK", 8);
  Grant(8, "glacc", "view");
  Grant(8, "glacc", "init");
  LogInAs("CLERK", 8);
  int asked = 0;
  // Wraps the database right check so the test can count how often a right is asked.
  RightCheck rights = [&](const std::string& module, const std::string& right) {
    ++asked;
    return users_.HasRight(module, right);
  };
  auto permitted = [&](const char* command) {
    return CommandPermitted(CommandMap::Standard(), command, State(), rights, [] { return false; });
  };
  EXPECT_TRUE(permitted("DaftarPerkiraanGL1"));
  EXPECT_FALSE(permitted("JenisKasBank1"));
  EXPECT_FALSE(permitted("MasterFile1"));  // a menu is no command
  EXPECT_FALSE(permitted("NoSuchCommand1"));
  EXPECT_FALSE(permitted("Login1"));       // logged in already
  // The count is reset here so that it covers only the two leaving commands.
  asked = 0;
  EXPECT_TRUE(permitted("Logout1"));
  EXPECT_TRUE(permitted("KeluarDariAplikasi1"));
  EXPECT_EQ(asked, 0) << "leaving asks no right";
  // The first-period submenu closes its commands once a period is closed.
  EXPECT_TRUE(permitted("SetupSaldoAwalGL"));
  SetPeriods(2, 2);
  EXPECT_FALSE(permitted("SetupSaldoAwalGL"));
  // Not read-only commands stop while a past period is viewed.
  SetPeriods(2, 1);
  Grant(8, "gljrl", "ins");
  EXPECT_FALSE(permitted("scNewJournal"));
  SetPeriods(1, 1);
  // Back in the open period, the same grant permits the new journal.
  EXPECT_TRUE(permitted("scNewJournal"));
}

TEST_F(CommandMapTest, GeneralLedgerTabNeedsAllThreeGroups) {
  AddUser("GL", 9);
  Grant(9, "glacc", "ins");
  Grant(9, "gljrl", "edit");
  LogInAs("GL", 9);
  // Two of the tab's groups are covered by these grants; the tab stays hidden until system/setapp
  // covers the third.
  EXPECT_FALSE(Apply().Visible("tabGL"));
  Grant(9, "system", "setapp");
  CommandVisibility v = Apply();
  EXPECT_TRUE(v.Visible("tabGL"));
  EXPECT_TRUE(v.Visible("scDefaultAcc"));
  // The account edit button needs a right that neither glacc/ins nor gljrl/edit gives, and the new
  // journal needs gljrl/ins rather than edit.
  EXPECT_FALSE(v.Visible("scEditAcc"));
  EXPECT_FALSE(v.Visible("scNewJournal"));
}

TEST_F(CommandMapTest, ReadOnlyPeriodHidesEveryEntryAndInsertCommand) {
  LogInAs("ADMIN", 1);
  // Open period 3 with period 2 viewed is read-only. Even the first user loses entries that change
  // data, but keeps lists, reports and the period change.
  SetPeriods(3, 2);
  ASSERT_TRUE(State().ReadOnly());
  CommandVisibility v = Apply();
  for (const char* hidden :
       {"tabGL", "tabFinance", "tabCustomer", "tabVendor", "scNewAcc", "scReconciliation",
        "scPayBill", "ClosePeriod1", "BackupData1", "RestoreData1", "EmptyAllTables1",
        "UserMaintainance1", "DeleteAllUsers1", "CheckNewVersion1", "OpeningBalanceSetup1"})
    EXPECT_FALSE(v.Visible(hidden)) << hidden;
  for (const char* shown :
       {"ChangePeriod1", "IndexAllTables1", "SystemCheckingIntegrity1", "Laporan1", "BukuBesar1",
        "AgingReport2", "Task1", "JournalTransaction1", "DaftarPerkiraanGL1", "GantiPassword1",
        "PreferencesSetup1", "dxBarButton9"})
    EXPECT_TRUE(v.Visible(shown)) << shown;
}

TEST_F(CommandMapTest, LoggedOutLeavesOnlyTheApplicationMenuAndAsksNoRight) {
  // An empty user id and number -1 are the logged-out state. The right check below counts its
  // calls to prove it is never reached.
  State().user_id.clear();
  State().user_number = -1;
  int asked = 0;
  CommandVisibility v =
      ApplyCommandMap(CommandMap::Standard(), State(), [&](const std::string&, const std::string&) {
        ++asked;
        return true;
      });
  ExpectExactlyVisible(v, {"Aplikasi1", "Login1", "Logout1", "KeluarDariAplikasi1"});
  EXPECT_TRUE(v.Enabled("Login1"));
  EXPECT_FALSE(v.Enabled("Logout1"));
  EXPECT_EQ(asked, 0);
}

TEST_F(CommandMapTest, EachDistinctRightIsAskedOnce) {
  LogInAs("ADMIN", 1);
  std::multiset<std::string> asked;
  // Records each module/right pair as it is asked. Every key must appear once, so the map asks a
  // repeated pair a single time. GIRO/VIEW must be asked at all.
  ApplyCommandMap(CommandMap::Standard(), State(), [&](const std::string& m, const std::string& r) {
    asked.insert(ToUpper(m) + "/" + ToUpper(r));
    return true;
  });
  for (const std::string& right : asked) EXPECT_EQ(asked.count(right), 1u) << right;
  EXPECT_EQ(asked.count("GIRO/VIEW"), 1u);
}

TEST_F(CommandMapTest, OpeningBalancesOfPartiesNeedAPartyFirst) {
  Connection& db = company_.Db();
  const std::vector<std::tuple<const char*, const char*, const char*>> cases = {
      {"SaldoAwalHutang1", "vendor", "please enter vendor list first !"},
      {"SaldoAwalPiutang1", "customer", "please enter customer list first !"}};
  for (const auto& [command, table, message] : cases) {
    SCOPED_TRACE(command);
    try {
      // With the party table empty, the precondition throws a UserError whose text is the expected
      // message. After one party row is inserted it passes.
      CheckCommandPrecondition(db, command);
      ADD_FAILURE() << "no refusal";
    } catch (const UserError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
    db.Execute(std::string("insert into ") + table + "(id,name) values ('P1','Party')");
    EXPECT_NO_THROW(CheckCommandPrecondition(db, command));
  }
  // The ledger's opening balance has no party precondition, even on empty tables.
  EXPECT_NO_THROW(CheckCommandPrecondition(db, "SetupSaldoAwalGL"));
}

TEST(CommandMapLookup, AccountLookupIsTheEditAccountLookup) {
  ASSERT_TRUE(CommandMap::EditLookup("scEditAcc"));
  EXPECT_EQ(CommandMap::EditLookup("scEditAcc")->caption, "lookup account");
  EXPECT_EQ(AccountLookup().column1, "account no.");
  // The new-account command has no edit lookup.
  EXPECT_FALSE(CommandMap::EditLookup("scNewAcc"));
}

TEST(CommandMapLookup, EditCashBookLooksUpTheRegisters) {
  ASSERT_TRUE(CommandMap::EditLookup("scEditCashBook"));
  EXPECT_EQ(CommandMap::EditLookup("scEditCashBook")->caption, "lookup cash book");
  EXPECT_FALSE(CommandMap::EditLookup("scNewCashBook"));
}

}  // namespace
}  // namespace tolvek
