/*
 * Builds and reads the fiscal periods of a company. GeneratePeriods only queues 50 yearly insert
 * statements on a batch, for the caller to run. The readers look up one sysperiod row by its
 * curgen number. They split the year that ends at the row's end date into month-long ranges,
 * labelled in the company's date format.
 */
#include "core/database/Periods.h"

#include "core/base/Text.h"

namespace tolvek {

Date NextPeriodEnd(const Date& end) { return end.SameDayNextYear(); }

std::string PeriodLabel(const Date& start, const Date& end, const std::string& date_format) {
  return start.Format(date_format) + " - " + end.Format(date_format);
}

void GeneratePeriods(Connection& db, StatementBatch& batch, Date start, Date end,
                     const std::string& date_format) {
  // Each period starts the day after the previous end, and that start is computed before end moves
  // on. For example, 01/01/2024 to 12/31/2024 is followed by 01/01/2025 to 12/31/2025.
  for (int n = 1; n <= kGeneratedPeriods; ++n) {
    batch.Add(db.Render("insert into sysperiod(curgen,startdate,enddate,nmperiode) values (?,?,?,?)",
                        {n, start, end, PeriodLabel(start, end, date_format)}));
    start = end.AddDays(1);
    end = NextPeriodEnd(end);
  }
}

std::string CompanyDateFormat(Connection& db) {
  // Any failure of the query, such as a missing setup table, falls back to the default, as does a
  // blank datefmt.
  try {
    Result r = db.Query("select datefmt from setup limit 1");
    if (!r.Empty()) {
      std::string f = Trim(r.First().Text("datefmt"));
      if (!f.empty()) return f;
    }
  } catch (const std::exception&) {
    // A company without a profile yet uses the default format.
  }
  return kDefaultDateFormat;
}

std::string PeriodName(Connection& db, int period) {
  Result r = db.Query("select nmperiode from sysperiod where curgen=?", {period});
  return r.Empty() ? std::string() : r.First().Text("nmperiode");
}

bool PeriodDates(Connection& db, int period, Date& start, Date& end) {
  Result r = db.Query("select startdate,enddate from sysperiod where curgen=?", {period});
  if (r.Empty()) return false;
  start = r.First().DateValue("startdate");
  end = r.First().DateValue("enddate");
  return true;
}

namespace {
// The last day of a range starting at `start`: the day before the same day a month later,
// or the last day of the next month when that day does not exist there.
Date MonthRangeEnd(const Date& start) {
  int year = start.Year() + (start.Month() == 12 ? 1 : 0);
  int month = start.Month() == 12 ? 1 : start.Month() + 1;
  // A start of 31 January gives the last day of February, and 15 January gives 14 February. A
  // start in December moves into January of the next year.
  if (start.Day() > Date::DaysInMonth(year, month)) return Date(year, month, 1).LastDayOfMonth();
  return Date(year, month, start.Day()).AddDays(-1);
}
}  // namespace

std::vector<std::pair<Date, Date>> MonthRangesEndingAt(const Date& end) {
  std::vector<std::pair<Date, Date>> ranges;
  // A null end gives no ranges, which PeriodMonth then treats as out of range.
  if (end.IsNull()) return ranges;
  // The first range starts the day after the same date a year earlier, clamped to that month's
  // length. An end of 12/31/2024 starts at 01/01/2024 and yields January through December. An end
  // of 02/29/2024 starts at 03/01/2023.
  int day = std::min(end.Day(), Date::DaysInMonth(end.Year() - 1, end.Month()));
  Date start = Date(end.Year() - 1, end.Month(), day).AddDays(1);
  while (start <= end) {
    Date stop = MonthRangeEnd(start);
    // The last range is cut short at the period end.
    if (stop > end) stop = end;
    ranges.emplace_back(start, stop);
    start = stop.AddDays(1);
  }
  return ranges;
}

std::vector<std::string> PeriodMonthRanges(Connection& db, int period) {
  Date start, end;
  std::vector<std::string> texts;
  if (!PeriodDates(db, period, start, end)) return texts;
  const std::string format = CompanyDateFormat(db);
  for (const auto& [from, to] : MonthRangesEndingAt(end)) texts.push_back(PeriodLabel(from, to, format));
  return texts;
}

bool PeriodMonth(Connection& db, int period, int index, Date& start, Date& end) {
  Date first, last;
  if (!PeriodDates(db, period, first, last)) return false;
  auto ranges = MonthRangesEndingAt(last);
  if (index < 1 || index > static_cast<int>(ranges.size())) return false;
  start = ranges[index - 1].first;
  end = ranges[index - 1].second;
  return true;
}

}  // namespace tolvek
