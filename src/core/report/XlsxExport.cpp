/*
 * Writes typed cell tables and reports to .xlsx files through libxlsxwriter. Each public writer
 * opens a Workbook, adds one sheet and lets StartSheet set the column widths and the caption row.
 * It then sends every visible cell through WriteCell, which writes numbers and dates with formats
 * that ExcelNumberFormat and ExcelDateFormat build from the column's picture or mask. Workbook
 * keeps each format once, and Close has to end every write so that a failed save throws. The paged
 * writer uses constant-memory mode, so its rows must arrive in ascending order.
 */
#include "core/report/XlsxExport.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

#include "core/base/Text.h"
#include "core/report/ReportTable.h"

namespace tolvek {
namespace {

bool PlainLiteral(char c) { return c == '(' || c == ')' || c == '-' || c == '+' || c == ' ' || c == '$'; }

// Wraps each run of non-plain characters in one pair of double quotes, leaves plain characters
// bare and drops any double quote in the text. Example: "Rp " becomes "\"Rp\" ", the letters
// quoted and the blank bare.
std::string QuoteLiteral(const std::string& text) {
  std::string out, quoted;
  auto flush = [&] {
    if (!quoted.empty()) out += "\"" + quoted + "\"";
    quoted.clear();
  };
  for (char c : text) {
    if (PlainLiteral(c)) {
      flush();
      out += c;
    } else if (c != '"') {
      quoted += c;
    }
  }
  flush();
  return out;
}

// Converts one section of a picture. Quoted text and other stray characters go to the prefix until
// the first placeholder, comma or point, and to the suffix after it. Placeholders only count
// integer zeros and decimal zeros and hashes, so the digit layout is rebuilt rather than copied.
// Example: "(,0.##)" gives prefix "(", one integer zero, grouping, two decimal hashes and suffix
// ")", and returns "(#,##0.##)".
std::string ExcelSection(std::string_view section) {
  std::string prefix, suffix;
  int min_int = 0, dec_zeros = 0, dec_hashes = 0;
  bool grouping = false, point = false, digits_seen = false;
  for (size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (c == '\'' || c == '"') {
      const size_t end = section.find(c, i + 1);
      const std::string literal(section.substr(i + 1, (end == std::string_view::npos ? section.size() : end) - i - 1));
      (digits_seen ? suffix : prefix) += literal;
      i = end == std::string_view::npos ? section.size() : end;
    } else if (c == '0' || c == '#') {
      digits_seen = true;
      if (!point && c == '0') ++min_int;
      if (point) (c == '0' ? dec_zeros : dec_hashes)++;
    } else if (c == '.' && !point) {
      point = digits_seen = true;
    } else if (c == ',') {
      grouping = digits_seen = true;
    } else {
      (digits_seen ? suffix : prefix) += c;
    }
  }
  std::string core;
  // With grouping the integer part gets at least four places, so the comma sits before three
  // digits: one integer zero gives "###0", then "#,##0".
  if (grouping) {
    const int places = std::max(min_int, 4);
    core = std::string(static_cast<size_t>(places - min_int), '#') + std::string(static_cast<size_t>(min_int), '0');
    core.insert(1, ",");
  } else {
    core = min_int == 0 ? "#" : std::string(static_cast<size_t>(min_int), '0');
  }
  if (dec_zeros + dec_hashes > 0) {
    core += "." + std::string(static_cast<size_t>(dec_zeros), '0') + std::string(static_cast<size_t>(dec_hashes), '#');
  }
  return QuoteLiteral(prefix) + core + QuoteLiteral(suffix);
}

// from_chars reads the decimal's text without regard to locale and leaves `out` at 0 when the text
// does not parse.
double ToDouble(const Decimal& value) {
  const std::string text = value.ToString();
  double out = 0;
  std::from_chars(text.data(), text.data() + text.size(), out);
  return out;
}

// Drops the characters []:*?/\, trims, strips apostrophes at both ends and keeps at most 31 bytes.
// Trailing apostrophes go after the cut because the cut can expose one. An empty result becomes
// "Sheet1".
std::string SheetName(const std::string& wanted) {
  std::string name;
  for (char c : wanted) {
    if (std::string_view("[]:*?/\\").find(c) == std::string_view::npos) name += c;
  }
  name = Trim(name);
  while (!name.empty() && name.front() == '\'') name.erase(0, 1);
  if (name.size() > 31) name.resize(31);
  while (!name.empty() && name.back() == '\'') name.pop_back();
  return name.empty() ? "Sheet1" : name;
}

// Owns one libxlsxwriter workbook; copying is deleted because two owners would each close it.
class Workbook {
 public:
  // `streamed`: each row goes to the file as soon as the next one starts (rows in order only).
  explicit Workbook(const std::string& path, bool streamed = false) : book_(Open(path, streamed)) {
    if (book_ == nullptr) throw std::runtime_error("cannot create the workbook " + path);
  }
  // The book is still open here only when Close was not called, for example during exception
  // unwinding. The close result is ignored then.
  ~Workbook() {
    if (book_ != nullptr) workbook_close(book_);
  }
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  // In constant-memory mode a row is flushed once a later row is started, so an earlier row can no
  // longer be written.
  static lxw_workbook* Open(const std::string& path, bool streamed) {
    lxw_workbook_options options{};
    options.constant_memory = streamed ? LXW_TRUE : LXW_FALSE;
    return workbook_new_opt(path.c_str(), &options);
  }

  lxw_worksheet* AddSheet(const std::string& name) {
    lxw_worksheet* sheet = workbook_add_worksheet(book_, SheetName(name).c_str());
    if (sheet == nullptr) throw std::runtime_error("cannot add the sheet " + name);
    return sheet;
  }
  // A shared cell format; an empty number format means none.
  lxw_format* Format(const std::string& number_format, bool bold) {
    // The trailing byte keeps the bold and plain variants of one number format apart, so each pair
    // is added once and then reused.
    const std::string key = number_format + (bold ? "\x01" : "\x02");
    auto found = formats_.find(key);
    if (found != formats_.end()) return found->second;
    lxw_format* format = workbook_add_format(book_);
    if (!number_format.empty()) format_set_num_format(format, number_format.c_str());
    if (bold) format_set_bold(format);
    formats_.emplace(key, format);
    return format;
  }
  void Close(const std::string& path) {
    // book_ is cleared before the result is checked, so the destructor never closes the book
    // again, even when this throws.
    const lxw_error error = workbook_close(std::exchange(book_, nullptr));
    if (error != LXW_NO_ERROR) {
      throw std::runtime_error("cannot write " + path + ": " + lxw_strerror(error));
    }
  }

 private:
  lxw_workbook* book_;
  std::map<std::string, lxw_format*> formats_;
};

// Number formats apply only in Number columns. Dates take the column mask in Date columns and the
// short date format otherwise. An empty text or any other value leaves the cell blank.
void WriteCell(Workbook& book, lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col,
               const TableColumn& column, const CellValue& value, const NumberFormats& formats,
               bool bold) {
  if (value.IsNumber()) {
    const std::string picture = column.kind == CellKind::Number ? ColumnPicture(column, formats) : "";
    worksheet_write_number(sheet, row, col, ToDouble(value.Number()),
                           book.Format(picture.empty() ? "" : ExcelNumberFormat(picture), bold));
  } else if (value.IsDate()) {
    const Date date = value.DateValue();
    lxw_datetime at{date.Year(), date.Month(), date.Day(), 0, 0, 0};
    const std::string pattern =
        column.kind == CellKind::Date && !column.mask.empty() ? column.mask : formats.short_date_format;
    worksheet_write_datetime(sheet, row, col, &at, book.Format(ExcelDateFormat(pattern), bold));
  } else if (value.IsText() && !value.Text().empty()) {
    worksheet_write_string(sheet, row, col, value.Text().c_str(), book.Format("", bold));
  }
}

}  // namespace

// Splits at semicolons outside quotes and converts each section alone. Empty sections stay empty,
// so "0;;0" keeps its three parts in place.
std::string ExcelNumberFormat(std::string_view picture) {
  if (picture.empty()) return "General";
  std::vector<std::string> sections;
  std::string current;
  char quote = 0;
  for (char c : picture) {
    if (quote == 0 && (c == '\'' || c == '"')) quote = c;
    else if (quote != 0 && c == quote) quote = 0;
    if (quote == 0 && c == ';') {
      sections.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  sections.push_back(current);
  std::string out;
  for (size_t i = 0; i < sections.size(); ++i) {
    if (i > 0) out += ";";
    if (!sections[i].empty()) out += ExcelSection(sections[i]);
  }
  return out;
}

// Lowercases the y, m and d tokens, keeps the separators / - . : blank and comma, and quotes every
// other character on its own. Example: "DD.MM.YYYY" gives "dd.mm.yyyy".
std::string ExcelDateFormat(std::string_view pattern) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[i])));
    if (lower == 'y' || lower == 'm' || lower == 'd') {
      out += lower;
    } else if (std::string_view("/-.: ,").find(pattern[i]) != std::string_view::npos) {
      out += pattern[i];
    } else {
      out += std::string("\"") + pattern[i] + "\"";
    }
  }
  return out.empty() ? "mm/dd/yyyy" : out;
}

namespace {

// Column widths and, when asked, the captions in the first row; answers the first free row.
lxw_row_t StartSheet(Workbook& book, lxw_worksheet* sheet, const std::vector<TableColumn>& columns,
                     const std::vector<size_t>& visible, bool header) {
  for (size_t i = 0; i < visible.size(); ++i) {
    const TableColumn& column = columns[visible[i]];
    // A set width is divided by 7. Without one, the column is the caption length plus two, but at
    // least 10. Example: width 140 gives 20, and no width with caption "Amount" gives 10.
    const double chars = column.width > 0 ? column.width / 7.0 : std::max<double>(10, column.caption.size() + 2);
    worksheet_set_column(sheet, static_cast<lxw_col_t>(i), static_cast<lxw_col_t>(i), chars, nullptr);
    if (header) worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(i), column.caption.c_str(), book.Format("", true));
  }
  return header ? 1 : 0;
}

}  // namespace

void WriteXlsx(const std::string& path, const CellTable& table, const NumberFormats& formats,
               const XlsxOptions& options) {
  Workbook book(path);
  lxw_worksheet* sheet = book.AddSheet(options.sheet_name);
  const std::vector<size_t> visible = table.VisibleColumns();
  lxw_row_t row = StartSheet(book, sheet, table.columns, visible, options.header);
  for (size_t r = 0; r < table.rows.size(); ++r, ++row) {
    const bool bold = r < options.bold_rows.size() && options.bold_rows[r];
    for (size_t i = 0; i < visible.size(); ++i) {
      WriteCell(book, sheet, row, static_cast<lxw_col_t>(i), table.columns[visible[i]],
                table.rows[r][visible[i]], formats, bold);
    }
  }
  book.Close(path);
}

// Always writes captions and bolds every row that is not a detail row. The callback's cells are
// indexed by visible position i, while WriteXlsx indexes whole table rows by visible[i].
void WritePagedReportXlsx(const std::string& path, PagedReport& report) {
  const Report& definition = report.definition;
  Workbook book(path, true);
  lxw_worksheet* sheet = book.AddSheet(definition.title);
  const std::vector<size_t> visible = definition.VisibleColumns();
  lxw_row_t row = StartSheet(book, sheet, definition.columns, visible, true);
  ForEachFlatRow(report, [&](FlowKind kind, size_t, const CellRow& cells) {
    for (size_t i = 0; i < visible.size(); ++i) {
      WriteCell(book, sheet, row, static_cast<lxw_col_t>(i), definition.columns[visible[i]], cells[i],
                definition.formats, kind != FlowKind::Detail);
    }
    ++row;
  });
  book.Close(path);
}

// Flattens the whole report in memory and bolds each non-detail row before writing it as a plain
// table.
void WriteReportXlsx(const std::string& path, const Report& report) {
  const FlatReport flat = FlattenReport(report);
  XlsxOptions options;
  options.sheet_name = report.title;
  for (FlowKind kind : flat.kinds) options.bold_rows.push_back(kind != FlowKind::Detail);
  WriteXlsx(path, flat.table, report.formats, options);
}

}  // namespace tolvek
