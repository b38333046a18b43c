#pragma once
// The running session of the desktop program: the users service, the data modules and the
// display formats, and the sequences of the main window's own commands (first showing,
// Login, Logout, Change Period, the maintenance commands and exit) in the order in which
// they connect and disconnect the data modules.
#include <functional>
#include <memory>
#include <string>

#include "core/base/Prompter.h"
#include "core/database/PeriodSwitch.h"
#include "core/program/CommandMap.h"
#include "core/state/MainModule.h"
#include "core/formats/NumberFormats.h"
#include "core/program/Startup.h"
#include "core/state/StartupHooks.h"
#include "core/users/Users.h"
#include "core/ledger/LedgerData.h"
#include "core/documents/DocumentData.h"

namespace tolvek {

// The four panels of the main window's status bar.
struct StatusPanels {
  std::string company;  // panel 0: company name
  std::string user;    // panel 1: "uid: " + user + "/" + database + "  [" + host + ":" + port + "]"
  std::string folder;  // panel 2: folder of the company data + "/" + database
  std::string period;  // panel 3: period name
  std::string lock_date;  // panel 4: "books locked up to " + the lock date, empty when unlocked
};

class Session : public SessionServices {
 public:
  // Registers itself with the start-up as its login service (the users service) and session
  // services; a successful login runs the start-up's StartSession.
  Session(MainModule& main, Startup& startup, UserDialogs& dialogs, Progress& progress,
          ServiceLogin service = {});
  ~Session() override;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  MainModule& Main() { return main_; }
  UserService& Users() { return users_; }
  LedgerData& Ledger() { return ledger_; }
  DocumentData& Documents() { return documents_; }
  NumberFormats& Formats() { return formats_; }
  const NumberFormats& Formats() const { return formats_; }

  // SessionServices: the formats from `setup`; the daily backup through the attached task.
  void LoadNumberFormats() override;
  void RunDailyBackup() override;

  // The backup tasks are attached by the backup tools: the automatic daily one run at every
  // session start, and the interactive one offered at exit. Without them no backup runs.
  void SetDailyBackup(std::function<void()> task) { daily_backup_ = std::move(task); }
  void SetInteractiveBackup(std::function<void()> task) { interactive_backup_ = std::move(task); }
  bool HasInteractiveBackup() const { return static_cast<bool>(interactive_backup_); }

  // The main window's first showing: the company-open maintenance (ledger repair, rights
  // pruning, views), then the ledger data module. Remembers the company for Login.
  void ConnectAtFirstShow();
  void ConnectDataModules();
  // False when a data module failed to disconnect (the rest are then skipped).
  bool DisconnectDataModules();
  bool DataModulesConnected() const { return ledger_.Connected(); }

  // The screens open in the main window. `close_all` closes them one by one, each screen with
  // an unsaved edit asking "save current editing record ?" first; it answers false when a
  // screen stays open (Cancel, or a refused save). Without it there is nothing to close.
  void SetOpenScreens(std::function<bool()> close_all) { close_screens_ = std::move(close_all); }
  // Closes every open screen before a command that leaves them; false: the command stops.
  bool CloseOpenScreens();
  // Throws UserError(kCommandNotPermitted) unless the command map lets the logged-in user run
  // the command now (rights asked afresh).
  void RequireCommand(const std::string& command);

  // The Login command: the company the session started with, at its open period. True when
  // a user logged in; the data modules are then connected again.
  bool Login();
  // The Logout command: the open screens closed, data modules off, the user logged out, the
  // main connection closed. False (nothing done) when a screen stayed open.
  bool Logout();
  // Change Period after the user picked a period: the open screens closed, then the main
  // connection and the state move to that period's database, and the data modules reconnect
  // there. False (nothing done) when a screen stayed open.
  bool ChangePeriod(const PeriodChoice& choice);
  // Runs a maintenance command with the data modules disconnected; they are connected again
  // afterwards also when the command failed (the failure is then raised again).
  void WithDataModulesDisconnected(const std::function<void()>& command);
  // Empty All Datas: the two confirmations, then the rebuild of the company. True when the
  // company was emptied: the user is then logged out and the program must end.
  bool EmptyAllDatas();
  // Delete All Users; true when done: the user is then logged out and the program must end.
  bool DeleteAllUsers();
  // Exit: the open screens closed, data modules off, the backup question, logout. False
  // (nothing done, the program goes on) when a screen stayed open.
  bool Exit();

  // The command map for the state's user (logged out when nobody is logged in).
  CommandVisibility Commands();
  StatusPanels Status();
  // Panel 4 alone, refreshed while the session runs (another workstation may move the date).
  std::string LockDateStatus();

  static constexpr const char* kEmptyQuestion =
      "this task will deleting all records !\r\nall deleted records will not be able to recover !"
      "\r\nare you sure continue with this task ?";
  static constexpr const char* kEmptyConfirmation = "click ok button to start empty !";
  static constexpr const char* kNoBackupMessage = "backup is not available in this version !";

 private:
  MainModule& main_;
  Startup& startup_;
  UserService users_;
  // The login the start-up runs: the users service's, warned or refused while a period
  // closing is unfinished (ClosingSession.h).
  std::unique_ptr<LoginService> login_;
  LedgerData ledger_;
  DocumentData documents_;
  NumberFormats formats_;
  std::string home_db_;
  std::function<void()> daily_backup_;
  std::function<void()> interactive_backup_;
  std::function<bool()> close_screens_;
};

}  // namespace tolvek
