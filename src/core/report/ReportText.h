#pragma once
// Reports as plain data files. CSV: a header line "band" + the visible column captions, then
// one line per heading, detail row, footer and grand total in reading order, the first field
// naming the band ("heading", "detail", "footer", "total"); numbers as plain decimals
// ("-1234.5"), dates as "yyyy-mm-dd"; texts that a spreadsheet would take for a formula get a
// leading "'" (see CsvTextField); RFC 4180 quoting, CR LF line ends. JSON: the title
// lines, the columns and the body as nested groups with their totals, numbers as exact
// decimal strings and dates as "yyyy-mm-dd".
#include <iosfwd>
#include <string>

#include "core/report/Report.h"
#include "core/report/RowSource.h"

namespace tolvek {

std::string ReportToCsv(const Report& report);
std::string ReportToJson(const Report& report);
// The same files written as the rows of a paged report are read, from the start of its
// source. The CSV is the one ReportToCsv gives; in the JSON a group's "rows" follows its body.
void WriteCsv(PagedReport& report, std::ostream& out);
void WriteJson(PagedReport& report, std::ostream& out);

// One CSV field, quoted when it holds a comma, a quote, a line break or leading or trailing
// blanks.
std::string CsvField(const std::string& text);
// A text field: a text beginning with "=", "+", "-", "@", a tab or a carriage return gets a
// leading "'" so that a spreadsheet shows it as text and never runs it as a formula; then
// quoted as CsvField. Numbers and dates are written with CsvField and stay numbers.
std::string CsvTextField(const std::string& text);
// A JSON string literal with its quotes.
std::string JsonString(const std::string& text);

}  // namespace tolvek
