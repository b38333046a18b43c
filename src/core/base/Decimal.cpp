/*
 * Fixed-point decimal with kScale fractional digits: the mantissa is the value times 10^8. Its
 * magnitude is held to at most 2^127 - 1, so the most negative mantissa never occurs and negation
 * cannot overflow. Addition and subtraction are checked integer operations. Multiplication and
 * division scale through MulDivRound, which uses an exact 256-bit intermediate when 128 bits are
 * too few. Every rounding, in parsing, arithmetic and Round, works on magnitudes and is half away
 * from zero. Parse, ParseOrZero and TryParse share one parser and differ only in how empty,
 * invalid and overflowing text is reported.
 */
#include "core/base/Decimal.h"

#include <cstdint>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace tolvek {

namespace {

__extension__ typedef unsigned __int128 U128;
using Mantissa = Decimal::Mantissa;

// The largest magnitude allowed: 2^127 - 1.
constexpr U128 kMaxMagnitude = (static_cast<U128>(1) << 127) - 1;
constexpr uint64_t kScaleFactor = 100000000ULL;  // 10^kScale

constexpr U128 Pow10(int n) {
  U128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

U128 Magnitude(Mantissa m) {
  // |m| for every m but the most negative value, which no Decimal holds.
  return m < 0 ? static_cast<U128>(-m) : static_cast<U128>(m);
}

Mantissa Signed(bool negative, U128 magnitude) {
  // Every result built from a magnitude passes this check, so out-of-range values throw and are
  // not wrapped.
  if (magnitude > kMaxMagnitude) throw std::overflow_error("decimal overflow");
  Mantissa m = static_cast<Mantissa>(magnitude);
  return negative ? -m : m;
}

// Rounds q (with remainder r of a division by d) half away from zero on magnitudes.
U128 RoundQuotient(U128 q, U128 r, U128 d) { return (r >= d - r) ? q + 1 : q; }

// 256-bit unsigned integer, little-endian 64-bit limbs: the exact intermediate of * and /.
struct U256 {
  uint64_t limb[4] = {0, 0, 0, 0};

  // Schoolbook multiplication of two-limb numbers. Each partial sum fits 128 bits, because (2^64 -
  // 1)^2 plus two 64-bit addends is at most 2^128 - 1.
  static U256 Multiply(U128 a, U128 b) {
    const uint64_t a_part[2] = {static_cast<uint64_t>(a), static_cast<uint64_t>(a >> 64)};
    const uint64_t b_part[2] = {static_cast<uint64_t>(b), static_cast<uint64_t>(b >> 64)};
    U256 out;
    for (int i = 0; i < 2; ++i) {
      U128 carry = 0;
      for (int j = 0; j < 2; ++j) {
        U128 cur = static_cast<U128>(a_part[i]) * b_part[j] + out.limb[i + j] + carry;
        out.limb[i + j] = static_cast<uint64_t>(cur);
        carry = cur >> 64;
      }
      out.limb[i + 2] = static_cast<uint64_t>(carry);
    }
    return out;
  }

  bool Bit(int i) const { return (limb[i / 64] >> (i % 64)) & 1U; }
  void SetBit(int i) { limb[i / 64] |= (1ULL << (i % 64)); }

  bool FitsU128() const { return limb[2] == 0 && limb[3] == 0; }
  U128 Low128() const { return (static_cast<U128>(limb[1]) << 64) | limb[0]; }
};

// Divides n by d (d > 0, d < 2^127): quotient and remainder, by shift and subtract.
std::pair<U256, U128> DivMod(const U256& n, U128 d) {
  U256 q;
  U128 r = 0;
  // One bit per step over all 256 bits of n: restoring long division.
  for (int i = 255; i >= 0; --i) {
    // r < d < 2^127, so the shifted remainder still fits 128 bits.
    r = (r << 1) | (n.Bit(i) ? 1U : 0U);
    if (r >= d) {
      r -= d;
      q.SetBit(i);
    }
  }
  return {q, r};
}

// Exact a * b / divisor on magnitudes, rounded half away from zero; throws on overflow.
U128 MulDivRound(U128 a, U128 b, U128 divisor) {
  U128 product;
  // Fast path: when the product fits 128 bits, plain division gives the quotient and remainder.
  if (!__builtin_mul_overflow(a, b, &product)) {
    return RoundQuotient(product / divisor, product % divisor, divisor);
  }
  auto [q, r] = DivMod(U256::Multiply(a, b), divisor);
  if (!q.FitsU128()) throw std::overflow_error("decimal overflow");
  U128 low = q.Low128();
  // An all-ones quotient would wrap to zero if rounded up, so it is refused as overflow; Signed
  // then checks the smaller limit.
  if (low == ~static_cast<U128>(0)) throw std::overflow_error("decimal overflow");
  return RoundQuotient(low, r, divisor);
}

// Digits are produced least significant first and reversed; zero gives "0".
std::string DigitsOf(U128 value) {
  if (value == 0) return "0";
  std::string reversed;
  while (value != 0) {
    reversed.push_back(static_cast<char>('0' + static_cast<int>(value % 10)));
    value /= 10;
  }
  return std::string(reversed.rbegin(), reversed.rend());
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

enum class ParseStatus { kOk, kEmpty, kInvalid, kOverflow };

std::string_view StripBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Reads the digits of s from i on into value (with overflow noted); answers how many.
size_t ReadWhole(std::string_view s, size_t& i, U128& value, bool& overflow) {
  size_t count = 0;
  // The overflow flag stays set once raised, and every digit is still counted, so overflowing text
  // is reported as overflow and not as invalid.
  for (; i < s.size() && IsDigit(s[i]); ++i, ++count) {
    if (__builtin_mul_overflow(value, static_cast<U128>(10), &value) ||
        __builtin_add_overflow(value, static_cast<U128>(s[i] - '0'), &value))
      overflow = true;
  }
  return count;
}

// Reads fractional digits into exactly kScale digits; a dropped part of half a unit or more
// rounds the magnitude up (half away from zero).
size_t ReadFraction(std::string_view s, size_t& i, U128& fraction) {
  size_t count = 0;
  bool round_up = false;
  for (; i < s.size() && IsDigit(s[i]); ++i, ++count) {
    // Only the first kScale digits are kept. Only the next digit decides rounding, and later
    // digits are ignored. Example: "0.999999995" gives 99999999 + 1 = 10^8, which the sum turns
    // into 1.
    if (count < static_cast<size_t>(Decimal::kScale))
      fraction = fraction * 10 + static_cast<U128>(s[i] - '0');
    else if (count == static_cast<size_t>(Decimal::kScale))
      round_up = s[i] >= '5';
  }
  for (size_t k = count; k < static_cast<size_t>(Decimal::kScale); ++k) fraction *= 10;
  if (round_up) ++fraction;  // may reach 10^kScale: carried into the whole part by the sum
  return count;
}

ParseStatus ParseText(std::string_view text, Mantissa& out) {
  std::string_view s = StripBlanks(text);
  // Blank text is reported apart from invalid text, so ParseOrZero can read it as zero.
  if (s.empty()) return ParseStatus::kEmpty;
  bool negative = false;
  if (s.front() == '+' || s.front() == '-') {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  size_t i = 0;
  U128 whole = 0;
  U128 fraction = 0;
  bool overflow = false;
  size_t digits = ReadWhole(s, i, whole, overflow);
  if (i < s.size() && s[i] == '.') {
    ++i;
    digits += ReadFraction(s, i, fraction);
  }
  // Needs at least one digit on either side of the dot: ".5" and "5." are read, while "." and "-"
  // alone are invalid. Exponents are not accepted.
  if (i != s.size() || digits == 0) return ParseStatus::kInvalid;
  U128 magnitude;
  // The whole part is scaled and the fraction added, each step checked, then compared with the
  // allowed magnitude.
  if (overflow || __builtin_mul_overflow(whole, static_cast<U128>(kScaleFactor), &magnitude) ||
      __builtin_add_overflow(magnitude, fraction, &magnitude) || magnitude > kMaxMagnitude)
    return ParseStatus::kOverflow;
  out = Signed(negative, magnitude);
  return ParseStatus::kOk;
}

}  // namespace

Decimal Decimal::FromInt(int64_t value) {
  return Decimal(static_cast<Mantissa>(value) * static_cast<Mantissa>(kScaleFactor));
}

Decimal Decimal::FromMantissa(Mantissa mantissa) {
  // Refuses only the most negative mantissa, so Magnitude and unary minus are never given it.
  if (mantissa < -static_cast<Mantissa>(kMaxMagnitude))
    throw std::overflow_error("decimal overflow");
  return Decimal(mantissa);
}

Decimal Decimal::Parse(std::string_view text) {
  Mantissa m = 0;
  switch (ParseText(text, m)) {
    case ParseStatus::kOk:
      return Decimal(m);
    case ParseStatus::kOverflow:
      throw std::overflow_error("number out of range: " + std::string(text.substr(0, 60)));
    case ParseStatus::kEmpty:
    case ParseStatus::kInvalid:
      break;
  }
  throw std::invalid_argument("not a number: \"" + std::string(text.substr(0, 60)) + "\"");
}

Decimal Decimal::ParseOrZero(std::string_view text) {
  // Blank means zero; any other text must parse or throw as in Parse.
  if (StripBlanks(text).empty()) return Decimal();
  return Parse(text);
}

std::optional<Decimal> Decimal::TryParse(std::string_view text) noexcept {
  Mantissa m = 0;
  // Empty text also gives nullopt here.
  if (ParseText(text, m) != ParseStatus::kOk) return std::nullopt;
  return Decimal(m);
}

std::string Decimal::ToString() const {
  U128 mag = Magnitude(m_);
  std::string out = m_ < 0 ? "-" : "";
  out += DigitsOf(mag / kScaleFactor);
  std::string fraction = DigitsOf(mag % kScaleFactor);
  // The fraction is padded with leading zeros to kScale digits, then trailing zeros are trimmed.
  // Example: mantissa -5 prints as "-0.00000005", and 150000000 as "1.5".
  fraction.insert(0, static_cast<size_t>(kScale) - fraction.size(), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) out += "." + fraction;
  return out;
}

std::string Decimal::ToFixed(int places) const {
  // Rounding first means a value that rounds to zero has mantissa 0 and prints without a minus
  // sign: -0.001 with two places gives "0.00".
  Decimal rounded = Round(places);
  U128 mag = Magnitude(rounded.m_);
  std::string out = rounded.m_ < 0 ? "-" : "";
  out += DigitsOf(mag / kScaleFactor);
  if (places > 0) {
    std::string fraction = DigitsOf(mag % kScaleFactor);
    fraction.insert(0, static_cast<size_t>(kScale) - fraction.size(), '0');
    // Cuts to the requested places, or pads zeros past kScale.
    if (places < kScale) fraction.resize(static_cast<size_t>(places));
    else fraction.append(static_cast<size_t>(places - kScale), '0');
    out += "." + fraction;
  }
  return out;
}

Decimal Decimal::Round(int places) const {
  if (places < 0) throw std::invalid_argument("negative number of decimal places");
  // At kScale places or more there is nothing to drop.
  if (places >= kScale) return *this;
  U128 unit = Pow10(kScale - places);
  U128 mag = Magnitude(m_);
  // Example: 1.005 to two places has unit 10^6, quotient 100 and remainder 500000; the remainder
  // is half the unit, so the result is 1.01.
  U128 q = RoundQuotient(mag / unit, mag % unit, unit);
  U128 result;
  if (__builtin_mul_overflow(q, unit, &result)) throw std::overflow_error("decimal overflow");
  return Decimal(Signed(m_ < 0, result));
}

int64_t Decimal::Truncate() const {
  U128 whole = Magnitude(m_) / kScaleFactor;
  // The negative limit is one larger, matching the range of int64_t; the fraction is dropped
  // toward zero, so -2.7 gives -2.
  const U128 limit = static_cast<U128>(std::numeric_limits<int64_t>::max()) + (m_ < 0 ? 1 : 0);
  if (whole > limit) throw std::overflow_error("decimal does not fit a 64-bit integer");
  return static_cast<int64_t>(Signed(m_ < 0, whole));
}

Decimal Decimal::operator-() const { return Decimal(-m_); }

Decimal Decimal::operator+(const Decimal& other) const {
  Mantissa r;
  if (__builtin_add_overflow(m_, other.m_, &r)) throw std::overflow_error("decimal overflow");
  // FromMantissa also refuses the one mantissa the add can reach that is out of range.
  return FromMantissa(r);
}

Decimal Decimal::operator-(const Decimal& other) const {
  Mantissa r;
  if (__builtin_sub_overflow(m_, other.m_, &r)) throw std::overflow_error("decimal overflow");
  return FromMantissa(r);
}

Decimal Decimal::operator*(const Decimal& other) const {
  bool negative = (m_ < 0) != (other.m_ < 0);
  // The product of mantissas is divided by 10^8. Example: 1.5 * 2.25 is 150000000 * 225000000 /
  // 10^8 = 337500000, which is 3.375.
  U128 mag = MulDivRound(Magnitude(m_), Magnitude(other.m_), kScaleFactor);
  return Decimal(Signed(negative, mag));
}

Decimal Decimal::operator/(const Decimal& other) const {
  if (other.m_ == 0) throw std::domain_error("division by zero");
  bool negative = (m_ < 0) != (other.m_ < 0);
  // The dividend is scaled up by 10^8 before dividing. Example: 2 / 3 gives quotient 66666666 with
  // remainder 200000000 of 300000000, which rounds up to 0.66666667.
  U128 mag = MulDivRound(Magnitude(m_), kScaleFactor, Magnitude(other.m_));
  return Decimal(Signed(negative, mag));
}

// Same as Decimal::Round, so negative places throw std::invalid_argument.
Decimal RoundAmount(const Decimal& value, int places) { return value.Round(places); }

std::ostream& operator<<(std::ostream& out, const Decimal& value) {
  return out << value.ToString();
}

}  // namespace tolvek
