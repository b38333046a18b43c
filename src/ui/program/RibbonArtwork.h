#pragma once
// The glyphs of the ribbon buttons and of the main window: painted tiles with a short label,
// so the program needs no image files.
#include <QColor>
#include <QIcon>
#include <QString>

namespace tolvek {

enum class GlyphBadge { None, New, Edit };

// A rounded tile in the colour with the label (one to three characters) and an optional badge.
QIcon PaintedGlyph(const QString& label, const QColor& color, GlyphBadge badge = GlyphBadge::None);
// The short label of a caption: the initials of its first two words ("New Account" = "NA").
QString GlyphLabel(const QString& caption);
// The program's own window icon.
QIcon ProgramIcon();

}  // namespace tolvek
