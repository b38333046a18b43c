// Group headings, footers and totals of reports, and how cells show through their masks.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ReportTestData.h"
#include "core/report/ReportFlow.h"
#include "core/report/ReportLayout.h"

namespace tolvek {
namespace {

// The printed flow as short texts: "H1 Customer A", "D 0", "F1 Sub Total : 1500|0", "T ...".
std::vector<std::string> Describe(const Report& report) {
  // Bands marked not printed are skipped. The totals follow the text after one space and are
  // separated by "|".
  std::vector<std::string> out;
  for (const FlowBand& band : BuildReportFlow(report)) {
    if (!band.printed) continue;
    std::string line;
    switch (band.kind) {
      case FlowKind::GroupHeader: line = "H" + std::to_string(band.level) + " " + band.text; break;
      case FlowKind::Detail: line = "D " + std::to_string(band.row); break;
      case FlowKind::GroupFooter: line = "F" + std::to_string(band.level) + " " + band.text; break;
      case FlowKind::Summary: line = "T " + band.text; break;
    }
    for (size_t i = 0; i < band.totals.size(); ++i) line += (i == 0 ? " " : "|") + band.totals[i].second.ToString();
    out.push_back(line);
  }
  return out;
}

// Customer A is 1000 - 200 = 800 with 300 paid. The IDR grand total is 800 + 500.5 = 1300.5, with
// 300 + 500.5 = 800.5 paid, and each currency closes with its own grand total.
TEST(ReportFlow, NestedGroupsCarryTheirOwnTotals) {
  Report report = test::ReceivableReport();
  test::AddInvoice(report, "IDR", "A", "INV1", "1000", "300");
  test::AddInvoice(report, "IDR", "A", "CN1", "-200", "0");
  test::AddInvoice(report, "IDR", "B", "INV2", "500.5", "500.5");
  test::AddInvoice(report, "USD", "B", "INV3", "70", "10");
  const std::vector<std::string> expected = {
      "H0 Currency : IDR", "H1 Customer A", "D 0", "D 1", "F1 Sub Total : 800|300",
      "H1 Customer B",     "D 2",           "F1 Sub Total : 500.5|500.5",
      "F0 Grand Total : 1300.5|800.5",
      // A change of currency closes the customer group even though the customer stays.
      "H0 Currency : USD", "H1 Customer B", "D 3", "F1 Sub Total : 70|10", "F0 Grand Total : 70|10"};
  EXPECT_EQ(Describe(report), expected);
}

TEST(ReportFlow, SummaryAndUnprintedBands) {
  Report report = test::ReceivableReport();
  // With no heading text the customer header is not printed, while its footer still is.
  report.groups[1].header.clear();  // the area variant's innermost group prints no heading
  // The summary totals jlhtotal alone, so its line carries a single value.
  report.summary = {"Total :", {"jlhtotal"}};
  test::AddInvoice(report, "IDR", "A", "INV1", "10", "0");
  test::AddInvoice(report, "IDR", "B", "INV2", "5", "0");
  const std::vector<std::string> expected = {"H0 Currency : IDR", "D 0", "F1 Sub Total : 10|0", "D 1",
                                             "F1 Sub Total : 5|0", "F0 Grand Total : 15|0", "T Total : 15"};
  EXPECT_EQ(Describe(report), expected);
  // Unprinted headers still count the rows of their group (the JSON body nests by them).
  const std::vector<FlowBand> flow = BuildReportFlow(report);
  // flow[1] is customer A's unprinted header, which counts its one row. flow[0], the currency
  // header, counts both rows.
  ASSERT_FALSE(flow[1].printed);
  EXPECT_EQ(flow[1].kind, FlowKind::GroupHeader);
  EXPECT_EQ(flow[1].row_count, 1u);
  EXPECT_EQ(flow[0].row_count, 2u);
}

TEST(ReportFlow, TextCellsInNumberColumnsAddNothing) {
  Report report = test::ReceivableReport();
  test::AddInvoice(report, "IDR", "A", "INV1", "10", "0");
  // A "-" and an empty cell in the number columns leave customer A's subtotal at 10|0. That footer
  // is second to last, just before the grand total.
  report.AddRow({"IDR", "A", "Customer A", Date(2026, 3, 2), "INV2", CellValue("-"), CellValue()});
  const std::vector<std::string> flow = Describe(report);
  EXPECT_EQ(flow[flow.size() - 2], "F1 Sub Total : 10|0");
}

TEST(ReportFlow, EmptyReportHasOnlyItsTotals) {
  Report report = test::NumberedList(0);
  // With no rows, the summary still prints its total of 0.
  EXPECT_EQ(Describe(report), std::vector<std::string>{"T Total : 0"});
}

TEST(ReportFlow, RefusesDefinitionsThatNameNoColumn) {
  struct Case {
    const char* what;
    void (*change)(Report&);
  };
  // Each change must make BuildReportFlow throw invalid_argument. The placeholder {area} names no
  // column.
  const std::vector<Case> cases = {
      {"unknown key", [](Report& r) { r.groups[0].keys = {"nope"}; }},
      {"unknown total", [](Report& r) { r.groups[0].totals = {"nope"}; }},
      {"text total", [](Report& r) { r.summary.totals = {"nofaktur"}; }},
      {"unknown placeholder", [](Report& r) { r.groups[1].footer = "Sub Total of {area}"; }},
      {"group without keys", [](Report& r) { r.groups[0].keys.clear(); }},
  };
  for (const Case& c : cases) {
    Report report = test::ReceivableReport();
    test::AddInvoice(report, "IDR", "A", "INV1", "1", "0");
    c.change(report);
    EXPECT_THROW(BuildReportFlow(report), std::invalid_argument) << c.what;
  }
  Report report = test::ReceivableReport();
  // Eight cells is one more than this report's seven columns.
  EXPECT_THROW(report.AddRow(std::vector<CellValue>(8)), std::invalid_argument);
}

TEST(ReportMasks, CellsAndTotalsShowThroughTheirColumn) {
  struct Case {
    TableColumn column;
    CellValue value;
    const char* shown;
  };
  // As the cases show, the formats give amounts 2 decimals, quantities 3 and discounts 1, and show
  // negative amounts in parentheses.
  const NumberFormats formats = NumberFormats::Build({2, 3, 1, true, true}, "dd/mm/yyyy");
  // -0.004 under ",0.##" rounds to zero and loses its sign, and 1234.56 under "#,##0" rounds to
  // 1,235.
  const std::vector<Case> cases = {
      {TableColumn::Number("a", "A", 0, test::kSignedMask), Decimal::Parse("-1234.5"), "(1,234.5)"},
      {TableColumn::Number("a", "A", 0, test::kSignedMask), Decimal::Parse("1234"), "1,234"},
      {TableColumn::Number("a", "A", 0, "#,##0"), Decimal::Parse("1234.56"), "1,235"},
      {TableColumn::Number("a", "A", 0, ",0.##"), Decimal::Parse("-0.004"), "0"},
      {TableColumn::Number("a", "A"), Decimal::Parse("-1234.5"), "(1,234.50)"},
      {TableColumn::Quantity("q", "Q"), Decimal::Parse("2.5"), "2.500"},
      {TableColumn::Discount("d", "D"), Decimal::Parse("12.25"), "12.3"},
      {TableColumn::Number("a", "A", 0, test::kSignedMask), CellValue("-"), "-"},
      {TableColumn::Number("a", "A"), CellValue(), ""},
      {TableColumn::DateColumn("t", "T"), Date(2026, 3, 5), "05/03/2026"},
      {TableColumn::DateColumn("t", "T", 0, "yyyy-mm-dd"), Date(2026, 3, 5), "2026-03-05"},
      {TableColumn::DateColumn("t", "T"), Date(), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatCell(c.column, c.value, formats), c.shown) << c.shown;
}

TEST(ReportMasks, TheLayoutPrintsFormattedCellsAndTotals) {
  Report report = test::ReceivableReport();
  test::AddInvoice(report, "IDR", "A", "CN1", "-1234.5", "0");
  test::AddInvoice(report, "IDR", "A", "INV1", "100", "0");
  const ReportLayout layout = LayoutReport(report);
  ASSERT_EQ(layout.pages.size(), 1u);
  const LayoutPage& page = layout.pages[0];
  const size_t amount = report.RequireColumn("jlhtotal");
  // CN1 is the first detail row, and its -1234.5 prints in parentheses.
  EXPECT_EQ(page.Bands(BandKind::Detail)[0]->InColumn(amount)->text, "(1,234.5)");
  EXPECT_EQ(page.Bands(BandKind::Detail)[0]->InColumn(report.RequireColumn("tglfaktur"))->text, "03/01/2026");
  const auto footers = page.Bands(BandKind::GroupFooter);
  ASSERT_EQ(footers.size(), 2u);
  // The subtotal is -1234.5 + 100 = -1134.5, printed through the same mask. The footer label is
  // the band's last text.
  EXPECT_EQ(footers[0]->InColumn(amount)->text, "(1,134.5)");
  EXPECT_EQ(footers[0]->texts.back().text, "Sub Total :");
  EXPECT_EQ(footers[1]->texts.back().text, "Grand Total :");
  // Hidden columns are not printed; the group headings are.
  EXPECT_EQ(page.Bands(BandKind::Detail)[0]->InColumn(report.RequireColumn("custid")), nullptr);
  EXPECT_EQ(page.Bands(BandKind::GroupHeader)[1]->texts[0].text, "Customer A");
}

}  // namespace
}  // namespace tolvek
