#pragma once
// The first worksheet of a spreadsheet file as text: the used range from A1 to the last cell
// that holds a value, every value as the text the user sees in it (numbers in plain decimal
// notation, dates as yyyy-mm-dd). Reads ".xls" (BIFF), ".xlsx" (Office Open XML) and ".csv",
// chosen by the file's extension in any case. A file that cannot be read, or that claims more
// than a spreadsheet can hold, is refused with UserError ("spreadsheet file ... cannot be
// read: ..."); nothing in a file can make the reader crash or take unbounded memory.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvek {

class Sheet {
 public:
  // Row and column counts of the used range (0 for an empty sheet).
  size_t RowCount() const { return rows_.size(); }
  size_t ColumnCount() const { return columns_; }
  // The text of a cell by 0-based row and column; empty outside the used range.
  const std::string& Cell(size_t row, size_t column) const;
  // Sets a cell, growing the range; trailing empty rows and cells are trimmed by Trim().
  void Set(size_t row, size_t column, std::string text);
  void Trim();

 private:
  std::vector<std::vector<std::string>> rows_;  // each row only as long as its last value
  size_t columns_ = 0;
};

// The limits of the largest worksheet the formats allow.
inline constexpr size_t kSheetMaxRows = 1048576;
inline constexpr size_t kSheetMaxColumns = 16384;
// No one cell text, shared string table or worksheet part is read beyond these.
inline constexpr size_t kSheetMaxPartBytes = 256u * 1024u * 1024u;
inline constexpr size_t kSheetMaxCells = 20u * 1000u * 1000u;

// Reads the file by its extension (".xls", ".xlsx", ".csv").
Sheet ReadSpreadsheet(const std::string& path);

// The readers one by one; `name` is the file's name for messages.
Sheet ReadCsvText(std::string_view text, const std::string& name);
Sheet ReadXlsxFile(const std::string& path);
Sheet ReadXlsFile(const std::string& path);

// "spreadsheet file NAME cannot be read: WHY"
std::string SpreadsheetError(const std::string& name, const std::string& why);
// A number of a spreadsheet cell as plain decimal text ("1250", "0.1", "-3.75"); whole
// numbers without a fraction, never an exponent.
std::string SheetNumberText(double value);
// A spreadsheet date serial number (days since 1899-12-30, the 1900 system) as yyyy-mm-dd;
// with a time part as yyyy-mm-dd hh:mm:ss.
std::string SheetDateText(double serial, bool with_time);

}  // namespace tolvek
