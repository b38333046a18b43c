/*
 * Turns placed items, whose positions and sizes are in millimetres, into QPainter calls.
 * PaintPrintPage scales the painter by device units per millimetre and hands each item of one page
 * to PaintPlacedItem. PaintPlacedItem picks a drawing routine by kind, treating every kind other
 * than line, rectangle and image as text, and then draws any border on top. Fonts are sized
 * against the painter's own device, so a point size still comes out right after the millimetre
 * scaling.
 */
#include "ui/printing/PrintPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include "ui/base/QtText.h"

namespace tolvek {

namespace {

// A font `points` high once the painter draws in millimetres on its device.
QFont PrintQFont(const QPaintDevice* device, const PrintFont& f) {
  QFont font(ToQString(f.family));
  font.setStyleHint(QFont::SansSerif);
  // With no device, or a device reporting zero dpi, the size is reckoned at 96 dpi.
  const int dpi = device != nullptr && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
  // Qt reads point sizes in device inches, but the painter draws in millimetres, so the size is
  // multiplied by 25.4 / dpi. A 10 pt font at 96 dpi becomes about 2.65, and the painter's scale
  // of 96 / 25.4 brings it back to 10 pt on the device.
  font.setPointSizeF(f.size * 25.4 / dpi);
  font.setBold(f.bold);
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  return font;
}

int QtAlign(const PlacedItem& item) {
  // Wrapped text starts at the top of its box and breaks at words; unwrapped text sits on the
  // box's vertical centre.
  int flags = item.wrap ? (Qt::AlignTop | Qt::TextWordWrap) : Qt::AlignVCenter;
  switch (item.align) {
    case PrintAlign::Right: return flags | Qt::AlignRight;
    case PrintAlign::Center: return flags | Qt::AlignHCenter;
    case PrintAlign::Left: break;
  }
  return flags | Qt::AlignLeft;
}

void DrawText(QPainter& painter, const PlacedItem& item) {
  if (item.text.empty()) return;
  const QFont font = PrintQFont(painter.device(), item.font);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QRectF box(item.x, item.y, item.width, item.height);
  QString text = ToQString(item.text);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (!item.wrap) {
    const QFontMetricsF metrics(font, painter.device());
    // Unwrapped text keeps only its first line and is cut with a trailing ellipsis to the box
    // width. The width is measured with metrics for the same device the text is drawn on.
    text = metrics.elidedText(text.section(QLatin1Char('\n'), 0, 0), Qt::ElideRight, item.width);
  }
  painter.save();
  // The clip is the box widened by 0.2 on each side and intersected with any clip already set;
  // save and restore keep it from reaching later items.
  painter.setClipRect(box.adjusted(-0.2, -0.2, 0.2, 0.2), Qt::IntersectClip);
  painter.drawText(box, QtAlign(item), text);
  painter.restore();
}

void DrawBorder(QPainter& painter, const PlacedItem& item) {
  if (!item.border.Any()) return;
  painter.setPen(QPen(Qt::black, item.border.width));
  const double l = item.x, t = item.y, r = item.x + item.width, b = item.y + item.height;
  if (item.border.left) painter.drawLine(QPointF(l, t), QPointF(l, b));
  if (item.border.top) painter.drawLine(QPointF(l, t), QPointF(r, t));
  if (item.border.right) painter.drawLine(QPointF(r, t), QPointF(r, b));
  if (item.border.bottom) painter.drawLine(QPointF(l, b), QPointF(r, b));
}

void DrawImage(QPainter& painter, const PlacedItem& item) {
  QImage image;
  if (item.image != nullptr) {
    image.loadFromData(reinterpret_cast<const uchar*>(item.image->data()), static_cast<int>(item.image->size()));
  }
  const QRectF box(item.x, item.y, item.width, item.height);
  if (image.isNull()) {  // bytes the image reader refuses: a crossed box marks the place
    painter.setPen(QPen(Qt::gray, 0.2));
    painter.drawRect(box);
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
    return;
  }
  // Kept in proportion inside its box.
  const QSizeF fitted = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
  // The image is anchored at the box's top-left corner: a 400 × 200 pixel image in a 40 × 40 box
  // is drawn 40 × 20 along the top.
  painter.drawImage(QRectF(box.topLeft(), fitted), image);
}

}  // namespace

void PaintPlacedItem(QPainter& painter, const PlacedItem& item) {
  switch (item.kind) {
    case PrintItemKind::Line:
      painter.setPen(QPen(Qt::black, item.line_width));
      painter.drawLine(QPointF(item.x, item.y), QPointF(item.x + item.width, item.y + item.height));
      break;
    case PrintItemKind::Rectangle:
      painter.setPen(QPen(Qt::black, item.line_width));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(QRectF(item.x, item.y, item.width, item.height));
      break;
    case PrintItemKind::Image: DrawImage(painter, item); break;
    default: DrawText(painter, item); break;
  }
  DrawBorder(painter, item);
}

void PaintPrintPage(QPainter& painter, const PlacedDocument& doc, size_t page, double scale) {
  // A page number past the end draws nothing, so an empty document leaves the device blank.
  if (page >= doc.pages.size()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.scale(scale, scale);
  for (const PlacedItem& item : doc.pages[page].items) PaintPlacedItem(painter, item);
  painter.restore();
}

}  // namespace tolvek
