/*
 * Draws a laid-out report page with QPainter, each band's lines before its texts, all under one
 * scale factor. Fonts are sized by the device's vertical DPI, and texts wider than their box end
 * in an ellipsis.
 */
#include "ui/report/ReportPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include "ui/base/QtText.h"

namespace tolvek {
namespace {

Qt::Alignment ToQtAlign(CellAlign align) {
  switch (align) {
    case CellAlign::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case CellAlign::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    // Left is used for any other alignment value.
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// A font that draws `points` points high once the painter's scale is applied.
QFont ReportFont(const QPaintDevice* device, double points, bool bold) {
  QFont font(QStringLiteral("Helvetica"));
  font.setStyleHint(QFont::SansSerif);
  // A device without a positive DPI falls back to 72, where the size is unchanged; at 96 DPI a
  // 10-point text is set to 7.5 points.
  const int dpi = device != nullptr && device->logicalDpiY() > 0 ? device->logicalDpiY() : 72;
  font.setPointSizeF(points * 72.0 / dpi);
  font.setBold(bold);
  return font;
}

void DrawText(QPainter& painter, const LayoutText& text) {
  // Empty texts set no font and draw nothing.
  if (text.text.empty()) return;
  const QFont font = ReportFont(painter.device(), text.font_size, text.bold);
  painter.setFont(font);
  const QFontMetricsF metrics(font, painter.device());
  const QString shown = metrics.elidedText(ToQString(text.text), Qt::ElideRight, text.width);
  painter.drawText(QRectF(text.x, text.y, text.width, text.height), ToQtAlign(text.align), shown);
}

}  // namespace

void PaintReportPage(QPainter& painter, const ReportLayout& layout, size_t page, double scale) {
  // An out-of-range page index draws nothing.
  if (page >= layout.pages.size()) return;
  PaintLayoutPage(painter, layout.pages[page], scale);
}

void PaintLayoutPage(QPainter& painter, const LayoutPage& page, double scale) {
  // Saved and restored so the scale and pen do not carry over into the caller's painter.
  painter.save();
  painter.scale(scale, scale);
  painter.setPen(Qt::black);
  for (const LayoutBand& band : page.bands) {
    for (const LayoutLine& line : band.lines) {
      painter.setPen(QPen(Qt::black, line.thickness));
      painter.drawLine(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2));
    }
    painter.setPen(Qt::black);
    for (const LayoutText& text : band.texts) DrawText(painter, text);
  }
  painter.restore();
}

}  // namespace tolvek
