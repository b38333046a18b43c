#pragma once
// The "Select Period" list of the statement and worksheet dialogs: item 0 the whole viewed
// period, items 1 to 12 its months; and the neighbouring ranges the comparison forms read.
#include <optional>
#include <string>
#include <vector>

#include "core/db/Connection.h"
#include "core/state/AppState.h"
#include "core/statements/StatementFigures.h"

namespace tolvek {

class StatementPeriods {
 public:
  StatementPeriods(Connection& db, const AppState& state);

  const std::vector<std::string>& Items() const { return items_; }
  // Throws UserError for an index that is not in the list.
  const DateRange& Range(int index) const;
  const DateRange& Whole() const { return ranges_.front(); }
  bool IsMonth(int index) const { return index > 0; }

  // The previous period's whole range and its months, read from the period table; nothing for
  // the first period.
  std::optional<DateRange> PreviousWhole() const { return previous_whole_; }
  std::optional<DateRange> PreviousMonth(int month) const;

 private:
  std::vector<std::string> items_;
  std::vector<DateRange> ranges_;
  std::optional<DateRange> previous_whole_;
};

}  // namespace tolvek
