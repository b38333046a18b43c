#include "core/report/ReportTable.h"

namespace tolvek {

const char* FlowKindName(FlowKind kind) {
  switch (kind) {
    case FlowKind::GroupHeader: return "heading";
    case FlowKind::Detail: return "detail";
    case FlowKind::GroupFooter: return "footer";
    case FlowKind::Summary: return "total";
  }
  return "detail";
}

FlatReport FlattenReport(const Report& report) {
  const std::vector<FlowBand> flow = BuildReportFlow(report);
  const std::vector<size_t> visible = report.VisibleColumns();
  FlatReport flat;
  for (size_t c : visible) flat.table.columns.push_back(report.columns[c]);
  for (const FlowBand& band : flow) {
    if (!band.printed) continue;
    std::vector<CellValue> cells(visible.size());
    if (band.kind == FlowKind::Detail) {
      for (size_t i = 0; i < visible.size(); ++i) cells[i] = report.rows[band.row][visible[i]];
    } else {
      bool first_is_total = false;
      for (size_t i = 0; i < visible.size(); ++i) {
        for (const auto& [column, total] : band.totals) {
          if (column != visible[i]) continue;
          cells[i] = CellValue(total);
          if (i == 0) first_is_total = true;
        }
      }
      if (!visible.empty() && !first_is_total && !band.text.empty()) cells[0] = CellValue(band.text);
    }
    flat.table.rows.push_back(std::move(cells));
    flat.kinds.push_back(band.kind);
    flat.levels.push_back(band.level);
  }
  return flat;
}

}  // namespace tolvek
