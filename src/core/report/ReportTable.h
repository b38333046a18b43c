#pragma once
// A report flattened into one table in reading order: its visible columns, and one row per
// group heading (the text in the first column), detail row, group footer and grand total (the
// label in the first column unless that column holds a total). CSV and spreadsheet output of
// reports read this.
#include <string>
#include <vector>

#include "core/report/Report.h"
#include "core/report/ReportFlow.h"

namespace tolvek {

struct FlatReport {
  CellTable table;                // the report's visible columns, typed cells
  std::vector<FlowKind> kinds;    // the band each row comes from
  std::vector<size_t> levels;     // the group level of heading and footer rows
};

FlatReport FlattenReport(const Report& report);

// "heading", "detail", "footer" or "total".
const char* FlowKindName(FlowKind kind);

}  // namespace tolvek
