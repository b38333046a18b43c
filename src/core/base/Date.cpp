/*
 * Stores a date as year, month and day fields, where year 0 marks the null date. Parsing,
 * construction and every arithmetic result all pass IsValidYmd, so a non-null Date is a real day
 * from 0001-01-01 to 9999-12-31. Arithmetic converts to a day count from 1970-01-01 with the
 * days_from_civil formulas and back again. Format walks the pattern, matching longer tokens first
 * and copying every other character.
 */
#include "core/base/Date.h"

#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace tolvek {

namespace {

constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Counts years from March, so a leap day falls at the end of the counted year. Example:
  // 2000-03-01 gives era 5, yoe 0, doy 0, and 5 * 146097 - 719468 = 11017.
  y -= m <= 2 ? 1 : 0;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
  int64_t year;
  unsigned month;
  unsigned day;
};

// The inverse of DaysFromCivil (civil_from_days).
Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0);
  return {y, m, d};
}

// The day-count limits of years 1 to 9999; FromDaysSinceEpoch and AddDays check against them.
const int64_t kFirstDay = DaysFromCivil(kMinYear, 1, 1);
const int64_t kLastDay = DaysFromCivil(kMaxYear, 12, 31);

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Reads min_len..max_len digits at s[i]; false when there are fewer or more.
bool ReadNumber(std::string_view s, size_t& i, size_t min_len, size_t max_len, int& value) {
  size_t start = i;
  value = 0;
  while (i < s.size() && IsDigit(s[i]) && i - start < max_len) value = value * 10 + (s[i++] - '0');
  size_t len = i - start;
  return len >= min_len && len <= max_len && !(i < s.size() && IsDigit(s[i]));
}

bool Expect(std::string_view s, size_t& i, char c) {
  if (i >= s.size() || s[i] != c) return false;
  ++i;
  return true;
}

// "hh:mm:ss" with optional fractional seconds, to the end of s.
bool ParseTime(std::string_view s, size_t i) {
  int hh = 0, mi = 0, ss = 0;
  // Fields must be exactly two digits. The time is only checked for validity and is not kept.
  if (!ReadNumber(s, i, 2, 2, hh) || !Expect(s, i, ':') || !ReadNumber(s, i, 2, 2, mi) ||
      !Expect(s, i, ':') || !ReadNumber(s, i, 2, 2, ss))
    return false;
  if (hh > 23 || mi > 59 || ss > 59) return false;
  // A dot must be followed by at least one digit; any number of digits is accepted.
  if (i < s.size() && s[i] == '.') {
    ++i;
    size_t start = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    if (i == start) return false;
  }
  return i == s.size();
}

enum class ParseStatus { kOk, kNull, kInvalid };

ParseStatus ParseText(std::string_view text, int& y, int& m, int& d) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (text.empty()) return ParseStatus::kNull;
  size_t i = 0;
  // The year is exactly four digits and must be followed by more text.
  if (!ReadNumber(text, i, 4, 4, y) || i >= text.size()) return ParseStatus::kInvalid;
  char separator = text[i];
  if (separator != '-' && separator != '/') return ParseStatus::kInvalid;
  ++i;
  // The second separator must match the first, so "2024-01/05" is refused, while months and days
  // may have one or two digits.
  if (!ReadNumber(text, i, 1, 2, m) || !Expect(text, i, separator) ||
      !ReadNumber(text, i, 1, 2, d))
    return ParseStatus::kInvalid;
  if (i < text.size()) {
    // A time may follow only after one space or a 'T'.
    if (text[i] != ' ' && text[i] != 'T') return ParseStatus::kInvalid;
    if (!ParseTime(text, i + 1)) return ParseStatus::kInvalid;
  }
  // Checked before IsValidYmd: "0000-00-00" is null, but "0000-01-01" fails on year 0.
  if (y == 0 && m == 0 && d == 0) return ParseStatus::kNull;
  return Date::IsValidYmd(y, m, d) ? ParseStatus::kOk : ParseStatus::kInvalid;
}

std::string TwoDigits(int v) {
  char buf[8];
  // Only the last two digits are kept: year 2024 prints as "24".
  std::snprintf(buf, sizeof buf, "%02d", v % 100);
  return buf;
}

bool StartsWithNoCase(std::string_view s, size_t i, std::string_view token) {
  // Only s is lowered, so each token must be written in lower case. The caller keeps i within s,
  // so the subtraction cannot wrap.
  if (s.size() - i < token.size()) return false;
  for (size_t k = 0; k < token.size(); ++k) {
    char c = s[i + k];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != token[k]) return false;
  }
  return true;
}

}  // namespace

Date::Date(int year, int month, int day) : year_(year), month_(month), day_(day) {
  if (!IsValidYmd(year, month, day)) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "invalid date %d-%d-%d", year, month, day);
    throw std::invalid_argument(buf);
  }
}

bool Date::IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int Date::DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) throw std::invalid_argument("invalid month");
  return (month == 2 && IsLeapYear(year)) ? 29 : kDays[month - 1];
}

bool Date::IsValidYmd(int year, int month, int day) {
  // The month is tested first; with short-circuit evaluation DaysInMonth is never reached with a
  // bad month, so it cannot throw here.
  return year >= kMinYear && year <= kMaxYear && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

Date Date::Parse(std::string_view text) {
  int y = 0, m = 0, d = 0;
  switch (ParseText(text, y, m, d)) {
    case ParseStatus::kOk:
      return Date(y, m, d);
    case ParseStatus::kNull:
      return Date();
    case ParseStatus::kInvalid:
      break;
  }
  // At most 40 characters of the text are quoted in the message.
  throw std::invalid_argument("not a date: \"" + std::string(text.substr(0, 40)) + "\"");
}

std::optional<Date> Date::TryParse(std::string_view text) noexcept {
  int y = 0, m = 0, d = 0;
  switch (ParseText(text, y, m, d)) {
    case ParseStatus::kOk:
      // ParseText has already run IsValidYmd, so this constructor cannot throw inside a noexcept
      // function.
      return Date(y, m, d);
    case ParseStatus::kNull:
      return Date();
    case ParseStatus::kInvalid:
      break;
  }
  return std::nullopt;
}

void Date::RequireNotNull() const {
  if (IsNull()) throw std::logic_error("operation on a null date");
}

int64_t Date::DaysSinceEpoch() const {
  RequireNotNull();
  return DaysFromCivil(year_, static_cast<unsigned>(month_), static_cast<unsigned>(day_));
}

Date Date::FromDaysSinceEpoch(int64_t days) {
  if (days < kFirstDay || days > kLastDay) throw std::out_of_range("date out of range");
  Civil c = CivilFromDays(days);
  return Date(static_cast<int>(c.year), static_cast<int>(c.month), static_cast<int>(c.day));
}

std::string Date::ToSqlText() const {
  if (IsNull()) throw std::logic_error("a null date has no SQL text");
  return Format("yyyy/mm/dd");
}

std::string Date::ToIso() const { return Format("yyyy-mm-dd"); }

std::string Date::Format(std::string_view pattern) const {
  if (IsNull()) return {};
  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    // Longer tokens are tried first. Example: for 2024-03-05, "yyy" gives "24y" and "d.m.yy" gives
    // "5.3.24"; a letter such as the D of "Day" is read as a token, giving "5ay".
    if (StartsWithNoCase(pattern, i, "yyyy")) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "%04d", year_);
      out += buf;
      i += 4;
    } else if (StartsWithNoCase(pattern, i, "yy")) {
      out += TwoDigits(year_);
      i += 2;
    } else if (StartsWithNoCase(pattern, i, "mm")) {
      out += TwoDigits(month_);
      i += 2;
    } else if (StartsWithNoCase(pattern, i, "dd")) {
      out += TwoDigits(day_);
      i += 2;
    } else if (StartsWithNoCase(pattern, i, "m")) {
      out += std::to_string(month_);
      ++i;
    } else if (StartsWithNoCase(pattern, i, "d")) {
      out += std::to_string(day_);
      ++i;
    } else {
      // Copied as written, with its case kept.
      out += pattern[i++];
    }
  }
  return out;
}

Date Date::AddDays(int64_t days) const {
  int64_t base = DaysSinceEpoch();
  // The bounds are compared before adding, so a huge count cannot overflow int64. 9999-12-31 plus
  // one day throws std::out_of_range.
  if (days > kLastDay - base || days < kFirstDay - base)
    throw std::out_of_range("date out of range");
  return FromDaysSinceEpoch(base + days);
}

Date Date::AddMonths(int months) const {
  RequireNotNull();
  int64_t index = static_cast<int64_t>(year_) * 12 + (month_ - 1) + months;
  // A month index counted from year 0 is split with floor division, which also holds for a
  // negative index.
  int64_t year = index >= 0 ? index / 12 : -((-index + 11) / 12);
  int month = static_cast<int>(index - year * 12) + 1;
  if (year < kMinYear || year > kMaxYear) throw std::out_of_range("date out of range");
  int y = static_cast<int>(year);
  int last = DaysInMonth(y, month);
  // Example: 2024-01-31 plus one month has index 24289, which is February 2024; 31 is clamped to
  // its last day, 29.
  return Date(y, month, day_ > last ? last : day_);
}

Date Date::SameDayNextYear() const { return AddMonths(12); }

Date Date::FirstDayOfMonth() const {
  RequireNotNull();
  return Date(year_, month_, 1);
}

Date Date::LastDayOfMonth() const {
  RequireNotNull();
  return Date(year_, month_, DaysInMonth(year_, month_));
}

int Date::DayOfWeek() const {
  // C++ % keeps the sign of the dividend, so days before -4 take the second form. Example: days -6
  // gives (-1) % 7 + 6 = 5, a Friday.
  int64_t days = DaysSinceEpoch();
  // 1970-01-01 was a Thursday (4).
  return static_cast<int>(days >= -4 ? (days + 4) % 7 : (days + 5) % 7 + 6);
}

int64_t Date::DaysBetween(const Date& from, const Date& to) {
  return to.DaysSinceEpoch() - from.DaysSinceEpoch();
}

std::ostream& operator<<(std::ostream& out, const Date& value) {
  // A null date has no ISO text, so a marker is printed for it.
  return out << (value.IsNull() ? std::string("(null date)") : value.ToIso());
}

}  // namespace tolvek
