/*
 * Spells a decimal amount out in English or Indonesian words. Words rounds to cents and splits the
 * amount into a whole part and cents. WholeWords breaks the whole part into groups of thousands,
 * from trillions down, and ThreeDigitWords spells each group below 1000. Both languages share this
 * code and differ only in the Language table that supplies every word. AmountInWords picks the
 * table by the report flag.
 */
#include "core/formats/AmountInWords.h"

#include <array>

namespace tolvek {

namespace {

using Whole = Decimal::Mantissa;

// Word table indexed by numeric value: units[n] is the word for n, tens[d] the word for d tens,
// scales[k] the word for 1000^k.
struct Language {
  std::array<const char*, 20> units;  // 1 to 19
  std::array<const char*, 10> tens;   // 2 to 9: the word before the tens suffix
  // Appended after the tens word, so English gets a single blank and Indonesian its tens word.
  const char* tens_suffix;
  // One hundred and one thousand have their own entries so that a language can use a single word
  // (seratus, seribu) instead of unit plus scale.
  const char* one_hundred;
  const char* hundred_suffix;  // after the unit word and a blank
  const char* one_thousand;
  std::array<const char*, 5> scales;  // 1 to 4: thousand, million, billion, trillion
  const char* zero;
  const char* joiner;
};

const Language kEnglish = {
    {"",        "one",     "two",     "three",     "four",     "five",    "six",
     "seven",   "eight",   "nine",    "ten",       "eleven",   "tweleve", "thirteen",
     "forteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"},
    {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"},
    " ",
    "one hundred ",
    "hundred ",
    "one thousand ",
    {"", "thousand", "million", "billion", "trilyun"},
    "zero ",
    " and ",
};

const Language kIndonesian = {
    {"",           "satu",       "dua",         "tiga",          "empat",
     "lima",       "enam",       "tujuh",       "delapan",       "sembilan",
     "sepuluh",    "sebelas",    "dua belas",   "tiga belas",    "empat belas",
     "lima belas", "enam belas", "tujuh belas", "delapan belas", "sembilan belas"},
    {"", "", "dua", "tiga", "empat", "lima", "enam", "tujuh", "delapan", "sembilan"},
    " puluh ",
    "seratus ",
    "ratus ",
    "seribu ",
    {"", "ribu", "juta", "milyar", "trilyun"},
    "nol ",
    " dan ",
};

// Words of a number below 1000, each word followed by a blank; empty for 0.
std::string ThreeDigitWords(int x, const Language& lang) {
  std::string out;
  // For x from 100 to 999, hundreds is 1 to 9; for 345, hundreds is 3, giving "three hundred ",
  // and x becomes 45.
  if (x > 99) {
    int hundreds = x / 100;
    if (hundreds == 1)
      out += lang.one_hundred;
    else
      out += std::string(lang.units[static_cast<size_t>(hundreds)]) + " " + lang.hundred_suffix;
    x -= 100 * hundreds;
  }
  // For 45, tens[4] plus the suffix is written and x becomes 5; 10 to 19 skip this branch and take
  // a single unit word.
  if (x > 19) {
    out += std::string(lang.tens[static_cast<size_t>(x / 10)]) + lang.tens_suffix;
    x %= 10;
  }
  // A remaining 0 adds nothing, so 300 reads "three hundred " with no trailing unit.
  if (x > 0) out += std::string(lang.units[static_cast<size_t>(x)]) + " ";
  return out;
}

// Words of a whole number by thousands; empty for 0. Counts of the largest scale that
// reach 1000 (amounts from 10^15) are themselves written by thousands.
std::string WholeWords(Whole value, const Language& lang) {
  std::string out;
  // Walks the scales 10^12, 10^9, 10^6 and 10^3; 2,005,000 gives "two million " (value 5000), then
  // "five thousand " (value 0).
  for (int k = 4; k >= 1; --k) {
    Whole scale = 1;
    // Whole is Decimal's mantissa type, so the scale is built by repeated multiplication rather
    // than pow.
    for (int i = 0; i < 3 * k; ++i) scale *= 10;
    Whole count = value / scale;
    // Empty groups add no words, so 2,000,005 reads "two million five ".
    if (count == 0) continue;
    const std::string scale_word = std::string(lang.scales[static_cast<size_t>(k)]) + " ";
    // Only the thousand has a one-word form; a count of one at any other scale reads through
    // ThreeDigitWords, as in "one million ".
    if (k == 1 && count == 1)
      out += lang.one_thousand;
    else if (count < 1000)
      out += ThreeDigitWords(static_cast<int>(count), lang) + scale_word;
    else
      out += WholeWords(count, lang) + scale_word;
    value -= count * scale;
  }
  // The remainder is below 1000 here, so it fits the int ThreeDigitWords takes.
  if (value > 0) out += ThreeDigitWords(static_cast<int>(value), lang);
  return out;
}

std::string Words(const Decimal& amount, std::string_view currency_word,
                  std::string_view cents_word, const Language& lang) {
  // Read at cents first, so that 1.995 reads "two", never "one ... and one hundred".
  const Decimal rounded = amount.Round(2);
  // The sign comes from the rounded value, so -0.004 rounds to zero and gets no negative prefix.
  std::string out = rounded.Sign() < 0 ? "( negatif) ) " : "";
  // Raw is the magnitude scaled by 10^kScale; dividing by unit gives the whole part, and the
  // remainder scaled to hundredths gives cents 0 to 99, so 12.34 gives whole 12 and cents 34.
  const Whole magnitude = rounded.Abs().Raw();
  Whole unit = 1;
  for (int i = 0; i < Decimal::kScale; ++i) unit *= 10;
  const Whole whole = magnitude / unit;
  const int cents = static_cast<int>(magnitude % unit / (unit / 100));
  std::string whole_words = WholeWords(whole, lang);
  // A whole part of 0 yields empty words, so 0.50 reads the zero word, the currency word, the
  // joiner and "fifty ".
  out += whole_words.empty() ? std::string(lang.zero) : whole_words;
  out += currency_word;
  std::string cents_words = ThreeDigitWords(cents, lang);
  // Zero cents give empty words, so neither the joiner nor the cents word appears.
  if (!cents_words.empty()) out += lang.joiner + cents_words + std::string(cents_word);
  return out;
}

}  // namespace

std::string AmountInWordsEnglish(const Decimal& amount, std::string_view currency_word,
                                 std::string_view cents_word) {
  return Words(amount, currency_word, cents_word, kEnglish);
}

std::string AmountInWordsIndonesian(const Decimal& amount, std::string_view currency_word,
                                    std::string_view cents_word) {
  return Words(amount, currency_word, cents_word, kIndonesian);
}

std::string AmountInWords(const Decimal& amount, std::string_view currency_word,
                          std::string_view cents_word, bool report_english) {
  // The English path ignores the caller's cents word and always passes an empty one.
  if (report_english) return AmountInWordsEnglish(amount, currency_word, "");
  return AmountInWordsIndonesian(amount, currency_word, cents_word);
}

}  // namespace tolvek
