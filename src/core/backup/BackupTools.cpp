/*
 * Drives the Backup command. InteractiveBackup reads the backup folder and online flag from
 * `setup`, shows the dialog and hands the request to RunBackup. RunBackup either fills a chosen
 * folder through BackupToFolder or writes one copy to the temporary folder and uploads it over
 * FTP. BackupToFolder has BackupDatabaseToFile write each .bak in the temporary folder and then
 * moves it into "<folder>/backup". Errors inside InteractiveBackup become an error message and a
 * false result.
 */
#include "core/backup/BackupTools.h"

#include <filesystem>

#include "core/backup/BackupFile.h"
#include "core/backup/DailyBackup.h"
#include "core/backup/OnlineBackup.h"
#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/Properties.h"
#include "core/database/SchemaBuilder.h"
#include "core/db/Identifier.h"
#include "core/db/Script.h"
#include "core/state/Settings.h"

namespace fs = std::filesystem;

namespace tolvek {

namespace {

constexpr const char* kCaption = "backup";

// Trailing '/' and '\' are stripped but one character is kept, so "/" stays "/" and "D:\bak\"
// becomes "D:\bak".
std::string WithoutTrailingSeparator(std::string folder) {
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  return folder;
}

// Moves a file written in the temporary folder to its place (replacing a file there).
void MoveInto(const std::string& from, const std::string& to) {
  // Copying also works when the temporary folder is on another filesystem than the target. The
  // source is removed afterwards, and a failed removal is ignored.
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
  std::error_code ec;
  fs::remove(from, ec);
}

std::vector<std::string> ArchiveDatabases(Connection& db, const std::string& company) {
  std::vector<std::string> names;
  // Archived periods are databases named company + "_0…". Underscores are escaped so LIKE matches
  // them literally; for example "acme_db" gives the pattern "acme\_db\_0%". Names that fail
  // IsValidIdentifier are skipped.
  for (Row row : db.Query("show databases like ?", {ReplaceAll(company + "_0", "_", "\\_") + "%"}))
    if (IsValidIdentifier(row.Text(size_t{0}))) names.push_back(row.Text(size_t{0}));
  return names;
}

}  // namespace

std::string SubCompanyId(Connection& db) { return ToUpper(PropertyValue(db, property::kSubCompanyId)); }

std::string BackupTools::OnlineFolder() const {
  const AppState& s = main_.State();
  std::string folder = ParseServerSettings(ReadSettings(s.app_folder)).online_backup_folder;
  // A blank online_backup_folder setting falls back to the base company database's name.
  return Trim(folder).empty() ? s.BaseCompanyDb() : Trim(folder);
}

bool BackupTools::InteractiveBackup(const std::string& sub_company) {
  // In read-only state nothing is shown and no backup is made.
  if (main_.State().ReadOnly()) return false;
  try {
    Result setup = main_.Db().Query("select backupfolder, ib_internetbackup from setup");
    BackupDialogState state;
    if (!setup.Empty()) {
      state.folder = setup.First().Text("backupfolder");
      state.web_enabled = setup.First().Int("ib_internetbackup") == 1;
    }
    std::optional<BackupRequest> request = dialogs_.AskBackup(state);
    if (!request) return false;
    // A web-server choice is dropped without a message when `ib_internetbackup` is not 1.
    if (request->type == BackupType::WebServer && !state.web_enabled) return false;
    return RunBackup(*request, sub_company);
  } catch (const std::exception& e) {
    main_.Ask().Error(e.what());
    return false;
  }
}

std::vector<std::string> BackupTools::BackupToFolder(const std::string& folder, bool all_periods) {
  const AppState& s = main_.State();
  const std::string company = CheckIdentifier(s.company_db);
  const fs::path work = fs::path(WithoutTrailingSeparator(folder)) / "backup";
  fs::create_directories(work);
  std::vector<std::string> files;
  // The current-period file is always backup_<today>.bak, so a second backup on the same day
  // replaces the first one in the folder.
  const std::string name = BackupStem(Clock::Today()) + ".bak";
  MoveInto(BackupDatabaseToFile(s, company, "", progress_), (work / name).string());
  files.push_back((work / name).string());
  if (all_periods) {
    for (const std::string& archive : ArchiveDatabases(main_.Db(), company)) {
      // For example, archive "acme_01" becomes "backup_acme_01.bak" in the same backup subfolder.
      const std::string stem = "backup_" + archive;
      MoveInto(BackupDatabaseToFile(s, archive, stem, progress_), (work / (stem + ".bak")).string());
      files.push_back((work / (stem + ".bak")).string());
    }
  }
  return files;
}

bool BackupTools::RunBackup(const BackupRequest& request, const std::string& sub_company) {
  // Only the web-server type may leave the folder empty.
  if (Trim(request.folder).empty() && request.type != BackupType::WebServer) {
    main_.Ask().Error(kNoFolder);
    return false;
  }
  if (request.type == BackupType::WebServer) {
    const FtpAccount account = LoadFtpAccount(main_.Db(), main_.State().app_folder);
    const std::string remote = sub_company + "bak_tolvek.bak";
    // It is called only for its name checks, so bad names fail before any table is read; its
    // result is unused.
    OnlineBackupPath(OnlineFolder(), remote);  // checks the names before any work
    // Only the current period goes online; the file ends up in TemporaryFolder()/backup, and
    // front() is its path.
    std::vector<std::string> files = BackupToFolder(TemporaryFolder(), false);
    dialogs_.Busy(true);
    try {
      UploadBackup(account, OnlineFolder(), files.front(), remote);
    } catch (...) {
      dialogs_.Busy(false);
      std::error_code ec;
      fs::remove(files.front(), ec);
      throw;
    }
    dialogs_.Busy(false);
    std::error_code ec;
    fs::remove(files.front(), ec);
    main_.Ask().Inform(kWebDone, kCaption);
    return true;
  }
  std::vector<std::string> files = BackupToFolder(request.folder, request.type == BackupType::AllPeriods);
  // front() is always the current-period file, even when archives were written too.
  main_.Ask().Inform("database already backup to " + files.front(), kCaption);
  return true;
}

void BackupTools::BackupPreferences() {
  BackupPreferencesModel model(main_.Db(), main_.State().app_folder);
  model.Load();
  dialogs_.EditPreferences(model);
}

}  // namespace tolvek
