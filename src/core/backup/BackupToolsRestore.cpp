// BackupTools: the Restore command.
#include <unistd.h>

#include <filesystem>

#include "core/backup/BackupFile.h"
#include "core/backup/BackupTools.h"
#include "core/backup/DailyBackup.h"
#include "core/backup/OnlineBackup.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/SchemaBuilder.h"
#include "core/db/Identifier.h"
#include "core/db/Script.h"

namespace fs = std::filesystem;

namespace tolvek {

namespace {

// The archive files beside a company's backup: "backup_" + company + "_*.bak", each with the
// database it restores into.
std::vector<std::pair<std::string, std::string>> ArchiveFiles(const std::string& file,
                                                              const std::string& company) {
  // Matching lower-cases the file name for both the prefix and the ".bak" test. The database is
  // the stem after "backup_" (7 characters), lower-cased; for example "backup_acme_01.BAK" with
  // company "acme" restores into "acme_01".
  std::vector<std::pair<std::string, std::string>> files;
  fs::path folder = fs::path(file).parent_path();
  // A file given without a folder is looked up in the current directory.
  if (folder.empty()) folder = ".";
  const std::string prefix = "backup_" + company + "_";
  std::error_code ec;
  // With an error_code, an unreadable folder yields no entries instead of throwing.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file(ec) || !StartsWith(ToLower(name), prefix) ||
        !EndsWith(ToLower(name), ".bak"))
      continue;
    const std::string database = ToLower(entry.path().stem().string().substr(7));
    // Only the company's own archives are restored this way.
    if (IsValidIdentifier(database)) files.emplace_back(entry.path().string(), database);
  }
  return files;
}

}  // namespace

bool BackupTools::InteractiveRestore(const std::string& sub_company) {
  if (main_.State().ReadOnly()) return false;
  // The user must confirm the log-off warning before the dialog opens; any other answer ends the
  // command.
  if (main_.Ask().Ask(kRestoreWarning, "warning", Buttons::OkCancel, Answer::Ok) != Answer::Ok)
    return false;
  try {
    Connection& db = main_.Db();
    Result setup = db.Query("select ib_internetbackup from setup");
    RestoreDialogState state;
    // Online restore is offered only when `ib_internetbackup` is exactly 1.
    state.online_enabled = !setup.Empty() && setup.First().Int("ib_internetbackup") == 1;
    for (const Date& day : DailyCopyDates(db, main_.State().company_db))
      state.auto_dates.push_back(day.ToIso());
    std::optional<RestoreRequest> request = dialogs_.AskRestore(state);
    if (!request) return false;
    if (request->type == RestoreType::Online && !state.online_enabled) return false;
    return RunRestore(*request, sub_company);
  } catch (const std::exception& e) {
    main_.Ask().Error(e.what());
    return false;
  }
}

bool BackupTools::RunRestore(const RestoreRequest& request, const std::string& sub_company) {
  // The auto-backup choice restores from a daily-copy database, not a file, and needs a date that
  // parses.
  if (request.type == RestoreType::AutoBackup) {
    std::optional<Date> day = Date::TryParse(request.auto_date);
    if (Trim(request.auto_date).empty() || !day) {
      main_.Ask().Error(kNoSource);
      return false;
    }
    RestoreFromDailyCopy(main_, *day, progress_);
    FinishRestore();
    return true;
  }
  std::string file = request.file;
  if (request.type == RestoreType::Online) {
    // The download target is named after the process id in the temporary folder, so two running
    // instances write different files.
    file = (fs::path(TemporaryFolder()) / ("tolvek_online_" + std::to_string(::getpid()) + ".bak")).string();
    const FtpAccount account = LoadFtpAccount(main_.Db(), main_.State().app_folder);
    dialogs_.Busy(true);
    bool arrived = false;
    try {
      // A false result means the remote file was not found. An exception turns the busy cursor off
      // and propagates to InteractiveRestore, which shows it.
      arrived = DownloadBackup(account, OnlineFolder(), file, sub_company + "bak_tolvek.bak");
    } catch (...) {
      dialogs_.Busy(false);
      throw;
    }
    dialogs_.Busy(false);
    if (!arrived) {
      main_.Ask().Error(kOnlineMissing);
      return false;
    }
  } else if (Trim(file).empty()) {
    main_.Ask().Error(kNoSource);
    return false;
  } else if (!fs::is_regular_file(file)) {
    main_.Ask().Error("file " + file + " not found !");
    return false;
  }
  // The downloaded temporary file is removed on both success and failure; a file the user picked
  // is never removed.
  try {
    RestoreFromFile(file, request.type == RestoreType::AllPeriods);
  } catch (...) {
    std::error_code ec;
    if (request.type == RestoreType::Online) fs::remove(file, ec);
    throw;
  }
  std::error_code ec;
  if (request.type == RestoreType::Online) fs::remove(file, ec);
  FinishRestore();
  return true;
}

void BackupTools::RestoreFromFile(const std::string& file, bool all_periods) {
  // The company name is checked as an identifier before it is used in database names and queries.
  const std::string company = CheckIdentifier(main_.State().company_db);
  RestoreDatabaseFromFile(main_, file, company, progress_);
  if (all_periods)
    for (const auto& [archive, database] : ArchiveFiles(file, company))
      RestoreDatabaseFromFile(main_, archive, database, progress_);
  // RestoreDatabaseFromFile leaves the main connection on "mysql", so it must point at the company
  // again before the tidy-up queries.
  main_.ConnectMain(company);
  Connection& db = main_.Db();
  StatementBatch drops;
  for (Row row : db.Query("show tables")) {
    const std::string name = row.Text(size_t{0});
    // Scratch tables use the same "_tmp"/"tmp" prefixes that BackupTables leaves out. The drops
    // are collected and run as one batch, and only when there is at least one.
    if ((StartsWith(name, "_tmp") || StartsWith(name, "tmp")) && IsValidIdentifier(name))
      drops.Add(db.Render("drop table if exists ?", {Ident{name}}));
  }
  if (!drops.Empty()) drops.Run(db);
  SchemaBuilder(main_).QuickOptimize(progress_);
  RunStructureExtras(main_.Db(), main_.State());
}

void BackupTools::FinishRestore() {
  main_.Ask().Inform(kRestoreDone);
  main_.UserLogout();
}

}  // namespace tolvek
