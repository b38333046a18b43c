// The receivable and payable ageing: buckets on their boundary days in both modes, open
// amounts from the settlement rows, notes left out, totals per party and per currency.
#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/partyreports/PartyAgeing.h"
#include "PartyReportFixture.h"

namespace tolvek::test {
namespace {

// Tests the receivable and payable ageing built by PartyAgeingDialog, with the clock fixed at
// kToday so every due date is written as an offset from it. Tests add documents and vouchers
// through the party fixture, build the report through the Dialog helper and read cells and group
// footers by column name. Open amounts are each document's total less its lastpaid and the
// matching vouchers on the same side. The mode decides which of the five bucket columns an amount
// lands in.
const Date kToday(2026, 6, 30);

class PartyAgeingTest : public PartyReportFixture {
 protected:
  PartyAgeingDialog Dialog(DocSide side, AgeingMode mode) {
    PartyAgeingDialog dialog(Db(), State(), Formats(), side);
    // A due range is required; the refusal test shows BuildReport throws without a full one.
    dialog.due = {Date(2026, 1, 1), Date(2026, 12, 31)};
    dialog.mode = mode;
    return dialog;
  }
  // The fixed clock lasts as long as the fixture, so bucket boundaries count from 2026-06-30.
  ScopedClock clock_{std::make_shared<FixedClock>(kToday)};
};

// Which column holds the open amount for a document due `offset` days from today; every
// other of the five columns shows "-".
struct BucketCase {
  int offset;
  AgeingMode mode;
  // An empty list means the document is still a row with its open amount, but all five bucket
  // columns show "-".
  std::vector<const char*> filled;
};

TEST_F(PartyAgeingTest, BucketsOnTheirBoundaryDaysInBothModes) {
  // In WillDue, "due" takes documents due today or earlier, and future ones go to d30 (1 to 30
  // days), d60 (31 to 60), d90 (61 to 90) or dover (over 90). In AlreadyDued, "due" is filled for
  // every overdue or due-today document, and the bucket counts days overdue on the same bounds. A
  // document still to fall due shows in no column.
  const std::vector<BucketCase> cases = {
      {0, AgeingMode::WillDue, {"due"}},
      {0, AgeingMode::AlreadyDued, {"due", "d30"}},
      {30, AgeingMode::WillDue, {"d30"}},
      {31, AgeingMode::WillDue, {"d60"}},
      {60, AgeingMode::WillDue, {"d60"}},
      {61, AgeingMode::WillDue, {"d90"}},
      {90, AgeingMode::WillDue, {"d90"}},
      {91, AgeingMode::WillDue, {"dover"}},
      {-30, AgeingMode::AlreadyDued, {"due", "d30"}},
      {-31, AgeingMode::AlreadyDued, {"due", "d60"}},
      {-60, AgeingMode::AlreadyDued, {"due", "d60"}},
      {-61, AgeingMode::AlreadyDued, {"due", "d90"}},
      {-90, AgeingMode::AlreadyDued, {"due", "d90"}},
      {-91, AgeingMode::AlreadyDued, {"due", "dover"}},
      {-91, AgeingMode::WillDue, {"due"}},
      {91, AgeingMode::AlreadyDued, {}},
  };
  for (const BucketCase& c : cases) {
    SCOPED_TRACE("offset " + std::to_string(c.offset) + (c.mode == AgeingMode::WillDue ? " will due" : " dued"));
    // Clearing the documents keeps exactly one row per case.
    Db().Execute("delete from icslm");
    AddSale({.nofaktur = "INV1", .party = "C1", .jlhtotal = "100", .duedate = kToday.AddDays(c.offset),
             .tglfaktur = Date(2026, 1, 2)});
    const Report report = Dialog(DocSide::Receivable, c.mode).BuildReport();
    ASSERT_EQ(report.rows.size(), 1u);
    EXPECT_EQ(Cell(report, 0, "openamt"), "100");
    for (const char* column : {"due", "d30", "d60", "d90", "dover"}) {
      // c.filled holds C strings, so each is turned into std::string to compare contents rather
      // than pointers.
      const bool filled = std::find_if(c.filled.begin(), c.filled.end(),
                                       [&](const char* f) { return std::string(f) == column; }) != c.filled.end();
      EXPECT_EQ(Cell(report, 0, column), filled ? "100" : "-") << column;
    }
  }
}

TEST_F(PartyAgeingTest, OpenAmountsComeFromSettlementsAndNotesStayOut) {
  // INV1's open amount is 1000 - 300 lastpaid - 200 from the voucher, that is 500, all in "due"
  // since it is 10 days late.
  AddSale({.nofaktur = "INV1", .party = "C1", .jlhtotal = "1000", .duedate = kToday.AddDays(-10), .lastpaid = "300"});
  AddSale({.nofaktur = "INV2", .party = "C1", .jlhtotal = "400", .duedate = kToday.AddDays(40)});
  AddSale({.nofaktur = "INV3", .party = "C3", .jlhtotal = "250", .duedate = kToday.AddDays(5)});
  AddSale({.nofaktur = "CN1", .party = "C1", .tipe = "2", .jlhtotal = "50", .duedate = kToday});
  AddSale({.nofaktur = "USD1", .party = "C2", .jlhtotal = "75.5", .duedate = kToday.AddDays(95), .currency = "USD"});
  // 200 on INV1 (a later voucher date counts too), INV3 settled in full, the note used on INV2.
  AddVoucher("1", Date(2026, 12, 1), {{"INV1", "200", "F"}, {"INV3", "250", "F"}});
  // A voucher of kind "3" counts on receivables: INV2 drops from 400 to 250, due in 40 days, so it
  // lands in d60.
  AddVoucher("3", Date(2026, 6, 2), {{"INV2", "150", "F"}, {"CN1", "-50", "K"}});
  // A payable voucher settling a receivable number does not count.
  AddVoucher("2", Date(2026, 6, 2), {{"INV2", "100", "F"}});

  const Report report = Dialog(DocSide::Receivable, AgeingMode::WillDue).BuildReport();
  // INV3 is settled and CN1 is a note, so only INV1, INV2 and USD1 remain.
  ASSERT_EQ(report.rows.size(), 3u);
  EXPECT_EQ(Cell(report, 0, "nofaktur"), "INV1");
  EXPECT_EQ(Cell(report, 0, "openamt"), "500");
  EXPECT_EQ(Cell(report, 0, "due"), "500");
  EXPECT_EQ(Cell(report, 1, "nofaktur"), "INV2");
  EXPECT_EQ(Cell(report, 1, "openamt"), "250");
  EXPECT_EQ(Cell(report, 1, "d60"), "250");
  EXPECT_EQ(Cell(report, 2, "nofaktur"), "USD1");
  EXPECT_EQ(Cell(report, 2, "dover"), "75.5");
  EXPECT_EQ(report.heading, "Receivable Aging - By Customer");
  EXPECT_EQ(report.period_line, "due at 01/01/2026 to 31/12/2026");
  EXPECT_EQ(report.orientation, PageOrientation::Landscape);
  // Each currency closes with its own totals only; the party footer adds the open amount.
  const std::vector<std::string> five = {"due", "d30", "d60", "d90", "dover"};
  // Level 0 footers close each currency: the first holds C1's 500 due and 250 in d60, and the USD
  // one holds the 75.5 due in 95 days.
  EXPECT_EQ(Footers(report, 0, five), (std::vector<std::string>{"Grand Total : 500 0 250 0 0",
                                                                "Grand Total : 0 0 0 0 75.5"}));
  // Level 1 footers close each party: C1's open amount is 500 + 250.
  EXPECT_EQ(Footers(report, 1, {"openamt", "due", "d60"}),
            (std::vector<std::string>{"Sub Total : 750 500 250", "Sub Total : 75.5 0 0"}));
}

TEST_F(PartyAgeingTest, RangesNarrowTheDocuments) {
  AddSale({.nofaktur = "INV1", .party = "C1", .jlhtotal = "100", .tglfaktur = Date(2026, 3, 1)});
  AddSale({.nofaktur = "INV2", .party = "C3", .jlhtotal = "100", .tglfaktur = Date(2026, 5, 1), .salesid = "S2"});
  AddSale({.nofaktur = "INV3", .party = "C3", .jlhtotal = "100", .duedate = Date(2027, 2, 1)});
  PartyAgeingDialog dialog = Dialog(DocSide::Receivable, AgeingMode::WillDue);
  // With no dates given, INV1 and INV2 fall due inside the 2026 range.
  EXPECT_EQ(dialog.BuildReport().rows.size(), 2u);  // INV3 falls due after the range
  // An invoice range may leave its end open. Starting from April 1 drops INV1, dated March 1.
  dialog.invoice = {Date(2026, 4, 1), {}};
  dialog.due.to = Date(2099, 1, 1);
  EXPECT_EQ(dialog.BuildReport().rows.size(), 2u);  // INV2 and INV3
  // Only INV2 is both sold by S2 and from party C3 upward.
  dialog.salesman = {"S2", "S2"};
  dialog.party = {"C3", ""};
  const Report report = dialog.BuildReport();
  ASSERT_EQ(report.rows.size(), 1u);
  EXPECT_EQ(Cell(report, 0, "nofaktur"), "INV2");
}

TEST_F(PartyAgeingTest, DocumentWithoutSalesmanIsReportedUntilASalesmanRangeIsGiven) {
  AddSale({.nofaktur = "INV1", .party = "C1", .jlhtotal = "100"});
  Db().Execute("update icslm set salesid=null");
  PartyAgeingDialog dialog = Dialog(DocSide::Receivable, AgeingMode::WillDue);
  EXPECT_EQ(dialog.BuildReport().rows.size(), 1u);
  // Any salesman range, even "" to "ZZZ", drops the document whose salesid is null.
  dialog.salesman = {"", "ZZZ"};
  EXPECT_EQ(dialog.BuildReport().rows.size(), 0u);
}

TEST_F(PartyAgeingTest, PayableAgeingListsBillsOnlyWithoutCurrencyColumn) {
  // B1 is 31 days overdue, so in AlreadyDued mode it lands in d60.
  AddBuy({.nofaktur = "B1", .party = "V1", .jlhtotal = "900", .duedate = kToday.AddDays(-31)});
  AddBuy({.nofaktur = "DN1", .party = "V1", .tipe = "2", .jlhtotal = "100", .duedate = kToday.AddDays(-31)});
  AddVoucher("2", Date(2026, 6, 10), {{"B1", "400", "F"}});
  AddVoucher("1", Date(2026, 6, 10), {{"B1", "100", "F"}});  // a receipt never pays a bill
  // Open amount is 900 less the 400 payment. The receipt of kind "1" and the debit note DN1 stay
  // out.
  const Report report = Dialog(DocSide::Payable, AgeingMode::AlreadyDued).BuildReport();
  ASSERT_EQ(report.rows.size(), 1u);
  EXPECT_EQ(Cell(report, 0, "openamt"), "500");
  EXPECT_EQ(Cell(report, 0, "d60"), "500");
  EXPECT_EQ(report.heading, "Payable Aging Report");
  EXPECT_EQ(report.columns[report.RequireColumn("openamt")].caption, "Amount");
  // Payable reports carry no currency_shown column.
  EXPECT_EQ(report.ColumnIndex("currency_shown"), CellTable::npos);
}

// The ageing reads documents, settlements and names in separate passes and sorts in memory:
// numbers and party codes must still match and sort as the server's collation has them (case
// and trailing blanks ignored), and its paged rows are those of the whole report.
TEST_F(PartyAgeingTest, MatchesAndSortsCodesAsTheServerCollationDoes) {
  AddSale({.nofaktur = "inv9", .party = "c3", .jlhtotal = "100"});
  AddSale({.nofaktur = "INV10", .party = "C3", .jlhtotal = "300"});
  AddSale({.nofaktur = "b1", .party = "c1", .jlhtotal = "50", .tglfaktur = Date(2026, 6, 2)});
  AddSale({.nofaktur = "A1", .party = "C1", .jlhtotal = "70", .tglfaktur = Date(2026, 6, 2)});
  // "INV9 " with its trailing blank pays 40 on inv9, leaving 60, and "inv10" settles INV10 in
  // full.
  AddVoucher("1", Date(2026, 6, 5), {{"INV9 ", "40", "F"}, {"inv10", "300", "F"}});
  PartyAgeingDialog dialog = Dialog(DocSide::Receivable, AgeingMode::WillDue);
  const Report report = dialog.BuildReport();
  // INV10 is settled in full; "INV9 " pays 40 on inv9.
  std::vector<std::string> shown;
  for (size_t i = 0; i < report.rows.size(); ++i)
    shown.push_back(Cell(report, i, "nofaktur") + " " + Cell(report, i, "name") + " " + Cell(report, i, "openamt"));
  // Rows sort by party name, then by number ignoring case, so A1 comes before b1.
  EXPECT_EQ(shown, (std::vector<std::string>{"A1 Bintang Jaya 70", "b1 Bintang Jaya 50", "inv9 Cahaya Abadi 60"}));
  PagedReport paged = dialog.BuildPagedReport();
  // The paged definition holds no rows of its own; all rows come from its source.
  EXPECT_TRUE(paged.definition.rows.empty());
  EXPECT_EQ(ReadAllRows(paged).rows, report.rows);
  // Seeking to row 2 must return the third row, then the end of the source.
  SourceMark third;
  third.row = 2;
  paged.source->Seek(third);
  CellRow row;
  ASSERT_TRUE(paged.source->Next(row));
  EXPECT_EQ(row, report.rows[2]);
  EXPECT_FALSE(paged.source->Next(row));
}

TEST_F(PartyAgeingTest, RefusesMissingOrReversedRanges) {
  // A fresh dialog has no due range, so the first check fails.
  PartyAgeingDialog dialog(Db(), State(), Formats(), DocSide::Receivable);
  EXPECT_THROW_MESSAGE(dialog.BuildReport(), "please enter invoice duedate !");
  // A due range with an open end is refused with the same message.
  dialog.due = {Date(2026, 1, 1), {}};
  EXPECT_THROW_MESSAGE(dialog.BuildReport(), "please enter invoice duedate !");
  dialog.due = {Date(2026, 2, 1), Date(2026, 1, 31)};
  EXPECT_THROW_MESSAGE(dialog.BuildReport(), "the end date is before the start date !");
  dialog.due = {Date(2026, 1, 1), Date(2026, 1, 31)};
  dialog.invoice = {Date(2026, 3, 1), Date(2026, 2, 1)};
  EXPECT_THROW_MESSAGE(dialog.BuildReport(), "the end date is before the start date !");
  dialog.invoice = {};
  // Party codes reversed, C3 before C1, are refused after the dates pass.
  dialog.party = {"C3", "C1"};
  EXPECT_THROW_MESSAGE(dialog.BuildReport(), "the first customer is above the last customer !");
}

}  // namespace
}  // namespace tolvek::test
