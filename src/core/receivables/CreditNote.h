#pragma once
// What only credit notes have: `terbilang`, the net amount in words that printed credit notes
// carry.
#include <string>

#include "core/base/Decimal.h"
#include "core/db/Connection.h"

namespace tolvek {

// The amount in words, upper case, in the note's currency: the currency's description as
// the currency word (the code when it has none) and "sen" as the cents word.
std::string CreditNoteTerbilang(Connection& db, const Decimal& jlhtotal, const std::string& currency,
                                bool report_english);

}  // namespace tolvek
