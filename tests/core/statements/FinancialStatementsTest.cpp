// The profit and loss and the balance sheet: the month-2 example, balanced sheets, sections and
// sub-totals, comparison columns (also from the previous period's archive), percentages, the
// owner key of two users, and refused input.
#include <gtest/gtest.h>

#include "core/base/Errors.h"
#include "core/formats/NumberFormats.h"
#include "core/statements/FinancialStatements.h"
#include "core/statements/StatementReports.h"
#include "StatementFixture.h"

namespace tolvek {
namespace {

// Each helper builds a statement through its dialog, then reads the stored lines back from the
// database for that dialog's owner. The assertions check those stored lines, not the printed rows.
class FinancialStatementsTest : public StatementFixture {
 protected:
  // staffel defaults to true. ReadStatementLines receives the opposite of staffel, so the scontro
  // form reads with true.
  std::vector<StatementLine> BalanceSheet(int period, int form = 0, bool staffel = true) {
    BalanceSheetDialog dialog(Db(), State(), LoadNumberFormats(Db()));
    dialog.SetPeriodIndex(period);
    dialog.SetFormIndex(form);
    dialog.staffel = staffel;
    // The printed report is kept so that a test can check the rows, columns and period line after
    // the helper returns.
    last_report_ = dialog.BuildReport();
    return ReadStatementLines(Db(), dialog.Owner(), !staffel);
  }
  // The profit and loss has no staffel choice and always reads its lines with false.
  std::vector<StatementLine> ProfitLoss(int period, int form = 0) {
    ProfitLossDialog dialog(Db(), State(), LoadNumberFormats(Db()));
    dialog.SetPeriodIndex(period);
    dialog.SetFormIndex(form);
    last_report_ = dialog.BuildReport();
    return ReadStatementLines(Db(), dialog.Owner(), false);
  }
  // Every helper call overwrites this, so it holds the most recently built report only.
  Report last_report_;
};

// With TwoMonths, period 2 shows February's 400 on 3300 and January's 200 on 3200. Cash is 1600
// and equals both totals.
TEST_F(FinancialStatementsTest, MonthTwoShowsItsResultOnNetEarningsAndMonthOneOnCurrentYearEarnings) {
  TwoMonths();
  const auto lines = BalanceSheet(2);
  ASSERT_NE(Find(lines, "Net earnings"), nullptr);
  EXPECT_EQ(Find(lines, "Net earnings")->glvalue, D("400"));
  ASSERT_NE(Find(lines, "Current year earnings"), nullptr);
  EXPECT_EQ(Find(lines, "Current year earnings")->glvalue, D("200"));
  EXPECT_EQ(Find(lines, "Cash")->glvalue, D("1600"));
  EXPECT_EQ(Find(lines, bs_text::kTotalActiva)->glvalue, D("1600"));
  EXPECT_EQ(Find(lines, bs_text::kTotalPasiva)->glvalue, D("1600"));
  // The whole period puts the full result on the net earnings account.
  const auto year = BalanceSheet(0);
  EXPECT_EQ(Find(year, "Net earnings")->glvalue, D("600"));
  EXPECT_EQ(Find(year, "Current year earnings"), nullptr);  // zero in both columns: not printed
  EXPECT_EQ(Find(year, bs_text::kTotalPasiva)->glvalue, D("1600"));
}

// J05 buys equipment 700 with payable 400 and a loan of 300. J06 sells 400 against a receivable of
// 250 and costs of 150. J07 takes interest of 25 as bank 20 and charges 5.
TEST_F(FinancialStatementsTest, BalanceSheetOfABalancedLedgerBalancesInBothForms) {
  TwoMonths();
  Post("J05", Date(2026, 3, 1), {{"1501", "700", "0"}, {"2101", "0", "400"}, {"2501", "0", "300"}});
  Post("J06", Date(2026, 3, 2), {{"1301", "250", "0"}, {"5101", "150", "0"}, {"4101", "0", "400"}});
  Post("J07", Date(2026, 3, 3), {{"1201", "20", "0"}, {"8101", "5", "0"}, {"7101", "0", "25"}});
  // Both forms are built from the same ledger, so their totals must agree. SCOPED_TRACE labels
  // each failure with its form.
  for (bool staffel : {true, false}) {
    SCOPED_TRACE(staffel ? "staffel" : "scontro");
    const auto lines = BalanceSheet(3, 0, staffel);
    const StatementLine* activa = Find(lines, bs_text::kTotalActiva);
    const StatementLine* pasiva = Find(lines, bs_text::kTotalPasiva);
    ASSERT_NE(activa, nullptr);
    ASSERT_NE(pasiva, nullptr);
    // cash 1600 + bank 20 + receivable 250 + equipment 700
    EXPECT_EQ(activa->glvalue, D("2570"));
    EXPECT_EQ(pasiva->glvalue, activa->glvalue);
    // Worked: payable 400 + bank loan 300 = 700.
    EXPECT_EQ(Find(lines, bs_text::kTotalLiabilities)->glvalue, D("700"));
    EXPECT_EQ(Find(lines, "Net earnings")->glvalue, D("270"));  // 400 + 25 - 150 - 5
    // Worked: cash 1600 + bank 20 + receivable 250 = 1870. Equipment (tipeacc 2) is not counted
    // here.
    EXPECT_EQ(Find(lines, bs_text::kCurrentAssets)->glvalue, D("1870"));
    // Percentages on each side are taken against that side's total, so each total reads 100.
    EXPECT_EQ(Find(lines, bs_text::kTotalActiva)->glpct1, D("100"));
    EXPECT_EQ(Find(lines, bs_text::kTotalPasiva)->glpct1, D("100"));
    // The ACTIVA and PASIVA heading lines exist only in the staffel form.
    EXPECT_EQ(Find(lines, bs_text::kActiva) != nullptr, staffel);
    EXPECT_EQ(Find(lines, bs_text::kPasiva) != nullptr, staffel);
  }
  // Scontro pairs the sides: the first row holds the first asset and the first liability lines.
  ASSERT_FALSE(last_report_.rows.empty());
  EXPECT_EQ(last_report_.rows[0][0].Text(), "CURRENT ASSETS");
  // uraian_2 is the column of the liability side, and Payable is its first account.
  EXPECT_EQ(last_report_.At(0, "uraian_2").Text(), "Payable");
}

// Only lines with glside "1" are kept, each written as type:uraian. The list fixes the order in
// which headings, accounts, separators and totals are printed.
TEST_F(FinancialStatementsTest, HeadersCloseTheirSubSectionsAndEmptyHeadersHaveNoSubTotal) {
  TwoMonths();
  const auto lines = BalanceSheet(2);
  std::vector<std::string> texts;
  for (const StatementLine& l : lines)
    if (l.glside == "1") texts.push_back(l.type + ":" + l.uraian);
  // RECEIVABLES has nothing below it: its name prints but no sub-total follows.
  const std::vector<std::string> expected = {"5:ACTIVA", "5:CURRENT ASSETS", "2:Cash",
                                             "5:SL", "3:", "5:", "5:RECEIVABLES",
                                             "5:SL", "3:TOTAL OF CUR.ASSET", "5:", "5:",
                                             "5:", "3:TOTAL OF ACTIVA", "5:DL"};
  EXPECT_EQ(texts, expected);
}

// J05 books a February sales return of 200. Form 1 compares February with January.
TEST_F(FinancialStatementsTest, ProfitAndLossComparesWithLastMonthAndYearToDate) {
  TwoMonths();
  Post("J05", Date(2026, 2, 21), {{"4102", "200", "0"}, {"1101", "0", "200"}});  // sales return
  const auto last_month = ProfitLoss(2, 1);
  const StatementLine* sales = Find(last_month, "Sales");
  ASSERT_NE(sales, nullptr);
  EXPECT_EQ(sales->glvalue, D("1000"));
  // January's sales of 300 go to the second column.
  EXPECT_EQ(sales->glvalue2, D("300"));
  // Percentages are taken against Sales 1000: the return is -20, net sales 800 is 80, expense 600
  // is 60.
  EXPECT_EQ(sales->glpct1, D("100"));
  EXPECT_EQ(Find(last_month, "Sales return")->glvalue, D("-200"));
  EXPECT_EQ(Find(last_month, "Sales return")->glpct1, D("-20"));
  EXPECT_EQ(Find(last_month, pl_text::kSales)->glvalue, D("800"));
  EXPECT_EQ(Find(last_month, pl_text::kSales)->glpct1, D("80"));
  EXPECT_EQ(Find(last_month, pl_text::kExpense)->glvalue, D("600"));
  EXPECT_EQ(Find(last_month, pl_text::kExpense)->glpct1, D("60"));
  EXPECT_EQ(Find(last_month, pl_text::kExpense)->glvalue2, D("100"));
  // Worked: 800 - 600 = 200 for February, and 300 - 100 = 200 for January.
  EXPECT_EQ(Find(last_month, pl_text::kNettProfit)->glvalue, D("200"));
  EXPECT_EQ(Find(last_month, pl_text::kNettProfit)->glvalue2, D("200"));
  // Form 2's second column is year to date: sales 300 + 1000 = 1300, profit 200 + 200 = 400.
  const auto ytd = ProfitLoss(2, 2);
  EXPECT_EQ(Find(ytd, "Sales")->glvalue2, D("1300"));
  EXPECT_EQ(Find(ytd, pl_text::kNettProfit)->glvalue2, D("400"));
  // The report prints both value columns with their headings.
  EXPECT_NE(last_report_.ColumnIndex("glvalue2"), CellTable::npos);
  EXPECT_EQ(last_report_.columns[last_report_.ColumnIndex("glvalue2")].caption, "Year To Date");
}

// April only: sales 1000, cost of goods 300, interest income 50, bank charges 10.
TEST_F(FinancialStatementsTest, CostOfSalesTotalPrintsNegatedAndGrossProfitUsesTheSum) {
  Post("J01", Date(2026, 4, 1), {{"1101", "1000", "0"}, {"4101", "0", "1000"}});
  Post("J02", Date(2026, 4, 2), {{"5101", "300", "0"}, {"1101", "0", "300"}});
  Post("J03", Date(2026, 4, 3), {{"1101", "50", "0"}, {"7101", "0", "50"}});
  Post("J04", Date(2026, 4, 4), {{"8101", "10", "0"}, {"1101", "0", "10"}});
  const auto lines = ProfitLoss(4);
  // The cost total prints with a minus sign, while gross profit is computed as 1000 - 300 = 700.
  EXPECT_EQ(Find(lines, pl_text::kCogs)->glvalue, D("-300"));
  EXPECT_EQ(Find(lines, pl_text::kGrossProfit)->glvalue, D("700"));
  EXPECT_EQ(Find(lines, pl_text::kIncome)->glvalue, D("50"));
  EXPECT_EQ(Find(lines, pl_text::kOtherExpense)->glvalue, D("10"));
  // Worked: 700 + 50 - 10 = 740, which is 74 percent of sales 1000.
  EXPECT_EQ(Find(lines, pl_text::kNettProfit)->glvalue, D("740"));
  EXPECT_EQ(Find(lines, pl_text::kNettProfit)->glpct1, D("74"));
  EXPECT_EQ(Find(lines, "Salaries"), nullptr);  // no figure in the month
  EXPECT_EQ(last_report_.period_line, "at 30/04/2026");
}

// The two dialogs use separate connections and separate owners, and their builds are interleaved.
// First takes period 1 (profit 200) and second takes period 2 (profit 400).
TEST_F(FinancialStatementsTest, TwoUsersBuildingAtOnceKeepTheirOwnLines) {
  TwoMonths();
  LedgerData other_gl(State());
  other_gl.Connect();
  ProfitLossDialog first(Db(), State(), LoadNumberFormats(Db()));
  ProfitLossDialog second(other_gl.Db(), State(), LoadNumberFormats(Db()));
  first.SetOwner(StatementOwner("0000AAAA", "ADMIN"));
  second.SetOwner(StatementOwner("0000BBBB", "ADMIN"));
  first.SetPeriodIndex(1);
  second.SetPeriodIndex(2);
  first.BuildReport();
  second.BuildReport();
  // Each owner builds a second time so the line count can show that a rebuild replaces the earlier
  // lines.
  first.BuildReport();
  second.BuildReport();
  const auto mine = ReadStatementLines(Db(), first.Owner(), false);
  const auto theirs = ReadStatementLines(Db(), second.Owner(), false);
  EXPECT_EQ(Find(mine, pl_text::kNettProfit)->glvalue, D("200"));
  EXPECT_EQ(Find(theirs, pl_text::kNettProfit)->glvalue, D("400"));
  EXPECT_EQ(mine.size(), theirs.size());
  // Rebuilding replaces the owner's lines instead of adding to them.
  const int64_t rows = Db().Query("select count(*) as n from gltmplayout").First().Int("n");
  EXPECT_EQ(rows, static_cast<int64_t>(mine.size() + theirs.size()));
}

// lracc 9999 is not in the chart, so the build is refused. With lrthn empty, period 2 has
// January's 200 to place and is refused, while period 1 has no earlier month.
TEST_F(FinancialStatementsTest, MissingEarningsAccountIsRefusedInsteadOfDroppingTheResult) {
  TwoMonths();
  Db().Execute("update glsetup set lracc='9999'");
  EXPECT_THROW(BalanceSheet(2), UserError);
  Db().Execute("update glsetup set lracc='3300', lrthn=''");
  EXPECT_THROW(BalanceSheet(2), UserError);  // January's result has nowhere to go
  EXPECT_NO_THROW(BalanceSheet(1));          // nothing before January
}

// The first period starts in May, yet February is still offered. Year to date must then cover
// February alone (1000) instead of a range from May back to February.
TEST_F(FinancialStatementsTest, YearToDateOfAMonthBeforeAShortFirstPeriodIsNotAReversedRange) {
  TwoMonths();
  // A first period from May: the list still offers the twelve months ending in December.
  Db().Execute("update sysperiod set startdate='2026/05/01' where curgen=1");
  const auto lines = ProfitLoss(2, 2);
  EXPECT_EQ(Find(lines, "Sales")->glvalue, D("1000"));
  EXPECT_EQ(Find(lines, "Sales")->glvalue2, D("1000"));  // February alone
}

// Without a period the profit and loss offers 2 forms, and period 3 offers 4. Period 13 is
// refused.
TEST_F(FinancialStatementsTest, FormsFollowThePeriodAndBadChoicesAreRefused) {
  ProfitLossDialog pl(Db(), State(), LoadNumberFormats(Db()));
  EXPECT_EQ(pl.Forms().size(), 2u);
  pl.SetPeriodIndex(3);
  EXPECT_EQ(pl.Forms().size(), 4u);
  EXPECT_THROW(pl.SetPeriodIndex(13), UserError);
  BalanceSheetDialog bs(Db(), State(), LoadNumberFormats(Db()));
  // The balance sheet's form choice stays disabled until a period is chosen.
  EXPECT_FALSE(bs.FormsEnabled());
  bs.SetPeriodIndex(1);
  EXPECT_TRUE(bs.FormsEnabled());
  EXPECT_EQ(StatementFormName(bs.Forms()[2]), std::string("Current Month - Current Month Of Last Year"));
}

// The second year reads the first from its archive: "Current Month Of Last Year", "Last Month"
// in January and "Current Year - Last Year".
class PreviousPeriodTest : public StatementFixture {
 protected:
  // The archive copies the live table definitions under the name live + "_0001". The state then
  // moves to a second year, open and viewed as period 2, with its own January sale of 900.
  PreviousPeriodTest() : StatementFixture("stmtprev") {
    const std::string live = Company().Name(), archive = live + "_0001";
    Db().Execute("create database ?", {Ident{archive}});
    for (const char* table : {"glacc", "gljrl", "gltrn", "glsetup", "sysperiod", "setup", "nextrec"})
      Db().Execute("create table ?.? like ?.?", {Ident{archive}, Ident{table}, Ident{live}, Ident{table}});
    // Last year: January sales 500 and December sales 70, posted in the archive.
    TwoMonthsInArchive(archive);
    State().open_period = State().viewed_period = 2;
    State().period_start = Date(2027, 1, 1);
    State().period_end = Date(2027, 12, 31);
    Post("K01", Date(2027, 1, 5), {{"1101", "900", "0"}, {"4101", "0", "900"}});
  }

  // Copies the chart, setup and period rows from the live database, then adds last year's two
  // journals. becreff links each journal to its lines: sales of 500 on 15 January and 70 on 15
  // December.
  void TwoMonthsInArchive(const std::string& archive) {
    for (const char* table : {"glacc", "glsetup", "sysperiod", "setup"})
      Db().Execute("insert into ?.? select * from ?", {Ident{archive}, Ident{table}, Ident{table}});
    Db().Execute(
        "insert into ?.gljrl(nojurnal,tgljurnal,becreff,sourceid,totaldb,totalcr) values "
        "('A1','2026/01/15',1,'GENERAL',500,500),('A2','2026/12/15',2,'GENERAL',70,70)",
        {Ident{archive}});
    Db().Execute(
        "insert into ?.gltrn(becreff,nourut,acccode,amtdb,amtcr) values "
        "(1,1,'1101',500,0),(1,2,'4101',0,500),(2,1,'1101',70,0),(2,2,'4101',0,70)",
        {Ident{archive}});
  }

  // Returns the comparison column of the named line. -999999 marks a line that was not printed, so
  // a missing line can never pass as an expected zero.
  Decimal Comparison(int period, int form, bool balances, const char* account) {
    std::unique_ptr<StatementDialog> dialog;
    if (balances)
      dialog = std::make_unique<BalanceSheetDialog>(Db(), State(), LoadNumberFormats(Db()));
    else
      dialog = std::make_unique<ProfitLossDialog>(Db(), State(), LoadNumberFormats(Db()));
    dialog->SetPeriodIndex(period);
    dialog->SetFormIndex(form);
    dialog->BuildReport();
    const std::vector<StatementLine> lines = ReadStatementLines(Db(), dialog->Owner(), false);
    const StatementLine* line = Find(lines, account);
    return line == nullptr ? Decimal::FromInt(-999999) : line->glvalue2;
  }
};

TEST_F(PreviousPeriodTest, ComparisonColumnsReadThePreviousPeriodsArchive) {
  struct Case {
    const char* name;
    int period, form;
    bool balances;
    const char* account;
    const char* expected;
  };
  // Worked: last December's sales are 70, last January's are 500, and the whole of last year is
  // 570. Cash is 1000 + 500 + 70 = 1570 at last December and 1000 + 500 = 1500 at last January.
  const Case cases[] = {
      {"last month of january is last december", 1, 1, false, "Sales", "70"},
      {"current month of last year", 1, 3, false, "Sales", "500"},
      {"current year - last year", 0, 1, false, "Sales", "570"},
      {"balance sheet of last december", 1, 1, true, "Cash", "1570"},
      {"balance sheet of last january", 1, 2, true, "Cash", "1500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Comparison(c.period, c.form, c.balances, c.account), D(c.expected));
  }
  EXPECT_EQ(PreviousPeriodDatabase(State()), Company().Name() + "_0001");
  // While company_db names an archive and the viewed period is 4, the expected comparison database
  // is the _0003 name.
  State().company_db = Company().Name() + "_0003";  // viewing an archive
  State().viewed_period = 4;
  EXPECT_EQ(PreviousPeriodDatabase(State()), Company().Name() + "_0003");
}

// With the archive dropped, the comparison line still prints and reads zero. Period 1 has no
// previous database at all, so the name is empty.
TEST_F(PreviousPeriodTest, FirstPeriodOrAMissingArchiveLeavesTheComparisonAtZero) {
  Db().Execute("drop database ?", {Ident{Company().Name() + "_0001"}});
  EXPECT_EQ(Comparison(1, 3, false, "Sales"), Decimal());
  State().open_period = State().viewed_period = 1;
  EXPECT_EQ(PreviousPeriodDatabase(State()), "");
}

}  // namespace
}  // namespace tolvek
