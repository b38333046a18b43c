#pragma once
// The automatic daily copy of a company: a database "bak" + company + "_" + yymmdd on the same
// server, made at the first session start of a day, kept `backuplast` days; and the restore
// of a company from one of these copies.
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Prompter.h"
#include "core/db/Connection.h"
#include "core/state/MainModule.h"

namespace tolvek {

// Days a daily copy is kept when `backuplast` is 0 or less.
inline constexpr int kDefaultBackupDays = 10;
// How many days before the oldest kept one the purge looks back.
inline constexpr int kPurgeDays = 100;

// "bak" + company database + "_" + the day as "yymmdd".
std::string DailyCopyName(const std::string& company_db, const Date& day);
// The purge of one session start: the copies of today - keep - i, i = 0 .. kPurgeDays.
std::vector<std::string> DailyCopiesToPurge(const std::string& company_db, const Date& today, int keep);
// The days of the daily copies on the server, in the server's order.
std::vector<Date> DailyCopyDates(Connection& db, const std::string& company_db);

// Run at every session start on the main connection (the company database): purges old
// copies and makes today's copy unless it exists or `backupauto` is off.
void AutoDailyBackup(MainModule& main, Progress& progress);

// Restore from the daily copy of `day`: every company table is rebuilt empty from the
// structure file and receives the copy's rows in the columns both have, auto-increment
// columns excepted (they are numbered anew). A table the copy lacks stays empty.
void RestoreFromDailyCopy(MainModule& main, const Date& day, Progress& progress);

}  // namespace tolvek
