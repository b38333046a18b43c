#pragma once
// A report flattened into one table in reading order: its visible columns, and one row per
// group heading (the text in the first column), detail row, group footer and grand total (the
// label in the first column unless that column holds a total). CSV and spreadsheet output of
// reports read this.
#include <functional>
#include <string>
#include <vector>

#include "core/report/Report.h"
#include "core/report/ReportFlow.h"
#include "core/report/RowSource.h"

namespace tolvek {

struct FlatReport {
  CellTable table;                // the report's visible columns, typed cells
  std::vector<FlowKind> kinds;    // the band each row comes from
  std::vector<size_t> levels;     // the group level of heading and footer rows
};

FlatReport FlattenReport(const Report& report);

// One printed band as a row of the flat table: a detail's cells (`cells`, the report row) in
// the visible columns, or a heading, footer or total with its text and totals.
CellRow FlatRow(const FlowBand& band, const std::vector<size_t>& visible, const CellRow& cells);

// The flat rows of a paged report in reading order, one at a time, from the start of its
// source: the same rows FlattenReport gives for the whole report.
using FlatRowVisit = std::function<void(FlowKind kind, size_t level, const CellRow& cells)>;
void ForEachFlatRow(PagedReport& report, const FlatRowVisit& visit);

// "heading", "detail", "footer" or "total".
const char* FlowKindName(FlowKind kind);

}  // namespace tolvek
