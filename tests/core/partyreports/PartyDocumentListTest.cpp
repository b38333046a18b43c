// The receivable and payable lists: paid amounts as of a date, the three statuses, signed
// notes, the salesman and area variants and the payable twin.
#include "core/partyreports/PartyDocumentList.h"
#include "PartyReportFixture.h"

namespace tolvek::test {
namespace {

// Tests PartyDocumentListDialog for receivable and payable documents as of kAsOf. The Dialog
// helper sets the side, status, grouping and as-of date, and Receivables() writes the shared data
// that most tests narrow by filter, due range, salesman or area. Paid amounts count only vouchers
// of the document's side dated up to the as-of date, on top of each document's carried lastpaid.
// The status then chooses outstanding, fully paid or all documents. Credit and debit notes print
// with a negative sign.
const Date kAsOf(2026, 6, 30);

class PartyDocumentListTest : public PartyReportFixture {
 protected:
  // Grouping defaults to Party; the area and salesman variants pass their own.
  PartyDocumentListDialog Dialog(DocSide side, ListStatus status, ListGrouping grouping = ListGrouping::Party) {
    PartyDocumentListDialog dialog(Db(), State(), Formats(), side, grouping);
    dialog.status = status;
    dialog.as_of = kAsOf;
    return dialog;
  }

  // C1: an opening invoice of 1000 carried with 300 paid, 200 paid here before the as-of date
  // and 100 after it; an invoice paid to below the display precision; an unused credit note.
  // C3: an invoice paid in full with the help of a used credit note.
  void Receivables() {
    AddSale({.nofaktur = "INV1", .party = "C1", .jlhtotal = "1000", .tglfaktur = Date(2026, 2, 1), .lastpaid = "300"});
    AddSale({.nofaktur = "INV2", .party = "C1", .jlhtotal = "1000", .tglfaktur = Date(2026, 3, 1)});
    AddSale({.nofaktur = "CN1", .party = "C1", .tipe = "2", .jlhtotal = "50", .duedate = Date(2030, 1, 1),
             .tglfaktur = Date(2026, 4, 1)});
    AddSale({.nofaktur = "INV3", .party = "C3", .jlhtotal = "500", .tglfaktur = Date(2026, 4, 1), .salesid = "S2"});
    AddSale({.nofaktur = "CN2", .party = "C3", .tipe = "2", .jlhtotal = "100", .tglfaktur = Date(2026, 4, 2),
             .salesid = "S2"});
    // 999.999 leaves a remainder below the display precision, so INV2 counts as paid in full.
    AddVoucher("1", Date(2026, 5, 1), {{"INV1", "200", "F"}, {"INV2", "999.999", "F"}});
    // Dated after kAsOf, so the 100 neither counts as paid nor reopens anything.
    AddVoucher("1", Date(2026, 7, 1), {{"INV1", "100", "F"}});
    // INV3's 500 and the used note CN2 close both of C3's documents.
    AddVoucher("1", Date(2026, 6, 15), {{"INV3", "500", "F"}, {"CN2", "-100", "K"}});
  }
};

TEST_F(PartyDocumentListTest, OutstandingShowsWhatWasOpenAndPaidHereUpToTheDate) {
  Receivables();
  const Report report = Dialog(DocSide::Receivable, ListStatus::Outstanding).BuildReport();
  ASSERT_EQ(report.rows.size(), 2u);  // INV2 counts as paid in full, C3's documents are settled
  EXPECT_EQ(Cell(report, 0, "nofaktur"), "INV1");
  // The total shown is 1000 less the 300 carried as lastpaid.
  EXPECT_EQ(Cell(report, 0, "jlhtotal"), "700");
  EXPECT_EQ(Cell(report, 0, "amtpaid"), "200");
  EXPECT_EQ(Cell(report, 0, "balance"), "500");
  EXPECT_EQ(Cell(report, 0, "lastdate"), "2026-05-01");
  // The unused credit note prints negative, without a paid date, and lowers the subtotal.
  EXPECT_EQ(Cell(report, 1, "nofaktur"), "CN1");
  EXPECT_EQ(Cell(report, 1, "jlhtotal"), "-50");
  EXPECT_EQ(Cell(report, 1, "balance"), "-50");
  EXPECT_EQ(Cell(report, 1, "lastdate"), "");
  EXPECT_EQ(Footers(report, 1, {"jlhtotal", "amtpaid", "balance"}),
            (std::vector<std::string>{"Sub Total : 650 200 450"}));
  EXPECT_EQ(report.heading, "Receivable Report - Outstanding");
  EXPECT_EQ(report.period_line, "As Of 30/06/2026");
  EXPECT_EQ(report.columns[report.RequireColumn("balance")].caption, "Balance");
  // A negative amount formats in parentheses.
  EXPECT_EQ(FormatCell(report.columns[report.RequireColumn("jlhtotal")], report.rows[1][report.RequireColumn("jlhtotal")],
                       report.formats),
            "(50)");
}

TEST_F(PartyDocumentListTest, StatusAndFilterChooseTheDocuments) {
  Receivables();
  struct Case {
    ListStatus status;
    ListFilter filter;
    std::string numbers;
  };
  // Within a party, documents follow in date order, which puts CN1 between INV2 and INV3.
  const std::vector<Case> cases = {
      {ListStatus::PaidFull, ListFilter::Both, "INV2 INV3 CN2"},
      {ListStatus::PaidFull, ListFilter::NotesOnly, "CN2"},
      {ListStatus::All, ListFilter::Both, "INV1 INV2 CN1 INV3 CN2"},
      {ListStatus::All, ListFilter::InvoicesOnly, "INV1 INV2 INV3"},
      {ListStatus::Outstanding, ListFilter::NotesOnly, "CN1"},
  };
  for (const Case& c : cases) {
    PartyDocumentListDialog dialog = Dialog(DocSide::Receivable, c.status);
    dialog.filter = c.filter;
    const Report report = dialog.BuildReport();
    std::string numbers;
    for (size_t r = 0; r < report.rows.size(); ++r) numbers += (r ? " " : "") + Cell(report, r, "nofaktur");
    EXPECT_EQ(numbers, c.numbers) << static_cast<int>(c.status) << "/" << static_cast<int>(c.filter);
  }
  const Report paid = Dialog(DocSide::Receivable, ListStatus::PaidFull).BuildReport();
  EXPECT_EQ(paid.heading, "Receivable Report - Paid Full");
  EXPECT_EQ(Cell(paid, RowOf(paid, "nofaktur", "INV2"), "terms"), "30");
  // The paid-full list has no balance column.
  EXPECT_EQ(paid.ColumnIndex("balance"), CellTable::npos);
}

TEST_F(PartyDocumentListTest, DueDateRangeLetsNotesThrough) {
  Receivables();
  PartyDocumentListDialog dialog = Dialog(DocSide::Receivable, ListStatus::All);
  // CN1, due in 2030, is also outside the range, yet both notes are listed, so the due range
  // applies to invoices only.
  dialog.due = {Date(2026, 7, 1), Date(2026, 12, 31)};  // every invoice is due on 30 June
  const Report report = dialog.BuildReport();
  ASSERT_EQ(report.rows.size(), 2u);
  EXPECT_EQ(Cell(report, 0, "nofaktur"), "CN1");
  EXPECT_EQ(Cell(report, 1, "nofaktur"), "CN2");
}

TEST_F(PartyDocumentListTest, SalesmanAndAreaVariantsGroupByTheirNames) {
  Receivables();
  PartyDocumentListDialog by_sales = Dialog(DocSide::Receivable, ListStatus::All, ListGrouping::Salesman);
  // From S2 with an open end picks INV3 and CN2, the only documents sold by S2.
  by_sales.salesman = {"S2", ""};
  const Report sales = by_sales.BuildReport();
  ASSERT_EQ(sales.rows.size(), 2u);
  EXPECT_EQ(Cell(sales, 0, "name"), "Rina");
  EXPECT_EQ(Cell(sales, 0, "custname"), "Cahaya Abadi");
  EXPECT_EQ(sales.title, "Receivable - Sales Person");

  PartyDocumentListDialog by_area = Dialog(DocSide::Receivable, ListStatus::PaidFull, ListGrouping::Area);
  by_area.area = {"A1", "A1"};
  const Report area = by_area.BuildReport();
  // Paid full in area A1: INV2, INV3 and CN2.
  ASSERT_EQ(area.rows.size(), 3u);
  // Ordered by area and customer name: Bintang Jaya before Cahaya Abadi.
  EXPECT_EQ(Cell(area, 0, "nofaktur"), "INV2");
  const size_t note = RowOf(area, "nofaktur", "CN2");
  EXPECT_EQ(Cell(area, note, "terms"), "");
  EXPECT_EQ(Cell(area, note, "duedate"), "");
  EXPECT_EQ(Cell(area, note, "lastdate"), "");
  // The area footer is 1000 + 500 - 100.
  EXPECT_EQ(Footers(area, 1, {"jlhtotal"}), (std::vector<std::string>{"Sub Total of North 1400"}));
  // Customer footers are C1's 1000 and C3's 500 - 100.
  EXPECT_EQ(Footers(area, 2, {"jlhtotal"}), (std::vector<std::string>{"Sub Total : 1000", "Sub Total : 400"}));
}

TEST_F(PartyDocumentListTest, PayableListSignsDebitNotesAndBlanksTheirDueDate) {
  AddBuy({.nofaktur = "B1", .party = "V1", .jlhtotal = "800", .tglfaktur = Date(2026, 2, 1)});
  AddBuy({.nofaktur = "DN1", .party = "V1", .tipe = "2", .jlhtotal = "120", .tglfaktur = Date(2026, 2, 2)});
  AddVoucher("2", Date(2026, 3, 1), {{"B1", "300", "F"}});
  // A voucher of kind "1" does not count on payables, so B1's balance stays 800 - 300.
  AddVoucher("1", Date(2026, 3, 1), {{"B1", "500", "F"}});  // a receipt, not a payment
  const Report report = Dialog(DocSide::Payable, ListStatus::Outstanding).BuildReport();
  ASSERT_EQ(report.rows.size(), 2u);
  EXPECT_EQ(Cell(report, 0, "balance"), "500");
  EXPECT_EQ(Cell(report, 1, "duedate"), "");
  EXPECT_EQ(Cell(report, 1, "jlhtotal"), "-120");
  // 500 for B1 less 120 for the debit note.
  EXPECT_EQ(Footers(report, 1, {"balance"}), (std::vector<std::string>{"Sub Total : 380"}));
  EXPECT_EQ(report.heading, "Payable Report - Outstanding");
  EXPECT_EQ(report.columns[report.RequireColumn("balance")].caption, "Outstanding");
  // Area grouping exists only for receivables; asking for it on the payable side throws.
  EXPECT_THROW(PartyDocumentListDialog(Db(), State(), Formats(), DocSide::Payable, ListGrouping::Area),
               std::invalid_argument);
}

TEST_F(PartyDocumentListTest, RefusesAMissingAsOfDate) {
  // A fresh dialog has no as-of date; once it is set, the reversed invoice range is refused next.
  PartyDocumentListDialog dialog(Db(), State(), Formats(), DocSide::Receivable);
  EXPECT_THROW_MESSAGE(dialog.BuildReport(), "please enter period date !");
  dialog.as_of = kAsOf;
  dialog.invoice = {Date(2026, 5, 1), Date(2026, 4, 1)};
  EXPECT_THROW_MESSAGE(dialog.BuildReport(), "the end date is before the start date !");
}

}  // namespace
}  // namespace tolvek::test
