/*
 * Turns a validated report's rows into bands in reading order: for each row FlowBuilder finds the
 * outermost group level whose keys changed, closes groups innermost-out to that level with
 * footers, opens new ones with headers, then adds the detail band and its numbers to every level's
 * sums and the grand totals.
 */
#include "core/report/ReportFlow.h"

#include "core/report/ReportStream.h"

namespace tolvek {
namespace {

struct GroupState {
  std::vector<size_t> keys;
  std::vector<size_t> totals;
  std::vector<Decimal> sums;
  size_t first_row = 0;
  // An index rather than a pointer, because bands_ keeps growing and may reallocate.
  size_t header_band = 0;  // the open group's header in the band list
};

// The outermost group level whose keys differ between the two rows, or the group count.
size_t FirstBreak(const Report& report, const std::vector<GroupState>& groups, size_t a, size_t b) {
  for (size_t level = 0; level < groups.size(); ++level) {
    for (size_t key : groups[level].keys) {
      // Outer levels are checked first, so an outer change breaks every inner level too: with
      // groups currency then customer, rows (USD, A) and (USD, B) give 1, while (USD, B) and (EUR,
      // B) give 0.
      if (!(report.rows[a][key] == report.rows[b][key])) return level;
    }
  }
  return groups.size();
}

std::vector<std::pair<size_t, Decimal>> Totals(const std::vector<size_t>& columns,
                                               const std::vector<Decimal>& sums) {
  std::vector<std::pair<size_t, Decimal>> totals;
  for (size_t i = 0; i < columns.size(); ++i) totals.emplace_back(columns[i], sums[i]);
  return totals;
}

std::vector<size_t> Indexes(const Report& report, const std::vector<std::string>& names) {
  std::vector<size_t> indexes;
  for (const std::string& name : names) indexes.push_back(report.RequireColumn(name));
  return indexes;
}

class FlowBuilder {
 public:
  explicit FlowBuilder(const Report& report) : report_(report) {
    for (const ReportGroup& group : report.groups) {
      GroupState state;
      state.keys = Indexes(report, group.keys);
      state.totals = Indexes(report, group.totals);
      state.sums.assign(state.totals.size(), Decimal());
      groups_.push_back(std::move(state));
    }
    summary_totals_ = Indexes(report, report.summary.totals);
    summary_sums_.assign(summary_totals_.size(), Decimal());
  }

  std::vector<FlowBand> Build() {
    const size_t count = report_.rows.size();
    for (size_t row = 0; row < count; ++row) {
      // The first row has no predecessor, so every level opens; a row whose keys all equal the
      // previous row's gives the group count and opens nothing.
      const size_t from = row == 0 ? 0 : FirstBreak(report_, groups_, row - 1, row);
      if (row > 0) CloseGroups(from, row);
      OpenGroups(from, row);
      bands_.push_back(FlowBand{FlowKind::Detail, 0, row, 1, {}, {}, true});
      // Sums are added after OpenGroups reset them, so the row counts in the group it starts.
      Accumulate(row);
    }
    // With no rows no group band is made at all; the summary band may still follow with its sums
    // as first assigned.
    if (count > 0) CloseGroups(0, count);
    const ReportSummary& summary = report_.summary;
    if (!summary.label.empty() || !summary.totals.empty()) {
      bands_.push_back(FlowBand{FlowKind::Summary, 0, 0, count, summary.label,
                                Totals(summary_totals_, summary_sums_), true});
    }
    return std::move(bands_);
  }

 private:
  void OpenGroups(size_t from, size_t row) {
    for (size_t level = from; level < groups_.size(); ++level) {
      GroupState& state = groups_[level];
      state.first_row = row;
      state.sums.assign(state.totals.size(), Decimal());
      const ReportGroup& group = report_.groups[level];
      bands_.push_back(FlowBand{FlowKind::GroupHeader, level, row, 0,
                                FillPlaceholders(report_, group.header, row), {}, !group.header.empty()});
      state.header_band = bands_.size() - 1;
    }
  }

  // Footers from the innermost group out to `to`; `end` is the first row after them.
  void CloseGroups(size_t to, size_t end) {
    // Counts down from the innermost level to `to` inclusive: with three levels and `to` 1 it
    // closes 2, then 1.
    for (size_t level = groups_.size(); level-- > to;) {
      const GroupState& state = groups_[level];
      const ReportGroup& group = report_.groups[level];
      // end is the first row outside the group: a group from row 2 closed at row 5 holds 3 rows.
      const size_t rows = end - state.first_row;
      bands_[state.header_band].row_count = rows;
      bands_.push_back(FlowBand{FlowKind::GroupFooter, level, state.first_row, rows,
                                FillPlaceholders(report_, group.footer, state.first_row),
                                Totals(state.totals, state.sums),
                                !(group.footer.empty() && group.totals.empty())});
    }
  }

  void Accumulate(size_t row) {
    const auto& cells = report_.rows[row];
    for (GroupState& state : groups_) {
      for (size_t i = 0; i < state.totals.size(); ++i) {
        // Cells that are not numbers add nothing to the sums.
        if (cells[state.totals[i]].IsNumber()) state.sums[i] += cells[state.totals[i]].Number();
      }
    }
    for (size_t i = 0; i < summary_totals_.size(); ++i) {
      if (cells[summary_totals_[i]].IsNumber()) summary_sums_[i] += cells[summary_totals_[i]].Number();
    }
  }

  const Report& report_;
  std::vector<GroupState> groups_;
  std::vector<size_t> summary_totals_;
  std::vector<Decimal> summary_sums_;
  std::vector<FlowBand> bands_;
};

}  // namespace

std::string FillPlaceholders(const Report& report, const std::string& text, size_t row) {
  // rows.at throws std::out_of_range for a row past the last.
  return FillPlaceholders(report, text, report.rows.at(row));
}

std::vector<FlowBand> BuildReportFlow(const Report& report) {
  // Validating first ensures every column name FlowBuilder resolves exists.
  report.Validate();
  return FlowBuilder(report).Build();
}

}  // namespace tolvek
