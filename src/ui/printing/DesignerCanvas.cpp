/*
 * Lays out and paints the designer page in millimetres. Spans stacks the visible bands from the
 * top margin, each as a caption strip kStrip high followed by the band's body. Sizing, hit-testing
 * and painting all recompute from the spans, so the only other state is zoom, the current band and
 * a drag in progress. Painting scales the painter by Scale. A move or resize in progress is
 * previewed by offsetting the selected items by now_ minus press_, with no change to the model
 * until release.
 */
#include "ui/printing/DesignerCanvas.h"

#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <cmath>

#include "ui/base/QtText.h"
#include "ui/printing/PrintPainter.h"

namespace tolvek {

namespace {

constexpr double kStrip = 5;   // the caption strip above each band, millimetres
constexpr double kHandle = 2;  // the resize handle at an item's lower right corner
constexpr double kGrid = 5;

// How an item looks on the canvas: fields by name, calculated fields by expression.
PlacedItem DesignItem(const PrintItem& item, double left, double top) {
  PlacedItem placed;
  placed.kind = item.kind;
  placed.x = left + item.x;
  placed.y = top + item.y;
  placed.width = item.width;
  placed.height = item.height;
  placed.font = item.font;
  placed.align = item.align;
  placed.wrap = item.wrap;
  placed.border = item.border;
  placed.line_width = item.line_width;
  switch (item.kind) {
    case PrintItemKind::Field: placed.text = "[" + item.text + "]"; break;
    case PrintItemKind::Calculated: placed.text = "=" + item.text; break;
    // An image item's text goes to the image slot rather than being drawn as text.
    case PrintItemKind::Image: placed.image = std::make_shared<const std::string>(item.text); break;
    default: placed.text = item.text; break;
  }
  return placed;
}

}  // namespace

DesignerCanvas::DesignerCanvas(TemplateDesigner& model, QWidget* parent) : QWidget(parent), model_(model) {
  setObjectName(QStringLiteral("DesignerCanvas"));
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  setMouseTracking(false);
  Refresh();
}

// Pixels per millimetre: zoom times logical dots per inch over 25.4 mm per inch. At 96 dpi and
// zoom 1 this is about 3.78.
double DesignerCanvas::Scale() const { return zoom_ * logicalDpiX() / 25.4; }

void DesignerCanvas::SetZoom(double zoom) {
  // Zoom is held between a quarter and four times; Refresh then resizes the widget to match.
  zoom_ = std::clamp(zoom, 0.25, 4.0);
  Refresh();
}

void DesignerCanvas::SetCurrentBand(PrintBandKind band) {
  current_band_ = band;
  update();
}

double DesignerCanvas::HeightMm() const {
  const auto spans = Spans();
  // With no visible band, the sheet ends at the top margin; otherwise it ends at the bottom of the
  // last span.
  const double bottom = spans.empty() ? model_.Template().margin_top : spans.back().top + spans.back().height;
  return bottom + model_.Template().margin_bottom;
}

void DesignerCanvas::Refresh() {
  // A fixed size, so a surrounding scroll area shows the whole sheet. Truncating and adding one
  // pixel keeps the far edges inside the widget: 210 mm at 3.78 px/mm gives 793.7, then 793 + 1.
  setFixedSize(static_cast<int>(model_.Template().page_width * Scale()) + 1, static_cast<int>(HeightMm() * Scale()) + 1);
  update();
}

std::vector<DesignerCanvas::BandSpan> DesignerCanvas::Spans() const {
  std::vector<BandSpan> spans;
  double y = model_.Template().margin_top;
  for (const PrintBand& band : model_.Template().bands) {
    if (!band.visible) continue;
    // Example: top margin 10 with band heights 20 and 30 gives strips at 10 and 35, bodies at 15
    // and 40, and content ending at 70.
    spans.push_back({band.kind, y, y + kStrip, band.height});
    y += kStrip + band.height;
  }
  return spans;
}

std::optional<DesignerCanvas::BandSpan> DesignerCanvas::SpanAt(double y) const {
  for (const BandSpan& span : Spans()) {
    // A band is hit from its caption strip down to 0.8 mm below its lower edge. Where this
    // overlaps the next band's strip, the earlier band wins, so a press just under an edge still
    // reaches that band's edge drag.
    if (y >= span.strip && y < span.top + span.height + 0.8) return span;
  }
  return std::nullopt;
}

QPointF DesignerCanvas::ToMm(QPointF pixels) const { return pixels / Scale(); }

QPointF DesignerCanvas::ToPixels(PrintBandKind band, double x, double y) const {
  for (const BandSpan& span : Spans()) {
    // Converts band-relative millimetres to canvas pixels; a band with no visible span gives the
    // origin.
    if (span.kind == band) return QPointF(model_.Template().margin_left + x, span.top + y) * Scale();
  }
  return {};
}

void DesignerCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0xd8, 0xdc, 0xe2));
  painter.setRenderHint(QPainter::Antialiasing);
  // From here on all drawing is in millimetres. The zero-width pens below are cosmetic, staying
  // one pixel wide at any zoom.
  painter.scale(Scale(), Scale());
  const PrintTemplate& t = model_.Template();
  const double height = HeightMm();
  painter.fillRect(QRectF(0, 0, t.page_width, height), Qt::white);
  painter.setPen(QPen(QColor(0xb0, 0xb8, 0xc8), 0, Qt::DashLine));
  painter.drawLine(QPointF(t.margin_left, 0), QPointF(t.margin_left, height));
  painter.drawLine(QPointF(t.page_width - t.margin_right, 0), QPointF(t.page_width - t.margin_right, height));
  for (const BandSpan& span : Spans()) PaintBand(painter, span);
}

void DesignerCanvas::PaintBand(QPainter& painter, const BandSpan& span) const {
  const PrintTemplate& t = model_.Template();
  const double left = t.margin_left, width = t.ContentWidth();
  const bool current = span.kind == current_band_;
  // The current band's caption strip is drawn in a stronger blue than the others.
  painter.fillRect(QRectF(0, span.strip, t.page_width, kStrip), current ? QColor(0xc9, 0xdc, 0xf5) : QColor(0xe8, 0xed, 0xf4));
  QFont caption = font();
  // Dividing by dots per millimetre undoes the painter's scale for font size, so the caption shows
  // as 8 points on the sheet (about 2.8 mm) inside the 5 mm strip. The max with 1 avoids dividing
  // by zero.
  caption.setPointSizeF(8 * 25.4 / std::max(1, logicalDpiY()));
  painter.setFont(caption);
  painter.setPen(QColor(0x33, 0x44, 0x66));
  QString title = QString::fromLatin1(BandKindCaption(span.kind));
  if (span.kind == PrintBandKind::Detail) title += QStringLiteral(" : ") + ToQString(t.detail_dataset);
  painter.drawText(QRectF(left, span.strip, width, kStrip), Qt::AlignVCenter | Qt::AlignLeft, title);
  // A light grid helps placing by eye.
  painter.setPen(QPen(QColor(0xee, 0xf0, 0xf4), 0));
  // Grid lines start one step in from the band's left and top edges and stop short of the far
  // edges.
  for (double x = kGrid; x < width; x += kGrid) painter.drawLine(QPointF(left + x, span.top), QPointF(left + x, span.top + span.height));
  for (double y = kGrid; y < span.height; y += kGrid) painter.drawLine(QPointF(left, span.top + y), QPointF(left + width, span.top + y));
  painter.setPen(QPen(QColor(0x90, 0x9c, 0xb0), 0));
  painter.drawLine(QPointF(0, span.top + span.height), QPointF(t.page_width, span.top + span.height));
  const auto& items = t.Band(span.kind).items;
  for (size_t i = 0; i < items.size(); ++i) {
    PlacedItem placed = DesignItem(items[i], left, span.top);
    // The move and resize previews add the drag distance only to selected items of this band. The
    // width never drops below 1 mm and the height never below 0.
    const bool moving = drag_ == Drag::Move && model_.IsSelected({span.kind, i});
    if (moving) {
      placed.x += now_.x() - press_.x();
      placed.y += now_.y() - press_.y();
    }
    if (drag_ == Drag::Resize && model_.IsSelected({span.kind, i})) {
      placed.width = std::max(1.0, placed.width + now_.x() - press_.x());
      placed.height = std::max(0.0, placed.height + now_.y() - press_.y());
    }
    PaintPlacedItem(painter, placed);
  }
  // The selection is drawn after every item, so outlines and handles stay on top.
  PaintSelection(painter, span);
}

void DesignerCanvas::PaintSelection(QPainter& painter, const BandSpan& span) const {
  const double left = model_.Template().margin_left;
  painter.setBrush(Qt::NoBrush);
  for (const ItemRef& ref : model_.Selection()) {
    if (ref.band != span.kind) continue;
    const PrintItem* item = model_.Item(ref);
    if (item == nullptr) continue;
    // A box of at least 0.5 mm keeps zero-sized items visible when selected.
    QRectF box(left + item->x, span.top + item->y, std::max(item->width, 0.5), std::max(item->height, 0.5));
    if (drag_ == Drag::Move) box.translate(now_ - press_);
    if (drag_ == Drag::Resize) box.adjust(0, 0, now_.x() - press_.x(), now_.y() - press_.y());
    painter.setPen(QPen(QColor(0x1f, 0x6f, 0xd0), 0, Qt::DashLine));
    painter.drawRect(box);
    // The handle square is centred on the box's lower right corner. Presses within kHandle of that
    // corner start a resize.
    painter.fillRect(QRectF(box.bottomRight() - QPointF(kHandle / 2, kHandle / 2), QSizeF(kHandle, kHandle)),
                     QColor(0x1f, 0x6f, 0xd0));
  }
}

}  // namespace tolvek
