#pragma once
// Automatic document numbers and the sub-company number prefix.
//
// A generated number is: sub-company id (property 8502), prefix, date part, counter
// zero-padded to the configured digits (property 9402). The date part follows the rule of
// property 9400: 0 = "yy", 1 = "yymm", 2 = none, 3 = "yymmdd". The counter continues from
// the highest stored number of the same shape, or starts at property 9401.
#include <functional>
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/db/Connection.h"

namespace tolvek {

// A condition the program writes, with '?' placeholders for its values, that separates
// document kinds sharing one table, e.g. {"transtype=? and type=?", {"2", "1"}}.
struct SqlCondition {
  std::string text;
  std::vector<SqlArg> args;
  bool Empty() const { return text.empty(); }
};

// What a document number is generated for.
struct NumberRequest {
  std::string number_field;  // e.g. "nobukti"
  std::string table;         // e.g. "kasbank"
  SqlCondition condition;    // empty when the table holds one kind only
  std::string prefix;        // the kind's prefix property followed by any per-document prefix
  Date document_date;        // needed by every rule except 2
};

// The message of a counter that has no room left in its digits.
inline constexpr const char* kMaximumNumberMessage = "you have reach maximum number !";

// The next free document number for the request. Throws UserError when the counter would
// outgrow its digits (kMaximumNumberMessage; under every rule, never wrapping), when the
// highest stored number's counter part is not numeric, or when the numbering properties or
// the date are unusable; DbError for server failures.
std::string NextDocumentNumber(Connection& db, const NumberRequest& request);
std::string NextDocumentNumber(Connection& db, const std::string& number_field,
                               const std::string& table, const SqlCondition& condition,
                               const std::string& prefix, const Date& document_date);

// A hand-typed number of a new document, with the sub-company id put in front when the
// company is a sub-company (property 8500 not "YES", 8502 set) and the number does not
// already start with that id; otherwise the number unchanged.
std::string ApplySubCompanyPrefix(Connection& db, const std::string& number);

inline constexpr int kFreshNumberAttempts = 20;

// Saves a new document under a generated number. `insert` writes the row that claims the
// number (its first write, using `number`). When that write fails with a duplicate key
// (server error 1062) because another workstation took the number meanwhile, the next number
// above it is generated and `insert` runs again, up to `attempts` times in all. Answers the
// number the row was saved under. Any other failure, and a duplicate on another key, is
// rethrown unchanged.
std::string SaveWithFreshNumber(Connection& db, const NumberRequest& request,
                                const std::function<void(const std::string& number)>& insert,
                                int attempts = kFreshNumberAttempts);

}  // namespace tolvek
