// The trial balance (period list, carry of earlier months into the current-year earnings
// account, zero rows, layout and totals), the account list report and the cash book balance.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "core/database/Periods.h"
#include "core/db/Script.h"
#include "core/ledger/AccountListReport.h"
#include "core/ledger/CashBalanceReport.h"
#include "core/ledger/LedgerData.h"
#include "core/ledger/TrialBalance.h"
#include "support/CompanyDatabase.h"

namespace tolvek {
namespace {

// Tests the trial balance, the account list and the cash book balance against a company database
// opened for the year 2026. Each test calls StandardChart to write a small chart and the glsetup
// row, posts journals through Post, then reads figures through ComputeTrialBalance,
// TrialBalanceDialog, ReadAccountList or ReadCashBalances. It compares the rows and totals with
// sums worked out by hand. The fixture owns the company database and a connected LedgerData, and
// Db() is that ledger's connection, so the chart, the journals and every report share one session.
// StandardChart must run before any posting or report, because the tests rely on the accounts and
// setup row it writes.
Decimal D(const char* text) { return Decimal::Parse(text); }

struct Line {
  std::string account;
  std::string debit;
  std::string credit;
};

class TrialBalanceTest : public ::testing::Test {
 protected:
  // The year is opened before LedgerData is made from the main state, and Connect must run before
  // Db() is used.
  TrialBalanceTest() : company_("trialbal") {
    company_.OpenFirstYear("PT T", Date(2026, 1, 1), Date(2026, 12, 31));
    gl_ = std::make_unique<LedgerData>(company_.Main().State());
    gl_->Connect();
  }

  Connection& Db() { return gl_->Db(); }
  const AppState& State() { return company_.Main().State(); }

  // A small chart: cash, bank (its own currency), payable, current-year earnings, sales,
  // expenses and a header.
  void StandardChart() {
    // initbal is signed, with debit balances positive and credit balances negative: payable -1500
    // later counts 1500 in the credit totals. isgeneral=1 marks 1000 as a header, and 1202 alone
    // has ischeque=1. Only 1201 has its own currency, EUR, with initrealvalue 400.
    Db().Execute(
        "insert into glacc(acccode,accname,acctype,accdb,isgeneral,initbal,tipeacc,subtipeacc,currency,initrealvalue,"
        "ischeque) values "
        "('1000','ASSETS','Balance Sheet',1,1,0,1,0,'USD',0,0),"
        "('1101','Cash','Balance Sheet',1,0,1000,1,10,'USD',1000,0),"
        "('1201','Bank EUR','Balance Sheet',1,0,500,1,20,'EUR',400,0),"
        "('1202','Cheques','Balance Sheet',1,0,0,1,20,'USD',0,1),"
        "('2101','Payable','Balance Sheet',0,0,-1500,4,80,'USD',0,0),"
        "('3200','Current year','Balance Sheet',0,0,0,9,140,'USD',0,0),"
        "('3300','Net earnings','Balance Sheet',0,0,0,8,150,'USD',0,0),"
        "('4101','Sales','Income Statement',0,0,0,50,500,'USD',0,0),"
        "('5101','Expense','Income Statement',1,0,0,51,520,'USD',0,0)");
    // The old setup rows are deleted first so only one remains. In it lracc names 3300 and lrthn
    // names 3200, the account the tests expect the earlier months' result to be carried into.
    Db().Execute("delete from glsetup");
    Db().Execute("insert into glsetup(lracc,lrthn,lrthnglb) values ('3300','3200','')");
  }

  // The same debit and credit are passed for both amount pairs of each line. The journal counts
  // only after PostJournal.
  void Post(const std::string& number, const Date& date, const std::vector<Line>& lines) {
    JournalPosting& posting = gl_->Posting();
    const int64_t j = posting.CreateJournal(number, source::kGeneral, "test", date);
    for (const Line& l : lines)
      posting.AddJournalLine(j, l.account, "", D(l.debit.c_str()), D(l.credit.c_str()), "", D(l.debit.c_str()),
                             D(l.credit.c_str()));
    posting.PostJournal(j);
  }

  // The months of the first quarter, a journal after the period and an orphan line.
  void QuarterJournals() {
    // J1 and J2 fall before March: sales 800 and expense 300 give the -500 result carried into
    // 3200 for a March report.
    Post("J1", Date(2026, 1, 10), {{"1101", "800", "0"}, {"4101", "0", "800"}});
    Post("J2", Date(2026, 2, 20), {{"5101", "300", "0"}, {"1101", "0", "300"}});
    Post("J3", Date(2026, 3, 5), {{"1101", "200", "0"}, {"4101", "0", "200"}});
    Post("J4", Date(2026, 3, 6), {{"5101", "50", "0"}, {"2101", "0", "50"}});
    // J5 is dated in 2027, outside the opened year, so a 2026 trial balance must not count it.
    Post("J5", Date(2027, 1, 2), {{"1101", "999", "0"}, {"4101", "0", "999"}});
    // A raw gltrn line whose becreff 9999 has no journal. The trial balance ignores it; the
    // account list counts it.
    Db().Execute("insert into gltrn(becreff,nourut,acccode,amtdb,amtcr) values (9999,1,'1101',77,0)");
  }

  // Linear search that returns nullptr when the code has no row, which is how tests prove an
  // account was left out.
  const TrialBalanceRow* Find(const TrialBalance& tb, const std::string& code) {
    for (const TrialBalanceRow& row : tb.rows)
      if (row.acccode == code) return &row;
    return nullptr;
  }

  test::CompanyDatabase company_;
  std::unique_ptr<LedgerData> gl_;
};

TEST_F(TrialBalanceTest, MonthThreeCarriesTheEarlierMonthsIntoTheCurrentYearEarningsAccount) {
  StandardChart();
  QuarterJournals();
  // Empty From and To take every account; the range runs from March 1 to 31.
  const TrialBalance tb = ComputeTrialBalance(Db(), {"", "", Date(2026, 3, 1), Date(2026, 3, 31)});
  const TrialBalanceRow* expense = Find(tb, "5101");
  ASSERT_NE(expense, nullptr);
  EXPECT_EQ(expense->initbal, Decimal());  // income and expense accounts start at zero
  EXPECT_EQ(expense->postdb, D("50"));
  const TrialBalanceRow* earnings = Find(tb, "3200");
  ASSERT_NE(earnings, nullptr);
  EXPECT_EQ(earnings->initbal, D("-500"));  // sales 800 less expenses 300 of January and February
  EXPECT_EQ(earnings->curbal, D("-500"));
  const TrialBalanceRow* cash = Find(tb, "1101");
  EXPECT_EQ(cash->initbal, D("1500"));  // 1000 + 800 - 300; the orphan line counts nowhere
  EXPECT_EQ(cash->postdb, D("200"));    // the journal of next year is not in March
  EXPECT_EQ(cash->curbal, D("1700"));
  EXPECT_EQ(Find(tb, "4101")->initbal, Decimal());
  // Sales open at zero because their January 800 moved into 3200. March's 200 credit gives a
  // balance of -200.
  EXPECT_EQ(Find(tb, "4101")->curbal, D("-200"));
  // Balanced: opening, movements and ending debits equal their credits.
  EXPECT_EQ(tb.totals.init_debit, tb.totals.init_credit);
  EXPECT_EQ(tb.totals.debit, tb.totals.credit);
  EXPECT_EQ(tb.totals.end_debit, tb.totals.end_credit);
  EXPECT_EQ(tb.totals.init_debit, D("2000"));  // cash 1500 + bank 500
  EXPECT_EQ(tb.totals.init_credit, D("2000"));  // payable 1500 + earnings 500
}

TEST_F(TrialBalanceTest, EarlierResultIsLostWhenTheEarningsAccountIsOutsideTheRange) {
  StandardChart();
  QuarterJournals();
  // The range 1101..2999 excludes both 3200 and the income accounts, so the carried -500 lands
  // nowhere. The opening credits keep only payable's 1500, while the debits stay at cash 1500 plus
  // bank 500.
  const TrialBalance tb = ComputeTrialBalance(Db(), {"1101", "2999", Date(2026, 3, 1), Date(2026, 3, 31)});
  EXPECT_EQ(Find(tb, "3200"), nullptr);
  EXPECT_EQ(Find(tb, "5101"), nullptr);
  EXPECT_EQ(tb.totals.init_debit, D("2000"));
  EXPECT_EQ(tb.totals.init_credit, D("1500"));
  // An empty "To" has no upper bound; "From" alone starts the range.
  const TrialBalance tail = ComputeTrialBalance(Db(), {"3000", "", Date(2026, 3, 1), Date(2026, 3, 31)});
  ASSERT_FALSE(tail.rows.empty());
  EXPECT_EQ(tail.rows.front().acccode, "3200");
  EXPECT_EQ(tail.rows.back().acccode, "5101");
}

TEST_F(TrialBalanceTest, AccountsWithoutAnyFigureAreLeftOut) {
  StandardChart();
  // 1202 is debited and credited 10 in the same journal, ending at zero but with movement. 1101
  // and 4101 move 5.
  Post("J1", Date(2026, 5, 1), {{"1202", "10", "0"}, {"1202", "0", "10"}, {"1101", "5", "0"}, {"4101", "0", "5"}});
  const TrialBalance tb = ComputeTrialBalance(Db(), {"", "", Date(2026, 1, 1), Date(2026, 12, 31)});
  std::vector<std::string> codes;
  for (const TrialBalanceRow& row : tb.rows) codes.push_back(row.acccode);
  // 3200, 3300 (all zero) and the header are left out; 1202 ends at zero but moved.
  EXPECT_EQ(codes, (std::vector<std::string>{"1101", "1201", "1202", "2101", "4101"}));
  EXPECT_EQ(Find(tb, "1202")->curbal, Decimal());
}

// The figures equal those of the statements the trial balance is defined by: a scratch table
// of the range's detail accounts updated with the lines before and within the dates (joined
// to their headers), the earlier result carried, zero rows left out.
TEST_F(TrialBalanceTest, FiguresMatchTheDefiningStatementsOnGeneratedData) {
  // The seed 7 makes the generated journals the same on every run. Dates run from 2025-12-01 up to
  // 420 days later, so lines fall before, within and after 2026.
  StandardChart();
  std::mt19937 random(7);
  const char* accounts[] = {"1101", "1201", "1202", "2101", "3300", "4101", "5101"};
  std::uniform_int_distribution<int> pick(0, 6), day(0, 420), cents(1, 99999);
  for (int j = 0; j < 120; ++j) {
    const Date date = Date(2025, 12, 1).AddDays(day(random));
    // Whole units come from one draw (cents/100, 0 to 999) and the two decimals from a second draw
    // (10 to 99), so every amount has exactly two decimals.
    const std::string amount = std::to_string(cents(random) / 100) + "." + std::to_string(10 + cents(random) % 90);
    // Debit and credit accounts are drawn independently and may be the same account. 3200 is never
    // drawn, so its only figure is the carried result.
    Post("G" + std::to_string(j), date, {{accounts[pick(random)], amount, "0"}, {accounts[pick(random)], "0", amount}});
  }
  // An orphan line on an expense account, to check that it also stays out of the carried result.
  Db().Execute("insert into gltrn(becreff,nourut,acccode,amtdb,amtcr) values (8888,1,'5101',12,0)");
  Connection& db = Db();
  struct Range {
    const char* from;
    const char* to;
    Date start, end;
  };
  const Range ranges[] = {{"", "", Date(2026, 1, 1), Date(2026, 12, 31)},
                          {"", "", Date(2026, 3, 1), Date(2026, 3, 31)},
                          {"", "", Date(2026, 12, 1), Date(2026, 12, 31)},
                          {"1201", "4101", Date(2026, 6, 1), Date(2026, 6, 30)},
                          {"2", "", Date(2026, 1, 1), Date(2026, 1, 31)}};
  for (const Range& r : ranges) {
    // An empty To becomes "~" only for the reference query's between; ComputeTrialBalance still
    // receives the empty r.to.
    const std::string to = *r.to ? r.to : "~";
    // Parameters bind in order: from, to, start (lines before start), then start and end (the
    // movement). The where on j.tgljurnal drops orphan lines, whose joined date is null. Income
    // accounts (acctype like 'I%') pool their opening into @r, which is added to 3200 before they
    // are reset to zero.
    db.ExecuteBatch(db.Render(
        "drop table if exists reftb;"
        "create table reftb select acccode, accname, acctype, initbal from glacc "
        "where isgeneral=0 and acccode between ? and ?;"
        "alter table reftb add postdb decimal(20,4) default 0, add postcr decimal(20,4) default 0, "
        "add curbal decimal(20,4) default 0;"
        "update reftb t, (select n.acccode, sum(n.amtdb-n.amtcr) as s from gltrn n left join gljrl j "
        "on n.becreff=j.becreff where j.tgljurnal<? group by n.acccode) x set t.initbal=t.initbal+x.s "
        "where t.acccode=x.acccode;"
        "update reftb t, (select n.acccode, sum(n.amtdb) as d, sum(n.amtcr) as c from gltrn n left join gljrl j "
        "on n.becreff=j.becreff where j.tgljurnal between ? and ? group by n.acccode) x "
        "set t.postdb=x.d, t.postcr=x.c where t.acccode=x.acccode;"
        "select ifnull(sum(initbal),0) into @r from reftb where acctype like 'I%';"
        "update reftb set initbal=initbal+@r where acccode='3200';"
        "update reftb set initbal=0 where acctype like 'I%';"
        "update reftb set curbal=initbal+postdb-postcr",
        {r.from, to, r.start, r.start, r.end}));
    // Any row with a nonzero figure is kept, in code order, to line up index by index with
    // tb.rows.
    Result expected = db.Query("select * from reftb where initbal<>0 or postdb<>0 or postcr<>0 or curbal<>0 "
                               "order by acccode");
    const TrialBalance tb = ComputeTrialBalance(db, {r.from, r.to, r.start, r.end});
    // r.start is streamed on failure to tell which range went wrong.
    ASSERT_EQ(tb.rows.size(), expected.RowCount()) << r.start;
    for (size_t i = 0; i < tb.rows.size(); ++i) {
      Row e = expected[i];
      EXPECT_EQ(tb.rows[i].acccode, e.Text("acccode"));
      EXPECT_EQ(tb.rows[i].initbal, e.Dec("initbal")) << e.Text("acccode") << " " << r.start;
      EXPECT_EQ(tb.rows[i].postdb, e.Dec("postdb")) << e.Text("acccode");
      EXPECT_EQ(tb.rows[i].postcr, e.Dec("postcr")) << e.Text("acccode");
      EXPECT_EQ(tb.rows[i].curbal, e.Dec("curbal")) << e.Text("acccode");
    }
    // Each balance is split by sign: a positive one adds to the debit total, and a negative one
    // adds its negation to the credit total. For example, initbal -1500 adds 1500 to initcr.
    const Result sums = db.Query("select ifnull(sum(if(initbal>0,initbal,0)),0) as initdb, "
                          "ifnull(sum(if(initbal<0,-initbal,0)),0) as initcr, "
                          "ifnull(sum(if(curbal>0,curbal,0)),0) as enddb, ifnull(sum(if(curbal<0,-curbal,0)),0) as endcr "
                          "from reftb");
    const Row totals = sums.First();
    EXPECT_EQ(tb.totals.init_debit, totals.Dec("initdb"));
    EXPECT_EQ(tb.totals.init_credit, totals.Dec("initcr"));
    EXPECT_EQ(tb.totals.end_debit, totals.Dec("enddb"));
    EXPECT_EQ(tb.totals.end_credit, totals.Dec("endcr"));
  }
  db.Execute("drop table if exists reftb");
  // The session keeps its own memory limit.
  EXPECT_EQ(db.Query("select @@session.max_heap_table_size = @@global.max_heap_table_size as same").First().Int("same"),
            1);
}

TEST_F(TrialBalanceTest, DialogOffersThePeriodAndItsMonthsAndBuildsTheReport) {
  StandardChart();
  QuarterJournals();
  TrialBalanceDialog dialog(Db(), State(), NumberFormats{});
  // Index 0 is the whole year and 1 to 12 are its months, so index 3 is March; dates show as
  // month/day/year.
  ASSERT_EQ(dialog.PeriodItems().size(), 13u);
  EXPECT_EQ(dialog.PeriodItems()[0], "01/01/2026 - 12/31/2026");
  EXPECT_EQ(dialog.PeriodItems()[3], "03/01/2026 - 03/31/2026");
  dialog.SetPeriodIndex(3);
  EXPECT_EQ(dialog.Range().start, Date(2026, 3, 1));
  EXPECT_EQ(dialog.Range().end, Date(2026, 3, 31));
  dialog.SetFromAccount("3");
  EXPECT_EQ(dialog.ToAccount(), "");  // no upper bound stays no upper bound
  // With To at "2", a From of "3" sorts above it and is copied into To. The later From "1" sorts
  // below and leaves To at "3".
  dialog.SetToAccount("2");
  dialog.SetFromAccount("3");  // above "To": copied into it
  EXPECT_EQ(dialog.ToAccount(), "3");
  dialog.SetFromAccount("1");
  EXPECT_EQ(dialog.ToAccount(), "3");
  // Clearing To before building lets the report cover every account again.
  dialog.SetToAccount("");
  const Report report = dialog.BuildReport();
  EXPECT_EQ(report.title, "Trial Balance");
  EXPECT_EQ(report.company, "PT T");
  EXPECT_EQ(report.period_line, "03/01/2026 - 03/31/2026");
  std::vector<std::string> captions, bands;
  for (const TableColumn& c : report.columns) {
    captions.push_back(c.caption);
    bands.push_back(c.band);
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"Acc No.", "Account Name", "Debit", "Credit", "Debit", "Credit",
                                                "Debit", "Credit"}));
  EXPECT_EQ(bands[2], "INITIAL BALANCE");
  EXPECT_EQ(bands[5], "MOVEMENT");
  EXPECT_EQ(bands[7], "ENDING BALANCE");
  // Six rows: 1101, 1201, 2101, 3200, 4101, 5101. The header 1000 and the all-zero 1202 and 3300
  // are left out, which puts 3200 at index 3.
  ASSERT_EQ(report.rows.size(), 6u);
  const size_t earnings = 3;
  EXPECT_EQ(report.rows[earnings][0].Text(), "3200");
  EXPECT_EQ(report.rows[earnings][2].Number(), Decimal());
  EXPECT_EQ(report.rows[earnings][3].Number(), D("500"));  // the credit opening shows as a positive credit
  EXPECT_EQ(report.Sum(report.RequireColumn("initdb")), D("2000"));
  // Movement debits are March's J3 200 plus J4 50.
  EXPECT_EQ(report.Sum(report.RequireColumn("postdb")), D("250"));
  EXPECT_EQ(report.Sum(report.RequireColumn("endcr")), report.Sum(report.RequireColumn("enddb")));
  EXPECT_EQ(report.summary.totals.size(), 6u);
  EXPECT_NO_THROW(report.Validate());
}

TEST_F(TrialBalanceTest, AccountListShowsClassesAndDetailFigures) {
  StandardChart();
  QuarterJournals();
  // From "1000" with an empty To covers all nine chart accounts, header first.
  const std::vector<AccountListRow> list = ReadAccountList(Db(), "1000", "", AccountListForm::List);
  ASSERT_EQ(list.size(), 9u);
  EXPECT_EQ(list[0].kind, "GENERAL");
  EXPECT_EQ(list[1].kind, "SUB");
  // 1101 has accdb=1 and shows Debit; 2101 at index 4 has accdb=0 and shows Credit.
  EXPECT_EQ(list[1].normal, "Debit");
  EXPECT_EQ(list[4].normal, "Credit");
  EXPECT_EQ(list[5].class_name, "current year earnings");
  EXPECT_FALSE(list[1].has_figures);
  // Codes "2" to "4" compare as text: 2101, 3200 and 3300 fall inside, while 4101 sorts above "4".
  EXPECT_EQ(ReadAccountList(Db(), "2", "4", AccountListForm::List).size(), 3u);
  const std::vector<AccountListRow> balance = ReadAccountList(Db(), "", "", AccountListForm::Balance);
  EXPECT_FALSE(balance[0].has_figures);  // the header shows no figures
  EXPECT_EQ(balance[1].initbal, D("1000"));
  // Every line counts, whatever its date, also the line whose journal header is missing.
  EXPECT_EQ(balance[1].debit, D("2076"));
  EXPECT_EQ(balance[1].ending, D("2776"));
  EXPECT_EQ(balance[6].acccode, "3300");
  // 3300 shows the debits of the expense lines, 300 + 50, and the credits of the sales lines, 800
  // + 200 + 999, over all dates.
  EXPECT_EQ(balance[6].debit, D("350"));
  EXPECT_EQ(balance[6].credit, D("1999"));
  EXPECT_EQ(balance[6].ending, D("-1649"));  // the period result
  const Report report = AccountListReport(balance, AccountListForm::Balance, State(), NumberFormats{});
  EXPECT_EQ(report.heading, "ACCOUNT LIST");
  // The header row's debit cell is empty rather than zero.
  EXPECT_TRUE(report.rows[0][report.RequireColumn("debit")].IsEmpty());
  EXPECT_NO_THROW(report.Validate());
  EXPECT_EQ(AccountListReport(list, AccountListForm::List, State(), NumberFormats{}).heading, "Chart of Account");
}

TEST_F(TrialBalanceTest, CashBookBalanceGroupsRegistersByCurrency) {
  StandardChart();
  // Moves 100 from cash into the EUR bank account.
  Post("J1", Date(2026, 1, 10), {{"1201", "100", "0"}, {"1101", "0", "100"}});
  // Sets the bank line's value in its own currency to 80, which currency_balance adds to
  // initrealvalue 400 to give 480.
  Db().Execute("update gltrn set dbrealvalue=80 where acccode='1201'");
  const std::vector<CashBalanceGroup> groups = ReadCashBalances(Db(), "", "");
  ASSERT_EQ(groups.size(), 2u);
  // Groups come in currency order, EUR before USD. The bank's book balance is 500 + 100.
  EXPECT_EQ(groups[0].currency, "EUR");
  EXPECT_EQ(groups[0].rows[0].type, "Bank");
  EXPECT_EQ(groups[0].rows[0].gl_balance, D("600"));
  EXPECT_EQ(groups[0].rows[0].currency_balance, D("480"));
  ASSERT_EQ(groups[1].rows.size(), 2u);
  EXPECT_EQ(groups[1].rows[0].type, "Cash");
  // Cash is 1000 - 100. The cheque account's zero balance keeps total_gl at 900.
  EXPECT_EQ(groups[1].rows[0].gl_balance, D("900"));
  EXPECT_EQ(groups[1].rows[1].type, "Cheque Account");
  EXPECT_EQ(groups[1].total_gl, D("900"));
  // Codes 1102 to 1201 hold only the EUR bank account, so one group remains.
  EXPECT_EQ(ReadCashBalances(Db(), "1102", "1201").size(), 1u);
  const Report report = CashBalanceReport(groups, State(), NumberFormats{});
  // Group header and footer keep the {currency} placeholder unfilled.
  EXPECT_EQ(report.groups[0].header, "Currency : {currency}");
  EXPECT_EQ(report.groups[0].footer, "total in {currency}");
  EXPECT_NO_THROW(report.Validate());
}

}  // namespace
}  // namespace tolvek
