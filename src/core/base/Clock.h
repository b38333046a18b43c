#pragma once
// The one source of the current date and time. Everything that reads "today" or "now" asks
// Clock, so tests can fix the time with a FixedClock and a ScopedClock guard.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "core/base/Date.h"

namespace tolvek {

// A local date and time of day to the millisecond.
struct DateTime {
  Date date;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  // "hh:mm:ss".
  std::string TimeText() const;
  // Milliseconds since midnight.
  int64_t MillisecondOfDay() const;
  bool operator==(const DateTime& other) const = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // The current local date and time as this clock sees it.
  virtual DateTime Read() const = 0;

  // The process-wide clock (the system clock unless a test replaced it).
  static DateTime Now();
  static Date Today();
  static std::shared_ptr<Clock> Current();
  // Replaces the process-wide clock (nullptr restores the system clock); answers the
  // previous one.
  static std::shared_ptr<Clock> Set(std::shared_ptr<Clock> clock);
};

// The machine's local time.
class SystemClock : public Clock {
 public:
  DateTime Read() const override;
};

// A clock that shows a set time until told otherwise; safe to share between threads.
class FixedClock : public Clock {
 public:
  explicit FixedClock(DateTime now);
  // Midnight of the given date.
  explicit FixedClock(const Date& today);
  DateTime Read() const override;
  void SetNow(const DateTime& now);
  // Moves the time forward (or back, with a negative count) across days as needed.
  void Advance(int64_t milliseconds);

 private:
  mutable std::mutex mutex_;
  DateTime now_;
};

// Installs a clock as the process-wide clock for its lifetime, then restores the previous.
class ScopedClock {
 public:
  explicit ScopedClock(std::shared_ptr<Clock> clock);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  std::shared_ptr<Clock> previous_;
};

}  // namespace tolvek
