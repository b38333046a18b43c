#pragma once
// A print template: a banded page layout kept as data. Lengths are millimetres, font sizes
// points. The bands stand in a fixed order on the page: the page header on every page, the
// document header on the first, the detail header above the detail rows of every page, one
// detail band per row of the detail dataset, the document footer after the last row and the
// page footer at the bottom of every page. Items sit on a band, placed from its top left.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace tolvek {

enum class PrintBandKind { PageHeader, DocumentHeader, DetailHeader, Detail, DocumentFooter, PageFooter };
inline constexpr size_t kPrintBandCount = 6;

enum class PrintItemKind { Text, Field, Calculated, Line, Rectangle, Image };
enum class PrintAlign { Left, Center, Right };

struct PrintFont {
  std::string family = "Sans Serif";
  double size = 9;
  bool bold = false, italic = false, underline = false;
  bool operator==(const PrintFont&) const = default;
};

// Which sides of an item's box carry a border line.
struct PrintBorder {
  bool left = false, top = false, right = false, bottom = false;
  double width = 0.3;  // millimetres
  bool Any() const { return left || top || right || bottom; }
  bool operator==(const PrintBorder&) const = default;
};

struct PrintItem {
  PrintItemKind kind = PrintItemKind::Text;
  double x = 0, y = 0, width = 30, height = 5;
  // Text: the text shown. Field: "dataset.field". Calculated: an expression (PrintExpression.h).
  // Image: the image file's bytes (PNG or JPEG).
  std::string text;
  std::string mask;  // number picture or date format for fields and calculated values
  PrintFont font;
  PrintAlign align = PrintAlign::Left;
  bool wrap = false;  // long texts break into lines inside the box
  PrintBorder border;
  double line_width = 0.3;  // lines and rectangles
  bool operator==(const PrintItem&) const = default;
};

struct PrintBand {
  PrintBandKind kind = PrintBandKind::Detail;
  bool visible = false;  // a band that is not visible takes no room
  double height = 10;
  std::vector<PrintItem> items;
  bool operator==(const PrintBand&) const = default;
};

struct PrintTemplate {
  static constexpr int kFormatVersion = 1;

  std::string kind;  // the template id of the document kind ("cashin_"), or empty
  std::string title;
  double page_width = 210, page_height = 297;  // A4
  double margin_left = 15, margin_top = 15, margin_right = 15, margin_bottom = 15;
  std::string detail_dataset;  // the dataset the detail band repeats over
  std::array<PrintBand, kPrintBandCount> bands;

  PrintTemplate();
  PrintBand& Band(PrintBandKind which) { return bands[static_cast<size_t>(which)]; }
  const PrintBand& Band(PrintBandKind which) const { return bands[static_cast<size_t>(which)]; }
  double ContentWidth() const { return page_width - margin_left - margin_right; }
  double ContentHeight() const { return page_height - margin_top - margin_bottom; }
  bool operator==(const PrintTemplate&) const = default;
};

// The names used in the template file and shown in the designer.
const char* BandKindName(PrintBandKind kind);    // "pageHeader" ...
const char* BandKindCaption(PrintBandKind kind);  // "Page Header" ...
const char* ItemKindName(PrintItemKind kind);    // "text", "field" ...
const char* AlignName(PrintAlign align);         // "left", "center", "right"

}  // namespace tolvek
