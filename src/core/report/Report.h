#pragma once
// A fixed report as data: its title lines, columns with their masks, detail rows of typed
// cells, nested groups with headings, footers and totals, grand totals and the page
// orientation. Report builders of every subsystem fill one of these; the layout, the
// preview, the printer and the file writers (PDF, CSV, JSON, spreadsheet) all read it.
//
//   Report report;
//   report.title = "Receivable";                       // the printer's job name
//   report.company = state.company_name;
//   report.heading = "Receivable Report - Outstanding";
//   report.period_line = "As Of " + formats.FormatDate(as_of);
//   report.footer_text = PrintedAtLine(state, formats);
//   report.formats = formats;
//   report.columns = {TableColumn::Text("currency", "Curr").Hidden(),
//                     TableColumn::DateColumn("tglfaktur", "Date", 60),
//                     TableColumn::Number("jlhtotal", "Invoice Amt", 80, ",0.##;(,0.##)")};
//   report.groups = {{.keys = {"currency"}, .header = "Currency : {currency}",
//                     .footer = "Grand Total :", .totals = {"jlhtotal"}}};
//   report.AppendRows(db.Query(...));
#include <string>
#include <vector>

#include "core/report/CellTable.h"

namespace tolvek {

enum class PageOrientation { Portrait, Landscape };

// One level of grouping. Rows must arrive ordered by the groups' keys: a group ends where
// the values of its keys, or of any outer group's keys, change.
struct ReportGroup {
  std::vector<std::string> keys;    // column names
  // Heading printed before the group; "{column}" stands for that column's value in the
  // group's first row, as the column shows it. Empty: no heading band.
  std::string header;
  // Label of the footer printed after the group (same placeholders). The footer band is
  // printed when the label or the totals are not empty.
  std::string footer;
  std::vector<std::string> totals;  // number columns summed in the footer
  bool new_page = false;            // every group after the first starts a new page
};

// How one detail cell is drawn when it differs from the plain default: bold, moved right
// (text), or with a single or double rule across the cell instead of its value (the rule
// lines of the financial statements).
enum class CellRule { None, Single, Double };
struct CellStyle {
  bool bold = false;
  double indent = 0;  // points
  CellRule rule = CellRule::None;
};

// Grand totals after the last row; printed when the label or the totals are not empty.
struct ReportSummary {
  std::string label;
  std::vector<std::string> totals;
};

struct Report : CellTable {
  std::string title;        // the job name; also names saved files
  std::string company;      // first line of every page header
  std::string heading;      // the report's heading
  std::string period_line;  // the range the dialog chose
  std::vector<std::string> notes;  // further header lines, if any
  std::string footer_text;  // left side of every page footer (the "printed at" line)
  PageOrientation orientation = PageOrientation::Portrait;
  NumberFormats formats;    // the company's formats for columns without a mask
  std::vector<ReportGroup> groups;  // outermost first
  ReportSummary summary;
  // Per detail row, per column; rows and columns beyond its size are plain.
  std::vector<std::vector<CellStyle>> cell_styles;

  const CellStyle* StyleOf(size_t row, size_t column) const;

  // Throws std::invalid_argument when a group or the summary names a column that does not
  // exist, totals a column that is not a number column, or a header names an unknown
  // placeholder.
  void Validate() const;
};

}  // namespace tolvek
