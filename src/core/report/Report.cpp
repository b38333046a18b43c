/*
 * Checks that a report's groups and grand totals name existing columns, that totals sit on number
 * columns and that every row has one cell per column; StyleOf looks up a cell's optional style.
 */
#include "core/report/Report.h"

#include <stdexcept>

namespace tolvek {
namespace {

void CheckPlaceholders(const Report& report, const std::string& text) {
  // Each search resumes one past the last '{' and the name runs to the first '}' after it, so
  // "Currency : {currency}" checks "currency".
  for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    const size_t close = text.find('}', open);
    // A '{' with no later '}' ends the check without throwing.
    if (close == std::string::npos) return;
    const std::string name = text.substr(open + 1, close - open - 1);
    if (report.ColumnIndex(name) == CellTable::npos) {
      throw std::invalid_argument("report text \"" + text + "\" names no column " + name);
    }
  }
}

void CheckTotals(const Report& report, const std::vector<std::string>& totals) {
  for (const std::string& name : totals) {
    const size_t index = report.ColumnIndex(name);
    if (index == CellTable::npos) throw std::invalid_argument("report totals name no column " + name);
    if (report.columns[index].kind != CellKind::Number) {
      throw std::invalid_argument("report totals column " + name + " is not a number column");
    }
  }
}

}  // namespace

void Report::Validate() const {
  for (const ReportGroup& group : groups) {
    if (group.keys.empty()) throw std::invalid_argument("report group without keys");
    for (const std::string& key : group.keys) {
      if (ColumnIndex(key) == npos) throw std::invalid_argument("report group names no column " + key);
    }
    CheckPlaceholders(*this, group.header);
    CheckPlaceholders(*this, group.footer);
    CheckTotals(*this, group.totals);
  }
  // Only the summary's totals are checked; its label is not scanned for placeholders.
  CheckTotals(*this, summary.totals);
  for (const auto& row : rows) {
    if (row.size() != columns.size()) throw std::invalid_argument("report row does not match the columns");
  }
}

const CellStyle* Report::StyleOf(size_t row, size_t column) const {
  // Styles are sparse: a short outer or inner vector leaves the cell plain, answered as nullptr.
  if (row >= cell_styles.size() || column >= cell_styles[row].size()) return nullptr;
  return &cell_styles[row][column];
}

}  // namespace tolvek
