#pragma once
// The backup preferences window's model (`TfmysqlBackupSetup`): the daily copy, the regular
// backup folder and the online copy's FTP account, kept in `setup`.
#include <string>

#include "core/db/Connection.h"

namespace tolvek {

enum class OnlineTarget { None, Tolvek, MyOwn };

struct BackupPreferenceValues {
  bool backup_auto = true;
  int backup_last = 10;
  std::string backup_folder;
  bool online = false;
  OnlineTarget target = OnlineTarget::None;
  std::string ftp_server, ftp_user;
  // Typed password; empty keeps the stored one. The stored password is never shown.
  std::string ftp_password;
};

class BackupPreferencesModel {
 public:
  BackupPreferencesModel(Connection& db, std::string app_folder);

  // Reads `setup` (the password only as "is there one").
  void Load();
  BackupPreferenceValues& Values() { return values_; }
  const BackupPreferenceValues& Values() const { return values_; }
  bool HasStoredPassword() const { return !stored_password_.empty(); }

  // Field availability of the online tab.
  bool BackupLastEnabled() const { return values_.backup_auto; }
  bool TargetEnabled() const { return values_.online; }
  bool AccountEnabled() const { return values_.online && values_.target != OnlineTarget::None; }

  // Save: the checks (UserError with the message), then one update of `setup`, the password
  // enciphered with the installation key.
  void Save();

  static constexpr int kMinDays = 0;
  static constexpr int kMaxDays = 365;

 private:
  Connection& db_;
  std::string app_folder_;
  std::string stored_password_;
  BackupPreferenceValues values_;
};

// Captions of the window, by control.
namespace backup_setup_text {
inline constexpr const char* kFormName = "TfmysqlBackupSetup";
inline constexpr const char* kCaption = "Backup Preferences";
inline constexpr const char* kDailyTab = "Daily Backup";
inline constexpr const char* kOnlineTab = "Online Backup";
inline constexpr const char* kBackupAuto = "Automatic Daily Backup ";
inline constexpr const char* kRemain = "Remain your backup files at least";
inline constexpr const char* kDays = "days";
inline constexpr const char* kNote =
    "Automatic backup only process one time a day. For your\r\ndata security, you should always "
    "doing backup to other\r\nmedia storage.";
inline constexpr const char* kRegular = "Regular Data Backup";
inline constexpr const char* kFolder = "Default Regular Backup Folder";
inline constexpr const char* kBrowse = "Browse";
inline constexpr const char* kEnable = "Enable Online Backup";
inline constexpr const char* kTolvek = "Backup to Tolvek Server";
inline constexpr const char* kMyOwn = "Backup To my Own Server";
inline constexpr const char* kFtp = "FTP Server";
inline constexpr const char* kUser = "User Id";
inline constexpr const char* kPassword = "Password";
inline constexpr const char* kPasswordKept = "(stored; type to replace)";
inline constexpr const char* kCaseNote = "Note: user id and password is case sensitive";
inline constexpr const char* kSave = "Save";
inline constexpr const char* kCancel = "Cancel";
}  // namespace backup_setup_text

}  // namespace tolvek
