#pragma once
// The figures the financial statements print, per detail account and column: balances at the
// end of a date range (balance sheet) or the net movement within it (profit and loss), read
// from the working period's database or from the archive of the previous period.
#include <map>
#include <optional>
#include <string>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/db/Connection.h"
#include "core/state/AppState.h"

namespace tolvek {

struct DateRange {
  Date start, end;
};

// Debit-positive figures keyed by upper-case account code; a missing code reads as zero.
struct ColumnFigures {
  std::map<std::string, Decimal> by_account;
  Decimal Get(const std::string& acccode) const;
};

// Balance-sheet figures at the end of `range`: every detail account's opening balance plus
// its lines dated up to the end; the income-statement result before the range start is added
// to the current-year earnings account (glsetup.lrthn) and the result within the range
// replaces the net earnings account's figure (glsetup.lracc); income-statement accounts read 0.
// A result that has no earnings account to go to is refused, never dropped.
ColumnFigures BalanceFigures(Connection& db, const DateRange& range);

// Profit-and-loss figures: per account the net (debit - credit) of its lines within `range`.
ColumnFigures MovementFigures(Connection& db, const DateRange& range);

// The archive database of the period before the viewed one: the working database's name up
// to "_0" (all of it without "_0"), "_", the previous period in four digits. Empty for the
// first period.
std::string PreviousPeriodDatabase(const AppState& state);

// Runs `read` with `db` switched to the previous period's database and back again. Answers
// nothing when the viewed period is the first one or the archive does not exist.
template <class Read>
std::optional<ColumnFigures> ReadPreviousPeriod(Connection& db, const AppState& state, Read read);

// Switches the connection's default database for a scope and switches back at its end.
class DatabaseSwitch {
 public:
  DatabaseSwitch(Connection& db, const std::string& database);
  ~DatabaseSwitch();
  DatabaseSwitch(const DatabaseSwitch&) = delete;
  DatabaseSwitch& operator=(const DatabaseSwitch&) = delete;

 private:
  Connection& db_;
  std::string previous_;
};

bool DatabaseExists(Connection& db, const std::string& database);

template <class Read>
std::optional<ColumnFigures> ReadPreviousPeriod(Connection& db, const AppState& state, Read read) {
  const std::string archive = PreviousPeriodDatabase(state);
  if (archive.empty() || !DatabaseExists(db, archive)) return std::nullopt;
  DatabaseSwitch use(db, archive);
  return read(db);
}

}  // namespace tolvek
