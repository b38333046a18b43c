#pragma once
// An amount written out in words, as printed on vouchers and notes ("terbilang").
//
// The amount is read at two decimals (half away from zero): the whole part in words by
// thousands, then the currency word as given (no blank before it), then, when there are
// cents, the joiner and the cents in words followed by the cents word. Negative amounts
// begin with "( negatif) ) ". Zero reads "zero " / "nol ". Every word is followed by one
// blank, so 12 with "dollars" reads "tweleve dollars".
#include <string>
#include <string_view>

#include "core/base/Decimal.h"

namespace tolvek {

// English: "one thousand two hundred thirty four dollars and fifty six ".
std::string AmountInWordsEnglish(const Decimal& amount, std::string_view currency_word,
                                 std::string_view cents_word);
// Indonesian: "seribu dua ratus tiga puluh empat rupiah dan lima puluh enam sen".
std::string AmountInWordsIndonesian(const Decimal& amount, std::string_view currency_word,
                                    std::string_view cents_word);

// The routine documents call, by the report language flag: English (always after start-up)
// leaves the cents word out; Indonesian uses it.
std::string AmountInWords(const Decimal& amount, std::string_view currency_word,
                          std::string_view cents_word, bool report_english);

}  // namespace tolvek
