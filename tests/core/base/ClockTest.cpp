/*
 * Checks the process-wide clock that Clock::Now and Clock::Today read. By default it follows the
 * system's local time; ScopedClock installs another clock for a scope and puts the previous one
 * back, and Set swaps clocks and returns the old one. FixedClock holds a settable time that
 * Advance moves by signed milliseconds across day, month and year ends.
 */
#include "core/base/Clock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>

namespace tolvek {
namespace {

Date LocalDateNow() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the two offsets.
  return Date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

DateTime At(const char* iso, int h, int mi, int s, int ms) {
  DateTime t;
  t.date = Date::Parse(iso);
  t.hour = h;
  t.minute = mi;
  t.second = s;
  t.millisecond = ms;
  return t;
}

TEST(Clock, DefaultsToTheSystemsLocalTime) {
  // Reading the local date before and after the clock lets the test pass when midnight falls
  // between the calls.
  Date before = LocalDateNow();
  DateTime now = Clock::Now();
  Date today = Clock::Today();
  Date after = LocalDateNow();
  EXPECT_TRUE(now.date == before || now.date == after) << now.date;
  EXPECT_TRUE(today == before || today == after) << today;
  EXPECT_GE(now.hour, 0);
  EXPECT_LE(now.hour, 23);
  EXPECT_LE(now.minute, 59);
  EXPECT_LE(now.second, 59);
  EXPECT_GE(now.millisecond, 0);
  EXPECT_LE(now.millisecond, 999);
}

TEST(Clock, ScopedClockFixesTheTimeAndRestoresThePreviousClock) {
  std::shared_ptr<Clock> original = Clock::Current();
  {
    auto fixed = std::make_shared<FixedClock>(At("2024-02-29", 23, 59, 58, 250));
    ScopedClock guard(fixed);
    EXPECT_EQ(Clock::Current(), fixed);
    EXPECT_EQ(Clock::Today(), Date(2024, 2, 29));
    EXPECT_EQ(Clock::Now(), At("2024-02-29", 23, 59, 58, 250));
    {
      ScopedClock inner(std::make_shared<FixedClock>(Date(1999, 12, 31)));
      EXPECT_EQ(Clock::Today(), Date(1999, 12, 31));
      EXPECT_EQ(Clock::Now().hour, 0);
    }
    EXPECT_EQ(Clock::Current(), fixed);
    // The installed clock is shared: moving it moves what everybody reads.
    fixed->Advance(2000);
    // 23:59:58.250 plus 2000 ms crosses midnight to 00:00:00.250, and because 2024 is a leap year
    // the next day is 1 March.
    EXPECT_EQ(Clock::Now(), At("2024-03-01", 0, 0, 0, 250));
  }
  EXPECT_EQ(Clock::Current(), original);
}

TEST(Clock, SetNullRestoresASystemClock) {
  std::shared_ptr<Clock> original = Clock::Set(std::make_shared<FixedClock>(Date(2001, 1, 1)));
  EXPECT_EQ(Clock::Today(), Date(2001, 1, 1));
  // Set(nullptr) hands back the clock it replaces and installs a SystemClock; the original is put
  // back afterwards so that later tests read it.
  std::shared_ptr<Clock> fixed = Clock::Set(nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<FixedClock>(fixed), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<SystemClock>(Clock::Current()), nullptr);
  Clock::Set(original);
}

TEST(FixedClock, AdvancesAcrossDaysAndYearsBothWays) {
  struct Case {
    DateTime from;
    int64_t ms;
    DateTime to;
  };
  // The fourth case adds 3,723,004 ms, which is 1 h 2 min 3 s 4 ms; the last takes one day and 10
  // ms from 1 March 00:00:00.005, passing 29 February to end at 23:59:59.995 on the 28th.
  const Case cases[] = {
      {At("2023-12-31", 23, 59, 59, 999), 1, At("2024-01-01", 0, 0, 0, 0)},
      {At("2024-01-01", 0, 0, 0, 0), -1, At("2023-12-31", 23, 59, 59, 999)},
      {At("2024-02-28", 12, 0, 0, 0), 86'400'000, At("2024-02-29", 12, 0, 0, 0)},
      {At("2024-05-05", 10, 20, 30, 400), 3'723'004, At("2024-05-05", 11, 22, 33, 404)},
      {At("2024-05-05", 10, 20, 30, 400), 0, At("2024-05-05", 10, 20, 30, 400)},
      {At("2024-03-01", 0, 0, 0, 5), -86'400'010, At("2024-02-28", 23, 59, 59, 995)},
  };
  for (const auto& c : cases) {
    FixedClock clock(c.from);
    clock.Advance(c.ms);
    EXPECT_EQ(clock.Read(), c.to) << c.from.date << " " << c.from.TimeText() << " + " << c.ms;
  }
  FixedClock clock(Date(2020, 6, 1));
  clock.SetNow(At("2021-07-02", 3, 4, 5, 6));
  EXPECT_EQ(clock.Read(), At("2021-07-02", 3, 4, 5, 6));
}

TEST(DateTime, TimeTextAndMillisecondOfDay) {
  DateTime t = At("2024-01-02", 7, 5, 9, 42);
  EXPECT_EQ(t.TimeText(), "07:05:09");
  // For 07:05:09.042 this gives 25,509,042; the last millisecond of a day is 86,399,999.
  EXPECT_EQ(t.MillisecondOfDay(), ((7 * 60 + 5) * 60 + 9) * 1000 + 42);
  EXPECT_EQ(At("2024-01-02", 23, 59, 59, 999).MillisecondOfDay(), 86'399'999);
}

}  // namespace
}  // namespace tolvek
