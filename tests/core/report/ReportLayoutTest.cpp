// Page layout of reports: every page's header and footer, page breaks that keep every row
// exactly once and never strand a group heading, orientation and column placement.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ReportTestData.h"
#include "core/report/ReportLayout.h"

namespace tolvek {
namespace {

// Checks what every page must have and answers the rows in the order printed.
std::vector<size_t> CheckPages(const ReportLayout& layout) {
  // Each page must start with the page header and column header, end with a footer reading "Page:
  // n", and keep every band and text inside the margins and above the footer, within 0.001.
  std::vector<size_t> rows;
  const PageSetup& page = layout.page;
  for (size_t p = 0; p < layout.pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const LayoutPage& current = layout.pages[p];
    EXPECT_EQ(current.bands.front().kind, BandKind::PageHeader);
    EXPECT_EQ(current.bands[1].kind, BandKind::ColumnHeader);
    const LayoutBand& footer = current.bands.back();
    EXPECT_EQ(footer.kind, BandKind::PageFooter);
    EXPECT_EQ(footer.texts.back().text, "Page: " + std::to_string(p + 1));
    for (const LayoutBand& band : current.bands) {
      EXPECT_GE(band.y, page.margin_top - 0.001);
      EXPECT_LE(band.y + band.height, page.height - page.margin_bottom + 0.001);
      if (band.kind != BandKind::PageFooter) {
        EXPECT_LE(band.y + band.height, footer.y + 0.001);
      }
      for (const LayoutText& text : band.texts) {
        EXPECT_GE(text.x, page.margin_left - 0.001);
        EXPECT_LE(text.x + text.width, page.width - page.margin_right + 0.001);
      }
    }
    // A group heading is never the last band before the page footer.
    EXPECT_NE(current.bands[current.bands.size() - 2].kind, BandKind::GroupHeader);
    // The caller compares these rows with 0..n-1, which proves each row printed once and in order.
    for (size_t row : current.DetailRows()) rows.push_back(row);
  }
  return rows;
}

std::vector<size_t> Sequence(size_t count) {
  std::vector<size_t> rows(count);
  for (size_t i = 0; i < count; ++i) rows[i] = i;
  return rows;
}

TEST(ReportLayout, PagesHoldEveryRowOnceInOrder) {
  for (int rows : {1, 55, 56, 57, 200}) {
    SCOPED_TRACE(rows);
    const ReportLayout layout = LayoutReport(test::NumberedList(rows));
    EXPECT_EQ(CheckPages(layout), Sequence(static_cast<size_t>(rows)));
  }
}

TEST(ReportLayout, PageCountFollowsTheRowsAPageHolds) {
  const ReportLayout one = LayoutReport(test::NumberedList(1));
  const LayoutMetrics metrics;
  const LayoutPage& page = one.pages[0];
  // The body runs from the bottom of the column header to the top of the page footer. per_page is
  // how many detail rows fill it.
  const double body_top = page.bands[1].y + page.bands[1].height;
  const double body_end = page.bands.back().y;
  const size_t per_page = static_cast<size_t>((body_end - body_top) / metrics.detail_height);
  ASSERT_GT(per_page, 20u);
  // The grand total needs room of its own after the last row.
  const size_t fits = static_cast<size_t>((body_end - body_top - metrics.summary_height) / metrics.detail_height);
  // fits rows leave room for the grand total on the same page. A full page of per_page rows pushes
  // the total onto a second page.
  EXPECT_EQ(LayoutReport(test::NumberedList(static_cast<int>(fits))).pages.size(), 1u);
  EXPECT_EQ(LayoutReport(test::NumberedList(static_cast<int>(per_page))).pages.size(), 2u);
  // 2 × per_page + 1 rows fill two pages; the third holds the last row and the summary.
  const ReportLayout three = LayoutReport(test::NumberedList(static_cast<int>(2 * per_page + 1)));
  ASSERT_EQ(three.pages.size(), 3u);
  EXPECT_EQ(three.pages[0].DetailRows().size(), per_page);
  EXPECT_EQ(three.pages[1].DetailRows().front(), per_page);
  EXPECT_EQ(three.pages[2].Bands(BandKind::Summary).size(), 1u);
}

TEST(ReportLayout, LandscapeIsWiderAndHoldsFewerRows) {
  const ReportLayout portrait = LayoutReport(test::NumberedList(300));
  const ReportLayout landscape = LayoutReport(test::NumberedList(300, PageOrientation::Landscape));
  // A4 in points; landscape swaps width and height, so each page is shorter and holds fewer rows.
  EXPECT_NEAR(portrait.page.width, 595.28, 0.01);
  EXPECT_NEAR(portrait.page.height, 841.89, 0.01);
  EXPECT_NEAR(landscape.page.width, 841.89, 0.01);
  EXPECT_GT(landscape.pages.size(), portrait.pages.size());
  EXPECT_EQ(CheckPages(landscape), Sequence(300));
}

TEST(ReportLayout, GroupHeadingsMoveWithTheirFirstRow) {
  // Group sizes that put a heading at every possible place near a page end.
  for (int size = 1; size <= 6; ++size) {
    SCOPED_TRACE("group size " + std::to_string(size));
    Report report = test::ReceivableReport();
    for (int i = 0; i < 180; ++i) {
      // The customer changes every size rows and the currency at row 90, which puts headings at
      // shifting places near each page end.
      const std::string customer = "C" + std::to_string(100 + i / size);
      test::AddInvoice(report, i < 90 ? "IDR" : "USD", customer, "INV" + std::to_string(i), "10", "1");
    }
    const ReportLayout layout = LayoutReport(report);
    EXPECT_GT(layout.pages.size(), 2u);
    EXPECT_EQ(CheckPages(layout), Sequence(180));
  }
}

TEST(ReportLayout, NewPageGroupsStartOnAPageOfTheirOwn) {
  Report report = test::ReceivableReport();
  // With new_page on the currency group, each of the three currencies prints its one row on a page
  // of its own.
  report.groups[0].new_page = true;
  for (const char* currency : {"EUR", "IDR", "USD"}) test::AddInvoice(report, currency, "A", "INV", "1", "0");
  const ReportLayout layout = LayoutReport(report);
  ASSERT_EQ(layout.pages.size(), 3u);
  for (size_t p = 0; p < 3; ++p) EXPECT_EQ(layout.pages[p].DetailRows(), std::vector<size_t>{p});
}

TEST(ReportLayout, EmptyReportPrintsOnePage) {
  const ReportLayout layout = LayoutReport(test::NumberedList(0));
  ASSERT_EQ(layout.pages.size(), 1u);
  const auto totals = layout.pages[0].Bands(BandKind::Summary);
  ASSERT_EQ(totals.size(), 1u);
  // With no rows, column 2's summary total prints as 0.00.
  EXPECT_EQ(totals[0]->InColumn(2)->text, "0.00");
}

TEST(ReportLayout, HeaderShowsTitleLinesAndBandedColumns) {
  Report report;
  report.company = "PT Contoh";
  report.heading = "Trial Balance";
  report.period_line = "03/01/2026 - 03/31/2026";
  report.footer_text = "printed at: now";
  // The two Debit/Credit pairs sit under the band captions INITIAL BALANCE and MOVEMENT.
  report.columns = {TableColumn::Text("acccode", "Acc No.", 60), TableColumn::Text("accname", "Account Name"),
                    TableColumn::Number("initdb", "Debit", 70).InBand("INITIAL BALANCE"),
                    TableColumn::Number("initcr", "Credit", 70).InBand("INITIAL BALANCE"),
                    TableColumn::Number("postdb", "Debit", 70).InBand("MOVEMENT"),
                    TableColumn::Number("postcr", "Credit", 70).InBand("MOVEMENT")};
  report.AddRow({"1-100", "Cash", Decimal::FromInt(5), Decimal(), Decimal::FromInt(1), Decimal()});
  const ReportLayout layout = LayoutReport(report);
  const LayoutPage& page = layout.pages[0];
  std::vector<std::string> header;
  for (const LayoutText& text : page.bands[0].texts) header.push_back(text.text);
  EXPECT_EQ(header, (std::vector<std::string>{"PT Contoh", "Trial Balance", "03/01/2026 - 03/31/2026"}));
  const LayoutBand& columns = page.bands[1];
  const auto band = std::find_if(columns.texts.begin(), columns.texts.end(),
                                 [](const LayoutText& t) { return t.text == "INITIAL BALANCE"; });
  ASSERT_NE(band, columns.texts.end());
  const LayoutText* debit = columns.InColumn(2);
  const LayoutText* credit = columns.InColumn(3);
  // The band caption spans from the debit text to the credit text, widened by cell_padding on each
  // side.
  EXPECT_NEAR(band->x, debit->x - LayoutMetrics().cell_padding, 0.001);
  EXPECT_NEAR(band->x + band->width, credit->x + credit->width + LayoutMetrics().cell_padding, 0.001);
  // A larger y is lower on the page, so the column captions print below their band caption.
  EXPECT_GT(debit->y, band->y);
  // The footer text comes first in the page footer, and the page number last.
  EXPECT_EQ(page.bands.back().texts.front().text, "printed at: now");
}

TEST(ReportLayout, ColumnsShareThePageAndShrinkToFit) {
  Report report = test::NumberedList(1);
  const PageSetup page = PageSetup::A4(PageOrientation::Portrait);
  // Column 0 keeps its fixed 40. The other fixed widths and column 0 add up to 130, and the
  // automatic column takes the rest of the printable width.
  std::vector<ColumnSpan> spans = ColumnSpans(report, page);
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_DOUBLE_EQ(spans[0].width, 40);
  EXPECT_NEAR(spans[1].width, page.PrintableWidth() - 130, 0.001);  // the automatic column takes the rest
  // When the columns are too wide, every width scales down so the last column ends at the right
  // margin, and column 0 shrinks below 40.
  report.columns[1].width = 2000;  // too wide: everything scales down to the printable width
  spans = ColumnSpans(report, page);
  EXPECT_NEAR(spans.back().x + spans.back().width, page.margin_left + page.PrintableWidth(), 0.001);
  EXPECT_LT(spans[0].width, 40);
}

}  // namespace
}  // namespace tolvek
