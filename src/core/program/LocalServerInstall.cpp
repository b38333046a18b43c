#include "core/program/LocalServerInstall.h"

#include <exception>

#include "core/db/Connection.h"
#include "core/db/PrivateServer.h"

namespace fs = std::filesystem;

namespace tolvek {

namespace {
constexpr const char* kAlreadyInstalled = "MySQL already installed under your system.\r\n";
constexpr const char* kLocalHost = "127.0.0.1";
constexpr const char* kRootUser = "root";

// Ends the progress window on every way out of a step.
class ProgressScope {
 public:
  ProgressScope(Progress& progress, const std::string& line2, int maximum) : progress_(progress) {
    progress_.Start("install mysql", line2, maximum);
  }
  ~ProgressScope() { progress_.Finish(); }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

 private:
  Progress& progress_;
};

PrivateServerOptions ServerOptions(const fs::path& folder, const std::string& password) {
  PrivateServerOptions options;
  options.folder = folder;
  options.root_password = password;
  return options;
}

LocalServerOutcome Failure(const std::string& message) {
  LocalServerOutcome outcome;
  outcome.message = message;
  outcome.failed = true;
  return outcome;
}
}  // namespace

LocalServerInstall::LocalServerInstall(fs::path folder, std::string known_password)
    : folder_(std::move(folder)), known_password_(std::move(known_password)) {}

fs::path LocalServerInstall::DefaultFolder(const std::string& app_folder) {
  return fs::path(app_folder.empty() ? std::string(".") : app_folder) / "server";
}

LocalServerOutcome LocalServerInstall::Run(Progress& progress) {
  try {
    if (PrivateServer(ServerOptions(folder_, {})).IsInitialised()) return UseExisting(progress);
    return InstallNew(progress);
  } catch (const std::exception& e) {
    return Failure(e.what());
  }
}

LocalServerOutcome LocalServerInstall::InstallNew(Progress& progress) {
  std::string password = NewServerPassword();
  PrivateServer server(ServerOptions(folder_, password));
  ProgressScope scope(progress, "installing private mysql server in " + server.Options().folder.string(), 3);
  progress.Step("creating data folder...", 1);
  const bool created = server.Initialise();
  PrivateServerStatus status;
  try {
    progress.Step("starting mysql server...", 2);
    status = server.Start();
  } catch (const std::exception&) {
    // Nobody could ever log in to a server whose fresh password is lost: start over next time.
    if (created) {
      std::error_code ignored;
      fs::remove_all(server.DataDir(), ignored);
    }
    throw;
  }
  progress.Step("mysql server is running", 3);
  LocalServerOutcome outcome;
  outcome.connection =
      ConnectionWizardResult{kLocalHost, std::to_string(status.port), kRootUser, std::move(password)};
  outcome.message = "MySQL already installed and running !";
  return outcome;
}

LocalServerOutcome LocalServerInstall::UseExisting(Progress& progress) {
  PrivateServer server(ServerOptions(folder_, known_password_));
  PrivateServerStatus status = server.Status();
  LocalServerOutcome outcome;
  if (status.running) {
    outcome.message = std::string(kAlreadyInstalled) + "No need to install again !";
  } else {
    try {
      ProgressScope scope(progress, "starting private mysql server in " + server.Options().folder.string(), 1);
      progress.Step("starting mysql server...", 1);
      status = server.StartIfNotRunning();
    } catch (const std::exception&) {
      return Failure(std::string(kAlreadyInstalled) +
                     "But MySQL is not able to run. Remove MySQL and install a fresh one !");
    }
    outcome.message = std::string(kAlreadyInstalled) + "MySQL already running !";
  }
  outcome.connection = LoginWithKnownPassword(status.port);
  return outcome;
}

std::optional<ConnectionWizardResult> LocalServerInstall::LoginWithKnownPassword(
    unsigned int port) const {
  if (known_password_.empty() || port == 0) return std::nullopt;
  ConnectionParams params;
  params.host = kLocalHost;
  params.port = port;
  params.user = kRootUser;
  params.password = known_password_;
  params.database = "mysql";
  params.connect_timeout_seconds = 5;
  try {
    Connection probe(params);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return ConnectionWizardResult{kLocalHost, std::to_string(port), kRootUser, known_password_};
}

}  // namespace tolvek
