// The private server component against real MariaDB servers of its own (independent of the
// shared test server). Server starts take seconds, so each suite starts as few as it can.
#include <gtest/gtest.h>
#include <mysql.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/db/PrivateServer.h"
#include "support/TestServer.h"

namespace tolvek {
namespace {

namespace fs = std::filesystem;

PrivateServerOptions ServerOptions(const fs::path& folder, const std::string& password = {},
                                   unsigned int port = 0) {
  PrivateServerOptions options;
  options.folder = folder;
  options.root_password = password;
  options.port = port;
  return options;
}

// A fresh temporary folder; any server still running in it is stopped before it is removed.
class TempServerFolder {
 public:
  TempServerFolder() {
    std::string pattern = (fs::temp_directory_path() / "tolvek-srv-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  // Stops any server through a new object without a password, so Stop needs none. An exception is
  // reported as a test failure instead of escaping the destructor, which would end the process.
  // The folder is removed afterwards.
  ~TempServerFolder() {
    try {
      PrivateServer(ServerOptions(path_)).Stop();
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what();
    }
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TempServerFolder(const TempServerFolder&) = delete;
  TempServerFolder& operator=(const TempServerFolder&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// kUnreachable is also what LoginResult holds when the connection succeeds but the query fails;
// that case is reported separately through ADD_FAILURE.
enum class Outcome { kAccepted, kDenied, kUnreachable };

struct Login {
  std::string host;  // "localhost": the unix socket
  unsigned int port = 0;
  std::string user;
  std::string password;
  // Used only when host is "localhost", where the socket protocol is chosen.
  std::string socket;
};

struct LoginResult {
  Outcome outcome = Outcome::kUnreachable;
  unsigned int error = 0;
  std::string message;
  std::string value;  // first value of the query when accepted
};

// Logs in and runs one query; tells apart a refusal by the server from no server at all.
LoginResult LogInAndQuery(const Login& login, const std::string& query = "select 1") {
  MYSQL* mysql = mysql_init(nullptr);
  unsigned int timeout = 5;
  // The protocol is forced, so "localhost" always means the socket and any other host always means
  // TCP.
  unsigned int protocol = login.host == "localhost" ? MYSQL_PROTOCOL_SOCKET : MYSQL_PROTOCOL_TCP;
  mysql_options(mysql, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
  mysql_options(mysql, MYSQL_OPT_PROTOCOL, &protocol);
  LoginResult result;
  if (mysql_real_connect(mysql, login.host.c_str(), login.user.c_str(), login.password.c_str(),
                         nullptr, login.port, login.socket.c_str(), 0) == nullptr) {
    result.error = mysql_errno(mysql);
    result.message = mysql_error(mysql);
    // Client library error numbers start at 2000, for example 2003 when nothing listens. Server
    // refusals are lower, for example 1045 for access denied. So a number below 2000 means a
    // server answered and said no.
    result.outcome = result.error < 2000 ? Outcome::kDenied : Outcome::kUnreachable;
  } else if (mysql_query(mysql, query.c_str()) != 0) {
    ADD_FAILURE() << query << ": " << mysql_error(mysql);
  } else {
    result.outcome = Outcome::kAccepted;
    MYSQL_RES* rows = mysql_store_result(mysql);
    // A statement without a result set, such as create database, gives null here and leaves value
    // empty.
    MYSQL_ROW row = rows != nullptr ? mysql_fetch_row(rows) : nullptr;
    if (row != nullptr && row[0] != nullptr) result.value = row[0];
    if (rows != nullptr) mysql_free_result(rows);
  }
  mysql_close(mysql);
  return result;
}

// One initialised and started server shared by the tests of a running server.
class RunningPrivateServerTest : public ::testing::Test {
 protected:
  // One server is set up for the whole suite, held in static pointers. Initialise returns true
  // only on a folder that was not yet initialised. If the ASSERT fails, started_ stays default and
  // the tests fail on it.
  static void SetUpTestSuite() {
    folder_ = new TempServerFolder();
    password_ = NewServerPassword();
    server_ = new PrivateServer(ServerOptions(folder_->Path(), password_));
    ASSERT_TRUE(server_->Initialise());
    started_ = server_->Start();
  }
  // The server object goes first. Then the folder's destructor stops the server and removes its
  // files.
  static void TearDownTestSuite() {
    delete server_;
    delete folder_;  // stops the server
    server_ = nullptr;
    folder_ = nullptr;
  }
  // Builds a TCP login to the port the suite's server started on.
  static Login Tcp(const std::string& user, const std::string& password) {
    return {"127.0.0.1", started_.port, user, password, ""};
  }

  // Static inline members let the static suite hooks and each test share one server.
  static inline TempServerFolder* folder_ = nullptr;
  static inline PrivateServer* server_ = nullptr;
  static inline std::string password_;
  static inline PrivateServerStatus started_;
};

TEST_F(RunningPrivateServerTest, StatusDescribesTheStartedServer) {
  ASSERT_TRUE(started_.running);
  EXPECT_GT(started_.pid, 0);
  EXPECT_EQ(started_.bind_address, "127.0.0.1");
  // The socket lies directly in the server's folder.
  EXPECT_EQ(started_.socket, folder_->Path() / "mysql.sock");

  // A fresh object (as another process would have) finds the same server.
  const PrivateServerStatus status = PrivateServer(ServerOptions(folder_->Path())).Status();
  EXPECT_TRUE(status.running);
  EXPECT_EQ(status.pid, started_.pid);
  EXPECT_EQ(status.port, started_.port);
  EXPECT_TRUE(fs::exists(status.socket));
  // The reported port is really held by the running server.
  EXPECT_FALSE(IsPortFree(status.port));
}

TEST_F(RunningPrivateServerTest, LoginsNeedTheRootPassword) {
  const std::string socket = (folder_->Path() / "mysql.sock").string();
  struct Case {
    const char* name;
    Login login;
    Outcome expected;
  };
  const std::vector<Case> cases = {
      {"tcp, right password", Tcp("root", password_), Outcome::kAccepted},
      {"socket, right password", {"localhost", 0, "root", password_, socket}, Outcome::kAccepted},
      {"tcp, no password", Tcp("root", ""), Outcome::kDenied},
      {"tcp, wrong password", Tcp("root", password_ + "x"), Outcome::kDenied},
      {"socket, no password", {"localhost", 0, "root", "", socket}, Outcome::kDenied},
      {"tcp, anonymous", Tcp("", ""), Outcome::kDenied},
      {"tcp, system account", Tcp("mariadb.sys", ""), Outcome::kDenied},
      // Bound to 127.0.0.1 only: another loopback address finds nobody listening.
      {"tcp to 127.0.0.2",
       {"127.0.0.2", started_.port, "root", password_, ""},
       Outcome::kUnreachable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LoginResult result = LogInAndQuery(c.login);
    // On a mismatch, the error number and message show whether the server refused or was never
    // reached.
    EXPECT_EQ(result.outcome, c.expected) << result.error << " " << result.message;
  }
}

TEST_F(RunningPrivateServerTest, RunsWithTheSettingsTheSystemReliesOn) {
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"@@bind_address", "127.0.0.1"},
      {"@@port", std::to_string(started_.port)},
      {"@@skip_name_resolve", "1"},
      {"@@default_storage_engine", "MyISAM"},
      {"@@character_set_server", "utf8mb4"},
      {"@@sql_mode", "NO_ENGINE_SUBSTITUTION"},
      {"@@log_bin", "0"},
      {"@@datadir", (folder_->Path() / "data").string() + "/"},
      {"current_user()", "root@127.0.0.1"},
      {"@@secure_file_priv", (folder_->Path() / "files").string() + "/"},
      {"@@local_infile", "0"},
  };
  for (const auto& [expression, value] : expected) {
    const LoginResult result = LogInAndQuery(Tcp("root", password_), "select " + expression);
    EXPECT_EQ(result.value, value) << expression;
  }
}

TEST_F(RunningPrivateServerTest, StatementsCannotReadOrWriteFilesOutsideTheServerFolder) {
  // A sibling of the server folder, made unique by the process id, lies outside secure_file_priv.
  const fs::path outside =
      folder_->Path().parent_path() / ("tolvek-outfile-" + std::to_string(::getpid()));
  MYSQL* mysql = mysql_init(nullptr);
  ASSERT_NE(mysql_real_connect(mysql, "127.0.0.1", "root", password_.c_str(), nullptr,
                               started_.port, nullptr, 0),
            nullptr)
      << mysql_error(mysql);
  // No database is selected at connect, so the temporary table that load data needs is named with
  // its schema.
  ASSERT_EQ(mysql_query(mysql, "create temporary table mysql.tvk_t (a text)"), 0) << mysql_error(mysql);
  const std::vector<std::string> refused = {
      "select 1 into outfile '" + outside.string() + "'",
      "load data infile '/etc/hostname' into table mysql.tvk_t",
  };
  for (const std::string& statement : refused) {
    // Both writing a file and loading one from outside the server folder must be refused.
    EXPECT_NE(mysql_query(mysql, statement.c_str()), 0) << statement << " ran";
  }
  // load_file returns NULL when it may not or cannot read the file, so "is null" must give 1.
  ASSERT_EQ(mysql_query(mysql, "select load_file('/etc/hostname') is null"), 0);
  MYSQL_RES* rows = mysql_store_result(mysql);
  MYSQL_ROW row = mysql_fetch_row(rows);
  EXPECT_STREQ(row[0], "1") << "a file outside the server's folder was read";
  mysql_free_result(rows);
  mysql_close(mysql);
  // The refused outfile statement must not have created the file.
  EXPECT_FALSE(fs::exists(outside));
}

TEST_F(RunningPrivateServerTest, AnotherStartLeavesTheRunningServerAlone) {
  // The wrong password and another free port show that a running server is reused whatever these
  // options say.
  PrivateServer again(ServerOptions(folder_->Path(), "not the password", FindFreePort()));
  EXPECT_FALSE(again.Initialise()) << "an initialised folder must not be initialised again";
  EXPECT_FALSE(PrivateServer(ServerOptions(folder_->Path())).Initialise())
      << "no password is needed to find that it is initialised";
  const PrivateServerStatus status = again.StartIfNotRunning();
  // The same pid and port confirm that no second server was started.
  EXPECT_EQ(status.pid, started_.pid);
  EXPECT_EQ(status.port, started_.port);
  // Start, unlike StartIfNotRunning, treats a running server as an error.
  try {
    again.Start();
    ADD_FAILURE() << "Start on a running server must fail";
  } catch (const PrivateServerError& error) {
    EXPECT_NE(std::string(error.what()).find("already running"), std::string::npos) << error.what();
  }
  // The original password still works, so nothing was initialised again.
  EXPECT_EQ(LogInAndQuery(Tcp("root", password_)).outcome, Outcome::kAccepted);
}

// An initialised folder whose server is stopped between the tests.
class StoppedPrivateServerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempServerFolder();
    // Characters that would break the statements giving root its password, were they not
    // escaped; the restart test logs in with it.
    password_ = NewServerPassword() + "'\\\"; -- #\n%_";
    // Only initialisation happens here. Each test starts its own server, and TearDown stops it.
    ASSERT_TRUE(PrivateServer(Options()).Initialise());
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  // Stopping after each test lets the next one begin with a stopped server. Stop on a stopped
  // server just returns false.
  void TearDown() override { PrivateServer(Options()).Stop(); }
  static PrivateServerOptions Options() { return ServerOptions(folder_->Path(), password_); }
  static Login Tcp(unsigned int port) { return {"127.0.0.1", port, "root", password_, ""}; }

  static inline TempServerFolder* folder_ = nullptr;
  static inline std::string password_;
};

TEST_F(StoppedPrivateServerTest, StopFreesThePortAndARestartKeepsTheData) {
  PrivateServer server(Options());
  const PrivateServerStatus first = server.Start();
  ASSERT_EQ(LogInAndQuery(Tcp(first.port), "create database keep_me").outcome, Outcome::kAccepted);

  EXPECT_TRUE(server.Stop());
  EXPECT_FALSE(server.Status().running);
  // Signal 0 only checks whether the process exists, so a nonzero result means it is gone.
  EXPECT_NE(::kill(first.pid, 0), 0) << "the server process is still there";
  EXPECT_TRUE(IsPortFree(first.port));
  // A clean stop also removes the socket file.
  EXPECT_FALSE(fs::exists(server.SocketPath()));
  EXPECT_EQ(LogInAndQuery(Tcp(first.port)).outcome, Outcome::kUnreachable);
  EXPECT_FALSE(server.Stop()) << "stopping a stopped server does nothing";

  // Port 0 prefers the port of the last start; data and password survive the restart.
  const PrivateServerStatus second = server.StartIfNotRunning();
  EXPECT_NE(second.pid, first.pid);
  // Port 0 in the options picked the port of the previous start again.
  EXPECT_EQ(second.port, first.port);
  EXPECT_EQ(LogInAndQuery(Tcp(second.port), "show databases like 'keep_me'").value, "keep_me");
}

TEST_F(StoppedPrivateServerTest, FailedStartsSayWhyAndLeaveNothingRunning) {
  // A port taken by another program.
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  // With port 0 in the address, the kernel picks a free loopback port. getsockname then reads
  // which port it was.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  socklen_t length = sizeof address;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  const unsigned int taken = ntohs(address.sin_port);
  EXPECT_FALSE(IsPortFree(taken));

  struct Case {
    const char* name;
    unsigned int port;
    std::string bind_address;
    std::string expected_text;
  };
  const std::vector<Case> cases = {
      {"port in use", taken, "127.0.0.1", "in use"},
      {"not an address", FindFreePort(), "localhost; rm -rf /", "not a numeric IP address"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrivateServerOptions options = Options();
    options.port = c.port;
    options.bind_address = c.bind_address;
    PrivateServer server(options);
    try {
      server.Start();
      ADD_FAILURE() << "the start must fail";
    } catch (const PrivateServerError& error) {
      EXPECT_NE(std::string(error.what()).find(c.expected_text), std::string::npos) << error.what();
    }
    // After each failed start, no server is left running.
    EXPECT_FALSE(server.Status().running);
  }
  ::close(listener);
}

TEST(PrivateServerWithoutDataTest, RefusesWhatItCannotDo) {
  TempServerFolder folder;
  // Same as ExpectRefused elsewhere: passes only when a PrivateServerError carries the text.
  const auto expect_failure = [](auto action, const std::string& text) {
    try {
      action();
      ADD_FAILURE() << "expected a failure mentioning \"" << text << "\"";
    } catch (const PrivateServerError& error) {
      EXPECT_NE(std::string(error.what()).find(text), std::string::npos) << error.what();
    }
  };
  PrivateServer server(ServerOptions(folder.Path()));
  EXPECT_FALSE(server.IsInitialised());
  // Start without a data directory is refused as "not initialised". Initialise without a root
  // password names the missing password.
  expect_failure([&] { server.Start(); }, "not initialised");
  expect_failure([&] { server.Initialise(); }, "root password");
  // The refused calls created no data directory.
  EXPECT_FALSE(fs::exists(server.DataDir()));
}

TEST(PrivateServerWithoutDataTest, AServerThatDiesAtStartUpIsReportedWithItsOwnReason) {
  TempServerFolder folder;
  PrivateServer server(ServerOptions(folder.Path()));
  fs::create_directories(server.DataDir() / "mysql");  // looks initialised, has no grant tables
  try {
    server.Start();
    ADD_FAILURE() << "the start must fail";
  } catch (const PrivateServerError& error) {
    const std::string text = error.what();
    // The message gives the start-up failure and also the server log's own reason, the missing
    // privilege tables.
    EXPECT_NE(text.find("stopped during start-up"), std::string::npos) << text;
    EXPECT_NE(text.find("privilege tables"), std::string::npos) << "the log tail: " << text;
  }
  EXPECT_FALSE(server.Status().running);
}

TEST(PrivateServerWithoutDataTest, AStalePidFileNamingAnotherProcessIsNotAServer) {
  TempServerFolder folder;
  PrivateServer server(ServerOptions(folder.Path()));
  // The pid file names this test process, which is alive but is not a server. A live pid alone
  // must not make Status report running.
  std::ofstream(server.PidFile()) << ::getpid() << '\n';
  EXPECT_FALSE(server.Status().running);
  // Stop must return false without signalling that process.
  EXPECT_FALSE(server.Stop()) << "must not signal a process that is not its server";
}

TEST(FreePortTest, FindsAPortNobodyUses) {
  const unsigned int port = FindFreePort();
  EXPECT_GT(port, 0u);
  EXPECT_TRUE(IsPortFree(port));
  // 0 and 70000 lie outside 1–65535, so neither counts as a free port.
  EXPECT_FALSE(IsPortFree(0));
  EXPECT_FALSE(IsPortFree(70000));
}

TEST(NewServerPasswordTest, IsLongRandomAndSafeInAnyCommandOrFile) {
  const std::string first = NewServerPassword();
  EXPECT_GE(first.size(), 24u);
  EXPECT_NE(first, NewServerPassword());
  // Only letters, digits, '-' and '_' may appear, so the password needs no quoting in a command
  // line or option file.
  EXPECT_EQ(first.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                    "0123456789-_"),
            std::string::npos);
}

// The endpoint every database test uses: the run's shared server (scripts/test) or, run
// without its environment, a server of the test program's own.
TEST(TestServerEndpointTest, AcceptsItsOwnCredentials) {
  const test::ServerEndpoint& endpoint = test::TestServerEndpoint();
  const LoginResult tcp = LogInAndQuery(
      {endpoint.host, endpoint.port, endpoint.user, endpoint.password, ""}, "select @@port");
  ASSERT_EQ(tcp.outcome, Outcome::kAccepted) << tcp.message;
  EXPECT_EQ(tcp.value, std::to_string(endpoint.port));
  // A socket login is checked only when the endpoint provides a socket path.
  if (!endpoint.socket.empty()) {
    const LoginResult socket =
        LogInAndQuery({"localhost", 0, endpoint.user, endpoint.password, endpoint.socket});
    EXPECT_EQ(socket.outcome, Outcome::kAccepted) << socket.message;
  }
  // Repeated calls return the same object, so the process starts at most one server.
  EXPECT_EQ(&test::TestServerEndpoint(), &endpoint) << "one server per process";
}

}  // namespace
}  // namespace tolvek
