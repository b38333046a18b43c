#pragma once
// Draws laid-out print pages (core/printing/TemplateRenderer.h) with a QPainter: the preview,
// the printer, the PDF writer and the designer's canvas all draw items this way.
#include <cstddef>

#include "core/printing/TemplateRenderer.h"

class QPainter;

namespace tolvek {

// Draws one placed item; the painter's unit is the millimetre (scale it first).
void PaintPlacedItem(QPainter& painter, const PlacedItem& item);

// Draws page `page` of the document; `scale` is device units per millimetre (a 300 dpi
// printer: 300 / 25.4). The painter's device must be the one it paints on (fonts are sized
// for it).
void PaintPrintPage(QPainter& painter, const PlacedDocument& doc, size_t page, double scale);

}  // namespace tolvek
