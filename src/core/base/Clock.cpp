/*
 * Keeps one process-wide Clock behind a mutex-guarded shared pointer, starting with the system
 * clock. Now and Today read through Current, which hands back a shared copy, so a clock swapped
 * out by Set stays alive for a read already under way. SystemClock splits the epoch milliseconds
 * into local calendar fields. FixedClock holds a settable DateTime and moves it through absolute
 * milliseconds. ScopedClock installs a clock with Set and puts back the returned previous one when
 * destroyed.
 */
#include "core/base/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>

namespace tolvek {

namespace {

constexpr int64_t kMillisecondsPerDay = 86'400'000;

// A function-local static, so the slot exists before any static initializer that asks for the
// time.
struct ClockSlot {
  std::mutex mutex;
  std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
};

ClockSlot& Slot() {
  static ClockSlot slot;
  return slot;
}

// Rounds toward negative infinity, unlike the / operator. Example: FloorDiv(-1, 1000) is 0 - 1 =
// -1, where -1 / 1000 is 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }

// Example: total -1 gives days -1 and in_day 86399999, which is 1969-12-31 23:59:59.999.
DateTime FromMilliseconds(int64_t total) {
  int64_t days = FloorDiv(total, kMillisecondsPerDay);
  int64_t in_day = total - days * kMillisecondsPerDay;
  DateTime t;
  t.date = Date::FromDaysSinceEpoch(days);
  t.hour = static_cast<int>(in_day / 3'600'000);
  t.minute = static_cast<int>(in_day / 60'000 % 60);
  t.second = static_cast<int>(in_day / 1000 % 60);
  t.millisecond = static_cast<int>(in_day % 1000);
  return t;
}

}  // namespace

std::string DateTime::TimeText() const {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hour % 100, minute % 100, second % 100);
  return buf;
}

int64_t DateTime::MillisecondOfDay() const {
  return ((static_cast<int64_t>(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
}

DateTime Clock::Now() { return Current()->Read(); }

Date Clock::Today() { return Now().date; }

std::shared_ptr<Clock> Clock::Current() {
  ClockSlot& slot = Slot();
  std::lock_guard<std::mutex> lock(slot.mutex);
  return slot.clock;
}

std::shared_ptr<Clock> Clock::Set(std::shared_ptr<Clock> clock) {
  // A null argument is replaced by a fresh system clock, so the slot never holds nullptr.
  if (!clock) clock = std::make_shared<SystemClock>();
  ClockSlot& slot = Slot();
  std::lock_guard<std::mutex> lock(slot.mutex);
  std::swap(slot.clock, clock);
  return clock;
}

DateTime SystemClock::Read() const {
  auto now = std::chrono::system_clock::now();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  // Floor division keeps instants before 1970 in the right second; the millisecond below is then 0
  // to 999.
  std::time_t seconds = static_cast<std::time_t>(FloorDiv(ms, 1000));
  std::tm local{};
  localtime_r(&seconds, &local);
  DateTime t;
  t.date = Date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  // A leap second shows as the last second of its minute.
  t.second = local.tm_sec > 59 ? 59 : local.tm_sec;
  t.millisecond = static_cast<int>(ms - FloorDiv(ms, 1000) * 1000);
  return t;
}

FixedClock::FixedClock(DateTime now) : now_(std::move(now)) {}

// The time fields keep their zero defaults, which makes midnight.
FixedClock::FixedClock(const Date& today) { now_.date = today; }

DateTime FixedClock::Read() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return now_;
}

void FixedClock::SetNow(const DateTime& now) {
  std::lock_guard<std::mutex> lock(mutex_);
  now_ = now;
}

void FixedClock::Advance(int64_t milliseconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Adds to an absolute millisecond count and splits it again, so a day boundary is crossed in
  // either direction. A null date throws std::logic_error through DaysSinceEpoch.
  int64_t total = now_.date.DaysSinceEpoch() * kMillisecondsPerDay + now_.MillisecondOfDay();
  now_ = FromMilliseconds(total + milliseconds);
}

ScopedClock::ScopedClock(std::shared_ptr<Clock> clock) : previous_(Clock::Set(std::move(clock))) {}

ScopedClock::~ScopedClock() { Clock::Set(std::move(previous_)); }

}  // namespace tolvek
