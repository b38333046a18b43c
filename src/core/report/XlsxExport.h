#pragma once
// Spreadsheet files (.xlsx, through libxlsxwriter) from tables of typed cells: "Export To
// Excel" of the list screens and the spreadsheet output of reports. Numbers are written as
// numbers and dates as dates, each with the column's picture turned into a spreadsheet number
// format, so the sheet computes with the figures the screen shows.
#include <string>
#include <string_view>
#include <vector>

#include "core/report/CellTable.h"
#include "core/report/Report.h"
#include "core/report/RowSource.h"

namespace tolvek {

struct XlsxOptions {
  std::string sheet_name = "Sheet1";  // made valid (31 characters, no []:*?/\) when it is not
  bool header = true;                 // first row: the column captions, bold
  std::vector<bool> bold_rows;        // per table row: written bold (group rows, totals)
};

// Writes the table's visible columns to a new workbook at `path` (replacing the file).
// Throws std::runtime_error when the file cannot be written.
void WriteXlsx(const std::string& path, const CellTable& table, const NumberFormats& formats,
               const XlsxOptions& options = {});

// The report flattened in reading order (headings, rows, footers and totals bold) on one
// sheet named after its title.
void WriteReportXlsx(const std::string& path, const Report& report);
// The same from a paged report, each row written to the file as it is read.
void WritePagedReportXlsx(const std::string& path, PagedReport& report);

// A number picture as a spreadsheet number format: ",0.##;(,0.##)" -> "#,##0.##;(#,##0.##)";
// an empty picture gives "General".
std::string ExcelNumberFormat(std::string_view picture);
// A date pattern ("dd/mm/yyyy", tokens in any case) as a spreadsheet date format.
std::string ExcelDateFormat(std::string_view pattern);

}  // namespace tolvek
