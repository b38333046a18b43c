// The general ledger (openings across the range start, running balances, line order, accounts
// without lines), the worksheet (adjusting entries, earlier result) and the journal report
// (journal books, ranges), and their refused input.
#include <gtest/gtest.h>

#include "core/base/Errors.h"
#include "core/formats/NumberFormats.h"
#include "core/statements/GeneralLedger.h"
#include "core/statements/JournalReport.h"
#include "core/statements/Worksheet.h"
#include "StatementFixture.h"

namespace tolvek {
namespace {

// Builds ledger and journal reports through their dialogs and reads values from the printed rows
// by column name.
class LedgerReportsTest : public StatementFixture {
 protected:
  LedgerReportsTest() : StatementFixture("stmtledger") {}

  // The rows of one account in the general ledger report: journal, debit, credit, balance.
  struct Printed {
    std::string journal;
    Decimal debit, credit, balance;
    bool operator==(const Printed&) const = default;
  };
  // Scans every report row and keeps those of the account in report order, so the opening row
  // comes first.
  std::vector<Printed> Ledger(const Report& report, const std::string& account) {
    std::vector<Printed> rows;
    for (size_t i = 0; i < report.rows.size(); ++i)
      if (report.At(i, "acccode").Text() == account)
        rows.push_back({report.At(i, "nojurnal").Text(), report.At(i, "debit").Number(),
                        report.At(i, "credit").Number(), report.At(i, "endbal").Number()});
    return rows;
  }
  // An empty account bound is used by the whole-chart cases. Only the date bounds are always
  // given.
  Report GeneralLedger(const Date& from, const Date& to, const std::string& a1 = "", const std::string& a2 = "") {
    GeneralLedgerDialog dialog(Db(), State(), LoadNumberFormats(Db()));
    dialog.range = {a1, a2, from, to};
    return dialog.BuildReport();
  }
};

// The range starts after January, so each balance account opens with its January movement
// included. Income accounts open at zero.
TEST_F(LedgerReportsTest, RunningBalanceCarriesAcrossTheRangeStartAndIncomeAccountsOpenAtZero) {
  TwoMonths();
  const Report report = GeneralLedger(Date(2026, 2, 1), Date(2026, 2, 28));
  // Cash: 1000 + January's 300 - 100 at the start of February.
  EXPECT_EQ(Ledger(report, "1101"), (std::vector<Printed>{{"", {}, {}, D("1200")},
                                                          {"J03", D("1000"), {}, D("2200")},
                                                          {"J04", {}, D("600"), D("1600")}}));
  // Salaries had January lines but open February at zero.
  EXPECT_EQ(Ledger(report, "6101"), (std::vector<Printed>{{"", {}, {}, {}}, {"J04", D("600"), {}, D("600")}}));
  // Sales is Credit-normal: its balance prints with the opposite sign.
  EXPECT_EQ(Ledger(report, "4101").back().balance, D("1000"));
  // Capital has an opening and no lines: printed with its opening only; empty accounts are not.
  EXPECT_EQ(Ledger(report, "3100"), (std::vector<Printed>{{"", {}, {}, D("1000")}}));
  // Bank has no opening and no lines, so none of its rows are printed.
  EXPECT_TRUE(Ledger(report, "1201").empty());
  // Group footers total each account's debits and credits.
  ASSERT_EQ(report.groups.size(), 1u);
  EXPECT_EQ(report.groups[0].totals, (std::vector<std::string>{"debit", "credit"}));
}

// A01 credits Cash 40 and B02 debits Cash 90 on the same day. B02's debit prints first even though
// A01 sorts earlier by number.
TEST_F(LedgerReportsTest, DebitsPrintBeforeCreditsOnTheSameDay) {
  Post("A01", Date(2026, 3, 5), {{"1101", "0", "40"}, {"6101", "40", "0"}});
  Post("B02", Date(2026, 3, 5), {{"1101", "90", "0"}, {"4101", "0", "90"}});
  const Report report = GeneralLedger(Date(2026, 3, 1), Date(2026, 3, 31), "1101", "1101");
  const auto rows = Ledger(report, "1101");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].journal, "B02");
  EXPECT_EQ(rows[2].journal, "A01");
  // Worked: 1000 + 90 - 40 = 1050.
  EXPECT_EQ(rows[2].balance, D("1050"));
  for (size_t i = 0; i < report.rows.size(); ++i) EXPECT_EQ(report.At(i, "acccode").Text(), "1101");
}

// Each case is refused with UserError before any rows are read.
TEST_F(LedgerReportsTest, GeneralLedgerRefusesMissingOrReversedRanges) {
  struct Case {
    const char* name;
    LedgerRange range;
  };
  const Case cases[] = {
      {"no start date", {"", "", Date(), Date(2026, 1, 31)}},
      {"no end date", {"", "", Date(2026, 1, 1), Date()}},
      {"reversed dates", {"", "", Date(2026, 2, 1), Date(2026, 1, 1)}},
      {"reversed accounts", {"2000", "1000", Date(2026, 1, 1), Date(2026, 1, 31)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeneralLedgerDialog dialog(Db(), State(), LoadNumberFormats(Db()));
    dialog.range = c.range;
    EXPECT_THROW(dialog.BuildReport(), UserError);
  }
  // A missing start date is refused with this exact message.
  try {
    GeneralLedgerDialog dialog(Db(), State(), LoadNumberFormats(Db()));
    dialog.range.from = Date();
    dialog.BuildReport();
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), "please enter journal date !");
  }
}

// ADJ-001 is an adjusting entry: salaries 50 against payable 50 on February's last day.
TEST_F(LedgerReportsTest, WorksheetSeparatesAdjustingEntriesAndCarriesTheEarlierResult) {
  TwoMonths();
  Post("ADJ-001", Date(2026, 2, 28), {{"6101", "50", "0"}, {"2101", "0", "50"}});
  const auto rows = ComputeWorksheet(Db(), {Date(2026, 2, 1), Date(2026, 2, 28)});
  const auto find = [&rows](const std::string& code) -> const WorksheetRow* {
    for (const WorksheetRow& r : rows)
      if (r.acccode == code) return &r;
    return nullptr;
  };
  ASSERT_NE(find("6101"), nullptr);
  // Trial holds February's 600 only, because salaries open at zero.
  EXPECT_EQ(find("6101")->trial, D("600"));
  EXPECT_EQ(find("6101")->adjust, D("50"));
  EXPECT_EQ(find("6101")->initbal, Decimal());
  // January's result of 200 is carried on 3200 as a credit, hence -200.
  EXPECT_EQ(find("3200")->initbal, D("-200"));  // January's result
  EXPECT_EQ(find("2101")->adjust, D("-50"));
  EXPECT_EQ(find("3300"), nullptr);  // the net earnings account is not printed
  EXPECT_EQ(find("1201"), nullptr);  // all zero
  // The dialog for period 2 gives the same figures as printed columns.
  WorksheetDialog dialog(Db(), State(), LoadNumberFormats(Db()));
  dialog.SetPeriodIndex(2);
  const Report report = dialog.BuildReport();
  // Debit and credit columns balance in the trial balance and in the adjustment.
  EXPECT_EQ(report.Sum(report.RequireColumn("tbdb")), report.Sum(report.RequireColumn("tbcr")));
  EXPECT_EQ(report.Sum(report.RequireColumn("adjdb")), D("50"));
  EXPECT_EQ(report.Sum(report.RequireColumn("adjcr")), D("50"));
  // Worked: the profit and loss credit is February sales of 1000. The debit is salaries 600 +
  // adjustment 50 = 650.
  EXPECT_EQ(report.Sum(report.RequireColumn("plcr")), D("1000"));
  EXPECT_EQ(report.Sum(report.RequireColumn("pldb")), D("650"));
  // Period 14 is refused with UserError.
  EXPECT_THROW(dialog.SetPeriodIndex(14), UserError);
}

// FT2 falls in February, outside the January range. The Cash book takes both cash receipts and
// fund transfers: 10 + 5 = 15. All books give 10 + 5 + 3 + 20 = 38.
TEST_F(LedgerReportsTest, JournalReportFiltersItsBooksInsideTheDateRange) {
  Post("CR1", Date(2026, 1, 5), {{"1101", "10", "0"}, {"4101", "0", "10"}}, source::kCashReceipts);
  Post("FT1", Date(2026, 1, 6), {{"1201", "5", "0"}, {"1101", "0", "5"}}, source::kFundTransfer);
  Post("FT2", Date(2026, 2, 6), {{"1201", "7", "0"}, {"1101", "0", "7"}}, source::kFundTransfer);
  Post("GJ1", Date(2026, 1, 7), {{"6101", "3", "0"}, {"1101", "0", "3"}});
  Post("AR1", Date(2026, 1, 8), {{"1301", "20", "0"}, {"4101", "0", "20"}}, source::kReceivable);
  struct Case {
    JournalBook book;
    std::vector<std::string> journals;
    const char* total;
  };
  const Case cases[] = {
      {JournalBook::Cash, {"CR1", "FT1"}, "15"},
      {JournalBook::General, {"GJ1"}, "3"},
      {JournalBook::SalesReceivable, {"AR1"}, "20"},
      {JournalBook::Inventory, {}, "0"},
      {JournalBook::All, {"CR1", "FT1", "GJ1", "AR1"}, "38"},
  };
  for (const Case& c : cases) {
    JournalReportDialog dialog(Db(), State(), LoadNumberFormats(Db()));
    dialog.from = Date(2026, 1, 1);
    dialog.to = Date(2026, 1, 31);
    dialog.book = c.book;
    const Report report = dialog.BuildReport();
    std::vector<std::string> journals;
    // Each journal prints one row per line, so runs of the same journal number collapse to one
    // entry.
    for (size_t i = 0; i < report.rows.size(); ++i) {
      const std::string number = report.At(i, "nojurnal").Text();
      if (journals.empty() || journals.back() != number) journals.push_back(number);
    }
    SCOPED_TRACE(JournalBooks()[static_cast<size_t>(c.book)].choice);
    EXPECT_EQ(journals, c.journals);
    EXPECT_EQ(report.Sum(report.RequireColumn("amtdb")), D(c.total));
    EXPECT_EQ(report.Sum(report.RequireColumn("amtcr")), D(c.total));
  }
  // The voucher range CR1 to FT9 covers CR1, FT1 and FT2.
  JournalReportDialog ranged(Db(), State(), LoadNumberFormats(Db()));
  ranged.voucher_from = "CR1";
  ranged.voucher_to = "FT9";
  EXPECT_EQ(ranged.BuildReport().rows.size(), 6u);  // CR1, FT1, FT2 with two lines each
  // "Z" sorts after "FT9", so the voucher range is reversed and refused.
  ranged.voucher_from = "Z";
  EXPECT_THROW(ranged.BuildReport(), UserError);
  ranged.voucher_from = "";
  ranged.from = Date();
  EXPECT_THROW(ranged.BuildReport(), UserError);
}

}  // namespace
}  // namespace tolvek
