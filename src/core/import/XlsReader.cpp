// ".xls" (BIFF 2 to 8) through FreeXL: the first worksheet, every cell by its type.
#include <freexl.h>

#include <filesystem>
#include <memory>

#include "core/base/Errors.h"
#include "core/import/Spreadsheet.h"

namespace tolvek {

namespace {

struct XlsCloser {
  // The handle is closed when the unique_ptr goes, on a throw as well.
  void operator()(const void* handle) const { freexl_close(handle); }
};
using XlsHandle = std::unique_ptr<const void, XlsCloser>;

// Integer cells use std::to_string and double cells SheetNumberText. Text, date, datetime and time
// cells take the text FreeXL supplies, or empty when it is null. Every other type gives an empty
// text.
std::string CellText(const FreeXL_CellValue& cell) {
  switch (cell.type) {
    case FREEXL_CELL_INT:
      return std::to_string(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
      return SheetNumberText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
      return cell.value.text_value ? std::string(cell.value.text_value) : std::string();
    default:
      return {};
  }
}

}  // namespace

Sheet ReadXlsFile(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  const void* raw = nullptr;
  const int opened = freexl_open(path.c_str(), &raw);
  // Wrapping comes before the check, so a handle set by a failed open is still closed. A null
  // pointer is never passed to the closer.
  XlsHandle handle(raw);
  if (opened != FREEXL_OK || !raw)
    throw UserError(SpreadsheetError(name, "it is not an Excel 97-2003 workbook (code " +
                                               std::to_string(opened) + ")"));
  unsigned int password = 0;
  // A nonzero password flag refuses the workbook.
  if (freexl_get_info(raw, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password)
    throw UserError(SpreadsheetError(name, "the workbook is protected by a password"));
  unsigned int sheets = 0;
  if (freexl_get_info(raw, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
    throw UserError(SpreadsheetError(name, "the workbook has no worksheet"));
  unsigned int rows = 0;
  unsigned short columns = 0;
  if (freexl_select_active_worksheet(raw, 0) != FREEXL_OK ||
      freexl_worksheet_dimensions(raw, &rows, &columns) != FREEXL_OK)
    throw UserError(SpreadsheetError(name, "the first worksheet cannot be read"));
  // The product is taken in size_t so it cannot overflow. 65536 rows by 256 columns is 16777216
  // cells, under kSheetMaxCells.
  if (rows > kSheetMaxRows || columns > kSheetMaxColumns ||
      static_cast<size_t>(rows) * columns > kSheetMaxCells)
    throw UserError(SpreadsheetError(name, "the sheet has too many cells"));
  Sheet sheet;
  for (unsigned int r = 0; r < rows; ++r) {
    for (unsigned short c = 0; c < columns; ++c) {
      FreeXL_CellValue cell{};
      // A cell FreeXL cannot read is skipped and stays empty.
      if (freexl_get_cell_value(raw, r, c, &cell) != FREEXL_OK) continue;
      sheet.Set(r, c, CellText(cell));
    }
  }
  sheet.Trim();
  return sheet;
}

}  // namespace tolvek
