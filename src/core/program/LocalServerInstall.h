#pragma once
// The connection wizard's local server page: sets up and starts a private MariaDB server for
// this workstation (in a folder of the user's own) and answers what the wizard fills in.
//
// A fresh server gets a root password generated from the system's random source, kept in the
// server folder's secret file (PrivateServer::StoreRootSecret) and used only here, to give this
// workstation a server account of its own (WorkstationAccount.h). The wizard is handed that
// account, never root; its password is stored only in the enciphered settings file and never
// shown, logged or written anywhere else.
#include <filesystem>
#include <optional>
#include <string>

#include "core/base/Prompter.h"
#include "core/state/StartupHooks.h"

namespace tolvek {

class Connection;

struct LocalServerOutcome {
  // Set when the wizard is to be filled with it and closed with OK.
  std::optional<ConnectionWizardResult> connection;
  // What to tell the user; empty when there is nothing to say.
  std::string message;
  // The message reports a failure (error box) rather than an information.
  bool failed = false;
};

class LocalServerInstall {
 public:
  // `folder` holds the server (see PrivateServer); `known_password` is the root password a
  // workstation of an earlier version stored for its server, tried when the folder keeps no
  // secret file. `account` names the workstation's server account.
  explicit LocalServerInstall(std::filesystem::path folder, std::string known_password = {},
                              std::string account = {});

  // The default server folder: "server" under the application folder.
  static std::filesystem::path DefaultFolder(const std::string& app_folder);

  // A folder without a server: creates it with a fresh root password, starts it and answers
  // host "127.0.0.1", the port and the workstation's account with a fresh password. A server
  // set up before is started when it is stopped and reported as already installed; it answers
  // a connection only when root can log in (with the secret file or the known password).
  // Never throws: failures come back as the message.
  LocalServerOutcome Run(Progress& progress);

 private:
  LocalServerOutcome InstallNew(Progress& progress);
  LocalServerOutcome UseExisting(Progress& progress);
  ConnectionWizardResult AnswerFor(Connection& root, unsigned int port) const;

  std::filesystem::path folder_;
  std::string known_password_;
  std::string account_;
};

}  // namespace tolvek
