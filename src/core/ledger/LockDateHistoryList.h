#pragma once
// The lock-date history window `TfLockDateHistory`: every recorded move of the company lock
// date, newest first, as the rows of a read-only list (when, who, from which date to which).
#include <array>
#include <string>
#include <vector>

#include "core/db/Connection.h"

namespace tolvek {

namespace lock_history {
inline constexpr const char* kFormName = "TfLockDateHistory";
inline constexpr const char* kCaption = "Lock Date History";
inline constexpr const char* kButton = "&History";
inline constexpr const char* kClose = "&Close";
inline constexpr const char* kNotLocked = "not locked";
inline constexpr std::array<const char*, 4> kColumns = {"Changed", "User", "Locked Up To Before", "Locked Up To After"};
}  // namespace lock_history

// One row of the list: the move's date and time, the user, and the lock date before and after
// it in the company's short date format ("not locked" for none).
using LockDateHistoryRow = std::array<std::string, 4>;

std::vector<LockDateHistoryRow> LockDateHistoryRows(Connection& db, const std::string& short_date_format);

}  // namespace tolvek
