// Styled detail cells: a rule replaces the cell's value with one or two lines across it, bold
// and indent change only the styled cell, and rows without styles lay out as before.
#include <gtest/gtest.h>

#include "core/report/ReportLayout.h"

namespace tolvek {
namespace {

CellStyle Style(bool bold, double indent, CellRule rule) {
  CellStyle style;
  style.bold = bold;
  style.indent = indent;
  style.rule = rule;
  return style;
}

Report StyledReport() {
  Report report;
  report.title = "Styles";
  report.columns = {TableColumn::Text("text", "Text", 200), TableColumn::Number("value", "Value", 90, ",0.00")};
  report.AddRow({"Plain", Decimal::FromInt(5)});
  report.AddRow({"Ruled", Decimal::FromInt(7)});
  report.AddRow({"Twice", Decimal::FromInt(9)});
  report.AddRow({"Total", Decimal::FromInt(21)});
  report.cell_styles = {{},
                        {{}, Style(false, 0, CellRule::Single)},
                        {{}, Style(false, 0, CellRule::Double)},
                        {Style(true, 12, CellRule::None), Style(true, 0, CellRule::None)}};
  return report;
}

const LayoutBand& DetailBand(const ReportLayout& layout, size_t row) {
  for (const LayoutBand& band : layout.pages.at(0).bands)
    if (band.kind == BandKind::Detail && band.row == row) return band;
  throw std::out_of_range("no band");
}

TEST(CellStyle, RulesReplaceTheValueAndBoldAndIndentTouchOnlyTheirCell) {
  const Report report = StyledReport();
  const ReportLayout layout = LayoutReport(report);
  struct Case {
    size_t row;
    size_t lines;
    bool value_printed;
  };
  for (const Case& c : {Case{0, 0, true}, Case{1, 1, false}, Case{2, 2, false}, Case{3, 0, true}}) {
    SCOPED_TRACE(c.row);
    const LayoutBand& band = DetailBand(layout, c.row);
    EXPECT_EQ(band.lines.size(), c.lines);
    EXPECT_EQ(band.InColumn(1) != nullptr, c.value_printed);
    ASSERT_NE(band.InColumn(0), nullptr);  // the text of a ruled row still prints
  }
  const LayoutText* plain = DetailBand(layout, 0).InColumn(0);
  const LayoutText* total = DetailBand(layout, 3).InColumn(0);
  EXPECT_FALSE(plain->bold);
  EXPECT_TRUE(total->bold);
  EXPECT_DOUBLE_EQ(total->x, plain->x + 12);
  EXPECT_TRUE(DetailBand(layout, 3).InColumn(1)->bold);
  EXPECT_EQ(DetailBand(layout, 3).InColumn(1)->text, "21.00");
}

}  // namespace
}  // namespace tolvek
