/*
 * Builds the credit note's amount in words. The currency code is trimmed and replaced by its
 * trimmed description when the currency table holds a non-blank one, and the resulting words are
 * upper-cased.
 */
#include "core/receivables/CreditNote.h"

#include "core/base/Text.h"
#include "core/formats/AmountInWords.h"

namespace tolvek {

std::string CreditNoteTerbilang(Connection& db, const Decimal& jlhtotal, const std::string& currency,
                                bool report_english) {
  std::string word = Trim(currency);
  const Result rows = db.Query("select description from currency where currency=?", {word});
  if (!rows.Empty() && !Trim(rows.First().Text("description")).empty()) word = Trim(rows.First().Text("description"));
  return ToUpper(AmountInWords(jlhtotal, word, "sen", report_english));
}

}  // namespace tolvek
