#pragma once
// A calendar date (proleptic Gregorian, years 1 to 9999) with a null state for NULL dates.
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace tolvek {

class Date {
 public:
  constexpr Date() = default;  // the null date
  // Throws std::invalid_argument when the day does not exist.
  Date(int year, int month, int day);

  static bool IsValidYmd(int year, int month, int day);
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);  // throws std::invalid_argument for a bad month

  // The server's DATE/DATETIME text: "yyyy-mm-dd", "yyyy/mm/dd" or "yyyy-mm-dd hh:mm:ss"
  // (optionally with fractional seconds); blanks around are ignored. Empty text and the
  // zero date "0000-00-00" (with or without a time) read as the null date. Throws
  // std::invalid_argument for anything else, including days that do not exist.
  static Date Parse(std::string_view text);
  static std::optional<Date> TryParse(std::string_view text) noexcept;

  // Days since 1970-01-01 (negative before) and back; only for non-null dates.
  int64_t DaysSinceEpoch() const;
  static Date FromDaysSinceEpoch(int64_t days);

  bool IsNull() const { return year_ == 0; }
  int Year() const { return year_; }
  int Month() const { return month_; }
  int Day() const { return day_; }

  // "yyyy/mm/dd", the form statements carry (the renderer adds the quotes); a null date
  // has no SQL text (render NULL instead): throws std::logic_error.
  std::string ToSqlText() const;
  // "yyyy-mm-dd"; empty for the null date.
  std::string ToIso() const;
  // Pattern tokens (ASCII case ignored): "yyyy", "yy", "mm", "m", "dd", "d"; every other
  // character is copied, so "mm/dd/yyyy" and "dd.mm.yy" work. Empty for the null date.
  std::string Format(std::string_view pattern) const;

  // Date arithmetic; each throws std::logic_error on the null date and
  // std::out_of_range when the result leaves years 1 to 9999.
  Date AddDays(int64_t days) const;
  // Same day n months later or earlier, clamped to the last day of the target month.
  Date AddMonths(int months) const;
  // Same day one year later; 29 February becomes 28 February.
  Date SameDayNextYear() const;
  Date FirstDayOfMonth() const;
  Date LastDayOfMonth() const;
  // 0 = Sunday, 1 = Monday ... 6 = Saturday.
  int DayOfWeek() const;
  bool IsLeapYear() const { return IsLeapYear(year_); }

  // Days from `from` to `to` (negative when `to` is earlier); both must be non-null.
  static int64_t DaysBetween(const Date& from, const Date& to);

  // The null date sorts before every other date.
  std::strong_ordering operator<=>(const Date& other) const = default;
  bool operator==(const Date& other) const = default;

 private:
  void RequireNotNull() const;

  // Field order matters: the defaulted comparison orders by year, month, day.
  int year_ = 0;
  int month_ = 0;
  int day_ = 0;
};

std::ostream& operator<<(std::ostream& out, const Date& value);

}  // namespace tolvek
