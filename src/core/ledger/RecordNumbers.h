#pragma once
// Record numbers (`becreff`) from the counters of table `nextrec`.
#include <cstdint>
#include <string>

#include "core/db/Connection.h"

namespace tolvek {

// A new record number above every `becreff` in the named tables (second may be empty), taken
// from the counter column in one atomic server step, so that two workstations never receive
// the same number. A counter at 2099999999 or more starts again from 1.
int64_t NextRecordNumber(Connection& db, const std::string& first_table,
                         const std::string& second_table, const std::string& counter_column);

// The allocating statement alone: afterwards LAST_INSERT_ID() - 1 is the new number (when
// it changed a row). Lets a caller send it in the same round trip as the insert using it.
std::string RecordNumberStatement(Connection& db, const std::string& first_table,
                                  const std::string& second_table, const std::string& counter_column);

}  // namespace tolvek
