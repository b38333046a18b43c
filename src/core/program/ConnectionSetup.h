#pragma once
// The server connection set-up: the wizard at start when no server is configured, and the
// main window's "Setup mySQL Connection" command.
#include <string>
#include <string_view>

#include "core/state/MainModule.h"
#include "core/state/StartupHooks.h"

namespace tolvek {

// The server values the settings file keeps: host, port and password (values 19 to 21), the
// account (23) and TLS (25, 26).
struct StoredServer {
  std::string host, port, user, password, tls, tls_ca_file;
};

class ConnectionSetup {
 public:
  ConnectionSetup(MainModule& main, StartupHooks& hooks) : main_(main), hooks_(hooks) {}

  enum class Outcome { Connected, Cancelled, Failed };
  // Start-up with an empty host: wizard, privilege step, connect, store the server's values.
  // Shows the failure messages itself; "Cancelled" is left to the caller's message. A server
  // that cannot be stored in the settings file fails the start too.
  Outcome SetupConnectionAtStart();
  // The command: wizard preset with the stored host. The new server is connected (the company
  // database too) before the settings file is rewritten; on any failure the old server stays
  // in force in memory and in the file. Throws UserError when the settings file is missing or
  // cannot be read. True when the server changed.
  bool SetupConnectionCommand();

  // The wizard's values before anything connects (UserError with the message): no "~" (the
  // settings file's separator) and a port that is a whole number from 1 to 65535.
  static void CheckServerValues(const std::string& host, const std::string& port,
                                const std::string& password);
  // The settings text with the server's values put in. Throws UserError when the text does
  // not read as settings or has no place for a value; tags after the account that an older
  // file lacks are appended.
  static std::string WithServer(std::string_view text, const StoredServer& server);
  // Rewrites the server's values of the settings file of `folder` (WithServer). Throws
  // UserError as WithServer does, std::runtime_error when the file cannot be written; the
  // file is then unchanged.
  static void StoreServer(const std::string& folder, const StoredServer& server);

  static constexpr const char* kUnreadableSettings =
      "file tolvek.inf cannot be read !\r\nit is damaged or was written with another key file "
      "(tolvek.key).";

 private:
  bool CheckAnswer(const ConnectionWizardResult& answer);
  // The privilege step: when the account given may create accounts, the workstation gets a
  // server account of its own (WorkstationAccount.h), which replaces the given one in the
  // state and in the settings; any other account is used as given.
  void TakeWorkstationAccount();
  // Whether the settings file can take `server`; shows why not (with `note` appended).
  bool FileTakes(const StoredServer& server, const std::string& note);
  MainModule& main_;
  StartupHooks& hooks_;
};

// The port text of the settings is a whole number from 1 to 65535.
bool IsValidServerPort(const std::string& port);

}  // namespace tolvek
