/*
 * Backs the preferences window. Load fills the values from the first `setup` row and keeps the
 * stored, enciphered password to itself. Save checks the values, enciphers a newly typed password
 * and writes every field back in one update. Load should run first, because Save keeps
 * stored_password_ when no password was typed.
 */
#include "core/backup/BackupPreferences.h"

#include "core/backup/BackupPassword.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"

namespace tolvek {

BackupPreferencesModel::BackupPreferencesModel(Connection& db, std::string app_folder)
    : db_(db), app_folder_(std::move(app_folder)) {}

void BackupPreferencesModel::Load() {
  Result r = db_.Query(
      "select backupauto, backuplast, backupfolder, ib_internetbackup, ib_tolvekserver, ib_ftp, "
      "ib_user, ib_pwd from setup");
  // Reset first, so a missing `setup` row leaves the struct defaults and no stored password.
  values_ = {};
  stored_password_.clear();
  if (r.Empty()) return;
  Row row = r.First();
  values_.backup_auto = row.Int("backupauto") != 0;
  values_.backup_last = static_cast<int>(row.Int("backuplast"));
  values_.backup_folder = row.Text("backupfolder");
  values_.online = row.Int("ib_internetbackup") != 0;
  values_.ftp_server = row.Text("ib_ftp");
  values_.ftp_user = row.Text("ib_user");
  stored_password_ = row.Text("ib_pwd");
  // The Tolvek flag wins; otherwise a non-empty FTP server means the user's own server; otherwise
  // the target stays None.
  if (row.Int("ib_tolvekserver") != 0)
    values_.target = OnlineTarget::Tolvek;
  else if (!values_.ftp_server.empty())
    values_.target = OnlineTarget::MyOwn;
}

void BackupPreferencesModel::Save() {
  BackupPreferenceValues& v = values_;
  if (v.backup_last < kMinDays || v.backup_last > kMaxDays)
    throw UserError("please enter the number of days between 0 and 365 !");
  // Account fields are only required when online backup is on and a target is chosen; an already
  // stored password satisfies the password check.
  if (AccountEnabled()) {
    if (Trim(v.ftp_server).empty()) throw UserError("please enter your ftp server !");
    if (Trim(v.ftp_user).empty()) throw UserError("please enter ftp user id !");
    if (v.ftp_password.empty() && stored_password_.empty()) throw UserError("please enter ftp password !");
  }
  std::string password = stored_password_;
  if (!v.ftp_password.empty()) {
    password = EncipherBackupPassword(app_folder_, v.ftp_password);
    if (password.empty()) throw UserError("the password cannot be stored: the installation key is missing !");
  }
  // The update has no condition, so it writes every row of `setup`.
  db_.Execute(
      "update setup set backupauto=?, backuplast=?, backupfolder=?, ib_internetbackup=?, "
      "ib_tolvekserver=?, ib_user=?, ib_ftp=?, ib_pwd=?",
      {v.backup_auto, v.backup_last, v.backup_folder, v.online, v.target == OnlineTarget::Tolvek,
       v.ftp_user, Trim(v.ftp_server), password});
  // Afterwards the typed password is dropped and the new stored form is kept, so a second Save
  // without typing reuses it.
  stored_password_ = password;
  v.ftp_password.clear();
}

}  // namespace tolvek
