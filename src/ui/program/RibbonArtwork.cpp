/*
 * Paints the program's icons in code. PaintTile draws one square pixmap, a rounded tile with a
 * vertical gradient, a white label and an optional corner badge. PaintedGlyph gathers four sizes
 * of it into one QIcon. GlyphLabel derives the label text from a caption.
 */
#include "ui/program/RibbonArtwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRegularExpression>
#include <QStringList>

namespace tolvek {

namespace {

// The tile is inset one pixel on each side and its corners are rounded by 20% of the size. For a
// size of 32 that gives a 30 by 30 tile with a corner radius of 6.4.
QPixmap PaintTile(int size, const QString& label, const QColor& color, GlyphBadge badge) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF tile(1, 1, size - 2, size - 2);
  QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
  fill.setColorAt(0, color.lighter(135));
  fill.setColorAt(1, color.darker(115));
  QPainterPath path;
  path.addRoundedRect(tile, size * 0.2, size * 0.2);
  p.fillPath(path, fill);
  p.setPen(QPen(color.darker(150), 1));
  p.drawPath(path);
  QFont font("DejaVu Sans");
  font.setBold(true);
  // Long labels and badged tiles get the smaller font. At size 32, integer division gives 32*3/10
  // = 9 px instead of 32*4/10 = 12 px.
  font.setPixelSize(label.size() > 2 || badge != GlyphBadge::None ? size * 3 / 10 : size * 4 / 10);
  p.setFont(font);
  p.setPen(Qt::white);
  // With a badge in the lower right corner the label moves up and left, clear of it.
  const QRectF text_area =
      badge == GlyphBadge::None ? tile : tile.adjusted(0, 0, -size * 0.22, -size * 0.22);
  p.drawText(text_area, Qt::AlignCenter, label);
  if (badge != GlyphBadge::None) {
    // The badge circle's radius is 22% of the size, sitting one pixel in from the lower right
    // corner. At size 32 that is r = 7.04 with the centre at (23.96, 23.96).
    const qreal r = size * 0.22;
    const QPointF centre(size - r - 1, size - r - 1);
    p.setBrush(badge == GlyphBadge::New ? QColor(46, 160, 67) : QColor(230, 140, 20));
    p.setPen(QPen(Qt::white, 1.5));
    p.drawEllipse(centre, r, r);
    p.setPen(QPen(Qt::white, size / 14.0 + 1));
    const qreal a = r * 0.55;
    // A New badge is a green circle with a plus sign. Any other badge, which means Edit, is an
    // orange circle with a single rising slash.
    if (badge == GlyphBadge::New) {
      p.drawLine(centre + QPointF(-a, 0), centre + QPointF(a, 0));
      p.drawLine(centre + QPointF(0, -a), centre + QPointF(0, a));
    } else {
      p.drawLine(centre + QPointF(-a, a), centre + QPointF(a, -a));
    }
  }
  return pixmap;
}

}  // namespace

QIcon PaintedGlyph(const QString& label, const QColor& color, GlyphBadge badge) {
  QIcon icon;
  // All four sizes go into the icon so that Qt can pick the nearest one for each place it is
  // drawn.
  for (int size : {16, 24, 32, 48}) icon.addPixmap(PaintTile(size, label, color, badge));
  return icon;
}

QString GlyphLabel(const QString& caption) {
  QString cleaned = caption;
  // Ampersands are removed first so that mnemonic markers do not count as characters.
  cleaned.remove('&');
  // Any run of characters other than ASCII letters and digits splits words. For example, "&Print
  // Batch" becomes "Print" and "Batch", giving "PB". A caption with no such characters gives an
  // empty label.
  const QStringList words = cleaned.split(QRegularExpression("[^A-Za-z0-9]+"), Qt::SkipEmptyParts);
  QString label;
  for (const QString& word : words) {
    if (label.size() == 2) break;
    label += word.front().toUpper();
  }
  return label;
}

QIcon ProgramIcon() { return PaintedGlyph("T", QColor(32, 96, 160)); }

}  // namespace tolvek
