/*
 * Builds the period list once. Item 0 and range 0 are the whole viewed period, followed by one
 * item and range per month ending at its end date. items_ and ranges_ stay index for index. The
 * previous period's range is looked up once, and PreviousMonth splits it into months on demand.
 */
#include "core/statements/StatementPeriods.h"

#include "core/base/Errors.h"
#include "core/database/Periods.h"

namespace tolvek {

StatementPeriods::StatementPeriods(Connection& db, const AppState& state) {
  Date start = state.period_start, end = state.period_end;
  // start and end begin as the application state's dates, and PeriodDates may replace them with
  // the viewed period's dates.
  PeriodDates(db, state.viewed_period, start, end);
  const std::string date_format = CompanyDateFormat(db);
  items_.push_back(PeriodLabel(start, end, date_format));
  ranges_.push_back({start, end});
  // A null end date lists no months, but the whole-period entry is still added, so Whole() always
  // has a range.
  if (!end.IsNull()) {
    for (const auto& [from, to] : MonthRangesEndingAt(end)) {
      items_.push_back(PeriodLabel(from, to, date_format));
      ranges_.push_back({from, to});
    }
  }
  Date prev_start, prev_end;
  if (state.viewed_period > 1 && PeriodDates(db, state.viewed_period - 1, prev_start, prev_end))
    previous_whole_ = DateRange{prev_start, prev_end};
}

const DateRange& StatementPeriods::Range(int index) const {
  if (index < 0 || index >= static_cast<int>(ranges_.size())) throw UserError("please select the period !");
  return ranges_[static_cast<size_t>(index)];
}

std::optional<DateRange> StatementPeriods::PreviousMonth(int month) const {
  if (!previous_whole_ || month < 1 || month > 12) return std::nullopt;
  const auto months = MonthRangesEndingAt(previous_whole_->end);
  // A previous period with fewer months than the one asked for yields nothing.
  if (month > static_cast<int>(months.size())) return std::nullopt;
  const auto& [from, to] = months[static_cast<size_t>(month - 1)];
  return DateRange{from, to};
}

}  // namespace tolvek
