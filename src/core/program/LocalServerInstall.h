#pragma once
// The connection wizard's local server page: sets up and starts a private MariaDB server for
// this workstation (in a folder beside the program) and answers what the wizard fills in.
//
// A fresh server gets a root password generated from the system's random source; it is
// handed to the wizard (and from there stored only in the enciphered settings file), never
// shown, logged or written anywhere else.
#include <filesystem>
#include <optional>
#include <string>

#include "core/base/Prompter.h"
#include "core/state/StartupHooks.h"

namespace tolvek {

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
  // `folder` holds the server (see PrivateServer); `known_password` is the password this
  // workstation stored for its server, tried on a server that was set up before.
  explicit LocalServerInstall(std::filesystem::path folder, std::string known_password = {});

  // The default server folder: "server" under the application folder.
  static std::filesystem::path DefaultFolder(const std::string& app_folder);

  // A folder without a server: creates it with a fresh password, starts it and answers
  // host "127.0.0.1", user "root", the password and the port. A server set up before is
  // started when it is stopped and reported as already installed; it answers a connection
  // only when the known password logs in. Never throws: failures come back as the message.
  LocalServerOutcome Run(Progress& progress);

 private:
  LocalServerOutcome InstallNew(Progress& progress);
  LocalServerOutcome UseExisting(Progress& progress);
  std::optional<ConnectionWizardResult> LoginWithKnownPassword(unsigned int port) const;

  std::filesystem::path folder_;
  std::string known_password_;
};

}  // namespace tolvek
