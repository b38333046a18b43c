/*
 * Keeps daily copies of the company database as other databases on the same server, named "bak" +
 * company + "_" + yymmdd. AutoDailyBackup drops expired copies and creates today's copy once,
 * table by table with create-table-select. RestoreFromDailyCopy rebuilds the company from
 * struct.inf and refills each table from a chosen copy through the columns both have.
 * DailyCopyDates lists the copies that exist, for the restore dialog.
 */
#include "core/backup/DailyBackup.h"

#include "core/backup/BackupFile.h"
#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/Identifier.h"
#include "core/database/SchemaBuilder.h"
#include "core/db/Script.h"

namespace tolvek {

namespace {

// LIKE treats "_" as a wildcard; escaped, only names of exactly this form match.
std::string LikeExact(const std::string& name) { return ReplaceAll(name, "_", "\\_"); }

std::vector<std::string> CommonColumns(Connection& db, const std::string& copy_table,
                                       const std::string& table) {
  // Target columns are read once and then matched case-insensitively against each source column.
  // Auto-increment source columns are skipped, so the target table assigns those values.
  Result target = db.Query("show columns from ?", {Ident{table}});
  std::vector<std::string> columns;
  for (Row source : db.Query("show columns from ?", {Ident{copy_table}})) {
    if (FindNoCase(source.Text("Extra"), "auto_increment") != std::string::npos) continue;
    const std::string name = source.Text("Field");
    for (Row row : target)
      if (EqualsNoCase(row.Text("Field"), name) && IsValidIdentifier(name)) columns.push_back(name);
  }
  return columns;
}

}  // namespace

std::string DailyCopyName(const std::string& company_db, const Date& day) {
  return "bak" + company_db + "_" + day.Format("yymmdd");
}

std::vector<std::string> DailyCopiesToPurge(const std::string& company_db, const Date& today,
                                            int keep) {
  std::vector<std::string> names;
  // Names copies from `keep` days ago back to keep + kPurgeDays days ago, which is kPurgeDays + 1
  // names. Copies older than that window are not dropped here.
  for (int i = 0; i <= kPurgeDays; ++i) names.push_back(DailyCopyName(company_db, today.AddDays(-keep - i)));
  return names;
}

std::vector<Date> DailyCopyDates(Connection& db, const std::string& company_db) {
  std::vector<Date> dates;
  for (Row row : db.Query("show databases like ?", {LikeExact("bak" + company_db + "_") + "%"})) {
    const std::string name = row.Text(size_t{0});
    // A name must end in six digits; the year is read as 2000 + yy. The name is rebuilt from the
    // date and compared exactly, so LIKE hits such as "bakacme_x_240101" are left out.
    if (name.size() < 6) continue;
    const std::string yymmdd = name.substr(name.size() - 6);
    if (yymmdd.find_first_not_of("0123456789") != std::string::npos) continue;
    const int year = 2000 + std::stoi(yymmdd.substr(0, 2));
    const int month = std::stoi(yymmdd.substr(2, 2)), day = std::stoi(yymmdd.substr(4, 2));
    if (Date::IsValidYmd(year, month, day) && name == DailyCopyName(company_db, Date(year, month, day)))
      dates.emplace_back(year, month, day);
  }
  return dates;
}

void AutoDailyBackup(MainModule& main, Progress& progress) {
  Connection& db = main.Db();
  const std::string company = CheckIdentifier(main.State().company_db);
  Result setup = db.Query("select backupauto, backuplast from setup");
  // With no `setup` row, or with automatic backup off, nothing is purged or copied.
  if (setup.Empty() || setup.First().Int("backupauto") == 0) return;
  int keep = static_cast<int>(setup.First().Int("backuplast"));
  // A `backuplast` of zero or less falls back to kDefaultBackupDays.
  if (keep <= 0) keep = kDefaultBackupDays;
  const Date today = Clock::Today();
  StatementBatch purge;
  for (const std::string& name : DailyCopiesToPurge(company, today, keep))
    purge.Add(db.Render("drop database if exists ?", {Ident{name}}));
  // The purge runs on every call, even when today's copy already exists.
  purge.Run(db);
  const std::string copy = DailyCopyName(company, today);
  CheckIdentifier(copy);
  // When today's copy exists the call ends here, so each day gets one copy at most.
  if (!db.Query("show databases like ?", {LikeExact(copy)}).Empty()) return;
  db.Execute("drop database if exists ?", {Ident{copy}});
  db.Execute("create database ?", {Ident{copy}});
  std::vector<std::string> tables = BackupTables(db);
  progress.Start("auto backup", "performing daily backup...", static_cast<int>(tables.size()));
  int step = 0;
  try {
    for (const std::string& t : tables) {
      // Table names are lower-cased for both the copy and the source.
      const std::string table = ToLower(t);
      progress.Step("backup table " + table, ++step);
      db.Execute("drop table if exists ?", {Ident{copy + "." + table}});
      db.Execute("create table ? select * from ?", {Ident{copy + "." + table}, Ident{company + "." + table}});
    }
  } catch (...) {
    // Progress is finished before the error propagates, so the dialog is closed either way.
    progress.Finish();
    throw;
  }
  progress.Finish();
}

void RestoreFromDailyCopy(MainModule& main, const Date& day, Progress& progress) {
  const AppState& s = main.State();
  const std::string company = CheckIdentifier(s.company_db);
  const std::string copy = DailyCopyName(company, day);
  CheckIdentifier(copy);
  // struct.inf must exist before any connection or change is made.
  if (!FileExists(s.FilePath("struct.inf"))) throw UserError("required file not found !");
  // The copy must be there before the company's tables are rebuilt empty.
  Connection source(s.ServerParams(copy));
  main.ConnectMain(company);
  Connection& db = main.Db();
  // The company's tables are defined by struct.inf's script after ApplyCreateReplacements. The
  // table list is read afterwards, so tables that exist only in the copy are never restored.
  RunScript(db, ApplyCreateReplacements(ReadFileText(s.FilePath("struct.inf"))));
  std::vector<std::string> tables = BackupTables(db);
  progress.Start("restore", "performing restore data from auto-backup...", static_cast<int>(tables.size()));
  int step = 0;
  try {
    for (const std::string& table : tables) {
      progress.Step("restore table " + table, ++step);
      // Tables missing from the copy are skipped; escaping the underscores makes LIKE match the
      // name literally.
      if (source.Query("show tables like ?", {LikeExact(table)}).Empty()) continue;
      std::vector<std::string> columns = CommonColumns(db, copy + "." + table, table);
      // A table with no shared, non-auto-increment column is left as the structure created it.
      if (columns.empty()) continue;
      std::string list;
      for (const std::string& c : columns) {
        if (!list.empty()) list += ',';
        // Each column is rendered as a quoted identifier, and the same list is used on both sides,
        // so values line up by column name.
        list += db.Render("?", {Ident{c}});
      }
      db.Execute("insert into ? (?) select ? from ?",
                 {Ident{company + "." + table}, SqlFragment{list}, SqlFragment{list}, Ident{copy + "." + table}});
    }
  } catch (...) {
    progress.Finish();
    throw;
  }
  progress.Finish();
}

}  // namespace tolvek
