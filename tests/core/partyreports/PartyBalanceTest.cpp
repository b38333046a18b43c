// The balance reports as of a date, in summary and detail, and the party lists.
#include "core/partyreports/PartyBalance.h"
#include "core/partyreports/PartyListReport.h"
#include "PartyReportFixture.h"

namespace tolvek::test {
namespace {

// Tests PartyBalanceDialog's summary and detail balances as of a date, and PartyListDialog's
// customer and vendor lists, on the parties the fixture provides. Balance builds a dialog for one
// side, sets the summary flag and the as-of date, and returns the built report. Documents and
// vouchers dated after that date drop out. Receivable rows take the customer's currency, while
// payable rows split by each bill's currency.
class PartyBalanceTest : public PartyReportFixture {
 protected:
  // as_of defaults to 2026-06-30, so the August voucher and the July document in the tests are not
  // counted.
  Report Balance(DocSide side, bool summary, const Date& as_of = Date(2026, 6, 30)) {
    PartyBalanceDialog dialog(Db(), State(), Formats(), side);
    dialog.summary = summary;
    dialog.as_of = as_of;
    return dialog.BuildReport();
  }
};

TEST_F(PartyBalanceTest, ReceivableBalanceInSummaryAndDetail) {
  // OPEN1 is flagged islastnote and carries 100 already paid; in the detail report it alone forms
  // the opening balance.
  AddSale({.nofaktur = "OPEN1", .party = "C1", .jlhtotal = "500", .tglfaktur = Date(2026, 1, 1), .lastpaid = "100",
           .islastnote = 1});
  AddSale({.nofaktur = "INV1", .party = "C1", .jlhtotal = "1000", .tglfaktur = Date(2026, 2, 1)});
  AddSale({.nofaktur = "CN1", .party = "C1", .tipe = "2", .jlhtotal = "200", .tglfaktur = Date(2026, 3, 1)});
  AddSale({.nofaktur = "LATE", .party = "C3", .jlhtotal = "700", .tglfaktur = Date(2026, 7, 1)});
  AddVoucher("1", Date(2026, 4, 1), {{"INV1", "600", "F"}, {"CN1", "-200", "K"}, {"OPEN1", "50", "F"}});
  AddVoucher("1", Date(2026, 8, 1), {{"INV1", "100", "F"}});  // after the as-of date

  const Report summary = Balance(DocSide::Receivable, true);
  ASSERT_EQ(summary.rows.size(), 1u);  // C3's only document is dated after the as-of date
  EXPECT_EQ(Cell(summary, 0, "party"), "C1");
  EXPECT_EQ(Cell(summary, 0, "acccode"), "1301");
  // (500 - 150) + (1000 - 600) - (200 - 200)
  EXPECT_EQ(Cell(summary, 0, "totbal"), "750");
  EXPECT_EQ(summary.heading, "Receivable Balance - Summary");

  const Report detail = Balance(DocSide::Receivable, false);
  ASSERT_EQ(detail.rows.size(), 1u);
  // Opening is OPEN1's 500 less its lastpaid 100.
  EXPECT_EQ(Cell(detail, 0, "initbal"), "400");
  EXPECT_EQ(Cell(detail, 0, "salebal"), "1000");
  EXPECT_EQ(Cell(detail, 0, "creditbal"), "200");
  EXPECT_EQ(Cell(detail, 0, "paidbal"), "450");  // 600 + 50 - 200 used on the note
  // 400 opening + 1000 sales - 200 notes - 450 paid.
  EXPECT_EQ(Cell(detail, 0, "endbal"), "750");
  EXPECT_EQ(Footers(detail, 0, {"endbal"}), (std::vector<std::string>{"Grand Total 750"}));
}

TEST_F(PartyBalanceTest, ReceivableBalanceGroupsByTheCustomersCurrency) {
  AddSale({.nofaktur = "INV1", .party = "C2", .jlhtotal = "10", .currency = "IDR"});
  AddSale({.nofaktur = "INV2", .party = "C1", .jlhtotal = "20"});
  const Report report = Balance(DocSide::Receivable, true);
  ASSERT_EQ(report.rows.size(), 2u);
  EXPECT_EQ(Cell(report, 0, "currency"), "IDR");
  // INV1 is tagged IDR, but C2's own currency files it under USD, and C1's row sorts first under
  // IDR.
  EXPECT_EQ(Cell(report, 1, "currency"), "USD");  // C2's currency, not its document's
  EXPECT_EQ(Cell(report, 1, "totbal"), "10");
}

TEST_F(PartyBalanceTest, VendorWithBillsInTwoCurrenciesShowsUnderEach) {
  // B1 and DN1 use the default currency and B2 is in USD, so V1 appears once under each.
  AddBuy({.nofaktur = "B1", .party = "V1", .jlhtotal = "300"});
  AddBuy({.nofaktur = "B2", .party = "V1", .jlhtotal = "40", .currency = "USD"});
  AddBuy({.nofaktur = "DN1", .party = "V1", .tipe = "2", .jlhtotal = "100"});
  AddVoucher("2", Date(2026, 6, 1), {{"B1", "50", "F"}});
  const Report summary = Balance(DocSide::Payable, true);
  ASSERT_EQ(summary.rows.size(), 2u);
  EXPECT_EQ(Cell(summary, 0, "currency"), "IDR");
  // 300 for B1, less the 50 payment, less the 100 debit note.
  EXPECT_EQ(Cell(summary, 0, "totbal"), "150");
  EXPECT_EQ(Cell(summary, 1, "currency"), "USD");
  EXPECT_EQ(Cell(summary, 1, "totbal"), "40");
  EXPECT_EQ(Footers(summary, 0, {"totbal"}), (std::vector<std::string>{"Sub Total : 150", "Sub Total : 40"}));
  const Report detail = Balance(DocSide::Payable, false);
  EXPECT_EQ(detail.heading, "Payable Balance Report - Detail");
  // On the payable side the salebal column is captioned Purchasing.
  EXPECT_EQ(detail.columns[detail.RequireColumn("salebal")].caption, "Purchasing");
  EXPECT_EQ(Cell(detail, 0, "endbal"), "150");
}

TEST_F(PartyBalanceTest, CustomerListByNameRangeGroupedByInitial) {
  // With no name range, all three customers are listed in name order.
  PartyListDialog dialog(Db(), State(), Formats(), DocSide::Receivable);
  Report report = dialog.BuildReport();
  ASSERT_EQ(report.rows.size(), 3u);
  EXPECT_EQ(Cell(report, 0, "name"), "Atlas Trading");
  EXPECT_EQ(Cell(report, 1, "name"), "Bintang Jaya");
  EXPECT_EQ(Cell(report, 1, "city"), "Medan");
  EXPECT_EQ(Cell(report, 1, "areacode"), "A1");
  EXPECT_EQ(Cell(report, 1, "id"), "C1");
  EXPECT_EQ(report.heading, "Customer List Report");
  size_t headings = 0;
  for (const FlowBand& band : BuildReportFlow(report))
    if (band.kind == FlowKind::GroupHeader && band.printed) ++headings;
  // Each of the three customers' names starts with a different letter, so three group headers
  // print.
  EXPECT_EQ(headings, 3u);
  // The name range "B" to "Bz" keeps only Bintang Jaya.
  dialog.name = {"B", "Bz"};
  report = dialog.BuildReport();
  ASSERT_EQ(report.rows.size(), 1u);
  EXPECT_EQ(Cell(report, 0, "id"), "C1");
  dialog.name = {"Z", "A"};
  EXPECT_THROW_MESSAGE(dialog.BuildReport(), "the first name is above the last name !");

  PartyListDialog vendors(Db(), State(), Formats(), DocSide::Payable);
  const Report list = vendors.BuildReport();
  ASSERT_EQ(list.rows.size(), 2u);
  EXPECT_EQ(Cell(list, 0, "name"), "Anugerah Tani");
  // Vendor lists have no area column.
  EXPECT_EQ(list.ColumnIndex("areacode"), CellTable::npos);
  EXPECT_EQ(list.columns[list.RequireColumn("address")].caption, "Vendor Address");
}

}  // namespace
}  // namespace tolvek::test
