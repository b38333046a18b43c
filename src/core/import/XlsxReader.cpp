// ".xlsx" (Office Open XML): a zip archive whose workbook part names the sheets in order;
// the first sheet's part holds its cells, the shared string part the texts they refer to and
// the style part which numbers are dates. Every part is read whole but never beyond
// kSheetMaxPartBytes, whatever size the archive claims for it.
#include <unzip.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <vector>

#include "core/base/Errors.h"
#include "core/import/Spreadsheet.h"

namespace tolvek {

namespace {

struct ZipCloser {
  void operator()(void* zip) const { unzClose(zip); }
};

// Owns the unzip handle and reads parts from it. Fail throws UserError with the file's name.
class Workbook {
 public:
  Workbook(const std::string& path, std::string name) : name_(std::move(name)) {
    zip_.reset(unzOpen64(path.c_str()));
    if (!zip_) Fail("it is not an Excel workbook");
  }
  [[noreturn]] void Fail(const std::string& why) const { throw UserError(SpreadsheetError(name_, why)); }

  // The part's bytes; empty when the archive has no such part and it is optional.
  std::string Part(const std::string& part, bool required) {
    // A case sensitivity of 2 makes minizip match the part name without regard to case.
    if (unzLocateFile(zip_.get(), part.c_str(), 2) != UNZ_OK) {
      if (required) Fail("the part " + part + " is missing");
      return {};
    }
    if (unzOpenCurrentFile(zip_.get()) != UNZ_OK) Fail("the part " + part + " is damaged");
    std::string bytes;
    char buffer[65536];
    int n;
    // Reads in 64 KiB chunks and checks the running total before appending, so no more than
    // kSheetMaxPartBytes is held whatever size the archive claims. The part is closed before
    // throwing.
    while ((n = unzReadCurrentFile(zip_.get(), buffer, sizeof buffer)) > 0) {
      if (bytes.size() + static_cast<size_t>(n) > kSheetMaxPartBytes) {
        unzCloseCurrentFile(zip_.get());
        Fail("the part " + part + " is too large");
      }
      bytes.append(buffer, static_cast<size_t>(n));
    }
    // A negative n is a read error that ended the loop.
    if (unzCloseCurrentFile(zip_.get()) != UNZ_OK || n < 0) Fail("the part " + part + " is damaged");
    return bytes;
  }

  void Parse(pugi::xml_document& doc, const std::string& bytes, const std::string& part) const {
    const pugi::xml_parse_result ok = doc.load_buffer(bytes.data(), bytes.size());
    if (!ok) Fail("the part " + part + " is not well-formed (" + ok.description() + ")");
  }

 private:
  std::string name_;
  std::unique_ptr<void, ZipCloser> zip_;
};

// The part of the first worksheet, through the workbook's relationships.
std::string FirstSheetPart(Workbook& book) {
  pugi::xml_document wb, rels;
  book.Parse(wb, book.Part("xl/workbook.xml", true), "xl/workbook.xml");
  // Only the first <sheet> in workbook order is used.
  const pugi::xml_node sheet = wb.child("workbook").child("sheets").child("sheet");
  if (!sheet) book.Fail("the workbook has no worksheet");
  const std::string id = sheet.attribute("r:id").as_string();
  const std::string rel_bytes = book.Part("xl/_rels/workbook.xml.rels", false);
  if (!rel_bytes.empty()) {
    book.Parse(rels, rel_bytes, "xl/_rels/workbook.xml.rels");
    for (pugi::xml_node r : rels.child("Relationships").children("Relationship")) {
      // Looks for the relationship whose Id equals the sheet's r:id.
      if (id != r.attribute("Id").as_string()) continue;
      std::string target = r.attribute("Target").as_string();
      // An empty target, or one containing "..", ends the search and falls back to the default
      // part.
      if (target.empty() || target.find("..") != std::string::npos) break;
      // "/xl/worksheets/a.xml" becomes "xl/worksheets/a.xml"; "worksheets/sheet2.xml" becomes
      // "xl/worksheets/sheet2.xml".
      return target[0] == '/' ? target.substr(1) : "xl/" + target;
    }
  }
  return "xl/worksheets/sheet1.xml";
}

// The text of a shared string or inline string: its <t>, or the <t> of each run.
std::string RichText(pugi::xml_node si) {
  // A direct <t> wins; otherwise the <t> of each <r> run is joined, and other children are
  // ignored.
  if (pugi::xml_node t = si.child("t")) return t.text().as_string();
  std::string text;
  for (pugi::xml_node r : si.children("r")) text += r.child("t").text().as_string();
  return text;
}

std::vector<std::string> SharedStrings(Workbook& book) {
  std::vector<std::string> texts;
  const std::string bytes = book.Part("xl/sharedStrings.xml", false);
  if (bytes.empty()) return texts;
  pugi::xml_document doc;
  book.Parse(doc, bytes, "xl/sharedStrings.xml");
  // A cell's shared string index is the position of its <si>.
  for (pugi::xml_node si : doc.child("sst").children("si")) texts.push_back(RichText(si));
  return texts;
}

// A 'd' or 'y' outside quotes and outside brackets marks a date. "yyyy-mm-dd" is a date, while
// "[Red]0.00" and "0\"days\"" are not. Times with only h, m or s are not dates.
bool IsDateFormatCode(const std::string& code) {
  bool quoted = false, bracket = false;
  for (char c : code) {
    if (c == '"') quoted = !quoted;
    else if (!quoted && c == '[') bracket = true;
    else if (!quoted && c == ']') bracket = false;
    else if (!quoted && !bracket && (c == 'd' || c == 'D' || c == 'y' || c == 'Y')) return true;
  }
  return false;
}

// Per cell style index: whether the number it formats is a date.
std::vector<bool> DateStyles(Workbook& book) {
  std::vector<bool> dates;
  const std::string bytes = book.Part("xl/styles.xml", false);
  if (bytes.empty()) return dates;
  pugi::xml_document doc;
  book.Parse(doc, bytes, "xl/styles.xml");
  const pugi::xml_node sheet = doc.child("styleSheet");
  std::vector<int> custom_dates;
  for (pugi::xml_node f : sheet.child("numFmts").children("numFmt"))
    if (IsDateFormatCode(f.attribute("formatCode").as_string()))
      custom_dates.push_back(f.attribute("numFmtId").as_int());
  // The position of each <xf> is the style index a cell's s attribute names.
  for (pugi::xml_node xf : sheet.child("cellXfs").children("xf")) {
    const int id = xf.attribute("numFmtId").as_int();
    // The built-in format ids listed here, or any custom date format, mark the style as a date.
    bool date = (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
    for (int c : custom_dates) date = date || c == id;
    dates.push_back(date);
  }
  return dates;
}

// "B12" -> column 1, row 11; false for anything else.
bool ParseReference(const char* ref, size_t& row, size_t& column) {
  size_t col = 0, r = 0, letters = 0, digits = 0;
  const char* p = ref;
  // Reads up to 4 capital letters as a base-26 number with A=1, then up to 8 digits. "B12" gives
  // col 2 and r 12, and "XFD" gives 16384. Lower case, or anything left over, is refused.
  for (; *p >= 'A' && *p <= 'Z' && letters < 4; ++p, ++letters) col = col * 26 + static_cast<size_t>(*p - 'A' + 1);
  for (; *p >= '0' && *p <= '9' && digits < 8; ++p, ++digits) r = r * 10 + static_cast<size_t>(*p - '0');
  if (*p || letters == 0 || digits == 0 || col > kSheetMaxColumns || r == 0 || r > kSheetMaxRows) return false;
  row = r - 1;
  column = col - 1;
  return true;
}

struct CellContext {
  const std::vector<std::string>& shared;
  const std::vector<bool>& date_styles;
  Workbook& book;
};

std::string CellValueText(pugi::xml_node c, const CellContext& ctx) {
  const std::string type = c.attribute("t").as_string();
  const char* v = c.child("v").text().as_string();
  if (type == "s") {
    const unsigned long index = std::strtoul(v, nullptr, 10);
    // An empty index, or one past the shared strings, fails the whole file.
    if (*v == '\0' || index >= ctx.shared.size()) ctx.book.Fail("a cell refers to a text that is not in the workbook");
    return ctx.shared[index];
  }
  if (type == "inlineStr") return RichText(c.child("is"));
  // Formula strings, errors and ISO dates are kept as stored.
  if (type == "str" || type == "e" || type == "d") return v;
  // Only "1" reads as TRUE.
  if (type == "b") return std::string(v) == "1" ? "TRUE" : "FALSE";
  if (*v == '\0') return {};
  char* end = nullptr;
  const double number = std::strtod(v, &end);
  // A value that is not wholly a number is kept as its raw text.
  if (end == v || *end) return v;
  const size_t style = c.attribute("s").as_uint();
  // A date style gives date text, with a time only when the serial has a fraction: 45000 gives a
  // date alone, while 45000.5 adds 12:00:00.
  if (style < ctx.date_styles.size() && ctx.date_styles[style])
    return SheetDateText(number, number != static_cast<double>(static_cast<long long>(number)));
  return SheetNumberText(number);
}

}  // namespace

Sheet ReadXlsxFile(const std::string& path) {
  Workbook book(path, std::filesystem::path(path).filename().string());
  const std::string part = FirstSheetPart(book);
  const std::vector<std::string> shared = SharedStrings(book);
  const std::vector<bool> date_styles = DateStyles(book);
  pugi::xml_document doc;
  book.Parse(doc, book.Part(part, true), part);
  const CellContext ctx{shared, date_styles, book};
  Sheet sheet;
  size_t next_row = 0, cells = 0;
  // A row without r follows the previous one. r="0" wraps to a huge value and is refused by the
  // check below.
  for (pugi::xml_node row : doc.child("worksheet").child("sheetData").children("row")) {
    size_t r = next_row;
    if (pugi::xml_attribute a = row.attribute("r")) r = a.as_ullong() - 1;
    if (r >= kSheetMaxRows) book.Fail("a row lies outside the sheet");
    size_t next_column = 0;
    for (pugi::xml_node c : row.children("c")) {
      // A cell without r follows the previous cell of its row. A cell's own reference also sets
      // its row, overriding the row's r.
      size_t cr = r, cc = next_column;
      if (pugi::xml_attribute a = c.attribute("r"); a && !ParseReference(a.as_string(), cr, cc))
        book.Fail(std::string("the cell reference ") + a.as_string() + " is not valid");
      if (cc >= kSheetMaxColumns) book.Fail("a cell lies outside the sheet");
      // Every <c> element counts toward kSheetMaxCells, empty ones too.
      if (++cells > kSheetMaxCells) book.Fail("the sheet has too many cells");
      sheet.Set(cr, cc, CellValueText(c, ctx));
      next_column = cc + 1;
    }
    next_row = r + 1;
  }
  sheet.Trim();
  return sheet;
}

}  // namespace tolvek
