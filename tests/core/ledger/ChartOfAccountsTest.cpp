// The account list: hierarchy by level with header totals, the balance rules against the
// views, filters, level commands, delete, the sub-company rule and default-chart archives.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/base/Errors.h"
#include "core/database/AccountTemplates.h"
#include "core/database/Periods.h"
#include "core/db/Script.h"
#include "core/ledger/AccountArchive.h"
#include "core/ledger/AccountEntry.h"
#include "core/ledger/ChartOfAccounts.h"
#include "core/database/Properties.h"
#include "core/ledger/ViewScript.h"
#include "support/CompanyDatabase.h"

namespace tolvek {
namespace {

// Amounts stay as readable text in the tables and are parsed only here, so a bad literal fails at
// the point of use.
Decimal D(const char* text) { return Decimal::Parse(text); }

// One glacc row to insert. The defaults give a level-1 detail Balance Sheet account with accdb 1,
// a zero opening balance, tipeacc 1 and subtipeacc 50. In these tests the rows with accdb 0 are
// the ones whose shown_balance is the negated balance.
struct Acc {
  std::string code;
  int level = 1;
  bool header = false;
  std::string type = "Balance Sheet";
  int accdb = 1;
  std::string initbal = "0";
  int tipe = 1;
  int group = 50;
};

// One journal line; debit and credit are decimal text parsed when the line is posted.
struct Line {
  std::string account;
  const char* debit;
  const char* credit;
};

// Each test gets a company with a setup row that has two decimal digits, the 2026 periods and a
// nextrec row. It is open and viewed at period 1 as ADMIN. The state is filled before LedgerData
// is built from it and connected.
class ChartFixture : public ::testing::Test {
 protected:
  explicit ChartFixture(const std::string& name = "chartacc") : company_(name) {
    Connection& db = company_.Db();
    db.Execute("insert into setup(company,curgen,decdigit) values ('PT C',1,2)");
    StatementBatch periods;
    // The period statements are collected in the batch first, and nothing reaches the database
    // until Run.
    GeneratePeriods(db, periods, Date(2026, 1, 1), Date(2026, 12, 31), kDefaultDateFormat);
    periods.Run(db);
    db.Execute("insert into nextrec(id) values (1)");
    AppState& s = State();
    s.open_period = s.viewed_period = 1;
    s.user_id = "ADMIN";
    gl_ = std::make_unique<LedgerData>(s);
    gl_->Connect();
  }

  AppState& State() { return company_.Main().State(); }
  Connection& Db() { return gl_->Db(); }

  // Every account is named "NAME " followed by its code, which the IndentedName expectations rely
  // on.
  void Accounts(const std::vector<Acc>& accounts) {
    for (const Acc& a : accounts)
      Db().Execute("insert into glacc(acccode,accname,poslevel,isgeneral,acctype,accdb,initbal,tipeacc,subtipeacc) "
                   "values (?,?,?,?,?,?,?,?,?)",
                   {a.code, "NAME " + a.code, a.level, a.header ? 1 : 0, a.type, a.accdb, D(a.initbal.c_str()),
                    a.tipe, a.group});
  }

  // Creates a general-source journal, adds every line with an empty string and two zero decimals
  // for the remaining arguments, then posts it. The caller must pass balanced lines.
  void Post(const std::string& number, const Date& date, const std::vector<Line>& lines) {
    JournalPosting& posting = gl_->Posting();
    const int64_t j = posting.CreateJournal(number, source::kGeneral, "test", date);
    for (const Line& l : lines)
      posting.AddJournalLine(j, l.account, "line " + l.account, D(l.debit), D(l.credit), "", Decimal(), Decimal());
    posting.PostJournal(j);
  }

  // The rights callback ignores the module and right it is asked about and answers all_rights
  // every time, so Chart(false) denies everything.
  ChartOfAccounts Chart(bool all_rights = true) {
    return ChartOfAccounts(*gl_, State(), company_.Prompts(),
                           [all_rights](const std::string&, const std::string&) { return all_rights; });
  }

  // company_ is declared before gl_, so gl_ is destroyed first while the database it uses still
  // exists.
  test::CompanyDatabase company_;
  std::unique_ptr<LedgerData> gl_;
};

// Parents follow the nearest header before the account whose level is lower; header totals
// run through intermediate headers and take in levels 1 to 20 only.
class ChartOfAccountsTest : public ChartFixture {};

// Trace: 1300 (level 3) follows the level-2 detail 1200 and still gets 1100 (index 1), because a
// detail is never a parent. 1410 skips level 3 and lands under 1400 (index 6). 2310 follows header
// 2300 at the same level 1 and gets no parent.
TEST(AccountHierarchy, EachAccountBelongsToTheNearestEarlierHeaderOfALowerLevel) {
  struct Case {
    const char* code;
    int level;
    bool header;
    int parent;  // index, -1 for none
  };
  const std::vector<Case> cases = {
      {"1000", 1, true, -1},  {"1100", 2, true, 0},   {"1110", 3, false, 1}, {"1120", 3, false, 1},
      {"1200", 2, false, 0},  {"1300", 3, false, 1},  // a level-2 detail does not hide the level-2 header
      {"1400", 2, true, 0},   {"1410", 4, false, 6},  {"2000", 1, true, -1}, {"2010", 3, false, 8},
      {"2100", 1, false, -1}, {"2200", 2, false, 8},  {"2300", 1, true, -1}, {"2310", 1, false, -1},
  };
  // Only code, level and header flag are set, so AssignParents can depend on nothing else.
  std::vector<AccountBalanceRow> accounts;
  for (const Case& c : cases) {
    AccountBalanceRow row;
    row.acccode = c.code;
    row.poslevel = c.level;
    row.isgeneral = c.header ? 1 : 0;
    accounts.push_back(row);
  }
  // AssignParents sets each row's optional parent to an index into this same vector.
  AssignParents(accounts);
  for (size_t i = 0; i < cases.size(); ++i) {
    const int got = accounts[i].parent ? static_cast<int>(*accounts[i].parent) : -1;
    EXPECT_EQ(got, cases[i].parent) << cases[i].code;
  }
}

// Trace: 1100 = 100 (1110 opening) + 250 (1120 posted) + 7 (1130 at level 5) = 357, and 1140 at
// level 21 is left out. 1000 = 357 + 40 from 1200 = 397. 2000 = -300 opening + -200 credit = -500.
// 3000 is a level-1 detail with no parent, so its -50 goes nowhere.
TEST_F(ChartOfAccountsTest, HeaderBalancesSumThroughIntermediateHeaders) {
  Accounts({{"1000", 1, true},
            {"1100", 2, true},
            {"1110", 3, false, "Balance Sheet", 1, "100"},
            {"1120", 3, false},
            {"1130", 5, false, "Balance Sheet", 1, "7"},   // level 5 straight under a level-2 header
            {"1140", 21, false, "Balance Sheet", 1, "1000"},  // below level 20: not summed
            {"1200", 2, false, "Balance Sheet", 1, "40"},
            {"2000", 1, true, "Balance Sheet", 0},
            {"2010", 3, false, "Balance Sheet", 0, "-300"},  // level 3 directly after a level-1 header
            {"3000", 1, false, "Balance Sheet", 0}});
  // Balanced: 250 debit against 200 + 50 credit.
  Post("J1", Date(2026, 2, 1), {{"1120", "250", "0"}, {"2010", "0", "200"}, {"3000", "0", "50"}});
  ChartOfAccounts chart = Chart();
  chart.Open();
  // Find returns a pointer that is dereferenced without a check, so a missing code crashes the
  // test instead of failing it.
  auto balance = [&chart](const char* code) { return chart.Find(code)->balance; };
  EXPECT_EQ(balance("1120"), D("250"));
  EXPECT_EQ(balance("1100"), D("357"));   // 100 + 250 + 7, not the level-21 account
  EXPECT_EQ(balance("1000"), D("397"));   // 1100's total + 40
  EXPECT_EQ(balance("2000"), D("-500"));
  EXPECT_EQ(chart.Find("2000")->shown_balance, D("500"));  // Credit-normal header shown positive
  EXPECT_EQ(chart.Find("2010")->shown_balance, D("500"));
  EXPECT_EQ(chart.Find("1140")->balance, D("1000"));  // its own balance still shows
  // gl_generalbalance holds the same totals for anyone who reads it by header.
  for (const char* header : {"1000", "1100", "2000"}) {
    // Rows are keyed by header code in uplevel, and each header's totcurbal sum must equal the
    // chart's own total.
    Result r = Db().Query("select sum(totcurbal) as curbal from gl_generalbalance where uplevel=?", {header});
    EXPECT_EQ(r.First().Dec("curbal"), balance(header)) << header;
  }
  // A level-5 account gets 20 spaces and a level-3 account gets 10, which is five spaces for each
  // level above 1.
  EXPECT_EQ(chart.Find("1130")->IndentedName(), "                    NAME 1130");
  // A second build replaces the rows instead of adding to them.
  chart.Refresh();
  // Without the rows being replaced this sum would be 794 after Refresh.
  EXPECT_EQ(Db().Query("select sum(totcurbal) as t from gl_generalbalance where uplevel='1000'").First().Dec("t"),
            D("397"));
}

// Trace: 1110 = 1000 + 900 - 350 = 1550; 2100 = -400 - 10 = -410; 4100 = -900; 5100 = 350. The
// profit and loss result is -900 + 350 = -550.
TEST_F(ChartOfAccountsTest, DetailBalancesMatchTheViewsAndTheNetEarningsAccountShowsTheResult) {
  Accounts({{"1110", 1, false, "Balance Sheet", 1, "1000"},
            {"2100", 1, false, "Balance Sheet", 0, "-400"},
            {"3800", 1, false, "Balance Sheet", 0, "0", 8, 150},
            {"4100", 1, false, "Income Statement", 0, "0", 50, 500},
            {"5100", 1, false, "Income Statement", 1, "0", 51, 520},
            {"9000", 1, true}});
  // lracc names 3800, which makes 3800 the account whose balance is the period result.
  Db().Execute("update glsetup set lracc='3800'");
  Post("J1", Date(2026, 1, 5), {{"1110", "900", "0"}, {"4100", "0", "900"}});
  Post("J2", Date(2026, 3, 5), {{"5100", "350", "0"}, {"1110", "0", "350"}});
  Post("J3", Date(2026, 3, 6), {{"3800", "10", "0"}, {"2100", "0", "10"}});  // its own lines do not show
  // The view script runs first so that gl_balance and gl_profitloss can be queried.
  RunViewScript(Db());
  ChartOfAccounts chart = Chart();
  chart.Open();
  Result views = Db().Query("select acccode, curbal from gl_balance");
  for (Row row : views) {
    // 3800 is skipped because its chart balance is the result, not its own lines.
    if (row.Text("acccode") == "3800") continue;
    EXPECT_EQ(chart.Find(row.Text("acccode"))->balance, row.Dec("curbal")) << row.Text("acccode");
  }
  const Decimal result = Db().Query("select curbal from gl_profitloss").First().Dec("curbal");
  EXPECT_EQ(result, D("-550"));
  EXPECT_EQ(chart.Find("3800")->balance, result);
  EXPECT_EQ(chart.Find("3800")->shown_balance, D("550"));  // Credit-normal: a profit shows positive
  EXPECT_EQ(chart.Find("9000")->balance, Decimal());
  // Subtipeacc 500 is the group given to 4100 in the table above.
  EXPECT_EQ(chart.Find("4100")->descsubtipeacc, "Sales");
}

TEST_F(ChartOfAccountsTest, ViewsFilterHeaderAndDetailAccounts) {
  Accounts({{"1000", 1, true}, {"1100", 2, false}, {"1200", 2, false}, {"2000", 1, true}});
  ChartOfAccounts chart = Chart();
  chart.Open();
  // Sub keeps the two details and General keeps the two headers.
  const std::pair<ChartView, size_t> cases[] = {{ChartView::All, 4}, {ChartView::Sub, 2}, {ChartView::General, 2}};
  for (const auto& [view, count] : cases) {
    chart.SetView(view);
    EXPECT_EQ(chart.VisibleRows().size(), count);
  }
  chart.SetView(ChartView::General);
  // The filtered rows keep the chart order, so the first header is 1000.
  EXPECT_EQ(chart.VisibleRows().front()->acccode, "1000");
}

TEST_F(ChartOfAccountsTest, LevelCommandsMoveOneLevelAndDownLevelNeedsAnEarlierHeader) {
  Accounts({{"0100", 1, false}, {"1000", 1, true}, {"1100", 1, false}});
  ChartOfAccounts chart = Chart();
  chart.Open();
  try {
    // 0100 has no header before it, so it cannot move down.
    chart.DownLevel("0100");
    FAIL() << "first account moved down";
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), account_message::kNoHeaderAbove);
  }
  // 1100 follows header 1000, so it may go down, one level per call.
  EXPECT_TRUE(chart.DownLevel("1100"));
  EXPECT_TRUE(chart.DownLevel("1100"));
  EXPECT_EQ(chart.Find("1100")->poslevel, 3);
  EXPECT_EQ(chart.Find("1100")->IndentedName(), "          NAME 1100");
  EXPECT_TRUE(chart.UpLevel("1100"));
  EXPECT_TRUE(chart.UpLevel("1100"));
  EXPECT_TRUE(chart.UpLevel("1100"));
  // The third UpLevel still returns true while the level stays at 1.
  EXPECT_EQ(chart.Find("1100")->poslevel, 1);  // not below 1
}

// Account 1110 still has posted lines, 1120 has lost its lines but keeps an opening balance of 3,
// and 1130 has neither.
TEST_F(ChartOfAccountsTest, DeleteRefusesAccountsWithLinesAndAsksFirst) {
  Accounts({{"1110", 1, false}, {"1120", 1, false}, {"1130", 1, false}});
  Post("J1", Date(2026, 1, 5), {{"1110", "5", "0"}, {"1120", "0", "5"}});
  Db().Execute("delete from gltrn where acccode='1120'");  // no lines left, but an opening balance
  Db().Execute("update glacc set initbal=3 where acccode='1120'");
  ChartOfAccounts chart = Chart();
  chart.Open();
  try {
    chart.Delete("1110");
    FAIL();
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), account_message::kHasTransactions);
  }
  // The empty prompt log shows the line check runs before any question is asked.
  EXPECT_TRUE(company_.Prompts().Log().empty());  // refused before the question
  try {
    // Answers are queued before the call that asks.
    company_.Prompts().Answers({Answer::Yes});
    chart.Delete("1120");
    FAIL();
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), account_message::kStillHasTransaction);  // the entry screen's rules
  }
  company_.Prompts().Answers({Answer::No});
  // A No answer leaves the account in place and returns false.
  EXPECT_FALSE(chart.Delete("1130"));
  EXPECT_NE(chart.Find("1130"), nullptr);
  company_.Prompts().Answers({Answer::Yes});
  EXPECT_TRUE(chart.Delete("1130"));
  EXPECT_EQ(chart.Find("1130"), nullptr);
  EXPECT_EQ(company_.Prompts().Log().back().text, account_message::kConfirmDelete);
  EXPECT_EQ(company_.Prompts().Log().back().caption, "delete");
}

// Three builds of the chart: with no sub-company, with sub-company B1, and with an archived period
// viewed. The inner braces end each chart before the property changes.
TEST_F(ChartOfAccountsTest, SubCompanyAndPastPeriodMakeTheChartReadOnly) {
  Accounts({{"1000", 1, true}, {"1100", 2, false}});
  {
    ChartOfAccounts chart = Chart();
    chart.Open();
    const ChartPermissions& p = chart.Permissions();
    EXPECT_TRUE(p.CanNew() && p.CanEdit() && p.CanDelete() && p.CanChangeLevel() && p.CanExport() && p.ShowsBalance());
    EXPECT_TRUE(chart.OffersDefaultExport());
    EXPECT_FALSE(chart.OffersImport());
  }
  SetPropertyValue(Db(), property::kSubCompanyId, "B1");
  {
    ChartOfAccounts chart = Chart();
    chart.Open();
    const ChartPermissions& p = chart.Permissions();
    // A sub-company id turns off every permission at once, including showing balances.
    EXPECT_FALSE(p.CanNew() || p.CanEdit() || p.CanDelete() || p.CanChangeLevel() || p.CanExport() ||
                 p.ShowsBalance());
    // Commands on a read-only chart return false and change nothing, so 1100 keeps level 2.
    EXPECT_FALSE(chart.UpLevel("1100"));
    EXPECT_FALSE(chart.Delete("1100"));
    EXPECT_EQ(chart.Find("1100")->poslevel, 2);
  }
  SetPropertyValue(Db(), property::kSubCompanyId, "");
  // The viewed period is no longer the open period 1.
  State().viewed_period = 2;  // an archived period
  ChartOfAccounts chart = Chart();
  chart.Open();
  EXPECT_TRUE(chart.Permissions().read_only);
  EXPECT_FALSE(chart.Permissions().CanNew());
  // An archived period is read-only but still shows balances.
  EXPECT_TRUE(chart.Permissions().ShowsBalance());
  ChartOfAccounts without_rights = Chart(false);
  without_rights.Open();
  // Export follows the rights callback even when nothing else is restricted.
  EXPECT_FALSE(without_rights.Permissions().CanExport());
}

// Exports a default chart, then imports it into a second, empty company. Both the Cancel and the
// Ok answer are checked on the import.
TEST_F(ChartOfAccountsTest, DefaultChartExportsToAnArchiveThatImportsIntoAnEmptyCompany) {
  Accounts({{"1000", 1, true}, {"1110", 2, false, "Balance Sheet", 1, "125.5", 1, 10},
            {"3100", 1, false, "Balance Sheet", 0, "0", 9, 140}, {"4100", 1, false, "Income Statement", 0, "0", 50, 500}});
  // The name holds single quotes and a newline so the archive round trip has to keep them.
  Db().Execute("update glacc set accname='Kas \\'Besar\\'\\nUtama', currency='USD' where acccode='1110'");
  Db().Execute("update glsetup set lrthn='3100'");
  Db().Execute("insert into currency(currency,description,currrate,currsymbol) values ('USD','Dollar',1,'$')");
  const std::string folder = company_.Folder().Path();
  // An empty name, a parent path, a slash and a leading dot are all refused before anything is
  // written.
  for (const char* bad : {"", "../evil", "a/b", ".hidden"}) {
    EXPECT_THROW(ExportDefaultAccounts(Db(), folder, bad, company_.Prompts()), UserError) << bad;
  }
  const std::string archive = ExportDefaultAccounts(Db(), folder, "retail store", company_.Prompts());
  // The space in "retail store" becomes an underscore, and the archive gets the .dat extension.
  EXPECT_EQ(std::filesystem::path(archive).filename(), "retail_store.dat");
  EXPECT_TRUE(std::filesystem::exists(folder + "/mydata/retail_store.sql"));
  EXPECT_EQ(company_.Prompts().Log().back().text, archive_message::kExported);
  // A file that is not an archive is placed beside the real one, and the list must leave it out.
  company_.Folder().Write("mydata/Template_base.dat", "not an archive");

  test::CompanyDatabase other("chartimport");
  Connection& db = other.Db();
  DefaultChartImport import(db, folder, other.Prompts());
  std::vector<DefaultChartEntry> entries = import.Entries();
  // Entries are listed by file name in upper case, with underscores shown as spaces.
  auto it = std::find_if(entries.begin(), entries.end(), [](const DefaultChartEntry& e) { return e.name == "RETAIL STORE"; });
  ASSERT_NE(it, entries.end());
  for (const DefaultChartEntry& e : entries) EXPECT_NE(e.name, "TEMPLATE BASE");
  bool reloaded = false;
  import.OnCurrenciesChanged([&reloaded] { reloaded = true; });
  other.Prompts().Answers({Answer::Cancel});
  // Cancel returns false and imports nothing.
  EXPECT_FALSE(import.Import(*it));
  EXPECT_TRUE(db.Query("select * from glacc").Empty());
  other.Prompts().Answers({Answer::Ok});
  EXPECT_TRUE(import.Import(*it));
  // The currencies callback runs because the archive brought the USD currency.
  EXPECT_TRUE(reloaded);
  EXPECT_EQ(other.Prompts().Log().back().text, archive_message::kImported);
  Result accounts = db.Query("select acccode, accname, initbal, isgeneral, subtipeacc, tipeacc, currency from glacc "
                             "order by acccode");
  // Rows are ordered by code, so index 0 is header 1000 and index 1 is 1110.
  ASSERT_EQ(accounts.RowCount(), 4u);
  EXPECT_EQ(accounts[1].Text("accname"), "Kas 'Besar'\nUtama");
  // Names, groups and header flags are carried over, but opening balances are not.
  EXPECT_EQ(accounts[1].Dec("initbal"), Decimal());  // opening balances stay behind
  EXPECT_EQ(accounts[1].Int("subtipeacc"), 10);
  EXPECT_EQ(accounts[0].Int("isgeneral"), 1);
  // The lrthn setting and the USD currency come with the archive, and USD becomes the local
  // currency.
  EXPECT_EQ(db.Query("select lrthn from glsetup").First().Text("lrthn"), "3100");
  EXPECT_EQ(db.Query("select currsymbol from currency where currency='USD'").First().Text("currsymbol"), "$");
  EXPECT_EQ(PropertyValue(db, property::kLocalCurrency), "USD");
}

// The archive script would delete and insert glacc rows and drop the users table.
TEST_F(ChartOfAccountsTest, ImportRunsNothingButTheTemplateTables) {
  Accounts({{"1110", 1, false}});
  const std::string folder = company_.Folder().Path();
  // No export runs in this test, so mydata has to be created by hand.
  std::filesystem::create_directories(folder + "/mydata");
  // An archive whose script would do more than load the template tables is refused as a whole.
  WriteTemplateArchive(folder + "/mydata/evil.dat", "evil.sql",
                       "delete from glacc;\ninsert into glacc(acccode) values ('X');\ndrop table users;\n");
  DefaultChartImport import(Db(), folder, company_.Prompts());
  company_.Prompts().Answers({Answer::Ok});
  EXPECT_THROW(import.Import({"EVIL", folder + "/mydata/evil.dat"}), UserError);
  // Account 1110 survives and users still exists, so none of the script ran.
  EXPECT_FALSE(Db().Query("select acccode from glacc where acccode='1110'").Empty());
  EXPECT_FALSE(Db().Query("show tables like 'users'").Empty());
}

}  // namespace
}  // namespace tolvek
