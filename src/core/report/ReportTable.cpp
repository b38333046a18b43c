/*
 * Flattens a report's bands into table rows in reading order, either from the whole in-memory
 * report or streamed from a paged report's source. FlatRow is the step both paths share: details
 * copy their visible cells, and other bands put totals under their columns and their text in the
 * first column. Bands not marked printed are skipped on both paths.
 */
#include "core/report/ReportTable.h"

#include "core/report/ReportStream.h"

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

CellRow FlatRow(const FlowBand& band, const std::vector<size_t>& visible, const CellRow& cells) {
  CellRow flat(visible.size());
  if (band.kind == FlowKind::Detail) {
    for (size_t i = 0; i < visible.size(); ++i)
      if (visible[i] < cells.size()) flat[i] = cells[visible[i]];
    return flat;
  }
  bool first_is_total = false;
  for (size_t i = 0; i < visible.size(); ++i) {
    // A total whose column is hidden matches no position and is left out.
    for (const auto& [column, total] : band.totals) {
      if (column != visible[i]) continue;
      flat[i] = CellValue(total);
      if (i == 0) first_is_total = true;
    }
  }
  // With visible columns account and amount and a total on amount, a footer row is [label, total];
  // with the total on account instead, the label is not written.
  if (!visible.empty() && !first_is_total && !band.text.empty()) flat[0] = CellValue(band.text);
  return flat;
}

FlatReport FlattenReport(const Report& report) {
  const std::vector<FlowBand> flow = BuildReportFlow(report);
  const std::vector<size_t> visible = report.VisibleColumns();
  static const CellRow kNone;
  FlatReport flat;
  for (size_t c : visible) flat.table.columns.push_back(report.columns[c]);
  for (const FlowBand& band : flow) {
    if (!band.printed) continue;
    flat.table.rows.push_back(FlatRow(band, visible, band.kind == FlowKind::Detail ? report.rows[band.row] : kNone));
    flat.kinds.push_back(band.kind);
    flat.levels.push_back(band.level);
  }
  return flat;
}

void ForEachFlatRow(PagedReport& report, const FlatRowVisit& visit) {
  const std::vector<size_t> visible = report.definition.VisibleColumns();
  FlowStream flow(report.definition);
  report.source->Seek(SourceMark{});
  report.source->ReadToEnd();
  StreamBands(*report.source, flow, [&](const std::vector<FlowBand>& bands, bool) {
    for (const FlowBand& band : bands)
      if (band.printed) visit(band.kind, band.level, FlatRow(band, visible, flow.Current()));
    return true;
  });
}

}  // namespace tolvek
