/*
 * Gives the band, item and alignment enums their names for the template file and the designer, and
 * numbers the template's bands. Each name function returns an empty string for a value its switch
 * does not cover.
 */
#include "core/printing/PrintTemplate.h"

namespace tolvek {

PrintTemplate::PrintTemplate() {
  // Band i gets the kind whose enum value is i, so Band(which), which indexes by that value, finds
  // the band of that kind.
  for (size_t i = 0; i < kPrintBandCount; ++i) bands[i].kind = static_cast<PrintBandKind>(i);
}

const char* BandKindName(PrintBandKind kind) {
  switch (kind) {
    case PrintBandKind::PageHeader: return "pageHeader";
    case PrintBandKind::DocumentHeader: return "documentHeader";
    case PrintBandKind::DetailHeader: return "detailHeader";
    case PrintBandKind::Detail: return "detail";
    case PrintBandKind::DocumentFooter: return "documentFooter";
    case PrintBandKind::PageFooter: return "pageFooter";
  }
  // Reached only for a value none of the cases covers.
  return "";
}

const char* BandKindCaption(PrintBandKind kind) {
  switch (kind) {
    case PrintBandKind::PageHeader: return "Page Header";
    case PrintBandKind::DocumentHeader: return "Document Header";
    case PrintBandKind::DetailHeader: return "Detail Header";
    case PrintBandKind::Detail: return "Detail";
    case PrintBandKind::DocumentFooter: return "Document Footer";
    case PrintBandKind::PageFooter: return "Page Footer";
  }
  return "";
}

const char* ItemKindName(PrintItemKind kind) {
  switch (kind) {
    case PrintItemKind::Text: return "text";
    case PrintItemKind::Field: return "field";
    case PrintItemKind::Calculated: return "calculated";
    case PrintItemKind::Line: return "line";
    case PrintItemKind::Rectangle: return "rectangle";
    case PrintItemKind::Image: return "image";
  }
  return "";
}

const char* AlignName(PrintAlign align) {
  switch (align) {
    case PrintAlign::Left: return "left";
    case PrintAlign::Center: return "center";
    case PrintAlign::Right: return "right";
  }
  return "";
}

}  // namespace tolvek
