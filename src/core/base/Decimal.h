#pragma once
// Exact fixed-point decimal for amounts, quantities and rates.
//
// The value is a signed 128-bit integer mantissa with a fixed scale of 8 fractional digits
// (value = mantissa / 10^8), so every DECIMAL(20,4) column value and every rate is held
// exactly. The range is symmetric: |mantissa| <= 2^127 - 1 (about 1.7e30 in value), so
// negation and Abs never overflow. Every arithmetic operation is checked: a result outside
// the range throws std::overflow_error, division by zero throws std::domain_error.
// Multiplication and division round their exact result half away from zero to 8 digits.
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace tolvek {

class Decimal {
 public:
  __extension__ typedef __int128 Mantissa;

  static constexpr int kScale = 8;  // fractional digits held exactly

  constexpr Decimal() = default;  // zero

  static Decimal FromInt(int64_t value);
  // The value mantissa / 10^8; throws std::overflow_error for the one excluded mantissa
  // (the most negative 128-bit integer).
  static Decimal FromMantissa(Mantissa mantissa);

  // Plain decimal text: blanks, optional sign, digits, optional '.' and digits, blanks.
  // At least one digit is required; more than 8 fractional digits are rounded half away
  // from zero. Exponents, grouping separators and anything else are rejected.
  // Parse throws std::invalid_argument for text that is not a number (empty text
  // included) and std::overflow_error for a number outside the range.
  static Decimal Parse(std::string_view text);
  // As Parse, but an empty or all-blank text reads as zero (an empty cell or field).
  static Decimal ParseOrZero(std::string_view text);
  // As Parse, but answers std::nullopt instead of throwing.
  static std::optional<Decimal> TryParse(std::string_view text) noexcept;

  // Plain text without trailing zeros and without grouping: "12.5", "-0.0001", "0".
  std::string ToString() const;
  // Rounded half away from zero to `places` (>= 0) fractional digits and shown with exactly
  // that many; "-0.00" is never produced. Throws std::invalid_argument for places < 0.
  std::string ToFixed(int places) const;

  Mantissa Raw() const { return m_; }
  bool IsZero() const { return m_ == 0; }
  int Sign() const { return m_ < 0 ? -1 : (m_ > 0 ? 1 : 0); }
  Decimal Abs() const { return m_ < 0 ? -*this : *this; }
  // Half away from zero to `places` fractional digits (places >= 8 changes nothing);
  // throws std::invalid_argument for places < 0.
  Decimal Round(int places) const;
  // The whole part, toward zero; throws std::overflow_error when it does not fit 64 bits.
  int64_t Truncate() const;

  Decimal operator-() const;
  Decimal operator+(const Decimal& other) const;
  Decimal operator-(const Decimal& other) const;
  Decimal operator*(const Decimal& other) const;
  Decimal operator/(const Decimal& other) const;
  Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
  Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
  Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
  Decimal& operator/=(const Decimal& other) { return *this = *this / other; }

  std::strong_ordering operator<=>(const Decimal& other) const {
    if (m_ < other.m_) return std::strong_ordering::less;
    if (m_ > other.m_) return std::strong_ordering::greater;
    return std::strong_ordering::equal;
  }
  bool operator==(const Decimal& other) const { return m_ == other.m_; }

 private:
  explicit constexpr Decimal(Mantissa m) : m_(m) {}

  Mantissa m_ = 0;
};

// The rounding every amount sent to the ledger receives: half away from zero to `places`
// decimal places (RoundAmount(2.125, 2) = 2.13, RoundAmount(-2.125, 2) = -2.13).
Decimal RoundAmount(const Decimal& value, int places);

std::ostream& operator<<(std::ostream& out, const Decimal& value);

}  // namespace tolvek
