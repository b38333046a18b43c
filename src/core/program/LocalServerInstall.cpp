/*
 * Sets up or reuses a private database server in one folder and turns a root login into a
 * workstation account for the connection wizard. Run checks whether the folder's server is
 * initialised, then hands off to InstallNew or UseExisting, and turns any std::exception from
 * either into a failed outcome. InstallNew gets or makes the root secret and stores it before
 * initialising and starting the server. UseExisting starts a stopped server and tries root logins
 * in turn. Both pass a root Connection to AnswerFor, which creates the workstation account and
 * builds the answer from it, while ProgressScope keeps each progress window paired with its
 * Finish.
 */
#include "core/program/LocalServerInstall.h"

#include <exception>
#include <optional>

#include "core/db/Connection.h"
#include "core/db/PrivateServer.h"
#include "core/db/WorkstationAccount.h"

namespace fs = std::filesystem;

namespace tolvek {

namespace {
constexpr const char* kAlreadyInstalled = "MySQL already installed under your system.\r\n";
constexpr const char* kLocalHost = "127.0.0.1";
constexpr const char* kRootUser = "root";

// Ends the progress window on every way out of a step.
class ProgressScope {
 public:
  // Copying is deleted so that each Start is matched by exactly one Finish, from the one object
  // that opened it.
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

// Every root login goes to the loopback address as the fixed root user; the five-second connect
// timeout bounds how long each attempt can wait.
ConnectionParams RootParams(unsigned int port, const std::string& password) {
  ConnectionParams params;
  params.host = kLocalHost;
  params.port = port;
  params.user = kRootUser;
  params.password = password;
  params.connect_timeout_seconds = 5;
  return params;
}

LocalServerOutcome Failure(const std::string& message) {
  LocalServerOutcome outcome;
  outcome.message = message;
  outcome.failed = true;
  return outcome;
}
}  // namespace

// An empty account name falls back to WorkstationAccountName(), so callers may leave it out.
LocalServerInstall::LocalServerInstall(fs::path folder, std::string known_password,
                                       std::string account)
    : folder_(std::move(folder)),
      known_password_(std::move(known_password)),
      account_(account.empty() ? WorkstationAccountName() : std::move(account)) {}

fs::path LocalServerInstall::DefaultFolder(const std::string& app_folder) {
  // An empty application folder gives "./server"; "C:/app" gives "C:/app/server".
  return fs::path(app_folder.empty() ? std::string(".") : app_folder) / "server";
}

LocalServerOutcome LocalServerInstall::Run(Progress& progress) {
  try {
    // Options with an empty password are enough to ask whether the folder is initialised.
    // Exceptions from both paths, including the one InstallNew rethrows, end in the catch below.
    if (PrivateServer(ServerOptions(folder_, {})).IsInitialised()) return UseExisting(progress);
    return InstallNew(progress);
  } catch (const std::exception& e) {
    return Failure(e.what());
  }
}

LocalServerOutcome LocalServerInstall::InstallNew(Progress& progress) {
  // The secret is kept before the server knows it, so that it can never be lost.
  std::string password = PrivateServer(ServerOptions(folder_, {})).ReadRootSecret();
  // A secret left by an earlier attempt whose start failed is reused, so the stored file and the
  // next fresh data folder agree.
  if (password.empty()) {
    password = NewServerPassword();
    PrivateServer(ServerOptions(folder_, {})).StoreRootSecret(password);
  }
  PrivateServer server(ServerOptions(folder_, password));
  ProgressScope scope(progress, "installing private mysql server in " + server.Options().folder.string(), 3);
  progress.Step("creating data folder...", 1);
  // created is true only when this call made the data folder; it decides below whether a failed
  // start may delete it.
  const bool created = server.Initialise();
  PrivateServerStatus status;
  try {
    progress.Step("starting mysql server...", 2);
    status = server.Start();
  } catch (const std::exception&) {
    // Nobody could ever log in to a server whose fresh password is lost: start over next time.
    if (created) {
      std::error_code ignored;
      // Removal errors go into ignored so they cannot replace the start failure being rethrown.
      fs::remove_all(server.DataDir(), ignored);
    }
    throw;
  }
  progress.Step("mysql server is running", 3);
  LocalServerOutcome outcome;
  // status.port is the port the started server reported; AnswerFor uses the same value in the
  // answer it builds.
  Connection root(RootParams(status.port, password));
  outcome.connection = AnswerFor(root, status.port);
  outcome.message = "MySQL already installed and running !";
  return outcome;
}

LocalServerOutcome LocalServerInstall::UseExisting(Progress& progress) {
  PrivateServer server(ServerOptions(folder_, {}));
  // The secret may be empty, for example for a server set up before secret files were kept; the
  // loop below then skips it.
  const std::string secret = server.ReadRootSecret();
  PrivateServerStatus status = server.Status();
  LocalServerOutcome outcome;
  if (status.running) {
    outcome.message = std::string(kAlreadyInstalled) + "No need to install again !";
  } else {
    try {
      ProgressScope scope(progress, "starting private mysql server in " + server.Options().folder.string(), 1);
      progress.Step("starting mysql server...", 1);
      // A failed start becomes a failed outcome here, so this path does not reach Run's catch.
      status = server.StartIfNotRunning();
    } catch (const std::exception&) {
      return Failure(std::string(kAlreadyInstalled) +
                     "But MySQL is not able to run. Remove MySQL and install a fresh one !");
    }
    outcome.message = std::string(kAlreadyInstalled) + "MySQL already running !";
  }
  // The stored secret is tried first, then known_password_. The first login that succeeds wins;
  // when none does, the outcome keeps its message and has no connection.
  for (const std::string& password : {secret, known_password_}) {
    // Port 0 means no usable port was reported, so no login is tried at all.
    if (password.empty() || status.port == 0) continue;
    std::optional<Connection> root;
    try {
      // A throwing Connection constructor is taken as a rejected password. AnswerFor runs outside
      // this try, so its errors still reach Run.
      root.emplace(RootParams(status.port, password));
    } catch (const std::exception&) {
      continue;  // not this password
    }
    outcome.connection = AnswerFor(*root, status.port);
    break;
  }
  return outcome;
}

ConnectionWizardResult LocalServerInstall::AnswerFor(Connection& root, unsigned int port) const {
  // The account's password is moved into the answer, so account holds no copy of it afterwards.
  WorkstationAccount account = CreateWorkstationAccount(root, account_, false);
  ConnectionWizardResult answer;
  answer.host = kLocalHost;
  answer.port = std::to_string(port);
  answer.user = account.user;
  answer.password = std::move(account.password);
  return answer;
}

}  // namespace tolvek
