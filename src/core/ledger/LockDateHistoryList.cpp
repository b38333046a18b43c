/*
 * Builds the lock-date history list's rows from LockDateHistory, one row per recorded change, in
 * the order that function returns them.
 */
#include "core/ledger/LockDateHistoryList.h"

#include "core/formats/DateFormats.h"
#include "core/ledger/LockDate.h"

namespace tolvek {

std::vector<LockDateHistoryRow> LockDateHistoryRows(Connection& db, const std::string& short_date_format) {
  // A null date shows as lock_history::kNotLocked. Any other date uses the short date format the
  // caller passes in.
  auto shown = [&](const Date& date) {
    return date.IsNull() ? std::string(lock_history::kNotLocked) : FormatShortDate(date, short_date_format);
  };
  std::vector<LockDateHistoryRow> rows;
  for (const LockDateChange& change : LockDateHistory(db))
    rows.push_back({shown(change.changed.date) + " " + change.changed.TimeText(), change.userid, shown(change.from),
                    shown(change.to)});
  return rows;
}

}  // namespace tolvek
