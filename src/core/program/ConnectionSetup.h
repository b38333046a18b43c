#pragma once
// The server connection set-up: the wizard at start when no server is configured, and the
// main window's "Setup mySQL Connection" command.
#include "core/state/MainModule.h"
#include "core/state/StartupHooks.h"

namespace tolvek {

class ConnectionSetup {
 public:
  ConnectionSetup(MainModule& main, StartupHooks& hooks) : main_(main), hooks_(hooks) {}

  enum class Outcome { Connected, Cancelled, Failed };
  // Start-up with an empty host: wizard, privilege step, connect, store host/port/password.
  // Shows the failure messages itself; "Cancelled" is left to the caller's message.
  Outcome SetupConnectionAtStart();
  // The command: wizard preset with the stored host; on failure the old server stays in force.
  // Throws UserError when the settings file is missing. True when the server changed.
  bool SetupConnectionCommand();
  // Opens the chosen account to every host so the other workstations can log in.
  static void GrantNetworkAccess(Connection& server, const std::string& user,
                                 const std::string& password);

 private:
  void StoreServerInSettings();
  bool StorableInSettings(const ConnectionWizardResult& answer);
  MainModule& main_;
  StartupHooks& hooks_;
};

}  // namespace tolvek
