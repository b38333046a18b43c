#pragma once
// Fiscal periods of a company (table `sysperiod`) and the period helpers the reports use.
#include <string>
#include <utility>
#include <vector>

#include "core/base/Date.h"
#include "core/db/Connection.h"
#include "core/db/Script.h"

namespace tolvek {

constexpr int kGeneratedPeriods = 50;
// The short date format used where a company has not chosen one (new companies get it too).
constexpr const char* kDefaultDateFormat = "mm/dd/yyyy";

// The end of the period that follows one ending on `end`: the same day one year later, or
// the day before it when that date does not exist (29 February).
Date NextPeriodEnd(const Date& end);
// The name of a period: both dates in the short date format joined by " - ".
std::string PeriodLabel(const Date& start, const Date& end, const std::string& date_format);
// Appends the 50 period rows starting with [first_start, first_end] to the batch.
void GeneratePeriods(Connection& db, StatementBatch& batch, Date first_start, Date first_end,
                     const std::string& date_format);

// "mm/dd/yyyy"-style format of the company (setup.datefmt), the default when unset.
std::string CompanyDateFormat(Connection& db);
// Empty when the row is missing.
std::string PeriodName(Connection& db, int period);
// False (and the dates unchanged) when the row is missing.
bool PeriodDates(Connection& db, int period, Date& start, Date& end);
// The twelve monthly ranges ending at the period's end, as "start - end" texts.
std::vector<std::string> PeriodMonthRanges(Connection& db, int period);
// The i-th (from 1) of those ranges; false when there is no such range.
bool PeriodMonth(Connection& db, int period, int index, Date& start, Date& end);
// The ranges themselves for a given period end.
std::vector<std::pair<Date, Date>> MonthRangesEndingAt(const Date& end);

}  // namespace tolvek
