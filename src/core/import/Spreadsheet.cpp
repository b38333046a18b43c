/*
 * Holds what the spreadsheet readers share. Sheet is the grid each reader fills with Set and
 * finishes with Trim. SheetNumberText and SheetDateText turn numbers and date serials into the
 * text the readers store. ReadSpreadsheet checks that the path is a regular file, then hands it to
 * the reader its lower-cased extension picks, or reads ".csv" and ".txt" text itself. Every
 * refusal is a UserError worded by SpreadsheetError.
 */
#include "core/import/Spreadsheet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/base/Errors.h"

namespace tolvek {

namespace {

// Lower-cases through unsigned char so tolower never gets a negative value: ".XLSX" becomes
// ".xlsx". A path without an extension gives an empty text.
std::string LowerExtension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

// Days from the civil date 1970-01-01 to y-m-d, and back (proleptic Gregorian).
void CivilFromDays(long long z, int& y, unsigned& m, unsigned& d) {
  // Shifts day 0 to 0000-03-01 so a leap day falls last in its year. era counts 400-year cycles of
  // 146097 days, with floor division for negative days; doe is 0..146096, yoe 0..399, doy counts
  // from March 1, and mp is 0..11 for March to February. Example: z=0 gives era=4, doe=135080,
  // yoe=369, doy=306, mp=10, so d=1, m=1 and y=1969+1=1970.
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long yy = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int>(yy + (m <= 2 ? 1 : 0));
}

}  // namespace

// Outside the range it returns a function-local static empty string, so the reference stays valid
// for the program's life.
const std::string& Sheet::Cell(size_t row, size_t column) const {
  static const std::string empty;
  if (row >= rows_.size() || column >= rows_[row].size()) return empty;
  return rows_[row][column];
}

void Sheet::Set(size_t row, size_t column, std::string text) {
  // An empty text outside the current range is dropped without growing the row, so blank cells do
  // not lengthen rows. Inside the range it overwrites the cell.
  if (text.empty() && (row >= rows_.size() || column >= rows_[row].size())) return;
  if (row >= rows_.size()) rows_.resize(row + 1);
  std::vector<std::string>& cells = rows_[row];
  if (column >= cells.size()) cells.resize(column + 1);
  cells[column] = std::move(text);
}

// Set does not track columns_, so Trim must run after the last Set. columns_ becomes the longest
// row once trailing empty cells are gone.
void Sheet::Trim() {
  columns_ = 0;
  for (std::vector<std::string>& cells : rows_) {
    while (!cells.empty() && cells.back().empty()) cells.pop_back();
    columns_ = std::max(columns_, cells.size());
  }
  while (!rows_.empty() && rows_.back().empty()) rows_.pop_back();
}

std::string SpreadsheetError(const std::string& name, const std::string& why) {
  return "spreadsheet file " + name + " cannot be read: " + why;
}

std::string SheetNumberText(double value) {
  if (!std::isfinite(value)) return {};
  // Zero is answered directly, so -0.0 also shows as "0".
  if (value == 0) return "0";
  char buf[400];
  // Gives the shortest fixed text that reads back to the same double: 0.1 gives "0.1" and 1250.0
  // gives "1250". A conversion error gives an empty text.
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (r.ec != std::errc()) return {};
  return std::string(buf, r.ptr);
}

std::string SheetDateText(double serial, bool with_time) {
  // Non-finite serials, and those below 0 or above 2958465, are shown as plain numbers instead.
  if (!std::isfinite(serial) || serial < 0 || serial > 2958465.0) return SheetNumberText(serial);
  const double whole = std::floor(serial);
  int y;
  unsigned m, d;
  // Serial 25569 is 1970-01-01 (the 1900 system counts a day 1900-02-29 that never was, so
  // serials below 61 are one day late; they are dates no ledger holds).
  CivilFromDays(static_cast<long long>(whole) - 25569, y, m, d);
  char buf[64];
  if (!with_time) {
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", y, m, d);
  } else {
    // The fraction of the day is rounded to the nearest second. 25569.75 gives 1970-01-01
    // 18:00:00. A fraction that rounds up to 86400 is held at 23:59:59 so the date does not
    // change.
    long secs = std::lround((serial - whole) * 86400.0);
    if (secs >= 86400) secs = 86399;
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02ld:%02ld:%02ld", y, m, d, secs / 3600,
                  secs / 60 % 60, secs % 60);
  }
  return buf;
}

Sheet ReadSpreadsheet(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  std::error_code ec;
  // The error_code form does not throw. Directories and missing paths both get this message.
  if (!std::filesystem::is_regular_file(path, ec))
    throw UserError(SpreadsheetError(name, "the file does not exist"));
  const std::string ext = LowerExtension(path);
  if (ext == ".xlsx" || ext == ".xlsm") return ReadXlsxFile(path);
  if (ext == ".xls") return ReadXlsFile(path);
  if (ext == ".csv" || ext == ".txt") {
    // The size is checked before reading, so an oversized file is never loaded. A size that cannot
    // be found is refused the same way.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kSheetMaxPartBytes) throw UserError(SpreadsheetError(name, "the file is too large"));
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only a stream that failed without reaching end of file counts as unreadable.
    if (!in && !in.eof()) throw UserError(SpreadsheetError(name, "the file cannot be opened"));
    return ReadCsvText(text, name);
  }
  throw UserError(SpreadsheetError(name, "only .xls, .xlsx and .csv files can be imported"));
}

}  // namespace tolvek
