// The account entry screen: defaults, the group to class rule, the save checks in order with
// the earnings accounts of glsetup, balances with the display sign, delete rules, navigation,
// the account history and the account picker.
#include <gtest/gtest.h>

#include <memory>

#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/database/Periods.h"
#include "core/db/Script.h"
#include "core/ledger/AccountEntry.h"
#include "core/ledger/AccountLookup.h"
#include "support/CompanyDatabase.h"

namespace tolvek {
namespace {

// Shorthand for building expected amounts from text.
Decimal D(const char* text) { return Decimal::Parse(text); }

// One journal line; the amounts stay text until Post parses them.
struct Line {
  std::string account;
  const char* debit;
  const char* credit;
};

// Each test opens a fresh company with the 2026 fiscal year and works through the ledger's own
// connection.
class AccountEntryTest : public ::testing::Test {
 protected:
  // OpenFirstYear runs before LedgerData is built on the shared main state and connected. Db and
  // every helper below use that connection.
  AccountEntryTest() : company_("accentry") {
    company_.OpenFirstYear("PT E", Date(2026, 1, 1), Date(2026, 12, 31));
    gl_ = std::make_unique<LedgerData>(company_.Main().State());
    gl_->Connect();
  }

  Connection& Db() { return gl_->Db(); }
  test::ScriptedPrompter& Prompts() { return company_.Prompts(); }

  // Each call builds a screen on the same ledger, state and prompter; the final callback takes two
  // strings and always answers true here.
  std::unique_ptr<AccountEntry> Entry() {
    return std::make_unique<AccountEntry>(*gl_, company_.Main().State(), Prompts(),
                                          [](const std::string&, const std::string&) { return true; });
  }

  // code, name, accdb, acctype, isgeneral, tipeacc, subtipeacc, initbal
  void Account(const std::string& code, int accdb = 1, const char* type = "Balance Sheet", int header = 0,
               int tipe = 1, int group = 50, const char* initbal = "0") {
    // The defaults make a debit-normal detail balance-sheet account with tipeacc 1, subtipeacc 50
    // and a zero opening balance. header sets isgeneral, tipe sets tipeacc, and group sets
    // subtipeacc.
    Db().Execute("insert into glacc(acccode,accname,accdb,acctype,isgeneral,tipeacc,subtipeacc,initbal) "
                 "values (?,?,?,?,?,?,?,?)",
                 {code, "NAME " + code, accdb, type, header, tipe, group, D(initbal)});
  }

  // Creates one general journal per call, with each line described as number plus account, and
  // posts it; the last two decimals of every line are zero.
  void Post(const std::string& number, const Date& date, const std::vector<Line>& lines) {
    JournalPosting& posting = gl_->Posting();
    const int64_t j = posting.CreateJournal(number, source::kGeneral, "journal " + number, date);
    for (const Line& l : lines)
      posting.AddJournalLine(j, l.account, number + " " + l.account, D(l.debit), D(l.credit), "", Decimal(),
                             Decimal());
    posting.PostJournal(j);
  }

  // Fills a new account and saves it; answers the message of a refusal ("" when saved).
  std::string SaveNew(AccountEntry& entry, const std::string& code, const std::string& name,
                      const std::string& type, int group) {
    // A refused save leaves the record modified, so NewAccount would ask to save it. Scripting No
    // drops it, so every case starts from an empty record.
    if (entry.Modified()) Prompts().Answers({Answer::No});  // drop the refused record
    entry.NewAccount();
    entry.SetCode(code);
    entry.SetName(name);
    entry.SetType(type);
    entry.SetGroup(group);
    // Apply throws UserError on a refused save. The message is returned so a table of cases can
    // compare it, and an empty string means saved.
    try {
      entry.Apply();
      return {};
    } catch (const UserError& e) {
      return e.what();
    }
  }

  std::string Setup(const char* column) {
    Result r = Db().Query(std::string("select ") + column + " as v from glsetup");
    return r.Empty() ? "<none>" : r.First().Text("v");
  }

  test::CompanyDatabase company_;
  std::unique_ptr<LedgerData> gl_;
};

// Groups map to report classes by a fixed table: 0 gives 1, and an unknown group such as 777 gives
// none. GroupsForType matches the type regardless of case, and the list caption carries a trailing
// space.
TEST(AccountGroupsTest, ChoosingAGroupSetsItsReportClass) {
  const std::pair<int, std::optional<int>> cases[] = {
      {10, 1}, {45, 1}, {50, 1}, {60, 2}, {70, 3}, {80, 4}, {90, 4}, {100, 5}, {110, 6}, {120, 7},
      {130, 10}, {140, 9}, {150, 8}, {500, 50}, {510, 55}, {520, 51}, {530, 54}, {540, 53}, {0, 1}, {777, {}}};
  for (const auto& [group, report_class] : cases) EXPECT_EQ(ReportClassOfGroup(group), report_class) << group;
  EXPECT_EQ(GroupsForType("balance sheet").size(), 15u);
  EXPECT_EQ(GroupsForType(kIncomeStatement).front().entry_name, std::string("Sales"));
  EXPECT_EQ(GroupListCaption(kBalanceSheet), "Balance Sheet ");
  EXPECT_EQ(GroupListName(100), "Long Term Liabilities");
}

// A new record starts as a debit-normal balance-sheet detail account at level 1, group 10, with a
// zero opening balance, USD and the current user. SetCode upper-cases what it is given.
TEST_F(AccountEntryTest, NewAccountStartsWithTheDefaults) {
  auto entry = Entry();
  entry->NewAccount();
  const AccountRecord& r = entry->Record();
  EXPECT_EQ(r.acctype, "Balance Sheet");
  EXPECT_TRUE(r.debit_normal);
  EXPECT_FALSE(r.is_header);
  EXPECT_EQ(r.tipeacc, 1);
  EXPECT_EQ(r.subtipeacc, 10);
  EXPECT_EQ(r.poslevel, 1);
  EXPECT_EQ(r.initbal, Decimal());
  EXPECT_EQ(r.currency, "USD");
  EXPECT_EQ(r.userid, "ADMIN");
  EXPECT_TRUE(entry->CodeEditable());
  entry->SetCode("1101a");
  EXPECT_EQ(entry->Record().acccode, "1101A");
}

// Checks run code, then name, then whether the group belongs to the type, and the first failing
// check gives the message. A code of spaces counts as none, and group 10 under Income Statement is
// refused. The one saved account shows the group deciding tipeacc: group 500 gives report class
// 50, as the group table lists.
TEST_F(AccountEntryTest, SaveChecksRunInOrder) {
  struct Case {
    const char* code;
    const char* name;
    const char* type;
    int group;
    const char* message;
  };
  const Case cases[] = {
      {"", "", "Income Statement", 10, account_message::kNoCode},
      {"   ", "Cash", "Balance Sheet", 10, account_message::kNoCode},
      {"1101", "", "Income Statement", 10, account_message::kNoName},
      {"4101", "Sales", "Income Statement", 10, account_message::kWrongType},  // group still 10
      {"4101", "Sales", "income statement", 40, account_message::kWrongType},  // type without case
      {"1201", "Stock", "Balance Sheet", 500, account_message::kWrongType},
      {"4101", "Sales", "Income Statement", 500, ""},
  };
  auto entry = Entry();
  // One screen serves every case, relying on SaveNew to drop each refused record first.
  for (const Case& c : cases) EXPECT_EQ(SaveNew(*entry, c.code, c.name, c.type, c.group), c.message) << c.code;
  Result saved = Db().Query("select tipeacc, subtipeacc, userid, currency from glacc where acccode='4101'");
  EXPECT_EQ(saved.First().Int("tipeacc"), 50);
  EXPECT_EQ(saved.First().Text("userid"), "ADMIN");
  EXPECT_EQ(saved.First().Text("currency"), "USD");
}

// Groups 150, 140 and 130 are each allowed once and write the account code into lracc, lrthn and
// lrthnglb. A second account in 150 gets kNetEarningsExists and one in 140 or 130 gets
// kRetainedExists; in those cases nothing is saved and the setup is not changed.
TEST_F(AccountEntryTest, EarningsAccountsAreUniqueAndNamedInTheLedgerSetup) {
  auto entry = Entry();
  EXPECT_EQ(SaveNew(*entry, "3900", "Historical", kBalanceSheet, 150), "");
  EXPECT_EQ(SaveNew(*entry, "3800", "Current year", kBalanceSheet, 140), "");
  EXPECT_EQ(SaveNew(*entry, "3700", "Retained", kBalanceSheet, 130), "");
  EXPECT_EQ(Setup("lracc"), "3900");
  EXPECT_EQ(Setup("lrthn"), "3800");
  EXPECT_EQ(Setup("lrthnglb"), "3700");
  const std::pair<int, const char*> refusals[] = {{150, account_message::kNetEarningsExists},
                                                  {140, account_message::kRetainedExists},
                                                  {130, account_message::kRetainedExists}};
  for (const auto& [group, message] : refusals) EXPECT_EQ(SaveNew(*entry, "3999", "Second", kBalanceSheet, group), message);
  EXPECT_TRUE(Db().Query("select * from glacc where acccode='3999'").Empty());
  EXPECT_EQ(Setup("lracc"), "3900");
  EXPECT_EQ(Setup("lrthn"), "3800");
  EXPECT_EQ(Setup("lrthnglb"), "3700");
  // The account itself may be saved again.
  Prompts().Answers({Answer::No});
  // The screen still holds the refused 3999, so Open asks about it first and No drops it.
  ASSERT_TRUE(entry->Open("3900"));
  entry->SetName("Historical balancing");
  // Saving the account already recorded for its group is not a duplicate; on an account opened
  // with Open, Apply answers Stay.
  EXPECT_EQ(entry->Apply(), AfterSave::Stay);
  // Without a glsetup row the row is made.
  Db().Execute("delete from glsetup");
  // 3800 is moved off group 140 first; otherwise it would still count as the existing account of
  // that group and 3810 would be refused.
  Db().Execute("update glacc set tipeacc=1, subtipeacc=50 where acccode='3800'");
  EXPECT_EQ(SaveNew(*entry, "3810", "Current year", kBalanceSheet, 140), "");
  EXPECT_EQ(Setup("lrthn"), "3810");
  // With glsetup emptied, the save inserts one row rather than updating none.
  EXPECT_EQ(Db().Query("select * from glsetup").RowCount(), 1u);
}

// After a new account is saved, the screen turns to an empty new record; two new saves leave the
// reload counter at 1.
TEST_F(AccountEntryTest, AfterSavingANewAccountAnEmptyOneFollowsAndRegistersReload) {
  auto entry = Entry();
  int reloads = 0;
  entry->OnRegistersChanged([&reloads] { ++reloads; });
  EXPECT_EQ(SaveNew(*entry, "1101", "Cash", kBalanceSheet, 10), "");
  EXPECT_TRUE(entry->IsNew());
  EXPECT_EQ(entry->Record().acccode, "");
  EXPECT_EQ(SaveNew(*entry, "1301", "Receivable", kBalanceSheet, 30), "");
  EXPECT_EQ(reloads, 1);
  // When opened with OpenFor, the code cannot be edited, so SetCode("9999") is ignored. The name
  // change lands on 1101, Apply answers Close, and the counter reaches 2.
  ASSERT_TRUE(entry->OpenFor("1101"));
  EXPECT_FALSE(entry->CodeEditable());
  entry->SetCode("9999");
  entry->SetName("Petty cash");
  EXPECT_EQ(entry->Apply(), AfterSave::Close);
  EXPECT_EQ(reloads, 2);
  EXPECT_EQ(Db().Query("select accname from glacc where acccode='1101'").First().Text("accname"), "Petty cash");
}

// Worked example: 2101 is credit-normal with opening -200 and a 300 credit, ending at -500, shown
// as 200 and 500. 1101 ends at 50 + 300 + 700 - 120 = 930. The net earnings account named in lracc
// shows the income statement result, 120 of expense against 700 of sales, ending at -580 and shown
// as 580. The header 1000 has no figures.
TEST_F(AccountEntryTest, BalancesUseTheDisplaySignAndTheNetEarningsAccountShowsTheResult) {
  Account("2101", 0, kBalanceSheet, 0, 4, 80, "-200");
  Account("1101", 1, kBalanceSheet, 0, 1, 10, "50");
  Account("3900", 0, kBalanceSheet, 0, 8, 150);
  Account("4101", 0, kIncomeStatement, 0, 50, 500);
  Account("5101", 1, kIncomeStatement, 0, 51, 520);
  Account("1000", 1, kBalanceSheet, 1);
  Db().Execute("update glsetup set lracc='3900'");
  Post("J1", Date(2026, 1, 3), {{"1101", "300", "0"}, {"2101", "0", "300"}});
  Post("J2", Date(2026, 1, 4), {{"1101", "700", "0"}, {"4101", "0", "700"}});
  Post("J3", Date(2026, 1, 5), {{"5101", "120", "0"}, {"1101", "0", "120"}});
  auto entry = Entry();
  ASSERT_TRUE(entry->Open("2101"));
  EXPECT_EQ(entry->Figures().ending, D("-500"));
  EXPECT_EQ(entry->ShownOpening(), D("200"));
  EXPECT_EQ(entry->ShownEnding(), D("500"));  // Credit-normal: -500 shows as 500
  EXPECT_EQ(entry->Figures().credit, D("300"));
  ASSERT_TRUE(entry->Open("1101"));
  EXPECT_EQ(entry->ShownEnding(), D("930"));
  ASSERT_TRUE(entry->Open("3900"));
  EXPECT_EQ(entry->Figures().debit, D("120"));
  EXPECT_EQ(entry->Figures().credit, D("700"));
  EXPECT_EQ(entry->Figures().ending, D("-580"));
  EXPECT_EQ(entry->ShownEnding(), D("580"));
  ASSERT_TRUE(entry->Open("1000"));
  EXPECT_EQ(entry->Figures().ending, Decimal());
  EXPECT_EQ(entry->Figures().opening, Decimal());
}

// Each refusal has its own cause: 1000 has 1101 under it by uplevel, 1102 has an opening balance,
// 1103 has posted lines, 1105 is named in a vendor's dpacc and 1106 in a customer's acccode. 1104
// lost its lines and is deletable again.
TEST_F(AccountEntryTest, DeleteRulesRefuseAccountsInUse) {
  Account("1000", 1, kBalanceSheet, 1);
  Account("1101");
  Account("1102", 1, kBalanceSheet, 0, 1, 50, "10");
  Account("1103");
  Account("1104");
  Account("1105");
  Account("1106");
  Db().Execute("update glacc set uplevel='1000' where acccode='1101'");
  Post("J1", Date(2026, 1, 3), {{"1103", "5", "0"}, {"1104", "0", "5"}});
  Db().Execute("delete from gltrn where acccode='1104'");
  Db().Execute("insert into vendor(id,acccode,dpacc) values ('V1','','1105')");
  Db().Execute("insert into customer(id,acccode,dpacc) values ('C1','1106','')");
  const std::pair<const char*, const char*> cases[] = {
      {"1000", account_message::kHasSubAccount},
      {"1102", account_message::kStillHasTransaction},  // opening balance
      {"1103", account_message::kStillHasTransaction},  // debits
      {"1105", account_message::kVendorAccount},
      {"1106", account_message::kCustomerAccount},
  };
  for (const auto& [code, message] : cases) {
    try {
      CheckAccountDeletable(Db(), code);
      ADD_FAILURE() << code << " deletable";
    } catch (const UserError& e) {
      EXPECT_STREQ(e.what(), message) << code;
    }
  }
  // 1101 itself is not a header, so its own uplevel link does not block it.
  EXPECT_NO_THROW(CheckAccountDeletable(Db(), "1101"));
  EXPECT_NO_THROW(CheckAccountDeletable(Db(), "1104"));
  // The screen's Delete checks the lines before it asks.
  auto entry = Entry();
  // The screen's own check on lines throws kHasTransactions, a different message from
  // kStillHasTransaction, and no question is logged.
  ASSERT_TRUE(entry->Open("1103"));
  try {
    entry->Delete();
    FAIL();
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), account_message::kHasTransactions);
  }
  EXPECT_TRUE(Prompts().Log().empty());
}

// Worked in code order: after 1000 comes 1100 at level 2, and after 1100 comes 1110 at level 3.
// After 2000 comes 2100 at its own level. Under 3000, the detail 3010 is passed over until 3020 at
// level 2.
TEST_F(AccountEntryTest, AHeaderWithAnAccountUnderItByLevelIsNotDeleted) {
  // Headers made on the screens carry no `uplevel` rows: what stands under them follows from
  // the levels in code order.
  Account("1000", 1, kBalanceSheet, 1);
  Account("1100", 1, kBalanceSheet, 1);
  Account("1110");
  Account("2000", 1, kBalanceSheet, 1);
  Account("2100");
  Account("3000", 1, kBalanceSheet, 1);
  Account("3010");
  Account("3020");
  // Only these three levels are set; the other accounts keep the level the insert leaves them.
  for (const auto& [code, level] : {std::pair{"1100", 2}, {"1110", 3}, {"3020", 2}})
    Db().Execute("update glacc set poslevel=? where acccode=?", {level, code});
  const std::pair<const char*, bool> cases[] = {
      {"1000", true},   // a level-2 header under it
      {"1100", true},   // a level-3 account under it
      {"2000", false},  // the next account is of its own level
      {"3000", true},   // 3020 belongs to it: 3010 between is no header
  };
  for (const auto& [code, refused] : cases) {
    SCOPED_TRACE(code);
    EXPECT_EQ(HeaderHasSubAccounts(Db(), code), refused);
    if (refused) {
      try {
        CheckAccountDeletable(Db(), code);
        ADD_FAILURE() << "deletable";
      } catch (const UserError& e) {
        EXPECT_STREQ(e.what(), account_message::kHasSubAccount);
      }
    } else {
      EXPECT_NO_THROW(CheckAccountDeletable(Db(), code));
    }
  }
  // The screen's Delete asks, then refuses, and the header stays.
  auto entry = Entry();
  ASSERT_TRUE(entry->Open("1000"));
  // Here the question comes before the check, so Yes is answered and the refusal still follows.
  Prompts().Answers({Answer::Yes});
  EXPECT_THROW(entry->Delete(), UserError);
  EXPECT_FALSE(Db().Query("select acccode from glacc where acccode='1000'").Empty());
}

// SetCode upper-cases "a1", so it collides with A1. After a refusal the record stays new and
// modified with the typed name, and the stored 1101 keeps its name.
TEST_F(AccountEntryTest, ADuplicateAccountCodeIsRefusedWithAMessageAndTheInputStays) {
  Account("1101");
  Account("A1");
  auto entry = Entry();
  for (const char* code : {"1101", "a1"}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(SaveNew(*entry, code, "Petty cash", kBalanceSheet, 10), account_message::kCodeExists);
    EXPECT_TRUE(entry->IsNew());
    EXPECT_TRUE(entry->Modified());
    EXPECT_EQ(entry->Record().accname, "Petty cash");
  }
  EXPECT_EQ(Db().Query("select accname from glacc where acccode='1101'").First().Text("accname"), "NAME 1101");
  // Corrected, the same record saves.
  entry->SetCode("1102");
  // Apply on the corrected new record answers NewAccount.
  EXPECT_EQ(entry->Apply(), AfterSave::NewAccount);
  EXPECT_EQ(Db().Query("select accname from glacc where acccode='1102'").First().Text("accname"), "Petty cash");
}

// Delete asks first, and No keeps the account. After deleting 1102, the next code, 1103, is shown.
// After 1103 none follows, so the last remaining account, 1101, is shown. After 1101 the table is
// empty and a new record is shown.
TEST_F(AccountEntryTest, AfterADeleteTheNextAccountThenTheLastThenANewOneIsShown) {
  for (const char* code : {"1101", "1102", "1103"}) Account(code);
  auto entry = Entry();
  ASSERT_TRUE(entry->Open("1102"));
  Prompts().Answers({Answer::No});
  EXPECT_FALSE(entry->Delete());
  Prompts().Answers({Answer::Yes, Answer::Yes, Answer::Yes, Answer::Yes});
  EXPECT_TRUE(entry->Delete());
  EXPECT_EQ(entry->Record().acccode, "1103");
  EXPECT_TRUE(entry->Delete());
  EXPECT_EQ(entry->Record().acccode, "1101");  // none follows: the last one
  EXPECT_TRUE(entry->Delete());
  EXPECT_TRUE(entry->IsNew());
  EXPECT_EQ(Prompts().Log().back().caption, "delete");
}

// The accounts are inserted out of order but walked by code; Prior on the first and Next on the
// last stay put.
TEST_F(AccountEntryTest, NavigationRunsInCodeOrderAndStopsAtTheEnds) {
  for (const char* code : {"2000", "1000", "1500"}) Account(code);
  auto entry = Entry();
  EXPECT_TRUE(entry->First());
  EXPECT_EQ(entry->Record().acccode, "1000");
  entry->Prior();
  EXPECT_EQ(entry->Record().acccode, "1000");
  entry->Next();
  EXPECT_EQ(entry->Record().acccode, "1500");
  entry->Last();
  EXPECT_EQ(entry->Record().acccode, "2000");
  entry->Next();
  EXPECT_EQ(entry->Record().acccode, "2000");
  // Unsaved edits: the question comes first; No drops them.
  entry->SetName("Changed");
  Prompts().Answers({Answer::No});
  // Moving with unsaved edits asks kConfirmSave first: No discards the edit, and Yes saves it
  // before moving.
  entry->Prior();
  EXPECT_EQ(entry->Record().acccode, "1500");
  EXPECT_EQ(Prompts().Log().back().text, account_message::kConfirmSave);
  EXPECT_EQ(Db().Query("select accname from glacc where acccode='2000'").First().Text("accname"), "NAME 2000");
  entry->SetName("Saved on the way");
  Prompts().Answers({Answer::Yes});
  entry->Next();
  EXPECT_EQ(entry->Record().acccode, "2000");
  EXPECT_EQ(Db().Query("select accname from glacc where acccode='1500'").First().Text("accname"), "Saved on the way");
  // The lookup lists every account in code order with its type.
  std::vector<AccountLookupRow> lookup = entry->LookupRows();
  ASSERT_EQ(lookup.size(), 3u);
  EXPECT_EQ(lookup[0].acccode, "1000");
  EXPECT_EQ(lookup[0].acctype, "Balance Sheet");
}

// Worked example: with the clock on 17 March, the history defaults to the whole month. The opening
// row on 1 March is 100 + 40 from 28 February = 140. Lines run by date then voucher, not in
// posting order: M +10 = 150, A2 +25 = 175 and -5 = 170, Z2 -15 = 155. L in April is left out.
// Totals count only the period: debits 10 + 25 = 35, credits 5 + 15 = 20.
TEST_F(AccountEntryTest, HistoryCarriesEarlierLinesIntoTheOpeningAndRunsTheBalance) {
  Account("1101", 1, kBalanceSheet, 0, 1, 10, "100");
  Account("4101", 0, kIncomeStatement, 0, 50, 500);
  Post("B", Date(2026, 2, 28), {{"1101", "40", "0"}, {"4101", "0", "40"}});
  Post("Z2", Date(2026, 3, 2), {{"1101", "0", "15"}, {"4101", "15", "0"}});
  Post("A2", Date(2026, 3, 2), {{"1101", "25", "0"}, {"1101", "0", "5"}, {"4101", "0", "20"}});
  Post("M", Date(2026, 3, 1), {{"1101", "10", "0"}, {"4101", "0", "10"}});
  Post("L", Date(2026, 4, 1), {{"1101", "99", "0"}, {"4101", "0", "99"}});
  ScopedClock clock(std::make_shared<FixedClock>(Date(2026, 3, 17)));
  auto entry = Entry();
  EXPECT_EQ(entry->HistoryFrom(), Date(2026, 3, 1));
  EXPECT_EQ(entry->HistoryTo(), Date(2026, 3, 31));
  ASSERT_TRUE(entry->Open("1101"));
  const AccountHistory& h = entry->ViewHistory(entry->HistoryFrom(), entry->HistoryTo());
  ASSERT_EQ(h.rows.size(), 5u);
  EXPECT_TRUE(h.rows[0].opening);
  EXPECT_EQ(h.rows[0].description, kOpeningHistoryText);
  EXPECT_EQ(h.rows[0].date, Date(2026, 3, 1));
  EXPECT_EQ(h.rows[0].balance, D("140"));
  const std::vector<std::pair<std::string, const char*>> expected = {
      {"M", "150"}, {"A2", "175"}, {"A2", "170"}, {"Z2", "155"}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(h.rows[i + 1].voucher, expected[i].first) << i;
    EXPECT_EQ(h.rows[i + 1].balance, D(expected[i].second)) << i;
  }
  EXPECT_EQ(h.rows[1].source, "GENERAL");
  EXPECT_EQ(h.rows[1].description, "M 1101");
  EXPECT_EQ(h.total_debit, D("35"));
  EXPECT_EQ(h.total_credit, D("20"));
}

// The picker offers detail accounts only. Open positions on the first code starting with the text,
// or else on the first row. Locate reports a miss and keeps the position, and an empty table
// selects nothing.
TEST_F(AccountEntryTest, PickerPositionsOnThePartialMatchOfDetailAccounts) {
  Account("1000", 1, kBalanceSheet, 1);
  for (const char* code : {"1101", "1102", "1201", "2101"}) Account(code);
  AccountPicker picker(Db());
  picker.Open("12");
  ASSERT_EQ(picker.Rows().size(), 4u);  // the header is not offered
  EXPECT_EQ(picker.Select(), "1201");
  picker.Open("9");
  EXPECT_EQ(picker.Select(), "1101");  // no match: the first account
  EXPECT_TRUE(picker.Locate("21"));
  EXPECT_EQ(picker.Select(), "2101");
  EXPECT_FALSE(picker.Locate("3"));
  EXPECT_EQ(picker.Select(), "2101");
  Db().Execute("delete from glacc");
  picker.Open("1");
  EXPECT_EQ(picker.Select(), std::nullopt);
}

}  // namespace
}  // namespace tolvek
