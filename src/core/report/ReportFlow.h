#pragma once
// The reading order of a report: group headings, detail rows, group footers with their
// totals and the grand totals, computed from the rows and the group definitions. The page
// layout, the CSV and the JSON writers all follow this sequence.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/report/Report.h"

namespace tolvek {

enum class FlowKind { GroupHeader, Detail, GroupFooter, Summary };

struct FlowBand {
  FlowKind kind = FlowKind::Detail;
  size_t level = 0;  // group level (0 = outermost) of headers and footers
  size_t row = 0;    // detail: the row; header and footer: the group's first row
  size_t row_count = 0;  // header and footer: rows in the group; summary: all rows
  std::string text;  // header text, footer or summary label (placeholders filled in)
  std::vector<std::pair<size_t, Decimal>> totals;  // column index and its total
  // Every group opens with a header and closes with a footer band; those without a heading
  // text (headers) or without label and totals (footers) are not printed.
  bool printed = true;
};

// Validates the report and answers its bands in reading order.
std::vector<FlowBand> BuildReportFlow(const Report& report);

// A header or footer text with "{column}" placeholders replaced from the given row.
std::string FillPlaceholders(const Report& report, const std::string& text, size_t row);

}  // namespace tolvek
