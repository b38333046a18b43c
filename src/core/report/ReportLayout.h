#pragma once
// The report laid out on A4 pages, in points (1/72 inch), with every text already formatted.
// The preview, the printer and the PDF writer draw exactly these pages; tests read them to
// check figures and page breaks without pixels.
//
// Every page carries the page header (company, heading, period line, notes), the column
// headings and the page footer (the footer text on the left, "Page: " and the number on the
// right). A group heading is never left alone at the bottom of a page: it moves to the next
// page together with the first band that follows it.
#include <cstddef>
#include <string>
#include <vector>

#include "core/report/Report.h"

namespace tolvek {

struct PageSetup {
  PageOrientation orientation = PageOrientation::Portrait;
  double width = 0, height = 0;  // the sheet
  // Half an inch on every side.
  double margin_left = 36, margin_top = 36, margin_right = 36, margin_bottom = 36;

  static PageSetup A4(PageOrientation orientation);
  double PrintableWidth() const { return width - margin_left - margin_right; }
};

// Heights and font sizes of the bands, in points.
struct LayoutMetrics {
  double company_height = 15, company_font = 10;
  double heading_height = 19, heading_font = 13;
  double line_height = 13, line_font = 9;  // period line and notes
  double header_gap = 6;
  double column_height = 14, column_font = 8;  // column headings (and their band row)
  double detail_height = 12, detail_font = 8;
  double group_header_height = 15, group_footer_height = 15;
  double summary_height = 18;
  double footer_height = 16, footer_font = 7;
  double cell_padding = 2;
  double level_indent = 8;  // group headings move right by level
};

enum class BandKind { PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

struct LayoutText {
  double x = 0, y = 0, width = 0, height = 0;
  std::string text;
  CellAlign align = CellAlign::Left;  // Left, Center or Right
  double font_size = 8;
  bool bold = false;
  size_t column = static_cast<size_t>(-1);  // the report column it belongs to, if any
};

struct LayoutLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double thickness = 0.5;
};

struct LayoutBand {
  BandKind kind = BandKind::Detail;
  size_t level = 0;  // group level of group headers and footers
  size_t row = 0;    // the report row of a detail, the first row of a group band
  double y = 0, height = 0;
  std::vector<LayoutText> texts;
  std::vector<LayoutLine> lines;

  // The text placed in the given report column, or nullptr.
  const LayoutText* InColumn(size_t column) const;
};

struct LayoutPage {
  std::vector<LayoutBand> bands;

  // The report rows printed on this page, in order.
  std::vector<size_t> DetailRows() const;
  std::vector<const LayoutBand*> Bands(BandKind kind) const;
};

struct ReportLayout {
  PageSetup page;
  std::string title;
  std::vector<LayoutPage> pages;
};

// Lays the report out; a report without rows still gives one page (headers and totals).
// Throws std::invalid_argument for an invalid report definition.
ReportLayout LayoutReport(const Report& report, const LayoutMetrics& metrics = {});

// The left edges and widths of the visible columns on the page, in column order: fixed
// widths as given, automatic ones sharing what is left, all scaled down to fit the page.
struct ColumnSpan {
  size_t column;
  double x, width;
};
std::vector<ColumnSpan> ColumnSpans(const Report& report, const PageSetup& page);

}  // namespace tolvek
