#pragma once
// The Backup, Restore and Backup Preferences commands (and the backup offered at exit): the
// dialogs' choices, their checks and messages, and the runs they start.
#include <optional>
#include <string>
#include <vector>

#include "core/backup/BackupPreferences.h"
#include "core/base/Prompter.h"
#include "core/state/MainModule.h"

namespace tolvek {

enum class BackupType { CurrentPeriod = 1, AllPeriods = 2, WebServer = 3 };
enum class RestoreType { CurrentPeriod = 1, AllPeriods = 2, Online = 3, AutoBackup = 4 };

// What the backup dialog (`TfmySQLBackup`) starts with and answers.
struct BackupDialogState {
  std::string folder;        // `backupfolder`
  bool web_enabled = false;  // `ib_internetbackup`
};
struct BackupRequest {
  std::string folder;
  BackupType type = BackupType::CurrentPeriod;
};

// What the restore dialog (`TfmySQLRestore`) starts with and answers.
struct RestoreDialogState {
  bool online_enabled = false;
  std::vector<std::string> auto_dates;  // the daily copies as "yyyy-mm-dd"
};
struct RestoreRequest {
  std::string file;
  RestoreType type = RestoreType::CurrentPeriod;
  std::string auto_date;  // "yyyy-mm-dd"
};

// The windows of the backup commands; nullopt / false = Cancel.
class BackupDialogs {
 public:
  virtual ~BackupDialogs() = default;
  virtual std::optional<BackupRequest> AskBackup(const BackupDialogState& state) = 0;
  virtual std::optional<RestoreRequest> AskRestore(const RestoreDialogState& state) = 0;
  // Shows the preferences; the window saves through the model. True when saved.
  virtual bool EditPreferences(BackupPreferencesModel& model) = 0;
  // The busy cursor during a transfer.
  virtual void Busy(bool /*on*/) {}
};

class BackupTools {
 public:
  BackupTools(MainModule& main, BackupDialogs& dialogs, Progress& progress)
      : main_(main), dialogs_(dialogs), progress_(progress) {}

  // Command Backup / the backup at exit (empty id). Messages go to the user; true when a
  // backup was written.
  bool InteractiveBackup(const std::string& sub_company);
  // Command Restore. True when the company was restored: the user is then logged out and
  // the program must end.
  bool InteractiveRestore(const std::string& sub_company);
  // Command Backup Preferences.
  void BackupPreferences();

  // The runs behind the dialogs, for the command line too. BackupToFolder answers the files
  // written: folder + "/backup/backup_" + today + ".bak", then one per archived period.
  std::vector<std::string> BackupToFolder(const std::string& folder, bool all_periods);
  // Restores the company from a file (and, for all periods, each "backup_" + company + "_*.bak"
  // beside it into its own database), then drops scratch tables, optimizes and runs the
  // function and view scripts. The main connection points at the company afterwards.
  void RestoreFromFile(const std::string& file, bool all_periods);

  static constexpr const char* kNoFolder = "please enter target folder !";
  static constexpr const char* kNoSource = "please enter source backup file !";
  static constexpr const char* kOnlineMissing = "backup file not found !";
  static constexpr const char* kWebDone = "database already backup to web server";
  static constexpr const char* kRestoreWarning =
      "Please log-off all client computer from Tolvek application !\r\nrestore data now ?";
  static constexpr const char* kRestoreDone =
      "restore table is done successfully !\r\nthis application will be closed and please "
      "restart application !";

 private:
  bool RunBackup(const BackupRequest& request, const std::string& sub_company);
  bool RunRestore(const RestoreRequest& request, const std::string& sub_company);
  std::string OnlineFolder() const;
  void FinishRestore();

  MainModule& main_;
  BackupDialogs& dialogs_;
  Progress& progress_;
};

// Captions of the backup and restore windows, by control.
namespace backup_window_text {
inline constexpr const char* kBackupForm = "TfmySQLBackup";
inline constexpr const char* kBackupCaption = "backup";
inline constexpr const char* kTargetFolder = "Select Your Target Backup Folder";
inline constexpr const char* kBackupType = "Backup  Type";
inline constexpr const char* kBackupCurrent = "Backup current period data only";
inline constexpr const char* kBackupAll = "Backup all existing data, including closed period data";
inline constexpr const char* kBackupWeb = "Backup current period data to webserver";
inline constexpr const char* kBackupButton = "Backup";
inline constexpr const char* kRestoreForm = "TfmySQLRestore";
inline constexpr const char* kRestoreCaption = "restore";
inline constexpr const char* kSourceFile = "Select Tolvek Backup File";
inline constexpr const char* kRestoreType = "Restore Type";
inline constexpr const char* kRestoreCurrent = "Restore current period data only";
inline constexpr const char* kRestoreAll = "Restore all existing data, including closed period data";
inline constexpr const char* kRestoreOnline = "Restore online";
inline constexpr const char* kRestoreAuto = "Restore from autobackup";
inline constexpr const char* kRestoreButton = "Restore";
inline constexpr const char* kBrowse = "Browse";
inline constexpr const char* kCancel = "Cancel";
inline constexpr const char* kFilter = "Backup Files (*.BAK *.bak)";
}  // namespace backup_window_text

// The sub-company id of the online copy's name: property 8502, upper-cased.
std::string SubCompanyId(Connection& db);

}  // namespace tolvek
