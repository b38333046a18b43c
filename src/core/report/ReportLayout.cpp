/*
 * Gives the A4 page setups, lookups over laid-out bands, the split of the printable width among
 * visible columns, and the whole-report layout. LayoutReport turns the report into its flow of
 * bands and drives a PageComposer through Begin, Place and End. It collects each finished page the
 * composer hands back through on_page, so the returned layout holds every page at once.
 */
#include "core/report/ReportLayout.h"

#include <algorithm>

#include "core/report/PageComposer.h"
#include "core/report/ReportFlow.h"

namespace tolvek {
namespace {

// A4 in points: 210 mm x 297 mm.
constexpr double kA4Short = 595.2756;
constexpr double kA4Long = 841.8898;
// An automatic column never gets less than this many points, even when the fixed columns use up
// the page; the scale step in ColumnSpans then shrinks all columns together.
constexpr double kMinAutoWidth = 30;

}  // namespace

PageSetup PageSetup::A4(PageOrientation orientation) {
  PageSetup page;
  page.orientation = orientation;
  const bool portrait = orientation == PageOrientation::Portrait;
  page.width = portrait ? kA4Short : kA4Long;
  page.height = portrait ? kA4Long : kA4Short;
  return page;
}

// Returns the first text in band order whose column matches; texts not tied to a report column
// carry size_t(-1).
const LayoutText* LayoutBand::InColumn(size_t column) const {
  for (const LayoutText& text : texts) {
    if (text.column == column) return &text;
  }
  return nullptr;
}

std::vector<size_t> LayoutPage::DetailRows() const {
  std::vector<size_t> rows;
  for (const LayoutBand& band : bands) {
    if (band.kind == BandKind::Detail) rows.push_back(band.row);
  }
  return rows;
}

std::vector<const LayoutBand*> LayoutPage::Bands(BandKind kind) const {
  std::vector<const LayoutBand*> found;
  for (const LayoutBand& band : bands) {
    if (band.kind == kind) found.push_back(&band);
  }
  return found;
}

std::vector<ColumnSpan> ColumnSpans(const Report& report, const PageSetup& page) {
  const std::vector<size_t> visible = report.VisibleColumns();
  const double printable = page.PrintableWidth();
  double fixed = 0;
  size_t automatic = 0;
  for (size_t c : visible) {
    if (report.columns[c].width > 0) {
      fixed += report.columns[c].width;
    } else {
      ++automatic;
    }
  }
  // Automatic columns share what the fixed ones leave. Portrait A4 gives 595.28 - 72 = 523.28
  // points; with 200 fixed and two automatic columns each gets 161.64 and the scale stays 1. With
  // 510 fixed, each would get 6.64, which is raised to 30; the total of 570 exceeds 523.28, so
  // every width is multiplied by about 0.918.
  const double auto_width =
      automatic == 0 ? 0 : std::max(kMinAutoWidth, (printable - fixed) / static_cast<double>(automatic));
  const double total = fixed + auto_width * static_cast<double>(automatic);
  const double scale = total > printable ? printable / total : 1.0;
  std::vector<ColumnSpan> spans;
  double x = page.margin_left;
  for (size_t c : visible) {
    const double w = (report.columns[c].width > 0 ? report.columns[c].width : auto_width) * scale;
    spans.push_back({c, x, w});
    x += w;
  }
  return spans;
}

ReportLayout LayoutReport(const Report& report, const LayoutMetrics& metrics) {
  const std::vector<FlowBand> flow = BuildReportFlow(report);
  PageComposer composer(report, metrics, true);
  ReportLayout layout;
  layout.page = composer.Setup();
  layout.title = report.title;
  // The page number argument is ignored; pages are appended in the order the composer hands them
  // over.
  composer.on_page = [&layout](LayoutPage&& page, size_t) { layout.pages.push_back(std::move(page)); };
  composer.Begin({});
  // The lookup gives the composer each band's cells by indexing report.rows with band.row, which
  // works because the whole table is in memory.
  composer.Place(flow, 0, [&report](const FlowBand& band) -> const CellRow& { return report.rows[band.row]; });
  composer.End();
  return layout;
}

}  // namespace tolvek
