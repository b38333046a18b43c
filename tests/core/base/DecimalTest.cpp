/*
 * Checks Decimal, a signed fixed-point number counted in units of 10^-8 and bounded by kMaxText
 * and kMinText. Parse, TryParse and ParseOrZero read plain digit text and round past the eighth
 * fractional digit half away from zero; garbage throws invalid_argument and out-of-range values
 * throw overflow_error, so callers can tell the two apart. Arithmetic, Round, ToFixed and Truncate
 * are compared with hand-worked results, including intermediates wider than 128 bits and failed
 * operations that must leave the operand as it was.
 */
#include "core/base/Decimal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace tolvek {
namespace {

Decimal D(const char* text) { return Decimal::Parse(text); }

// The largest and smallest values the type holds: (2^127 - 1) / 10^8.
const char* const kMaxText = "1701411834604692317316873037158.84105727";
// The minimum is the exact negative of the maximum, so negating or taking Abs of either limit
// stays in range.
const char* const kMinText = "-1701411834604692317316873037158.84105727";

struct ParseCase {
  const char* input;
  const char* shown;  // ToString() of the parsed value
};

TEST(DecimalParse, ReadsPlainTextExactlyAndShowsItWithoutTrailingZeros) {
  // A sign on zero vanishes, blanks including tabs and line ends are trimmed, a bare leading or
  // trailing point is allowed, and leading or trailing zeros are dropped. At the ninth digit a 5
  // rounds away from zero with carry, so 99.999999999 becomes 100.
  const std::vector<ParseCase> cases = {
      {"0", "0"},
      {"-0", "0"},
      {"+0.000", "0"},
      {"-0.00000000", "0"},
      {"12.50", "12.5"},
      {"-0.0001", "-0.0001"},
      {"  42  ", "42"},
      {"\t-7.25\r\n", "-7.25"},
      {"+3", "3"},
      {".5", "0.5"},
      {"5.", "5"},
      {"007.100", "7.1"},
      {"0.1", "0.1"},
      {"0.00000001", "0.00000001"},
      {"9999999999999999.9999", "9999999999999999.9999"},
      {"-9999999999999999.9999", "-9999999999999999.9999"},
      {"123456789012345678901.12345678", "123456789012345678901.12345678"},
      {kMaxText, kMaxText},
      {kMinText, kMinText},
      // More than 8 fractional digits: rounded half away from zero at the 9th digit.
      {"0.000000005", "0.00000001"},
      {"-0.000000005", "-0.00000001"},
      {"0.0000000049999999", "0"},
      {"-0.0000000049999999", "0"},
      {"1.999999995", "2"},
      {"-1.999999995", "-2"},
      {"2.123456784999", "2.12345678"},
      {"99.999999999", "100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    Decimal value = Decimal::Parse(c.input);
    EXPECT_EQ(value.ToString(), c.shown);
    ASSERT_TRUE(Decimal::TryParse(c.input).has_value());
    EXPECT_EQ(*Decimal::TryParse(c.input), value);
    EXPECT_EQ(Decimal::ParseOrZero(c.input), value);
    // What ToString writes reads back as the same value.
    EXPECT_EQ(Decimal::Parse(value.ToString()), value);
  }
}

TEST(DecimalParse, RejectsTextThatIsNotAPlainNumber) {
  // Exponents, digit grouping, inner blanks, hex, nan and inf, non-ASCII bytes and an embedded NUL
  // all count as garbage; ParseOrZero throws on them too, because only blank text maps to zero.
  const std::vector<std::string> garbage = {
      "-",      "+",        ".",         "-.",      "1e5",      "1E-2",   "2.5e3",  "1,000.00",
      "1 000",  "12a",      "a12",       "--1",     "+-1",      "1.2.3",  "0x10",   "nan",
      "inf",    "1-",       "- 1",       "1.5 x",   "\xd9\xa1", "1.-5",   "..5",    "1..",
      "$12",    "12%",      std::string("1\0" "2", 3)};
  for (const std::string& text : garbage) {
    SCOPED_TRACE(text);
    EXPECT_THROW(Decimal::Parse(text), std::invalid_argument);
    EXPECT_FALSE(Decimal::TryParse(text).has_value());
    EXPECT_THROW(Decimal::ParseOrZero(text), std::invalid_argument);
  }
}

TEST(DecimalParse, EmptyTextIsAnErrorExceptForParseOrZero) {
  // Blank means whitespace only, tabs and newlines included.
  for (const char* text : {"", "   ", "\t\n"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(Decimal::Parse(text), std::invalid_argument);
    EXPECT_FALSE(Decimal::TryParse(text).has_value());
    EXPECT_TRUE(Decimal::ParseOrZero(text).IsZero());
  }
}

TEST(DecimalParse, NumbersOutsideTheRangeAreOverflowNotGarbage) {
  // The range is checked after rounding: the value ending in 841057275 rounds its ninth digit up
  // to one unit past the maximum.
  const std::vector<std::string> too_big = {
      "10000000000000000000000000000000",            // 10^31
      "-10000000000000000000000000000000",
      "1701411834604692317316873037158.84105728",    // one unit past the maximum
      "1701411834604692317316873037158.841057275",   // rounds up past the maximum
      "99999999999999999999999999999999999999999999999999",
  };
  for (const std::string& text : too_big) {
    SCOPED_TRACE(text);
    EXPECT_THROW(Decimal::Parse(text), std::overflow_error);
    EXPECT_FALSE(Decimal::TryParse(text).has_value());
  }
  // Leading zeros do not count towards the range.
  EXPECT_EQ(D("0000000000000000000000000000000000000001.5").ToString(), "1.5");
}

struct RoundCase {
  const char* value;
  int places;
  const char* rounded;
};

TEST(DecimalRound, HalvesGoAwayFromZeroOnBothSides) {
  // More than eight places changes nothing, -0.004 to two places shows as 0 with no sign, and the
  // carry in 9999999999999999.99995 to four places reaches 10^16; the free function and the member
  // agree.
  const std::vector<RoundCase> cases = {
      {"2.345", 2, "2.35"},       {"-2.345", 2, "-2.35"},     {"2.3449999", 2, "2.34"},
      {"-2.3449999", 2, "-2.34"}, {"2.125", 2, "2.13"},       {"-2.125", 2, "-2.13"},
      {"0.5", 0, "1"},            {"-0.5", 0, "-1"},          {"1.4999", 0, "1"},
      {"-1.4999", 0, "-1"},       {"-0.004", 2, "0"},         {"0.00000005", 7, "0.0000001"},
      {"12.34567891", 8, "12.34567891"},                      {"12.34567891", 20, "12.34567891"},
      {"9999999999999999.99995", 4, "10000000000000000"},
      {"-9999999999999999.99995", 4, "-10000000000000000"},
      {"1234.5", 0, "1235"},      {"0", 3, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " to " + std::to_string(c.places));
    EXPECT_EQ(RoundAmount(D(c.value), c.places).ToString(), c.rounded);
    EXPECT_EQ(D(c.value).Round(c.places), RoundAmount(D(c.value), c.places));
  }
  EXPECT_THROW(D("1.5").Round(-1), std::invalid_argument);
  // Rounding the largest value up leaves the range.
  EXPECT_THROW(D(kMaxText).Round(0), std::overflow_error);
}

TEST(DecimalFormat, ToFixedShowsExactlyTheRequestedPlaces) {
  // ToFixed rounds like Round and then pads with zeros to exactly the places asked, even past
  // eight; a result that rounds to zero loses its minus sign, so -0.004 gives "0.00" while -0.005
  // gives "-0.01".
  const std::vector<RoundCase> cases = {
      {"2.345", 2, "2.35"},   {"-2.345", 2, "-2.35"}, {"-0.004", 2, "0.00"},
      {"-0.005", 2, "-0.01"}, {"5", 3, "5.000"},      {"1.5", 0, "2"},
      {"-1.5", 0, "-2"},      {"-0.4", 0, "0"},       {"0.1", 10, "0.1000000000"},
      {"123.456", 1, "123.5"}, {"9999999999999999.9999", 4, "9999999999999999.9999"},
      {"9999999999999999.9999", 2, "10000000000000000.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " with " + std::to_string(c.places));
    EXPECT_EQ(D(c.value).ToFixed(c.places), c.rounded);
  }
  EXPECT_THROW(D("1").ToFixed(-1), std::invalid_argument);
}

struct ArithmeticCase {
  const char* a;
  char op;
  const char* b;
  const char* result;
};

// Any operator other than '+', '-' or '*' is taken as division.
Decimal Apply(const Decimal& a, char op, const Decimal& b) {
  switch (op) {
    case '+': return a + b;
    case '-': return a - b;
    case '*': return a * b;
    default: return a / b;
  }
}

TEST(DecimalArithmetic, ResultsAreExactOrRoundedHalfAwayAtTheEighthDigit) {
  // Products and quotients round at the eighth digit half away from zero: 1.23456789 × 1.1 =
  // 1.358024679 gives 1.35802468, and 2/3 gives 0.66666667. For 10^15 × 10^15, each operand is
  // 10^23 units, and the plain product of the unit counts is 10^46, above 2^127 (about 1.7 ×
  // 10^38), even though the result fits.
  const std::vector<ArithmeticCase> cases = {
      {"0.1", '+', "0.2", "0.3"},
      {"-0.1", '+', "0.1", "0"},
      {"9999999999999999.9999", '+', "0.0001", "10000000000000000"},
      {"0.3", '-', "0.1", "0.2"},
      {"-5", '-', "-5", "0"},
      {"1.23456789", '*', "1.1", "1.35802468"},
      {"-1.23456789", '*', "1.1", "-1.35802468"},
      {"0.00000001", '*', "0.5", "0.00000001"},
      {"-0.00000001", '*', "0.5", "-0.00000001"},
      {"0.00000001", '*', "0.4", "0"},
      {"-3", '*', "-4.5", "13.5"},
      {"123.4567", '*', "0", "0"},
      // Products whose intermediate exceeds 128 bits.
      {"1000000000000000", '*', "1000000000000000", "1000000000000000000000000000000"},
      {"123456789012345.6789", '*', "98765432109.87654321", "12193263113702179522374638.01111264"},
      {"-123456789012345.6789", '*', "98765432109.87654321", "-12193263113702179522374638.01111264"},
      {"9999999999999999.9999", '*', "12345.6789", "123456788999999999998.76543211"},
      {"1", '/', "3", "0.33333333"},
      {"2", '/', "3", "0.66666667"},
      {"-2", '/', "3", "-0.66666667"},
      {"2", '/', "-3", "-0.66666667"},
      {"10", '/', "4", "2.5"},
      {"0.00000001", '/', "2", "0.00000001"},
      {"0.00000001", '/', "3", "0"},
      // Quotients whose scaled dividend exceeds 128 bits.
      {"9999999999999999.9999", '/', "0.0003", "33333333333333333333"},
      {"123456789012345678901.12345678", '/', "7.00000001", "17636684119425548243.83828205"},
      {"100000000000000000000", '/', "0.00000001", "10000000000000000000000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " " + c.op + " " + c.b);
    EXPECT_EQ(Apply(D(c.a), c.op, D(c.b)).ToString(), c.result);
  }
}

// Each line lands just past a limit: max - min is twice the maximum, 10^16 squared is 10^32 and
// 10^23 divided by one unit is 10^31, all above the maximum of about 1.7 × 10^30.
TEST(DecimalArithmetic, OverflowIsDetectedInEveryOperation) {
  const Decimal max = D(kMaxText);
  const Decimal min = D(kMinText);
  const Decimal unit = D("0.00000001");
  EXPECT_THROW(max + unit, std::overflow_error);
  EXPECT_THROW(min - unit, std::overflow_error);
  EXPECT_THROW(min + (-unit), std::overflow_error);
  EXPECT_THROW(max - min, std::overflow_error);
  EXPECT_THROW(max * D("2"), std::overflow_error);
  EXPECT_THROW(min * D("1.00000001"), std::overflow_error);
  EXPECT_THROW(D("10000000000000000") * D("10000000000000000"), std::overflow_error);
  EXPECT_THROW(D("100000000000000000000000") / unit, std::overflow_error);  // 10^31
  EXPECT_THROW(max / D("0.5"), std::overflow_error);
  // Right at the edge nothing throws.
  EXPECT_EQ(max - unit + unit, max);
  EXPECT_EQ(max * D("1"), max);
  EXPECT_EQ(min / D("1"), min);
  EXPECT_EQ(-max, min);
  EXPECT_EQ(min.Abs(), max);
  // 10^21 divided by one unit is 10^29, inside the range.
  EXPECT_EQ(D("1000000000000000000000") / unit, D("100000000000000000000000000000"));
  Decimal total = max;
  EXPECT_THROW(total += unit, std::overflow_error);
  EXPECT_EQ(total, max);  // a failed operation leaves the operand as it was
}

TEST(DecimalArithmetic, DivisionByZeroIsADomainError) {
  // A zero divisor fails even when the dividend is zero too or the zero is written as -0; a
  // default Decimal is zero.
  EXPECT_THROW(D("1") / D("0"), std::domain_error);
  EXPECT_THROW(D("0") / D("-0"), std::domain_error);
  Decimal x = D("5");
  EXPECT_THROW(x /= Decimal(), std::domain_error);
}

TEST(DecimalCompare, OrdersBySignedValue) {
  std::vector<Decimal> values = {D("10"),   D("-0.00000001"), D("0"), D("9.99999999"),
                                 D("-100"), D("0.00000001"),  D(kMaxText), D(kMinText)};
  std::sort(values.begin(), values.end());
  std::vector<std::string> shown;
  for (const Decimal& v : values) shown.push_back(v.ToString());
  EXPECT_EQ(shown, (std::vector<std::string>{kMinText, "-100", "-0.00000001", "0", "0.00000001",
                                             "9.99999999", "10", kMaxText}));
  // Equality compares values, so trailing zeros and a minus sign on zero make no difference.
  EXPECT_EQ(D("1.50"), D("1.5"));
  EXPECT_NE(D("1.5"), D("-1.5"));
  EXPECT_TRUE(D("-2") < D("-1"));
  EXPECT_TRUE(D("2") >= D("2.0"));
  EXPECT_EQ(D("-0"), Decimal());
}

TEST(DecimalBasics, SignAbsNegationAndConversions) {
  EXPECT_EQ(D("-3.5").Sign(), -1);
  EXPECT_EQ(D("0").Sign(), 0);
  EXPECT_EQ(D("0.00000001").Sign(), 1);
  EXPECT_EQ(D("-3.5").Abs(), D("3.5"));
  EXPECT_EQ(D("3.5").Abs(), D("3.5"));
  EXPECT_EQ((-D("3.5")).ToString(), "-3.5");
  EXPECT_EQ((-Decimal()).ToString(), "0");
  EXPECT_TRUE(Decimal().IsZero());
  EXPECT_FALSE(D("0.00000001").IsZero());

  // FromInt takes the whole int64 range exactly; Truncate cuts toward zero and throws
  // overflow_error once the integer part leaves int64.
  const int64_t lo = std::numeric_limits<int64_t>::min();
  const int64_t hi = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(Decimal::FromInt(lo).ToString(), "-9223372036854775808");
  EXPECT_EQ(Decimal::FromInt(hi).ToString(), "9223372036854775807");
  EXPECT_EQ(Decimal::FromInt(lo).Truncate(), lo);
  EXPECT_EQ(Decimal::FromInt(hi).Truncate(), hi);
  EXPECT_EQ(D("12.99").Truncate(), 12);
  EXPECT_EQ(D("-12.99").Truncate(), -12);
  EXPECT_EQ(D("-0.5").Truncate(), 0);
  EXPECT_THROW(D("9223372036854775808").Truncate(), std::overflow_error);
  EXPECT_THROW(D("-9223372036854775809").Truncate(), std::overflow_error);
  // FromMantissa counts units of 10^-8, so -150000000 is -1.5; the lowest Mantissa value is
  // refused with overflow_error.
  EXPECT_EQ(Decimal::FromMantissa(-150000000).ToString(), "-1.5");
  EXPECT_THROW(Decimal::FromMantissa(std::numeric_limits<Decimal::Mantissa>::min()),
               std::overflow_error);
}

TEST(DecimalArithmetic, AmountsSumExactlyWhereBinaryFloatingPointDrifts) {
  // A thousand postings of 0.01 add up to exactly 10, and back to zero.
  Decimal total;
  // 0.01 has no exact binary floating-point form, but here each posting adds exactly 10^6 units of
  // 10^-8, so a thousand of them give exactly 10.
  for (int i = 0; i < 1000; ++i) total += D("0.01");
  EXPECT_EQ(total.ToString(), "10");
  for (int i = 0; i < 1000; ++i) total -= D("0.01");
  EXPECT_TRUE(total.IsZero());
}

}  // namespace
}  // namespace tolvek
