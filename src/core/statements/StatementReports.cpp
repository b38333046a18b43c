/*
 * Turns stored statement lines into report rows. LineCells maps one line to three cells (text,
 * value, percentage), or five with a comparison, with a matching style per cell. SideColumns
 * builds the column set in that same order. The list form puts each line on its own row. The
 * Scontro form splits the lines by side and lays both sides on one row, so its columns and each
 * row's cells are the left group followed by the right group.
 */
#include "core/statements/StatementReports.h"

#include <algorithm>

namespace tolvek {

namespace {

constexpr const char* kPercentMask = ",0.00;-,0.00";
constexpr double kPointsPerMargin = 4;

// The cells and styles of one line in `width` columns: text, value, percentage and, with a
// comparison, the second value and percentage.
void LineCells(const StatementLine& line, bool comparison, std::vector<CellValue>& cells,
               std::vector<CellStyle>& styles) {
  // Cell order must match SideColumns: 0 text, 1 value, 2 percentage, then 3 and 4 for the
  // comparison.
  const size_t width = comparison ? 5 : 3;
  std::vector<CellValue> c(width);
  std::vector<CellStyle> s(width);
  // Rule lines leave every cell empty and only style the value columns, so the rule sits under the
  // figures and not under the text or percentages.
  if (line.IsRule()) {
    const CellRule rule = line.uraian == kSingleRule ? CellRule::Single : CellRule::Double;
    s[1].rule = rule;
    if (comparison) s[3].rule = rule;
  } else {
    c[0] = line.uraian;
    // A margin of 3 indents the text by 12 points.
    s[0].indent = kPointsPerMargin * line.descmar;
    s[0].bold = line.desc_bold;
    // Text lines stop here, so their value and percentage cells stay empty.
    if (!line.IsText()) {
      // Only values take the sign: a line with glvalue 1500 and accdb 2 prints -1500, while its
      // percentage prints as stored.
      const Decimal sign = Decimal::FromInt(line.accdb == 1 ? 1 : -1);
      c[1] = line.glvalue * sign;
      c[2] = line.glpct1;
      s[1].bold = s[2].bold = line.val_bold;
      if (comparison) {
        c[3] = line.glvalue2 * sign;
        c[4] = line.glpct2;
        s[3].bold = s[4].bold = line.val_bold;
      }
    }
  }
  cells.insert(cells.end(), c.begin(), c.end());
  styles.insert(styles.end(), s.begin(), s.end());
}

std::vector<TableColumn> SideColumns(const std::string& suffix, const StatementHeadings& h, double text_width,
                                     double value_width) {
  std::vector<TableColumn> columns = {
      TableColumn::Text("uraian" + suffix, "Description", text_width),
      TableColumn::Number("glvalue" + suffix, h.current, value_width),
      TableColumn::Number("glpct1" + suffix, "%", 40, kPercentMask)};
  // An empty comparison heading gives three columns, matching LineCells' width without a
  // comparison.
  if (!h.comparison.empty()) {
    columns.push_back(TableColumn::Number("glvalue2" + suffix, h.comparison, value_width));
    columns.push_back(TableColumn::Number("glpct2" + suffix, "%", 40, kPercentMask));
  }
  return columns;
}

}  // namespace

Report StatementListReport(Report report, const std::vector<StatementLine>& lines, const StatementHeadings& headings) {
  const bool comparison = !headings.comparison.empty();
  report.columns = SideColumns("", headings, 0, 95);
  for (const StatementLine& line : lines) {
    std::vector<CellValue> cells;
    std::vector<CellStyle> styles;
    LineCells(line, comparison, cells, styles);
    report.AddRow(std::move(cells));
    report.cell_styles.push_back(std::move(styles));
  }
  return report;
}

Report ScontroReport(Report report, const std::vector<StatementLine>& lines, const StatementHeadings& headings) {
  const bool comparison = !headings.comparison.empty();
  report.orientation = PageOrientation::Landscape;
  report.columns = SideColumns("", headings, 0, 80);
  // The right side's columns carry the _2 suffix so that their names differ from the left side's.
  for (TableColumn& column : SideColumns("_2", headings, 0, 80)) report.columns.push_back(std::move(column));
  std::vector<const StatementLine*> left, right;
  // Only glside "2" goes right; "1", empty or any other value goes left.
  for (const StatementLine& line : lines) (line.glside == "2" ? right : left).push_back(&line);
  const size_t width = comparison ? 5 : 3;
  // Each row pairs the nth line of each side: with 12 left and 9 right lines, rows 10 to 12 have
  // blank right cells.
  for (size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
    std::vector<CellValue> cells;
    std::vector<CellStyle> styles;
    for (const auto* side : {&left, &right}) {
      if (i < side->size()) {
        StatementLine line = *(*side)[i];
        line.valmarg = 30;
        LineCells(line, comparison, cells, styles);
      } else {
        // Padding with width blank cells keeps the right side under its own columns once the left
        // side has run out.
        cells.resize(cells.size() + width);
        styles.resize(styles.size() + width);
      }
    }
    report.AddRow(std::move(cells));
    report.cell_styles.push_back(std::move(styles));
  }
  return report;
}

}  // namespace tolvek
