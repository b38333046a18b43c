#pragma once
// The report forms of the financial statements, read from the lines of gltmplayout: `TfRLR`
// (one list: the profit and loss and the Staffel Form) and `TfRNRC` (the Scontro Form: the
// assets side on the left, liabilities and equity on the right, paired line by line).
//
// Text lines print only their text, indented by their margin; "SL" and "DL" lines draw a
// single or double rule across the value columns; a value prints negated when the line's
// ACCDB is not 1, with its percentage beside it; totals print bold.
#include <string>
#include <vector>

#include "core/report/Report.h"
#include "core/statements/StatementLayout.h"

namespace tolvek {

struct StatementHeadings {
  std::string current;     // heading of the value column
  std::string comparison;  // empty: no comparison columns
};

// `base` carries the page header (title, company, heading, period line, footer, formats).
Report StatementListReport(Report base, const std::vector<StatementLine>& lines, const StatementHeadings& headings);
Report ScontroReport(Report base, const std::vector<StatementLine>& lines, const StatementHeadings& headings);

}  // namespace tolvek
