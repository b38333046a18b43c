// Amounts in words in English and Indonesian, with the spellings printed documents carry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/formats/AmountInWords.h"

namespace tolvek {
namespace {

struct WordsCase {
  const char* amount;
  const char* words;
};

// With the last argument true, English leaves out the cents word, so an amount with cents ends on
// the cents number and its trailing blank, while a whole amount ends on the currency word.
// Negative amounts take the "( negatif) )" prefix.
TEST(AmountInWords, EnglishAsReportsPrintIt) {
  // English mode drops the cents word; every word keeps its trailing blank.
  const std::vector<WordsCase> cases = {
      {"1234.56", "one thousand two hundred thirty four dollars and fifty six "},
      {"1000000", "one million dollars"},
      {"1000", "one thousand dollars"},
      {"0.5", "zero dollars and fifty "},
      {"-12", "( negatif) ) tweleve dollars"},
      {"0", "zero dollars"},
      {"0.01", "zero dollars and one "},
      {"14", "forteen dollars"},
      {"19", "nineteen dollars"},
      {"20", "twenty dollars"},
      {"99", "ninety nine dollars"},
      {"100", "one hundred dollars"},
      {"110", "one hundred ten dollars"},
      {"999", "nine hundred ninety nine dollars"},
      {"1001", "one thousand one dollars"},
      {"2000", "two thousand dollars"},
      {"11000", "eleven thousand dollars"},
      {"100000", "one hundred thousand dollars"},
      {"1000001", "one million one dollars"},
      {"2500000000.75", "two billion five hundred million dollars and seventy five "},
      {"1000000000000", "one trilyun dollars"},
      {"-1234567.8",
       "( negatif) ) one million two hundred thirty four thousand five hundred "
       "sixty seven dollars and eighty "},
  };
  // Decimal::Parse keeps the amount exact, so the cents come from its decimal digits: 1234.56
  // reads "fifty six".
  for (const WordsCase& c : cases)
    EXPECT_EQ(AmountInWords(Decimal::Parse(c.amount), "dollars", "cents", true), c.words)
        << c.amount;
}

// Indonesian keeps the cents word "sen". A single hundred or thousand takes the se- form (seratus,
// seribu, sebelas ribu), while one million stays "satu juta".
TEST(AmountInWords, IndonesianWithItsSpecialForms) {
  const std::vector<WordsCase> cases = {
      {"0", "nol rupiah"},
      {"1", "satu rupiah"},
      {"10", "sepuluh rupiah"},
      {"11", "sebelas rupiah"},
      {"12", "dua belas rupiah"},
      {"19", "sembilan belas rupiah"},
      {"20", "dua puluh rupiah"},
      {"21", "dua puluh satu rupiah"},
      {"100", "seratus rupiah"},
      {"115", "seratus lima belas rupiah"},
      {"200", "dua ratus rupiah"},
      {"999", "sembilan ratus sembilan puluh sembilan rupiah"},
      {"1000", "seribu rupiah"},
      {"1100", "seribu seratus rupiah"},
      {"2000", "dua ribu rupiah"},
      {"11000", "sebelas ribu rupiah"},
      {"100000", "seratus ribu rupiah"},
      {"1000000", "satu juta rupiah"},
      {"1001000", "satu juta seribu rupiah"},
      {"2500000000", "dua milyar lima ratus juta rupiah"},
      {"1000000000000", "satu trilyun rupiah"},
      {"1234.56", "seribu dua ratus tiga puluh empat rupiah dan lima puluh enam sen"},
      {"0.5", "nol rupiah dan lima puluh sen"},
      {"-1500", "( negatif) ) seribu lima ratus rupiah"},
  };
  for (const WordsCase& c : cases)
    EXPECT_EQ(AmountInWords(Decimal::Parse(c.amount), "rupiah", "sen", false), c.words) << c.amount;
}

// Called directly, the English routine writes the cents word it is given; the Indonesian routine
// given an empty cents word still leaves the blank before it.
TEST(AmountInWords, EnglishRoutineTakesACentsWordWhenCalledDirectly) {
  EXPECT_EQ(AmountInWordsEnglish(Decimal::Parse("3.25"), "dollars", "cents"),
            "three dollars and twenty five cents");
  EXPECT_EQ(AmountInWordsIndonesian(Decimal::Parse("3.25"), "dollar", ""),
            "tiga dollar dan dua puluh lima ");
}

TEST(AmountInWords, CentsAreReadAfterRoundingToTwoDecimals) {
  // 1.995 would otherwise read "one ... and one hundred".
  const std::vector<WordsCase> cases = {
      {"1.995", "two dollars"},
      {"1.994", "one dollars and ninety nine "},
      {"0.125", "zero dollars and thirteen "},
      {"0.004", "zero dollars"},
      {"-0.004", "zero dollars"},
  };
  // The amount is rounded half away from zero to two decimals before it is split. So 1.995 becomes
  // 2.00 and reads with no cents part, 0.125 becomes 0.13, and -0.004 becomes 0 and loses its
  // sign.
  for (const WordsCase& c : cases)
    EXPECT_EQ(AmountInWords(Decimal::Parse(c.amount), "dollars", "", true), c.words) << c.amount;
}

TEST(AmountInWords, LargestAmountsOfTheDatabaseColumns) {
  // decimal(20,4) reaches 10^16: thousands of the largest scale are read by thousands too.
  EXPECT_EQ(AmountInWords(Decimal::Parse("9999999999999999.9999"), "dollars", "", true),
            "ten thousand trilyun dollars");
  // Here .99 does not carry, leaving 9999 trilyun and so on, whereas .9999 above rounds to 10^16,
  // read as "ten thousand trilyun". 1001000000000000 is 1001 trilyun, read "seribu satu trilyun".
  EXPECT_EQ(AmountInWords(Decimal::Parse("9999999999999999.99"), "dollars", "", true),
            "nine thousand nine hundred ninety nine trilyun nine hundred ninety nine billion "
            "nine hundred ninety nine million nine hundred ninety nine thousand nine hundred "
            "ninety nine dollars and ninety nine ");
  EXPECT_EQ(AmountInWords(Decimal::Parse("1001000000000000"), "rupiah", "sen", false),
            "seribu satu trilyun rupiah");
}

}  // namespace
}  // namespace tolvek
