#pragma once
// The spine of the program: from the entry point to a logged-in user on one company
// database, and back out again. Windows and later subsystems are reached through hooks.
#include <functional>
#include <string>

#include "core/database/CompanyProfile.h"
#include "core/state/MainModule.h"
#include "core/state/StartupHooks.h"

namespace tolvek {

class Startup {
 public:
  Startup(MainModule& main, StartupHooks& hooks, CompanyProfileDialogs& profile_dialogs)
      : main_(main), hooks_(hooks), profile_dialogs_(profile_dialogs) {}

  void SetLoginService(LoginService* login) { login_ = login; }
  void SetSessionServices(SessionServices* services) { services_ = services; }

  // Start-up up to the main window; false ends the process.
  bool InitAppl(const std::string& working_directory, bool show_splash);
  // The main window's creation: pending files, company choice or creation, company open.
  // False ends the process.
  bool PrepareMainWindow();
  // Switches to the company database, upgrades it, ensures profile, rights and first user,
  // and logs in. True when a user is logged in.
  bool OpenCompany();
  // Loads the company profile and the open period into the state (end of a login). A company
  // without its profile or its open period's row logs the user out again and throws UserError.
  void StartSession();
  // The exit sequence after the screens are closed and the data modules disconnected:
  // the backup question (true = the user wants the interactive backup) is asked here,
  // the backup itself runs through the callback, then the user is logged out.
  void Exit(const std::function<void()>& run_backup);

  // Installs "mydata_*.inf" and "reports_*.inf" into their folders (kept when present).
  static void InstallPendingFiles(const std::string& app_folder);

 private:
  bool CheckRequiredFiles();
  void DropAbandonedCompany();
  [[noreturn]] void RefuseSession(const std::string& message);
  MainModule& main_;
  StartupHooks& hooks_;
  CompanyProfileDialogs& profile_dialogs_;
  LoginService* login_ = nullptr;
  SessionServices* services_ = nullptr;
};

}  // namespace tolvek
