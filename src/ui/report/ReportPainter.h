#pragma once
// Draws laid-out report pages (core/report/ReportLayout.h) with a QPainter: the preview, the
// printer and the PDF writer all draw the same pages this way.
#include <cstddef>

#include "core/report/ReportLayout.h"

class QPainter;

namespace tolvek {

// Draws page `page` of the layout; `scale` is device units per point (a 300 dpi printer:
// 300 / 72). The painter's device must be the one it paints on (fonts are sized for it).
// Texts too wide for their box are cut with an ellipsis.
void PaintReportPage(QPainter& painter, const ReportLayout& layout, size_t page, double scale);
// Draws one laid-out page (a page of a paged layout).
void PaintLayoutPage(QPainter& painter, const LayoutPage& page, double scale);

}  // namespace tolvek
