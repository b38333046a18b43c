// ".csv": comma separated (or semicolon or tab, whichever the header line uses most), fields
// in double quotes may hold separators, line breaks and doubled quotes; a UTF-8 byte order
// mark is skipped.
#include "core/base/Errors.h"
#include "core/import/Spreadsheet.h"

namespace tolvek {

namespace {

// Only the first line is counted, and only outside double quotes, so a line break inside a quoted
// heading does not end the count. A semicolon wins only with strictly more than commas and at
// least as many as tabs. A tab needs strictly more than both. For example, "a;b,c\tx" counts 1, 1
// and 1 and gives ','.
char Delimiter(std::string_view text) {
  size_t comma = 0, semicolon = 0, tab = 0;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    comma += c == ',';
    semicolon += c == ';';
    tab += c == '\t';
  }
  if (semicolon > comma && semicolon >= tab) return ';';
  if (tab > comma && tab > semicolon) return '\t';
  return ',';
}

}  // namespace

Sheet ReadCsvText(std::string_view text, const std::string& name) {
  if (text.size() > kSheetMaxPartBytes) throw UserError(SpreadsheetError(name, "the file is too large"));
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const char delimiter = Delimiter(text);
  Sheet sheet;
  size_t row = 0, column = 0, cells = 0;
  std::string field;
  bool quoted = false, was_quoted = false;
  // Every field counts toward kSheetMaxCells, empty ones too. The column limit is checked before
  // the cell is stored.
  auto end_field = [&] {
    if (column >= kSheetMaxColumns) throw UserError(SpreadsheetError(name, "a row has too many columns"));
    if (++cells > kSheetMaxCells) throw UserError(SpreadsheetError(name, "the sheet has too many cells"));
    sheet.Set(row, column, std::move(field));
    field.clear();
    was_quoted = false;
    ++column;
  };
  auto end_row = [&] {
    end_field();
    if (++row >= kSheetMaxRows) throw UserError(SpreadsheetError(name, "the sheet has too many rows"));
    column = 0;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Inside quotes, separators and line breaks belong to the field. A doubled quote adds one
    // quote and skips the second. A single quote ends quoting, and any later characters up to the
    // separator are added as plain text.
    if (quoted) {
      if (c != '"') field += c;
      else if (i + 1 < text.size() && text[i + 1] == '"') field += '"', ++i;
      else quoted = false;
      continue;
    }
    // A quote opens quoting only as a field's first character. was_quoted makes a quote after a
    // closed empty "" literal.
    if (c == '"' && field.empty() && !was_quoted) {
      quoted = was_quoted = true;
    } else if (c == delimiter) {
      end_field();
    } else if (c == '\n' || c == '\r') {
      // CR LF counts as one line break; a lone CR or LF also ends a row.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      end_row();
    } else {
      field += c;
    }
  }
  if (quoted) throw UserError(SpreadsheetError(name, "a quoted value is not closed"));
  // Stores a last line that has no line break. After a final line break both tests are false, so
  // no extra row is added.
  if (!field.empty() || column > 0) end_field();
  sheet.Trim();
  return sheet;
}

}  // namespace tolvek
