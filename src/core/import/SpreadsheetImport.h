#pragma once
// "Import From Excel" (TfmySQLImportExcel): the one importer behind the account, customer and
// vendor lists. The caller describes the target table's columns in a column map; the user
// links each column to a heading of the spreadsheet's first row; every data row whose key
// cell is filled becomes a row of the target table. Before anything is written every row is
// read and converted, and the rows that would fail (a number that does not convert or does
// not fit, a key that already exists or stands twice, a text too long for its column) are
// listed with their row numbers: the user imports the other rows or nothing. Rows are sent in
// batches of up to 100 statements (at rows 100, 200, ... and at the end).
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Decimal.h"
#include "core/base/Prompter.h"
#include "core/db/Connection.h"
#include "core/import/Spreadsheet.h"

namespace tolvek {

// One row of the column map (`qImport`).
struct ImportColumn {
  std::string fieldname;     // column of the target table
  int datatype = 1;          // 1 = text, anything else = number
  std::string defaultvalue;  // written when the column is not linked; empty = none
  int required = 0;          // 1 = shown with a leading "*"; not enforced
  std::string fielddesc;     // the caption the user sees
};

// A row of the spreadsheet that cannot be imported, by its row number (1 = the headings).
struct ImportProblem {
  size_t row = 0;
  std::string text;
};

// The rows that will be written, each as its values in field-list order, and those that
// will not.
struct ImportPlan {
  std::vector<std::string> fields;
  struct Row {
    size_t row = 0;
    std::vector<SqlArg> values;
  };
  std::vector<Row> rows;
  std::vector<ImportProblem> problems;
};

// A number as the company's number formats show it: blanks around, "," grouping, "."
// decimals, a leading sign or parentheses for a negative. An empty text reads as zero.
std::optional<Decimal> ParseSheetNumber(std::string_view text);

inline constexpr size_t kImportBatchRows = 100;
inline constexpr size_t kImportMaxColumns = 101;

class SpreadsheetImport {
 public:
  SpreadsheetImport(Connection& db, Prompter& prompter, Progress& progress, std::string table,
                    std::string key_field, std::vector<ImportColumn> columns, Sheet sheet);

  // `ListBx`: per map row ("*" when required) + caption + ";" + the linked heading.
  const std::vector<std::string>& Items() const { return items_; }
  // The caption part and the link part of an item.
  static std::string ItemCaption(const std::string& item);
  static std::string ItemLink(const std::string& item);
  // `FieldBx`: the non-empty headings of row 1, trimmed, in column order.
  std::vector<std::string> Headers() const;
  // "<<", "Delete", "Empty All".
  void Link(size_t item, const std::string& header);
  void Delete(size_t item);
  void EmptyAll();

  // Reads and converts every row without writing (the check before "Start Import" writes).
  ImportPlan Prepare();
  // "Start Import": asks, checks every row, offers to leave out the rows that fail, writes
  // in batches. Answers the number of rows written; a refusal of the server stops the import
  // (batches already run stay) and is thrown.
  size_t StartImport();
  // The batches the last import sent (for the caller's and the tests' reports).
  size_t BatchesRun() const { return batches_run_; }

 private:
  struct Part;  // a column taking part
  std::vector<Part> TakingPart() const;
  size_t Write(const ImportPlan& plan);

  Connection& db_;
  Prompter& prompter_;
  Progress& progress_;
  std::string table_;
  std::string key_field_;
  std::vector<ImportColumn> columns_;
  Sheet sheet_;
  std::vector<std::string> items_;
  size_t batches_run_ = 0;
};

}  // namespace tolvek
