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
  // Start-up with an empty host: wizard, privilege step, connect, store the server's values.
  // Shows the failure messages itself; "Cancelled" is left to the caller's message.
  Outcome SetupConnectionAtStart();
  // The command: wizard preset with the stored host; on failure the old server stays in force.
  // Throws UserError when the settings file is missing. True when the server changed.
  bool SetupConnectionCommand();
 private:
  void TakeAnswer(const ConnectionWizardResult& answer);
  // The privilege step: when the account given may create accounts, the workstation gets a
  // server account of its own (WorkstationAccount.h), which replaces the given one in the
  // state and in the settings; any other account is used as given.
  void TakeWorkstationAccount();
  void StoreServerInSettings();
  bool StorableInSettings(const ConnectionWizardResult& answer);
  MainModule& main_;
  StartupHooks& hooks_;
};

}  // namespace tolvek
