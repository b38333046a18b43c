#pragma once
// Lays a print template over its datasets into pages of placed items, in millimetres from
// the top left of the sheet. The preview, the printer and the PDF writer draw exactly these
// pages; tests read them to check page breaks and totals without pixels.
//
// Every page starts with the page header and ends with the page footer at the foot of the
// page; the first page carries the document header; the detail header stands above the
// detail rows of every page that has some; a detail row that does not fit moves to the next
// page; the document footer follows the last row, on a new page when it does not fit.
#include <memory>
#include <string>
#include <vector>

#include "core/printing/PrintData.h"
#include "core/printing/PrintTemplate.h"

namespace tolvek {

struct PlacedItem {
  PrintItemKind kind = PrintItemKind::Text;  // Text for texts, fields and calculated values
  PrintBandKind band = PrintBandKind::Detail;
  size_t row = 0;  // the detail row of items on the detail band
  double x = 0, y = 0, width = 0, height = 0;
  std::string text;
  PrintFont font;
  PrintAlign align = PrintAlign::Left;
  bool wrap = false;
  PrintBorder border;
  double line_width = 0.3;
  std::shared_ptr<const std::string> image;  // Image: the PNG or JPEG bytes
};

struct PlacedPage {
  std::vector<PlacedItem> items;

  // The texts placed on the page by the given band, in order.
  std::vector<const PlacedItem*> Items(PrintBandKind band) const;
  // The detail rows printed on this page, in order.
  std::vector<size_t> DetailRows() const;
};

struct PlacedDocument {
  double page_width = 210, page_height = 297;
  std::string title;
  std::vector<PlacedPage> pages;
};

// Lays the template out; `name` names the template in messages. A dataset the template reads
// and the data does not hold is refused with
// "template file NAME cannot be read: the dataset "X" is missing".
PlacedDocument RenderTemplate(const PrintTemplate& tmpl, const PrintDataSource& data, const std::string& name);

}  // namespace tolvek
