#pragma once
// The server connection set-up: the wizard at start when no server is configured, and the
// main window's "Setup mySQL Connection" command.
#include <string>

#include "core/state/MainModule.h"
#include "core/state/StartupHooks.h"

namespace tolvek {

class ConnectionSetup {
 public:
  ConnectionSetup(MainModule& main, StartupHooks& hooks) : main_(main), hooks_(hooks) {}

  enum class Outcome { Connected, Cancelled, Failed };
  // Start-up with an empty host: wizard, privilege step, connect, store host/port/password.
  // Shows the failure messages itself; "Cancelled" is left to the caller's message. A server
  // that cannot be stored in the settings file fails the start too.
  Outcome SetupConnectionAtStart();
  // The command: wizard preset with the stored host. The new server is connected (the company
  // database too) before the settings file is rewritten; on any failure the old server stays
  // in force in memory and in the file. Throws UserError when the settings file is missing or
  // cannot be read. True when the server changed.
  bool SetupConnectionCommand();
  // Opens the chosen account to every host so the other workstations can log in.
  static void GrantNetworkAccess(Connection& server, const std::string& user,
                                 const std::string& password);

  // The wizard's values before anything connects (UserError with the message): no "~" (the
  // settings file's separator) and a port that is a whole number from 1 to 65535.
  static void CheckServerValues(const std::string& host, const std::string& port,
                                const std::string& password);
  // Rewrites host, port and password (values 19 to 21) of the settings file of `folder`.
  // Throws UserError when the file does not read as settings or has no place for a value,
  // std::runtime_error when it cannot be written; the file is then unchanged.
  static void StoreServer(const std::string& folder, const std::string& host,
                          const std::string& port, const std::string& password);

  static constexpr const char* kUnreadableSettings =
      "file tolvek.inf cannot be read !\r\nit is damaged or was written with another key file "
      "(tolvek.key).";

 private:
  bool CheckAnswer(const ConnectionWizardResult& answer);
  MainModule& main_;
  StartupHooks& hooks_;
};

// The port text of the settings is a whole number from 1 to 65535.
bool IsValidServerPort(const std::string& port);

}  // namespace tolvek
