/*
 * Checks Date, which holds one calendar day between 0001-01-01 and 9999-12-31, or a null value.
 * Construction rejects days that do not exist with invalid_argument, while Parse and TryParse read
 * the server's date and date-time text and turn the zero date and blank text into null.
 * Formatting, day and month arithmetic, weekdays and ordering are compared with hand-worked dates;
 * leaving the range throws out_of_range, and working on a null date throws logic_error.
 */
#include "core/base/Date.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace tolvek {
namespace {

Date D(const char* iso) { return Date::Parse(iso); }

struct YmdCase {
  int y, m, d;
  bool valid;
};

TEST(DateConstruct, AcceptsOnlyDaysThatExist) {
  // Leap rules: 2000 is a leap year, 1900 and 2100 are not; years run from 1 to 9999, so 0, -1 and
  // 10000 are rejected.
  const std::vector<YmdCase> cases = {
      {2024, 2, 29, true},  {2023, 2, 29, false}, {1900, 2, 29, false}, {2000, 2, 29, true},
      {2100, 2, 29, false}, {2024, 4, 30, true},  {2024, 4, 31, false}, {2024, 12, 31, true},
      {2024, 13, 1, false}, {2024, 0, 1, false},  {2024, 1, 0, false},  {2024, 1, 32, false},
      {0, 1, 1, false},     {1, 1, 1, true},      {9999, 12, 31, true}, {10000, 1, 1, false},
      {-1, 1, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
    EXPECT_EQ(Date::IsValidYmd(c.y, c.m, c.d), c.valid);
    if (c.valid) {
      Date date(c.y, c.m, c.d);
      EXPECT_FALSE(date.IsNull());
      EXPECT_EQ(date.Year(), c.y);
      EXPECT_EQ(date.Month(), c.m);
      EXPECT_EQ(date.Day(), c.d);
    } else {
      // Bad components throw rather than giving a null date.
      EXPECT_THROW(Date(c.y, c.m, c.d), std::invalid_argument);
    }
  }
  EXPECT_TRUE(Date().IsNull());
}

struct ParseCase {
  const char* text;
  const char* iso;  // "" = the null date
};

TEST(DateParse, ReadsTheServersDateAndDateTimeText) {
  // Accepts "-" or "/" separators, a time after a space or a T with an optional fraction,
  // one-digit months and days, and surrounding blanks. The zero date and blank text give null, and
  // TryParse returns that null date rather than nullopt, which it keeps for malformed text.
  const std::vector<ParseCase> cases = {
      {"2024-02-29", "2024-02-29"},
      {"2024/02/29", "2024-02-29"},
      {"2024-02-29 13:45:10", "2024-02-29"},
      {"2024-02-29 23:59:59.999999", "2024-02-29"},
      {"1999-12-31T00:00:00", "1999-12-31"},
      {"  2024-1-5 ", "2024-01-05"},
      {"0001-01-01", "0001-01-01"},
      {"9999-12-31", "9999-12-31"},
      {"0000-00-00", ""},
      {"0000-00-00 00:00:00", ""},
      {"0000/00/00", ""},
      {"", ""},
      {"   ", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Date date = Date::Parse(c.text);
    EXPECT_EQ(date.ToIso(), c.iso);
    EXPECT_EQ(date.IsNull(), std::string(c.iso).empty());
    ASSERT_TRUE(Date::TryParse(c.text).has_value());
    EXPECT_EQ(*Date::TryParse(c.text), date);
  }
}

TEST(DateParse, RejectsMalformedTextAndDaysThatDoNotExist) {
  // The year needs exactly four digits and month and day at most two, both separators must match,
  // and a time needs in-range seconds after a single space. A point needs digits after it, and a
  // zero year with a real month is an error, not null.
  const std::vector<std::string> bad = {
      "2023-02-29",          "2024-13-01",          "2024-00-10",          "2024-04-31",
      "0000-01-01",          "24-01-01",            "02024-01-01",         "2024-001-01",
      "2024-01-01x",         "2024-01/01",          "2024.01.01",          "01/02/2024",
      "2024-01-01 25:00:00", "2024-01-01 12:60:00", "2024-01-01 12:00",    "2024-01-01 12:00:00.",
      "2024-01-01  12:00:00", "abc",                "2024",                "2024-01-",
      "-2024-01-01",         "2024-1a-01",
  };
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    EXPECT_THROW(Date::Parse(text), std::invalid_argument);
    EXPECT_FALSE(Date::TryParse(text).has_value());
  }
}

TEST(DateFormat, SqlIsoAndPatternText) {
  Date date(2024, 2, 9);
  // SQL text uses slashes and zero-pads each field, the year to four digits.
  EXPECT_EQ(date.ToSqlText(), "2024/02/09");
  EXPECT_EQ(date.ToIso(), "2024-02-09");
  EXPECT_EQ(Date(1, 1, 1).ToSqlText(), "0001/01/01");
  struct Case {
    const char* pattern;
    const char* text;
  };
  // Both m and M mean month; a doubled letter pads to two digits, yy gives the last two digits of
  // the year, and other characters are copied as they are.
  const std::vector<Case> cases = {
      {"mm/dd/yyyy", "02/09/2024"}, {"dd/mm/yyyy", "09/02/2024"}, {"d/m/yy", "9/2/24"},
      {"dd.MM.yyyy", "09.02.2024"}, {"M/d/yy", "2/9/24"},         {"yyyy-mm-dd", "2024-02-09"},
      {"dd mm yyyy", "09 02 2024"}, {"yyyymmdd", "20240209"},     {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(date.Format(c.pattern), c.text);
  }
  // A single letter only drops the padding: 23 and 11 keep both digits.
  EXPECT_EQ(Date(2024, 11, 23).Format("d/m/yy"), "23/11/24");
  EXPECT_EQ(Date(2005, 1, 1).Format("yy"), "05");
  // A null date has no SQL text (the statement renderer writes NULL) and shows empty.
  EXPECT_THROW(Date().ToSqlText(), std::logic_error);
  EXPECT_EQ(Date().ToIso(), "");
  EXPECT_EQ(Date().Format("dd/mm/yyyy"), "");
  // What ToSqlText writes reads back.
  EXPECT_EQ(Date::Parse(date.ToSqlText()), date);
}

struct ShiftCase {
  const char* from;
  int amount;
  const char* to;
};

TEST(DateArithmetic, AddDaysCrossesMonthAndYearEnds) {
  // Each case is also checked through DaysBetween, the signed count from its first argument to its
  // second; 1900-03-01 minus one day is the 28th because 1900 is not a leap year.
  const std::vector<ShiftCase> cases = {
      {"2024-02-28", 1, "2024-02-29"},   {"2024-02-28", 2, "2024-03-01"},
      {"2023-02-28", 1, "2023-03-01"},   {"2023-12-31", 1, "2024-01-01"},
      {"2024-03-01", -1, "2024-02-29"},  {"2024-01-01", 366, "2025-01-01"},
      {"2023-01-01", 365, "2024-01-01"}, {"1970-01-01", 20000, "2024-10-04"},
      {"2000-03-01", -1, "2000-02-29"},  {"1900-03-01", -1, "1900-02-28"},
      {"2024-05-15", 0, "2024-05-15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " + " + std::to_string(c.amount));
    EXPECT_EQ(D(c.from).AddDays(c.amount).ToIso(), c.to);
    EXPECT_EQ(Date::DaysBetween(D(c.from), D(c.to)), c.amount);
    EXPECT_EQ(Date::DaysBetween(D(c.to), D(c.from)), -c.amount);
  }
}

TEST(DateArithmetic, AddMonthsClampsToTheLastDayOfTheTargetMonth) {
  // When the target month is shorter, the day is cut to that month's last day: 2024-01-31 plus 13
  // months lands in February 2025, which has 28 days.
  const std::vector<ShiftCase> cases = {
      {"2024-01-31", 1, "2024-02-29"},   {"2023-01-31", 1, "2023-02-28"},
      {"2024-03-31", -1, "2024-02-29"},  {"2024-05-31", 1, "2024-06-30"},
      {"2024-12-15", 1, "2025-01-15"},   {"2024-01-15", -1, "2023-12-15"},
      {"2024-01-31", 13, "2025-02-28"},  {"2024-02-29", 12, "2025-02-28"},
      {"2024-02-29", 48, "2028-02-29"},  {"2024-03-31", -25, "2022-02-28"},
      {"2024-08-31", -12, "2023-08-31"}, {"2024-06-10", 0, "2024-06-10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " + " + std::to_string(c.amount) + " months");
    EXPECT_EQ(D(c.from).AddMonths(c.amount).ToIso(), c.to);
  }
}

TEST(DateArithmetic, SameDayNextYearTurns29FebruaryInto28February) {
  // A 29 February becomes 28 February because the next year is not a leap year; the other cases
  // keep their day and month.
  EXPECT_EQ(D("2024-02-29").SameDayNextYear().ToIso(), "2025-02-28");
  EXPECT_EQ(D("2023-02-28").SameDayNextYear().ToIso(), "2024-02-28");
  EXPECT_EQ(D("2023-03-01").SameDayNextYear().ToIso(), "2024-03-01");
  EXPECT_EQ(D("2024-12-31").SameDayNextYear().ToIso(), "2025-12-31");
}

TEST(DateArithmetic, LeaveTheCalendarRangeOrStartFromNull) {
  // Steps that leave 0001-01-01 to 9999-12-31 throw out_of_range, and so do amounts near the int64
  // limits, which must not wrap around; a null date throws logic_error instead.
  EXPECT_THROW(D("9999-12-31").AddDays(1), std::out_of_range);
  EXPECT_THROW(D("0001-01-01").AddDays(-1), std::out_of_range);
  EXPECT_THROW(D("2024-01-01").AddDays(INT64_MAX), std::out_of_range);
  EXPECT_THROW(D("2024-01-01").AddDays(INT64_MIN), std::out_of_range);
  EXPECT_THROW(D("9999-12-01").AddMonths(1), std::out_of_range);
  EXPECT_THROW(D("0001-01-31").AddMonths(-1), std::out_of_range);
  EXPECT_THROW(D("2024-01-01").AddMonths(-2'000'000'000), std::out_of_range);
  EXPECT_THROW(Date().AddDays(1), std::logic_error);
  EXPECT_THROW(Date().AddMonths(1), std::logic_error);
  EXPECT_THROW(Date().DayOfWeek(), std::logic_error);
  EXPECT_THROW(Date::DaysBetween(Date(), D("2024-01-01")), std::logic_error);
}

TEST(DateCalendar, EveryDayFollowsThePreviousOne) {
  // Walks four centuries day by day (leap rules of 1900, 2000 and 2100 included) and checks
  // that the day numbers and the calendar fields advance together.
  Date day(1899, 12, 31);
  // The day number and weekday are advanced by hand, and each AddDays result must match both and
  // come back from FromDaysSinceEpoch.
  int64_t number = day.DaysSinceEpoch();
  int weekday = day.DayOfWeek();
  while (day < Date(2300, 1, 1)) {
    Date next = day.AddDays(1);
    ++number;
    weekday = (weekday + 1) % 7;
    ASSERT_EQ(next.DaysSinceEpoch(), number) << next;
    ASSERT_EQ(Date::FromDaysSinceEpoch(number), next);
    ASSERT_EQ(next.DayOfWeek(), weekday) << next;
    // On a month's last day the next date must be the 1st of the following month, with December
    // going to January.
    if (day.Day() == Date::DaysInMonth(day.Year(), day.Month())) {
      ASSERT_EQ(next.Day(), 1) << next;
      ASSERT_EQ(next.Month(), day.Month() == 12 ? 1 : day.Month() + 1) << next;
    } else {
      ASSERT_EQ(next.Day(), day.Day() + 1) << next;
      ASSERT_EQ(next.Month(), day.Month()) << next;
    }
    day = next;
  }
}

TEST(DateCalendar, WeekdaysLeapYearsAndMonthEnds) {
  struct WeekdayCase {
    const char* iso;
    int weekday;  // 0 = Sunday
  };
  // 1970-01-01 is a Thursday; 0001-01-01 comes out as a Monday, the proleptic Gregorian value.
  const std::vector<WeekdayCase> weekdays = {
      {"1970-01-01", 4}, {"1969-12-31", 3}, {"2024-02-29", 4}, {"2000-01-01", 6},
      {"2023-01-01", 0}, {"0001-01-01", 1}, {"9999-12-31", 5}, {"1900-03-01", 4},
  };
  for (const auto& c : weekdays) EXPECT_EQ(D(c.iso).DayOfWeek(), c.weekday) << c.iso;

  // A year divisible by 100 is a leap year only if it is also divisible by 400.
  for (int y : {1600, 2000, 2004, 2024, 2400}) EXPECT_TRUE(Date::IsLeapYear(y)) << y;
  for (int y : {1700, 1900, 2023, 2100, 2200}) EXPECT_FALSE(Date::IsLeapYear(y)) << y;
  EXPECT_TRUE(D("2024-07-01").IsLeapYear());

  EXPECT_EQ(D("2024-02-10").LastDayOfMonth().ToIso(), "2024-02-29");
  EXPECT_EQ(D("2100-02-10").LastDayOfMonth().ToIso(), "2100-02-28");
  EXPECT_EQ(D("2000-02-01").LastDayOfMonth().ToIso(), "2000-02-29");
  EXPECT_EQ(D("2024-04-30").LastDayOfMonth().ToIso(), "2024-04-30");
  EXPECT_EQ(D("2024-12-25").LastDayOfMonth().ToIso(), "2024-12-31");
  EXPECT_EQ(D("2024-12-25").FirstDayOfMonth().ToIso(), "2024-12-01");
  EXPECT_THROW(Date::DaysInMonth(2024, 13), std::invalid_argument);
  // DaysBetween is a difference, not an inclusive count, so 1 January to 31 December gives 365 in
  // 2024, a leap year, and 364 in 2023.
  EXPECT_EQ(Date::DaysBetween(D("2024-01-01"), D("2024-12-31")), 365);
  EXPECT_EQ(Date::DaysBetween(D("2023-01-01"), D("2023-12-31")), 364);
}

TEST(DateCompare, OrdersByCalendarWithNullFirst) {
  std::vector<Date> dates = {D("2024-03-01"), Date(), D("2023-12-31"), D("2024-02-29"),
                             D("2024-01-31")};
  // The sort relies on operator<, which puts the null date before the real dates.
  std::sort(dates.begin(), dates.end());
  std::vector<std::string> shown;
  for (const Date& d : dates) shown.push_back(d.IsNull() ? "null" : d.ToIso());
  EXPECT_EQ(shown, (std::vector<std::string>{"null", "2023-12-31", "2024-01-31", "2024-02-29",
                                             "2024-03-01"}));
  // Equality ignores the separator and any time part, since only the day is kept.
  EXPECT_EQ(D("2024/02/29"), D("2024-02-29 10:00:00"));
  EXPECT_NE(D("2024-02-29"), D("2024-03-01"));
  EXPECT_EQ(Date(), Date::Parse("0000-00-00"));
}

}  // namespace
}  // namespace tolvek
