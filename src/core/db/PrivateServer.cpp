/*
 * Runs a MariaDB server owned by the current user out of one private folder. Initialise builds the
 * data directory in a staging folder with the install tool, then sets the root password in a
 * bootstrap run fed on standard input. Start and StartIfNotRunning launch the daemon in its own
 * session and poll its socket until it answers. Status recognises a running server by its pid file
 * and its command line, and Stop signals it and waits. Set-up, start and stop serialise on an
 * flock of server.lock in the folder. Failures throw PrivateServerError with the tail of the error
 * log written since the step began.
 */
#include "core/db/PrivateServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <mysql.h>
#include <netdb.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sodium.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "core/db/Connection.h"

namespace tolvek {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr unsigned int kAccessDenied = 1045;  // ER_ACCESS_DENIED_ERROR
// At most this many trailing characters of the error log go into a failure message.
constexpr std::size_t kLogTailChars = 2000;

[[noreturn]] void Fail(const std::string& message) { throw PrivateServerError(message); }

std::string SystemError(const std::string& what, int error) {
  return what + ": " + std::strerror(error);
}

// The first of the given program names found in PATH or the usual system folders.
std::string FindProgram(const std::vector<std::string>& names) {
  // PATH entries come first, then the fixed system folders; each name is tried in every folder
  // before the next name, so an earlier name wins wherever it lives.
  std::vector<std::string> dirs;
  if (const char* path = std::getenv("PATH")) {
    std::stringstream list(path);
    for (std::string dir; std::getline(list, dir, ':');) {
      if (!dir.empty()) dirs.push_back(dir);
    }
  }
  dirs.insert(dirs.end(), {"/usr/sbin", "/usr/bin", "/usr/local/sbin", "/usr/local/bin"});
  for (const std::string& name : names) {
    for (const std::string& dir : dirs) {
      std::string candidate = dir;
      candidate.append("/").append(name);
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
  }
  // `names` must not be empty, since its first entry names the failure.
  Fail("cannot find " + names.front() +
       " in PATH, /usr/sbin or /usr/bin; is the MariaDB server "
       "installed (scripts/install-deps)?");
}

// mariadbd refuses to run as root unless told so explicitly; as anyone else it runs as itself.
std::vector<std::string> UserOption() {
  // Only as root is --user passed, naming the account of the effective user id, or root when that
  // id has no password entry.
  if (::geteuid() != 0) return {};
  const passwd* entry = ::getpwuid(::geteuid());
  return {std::string("--user=") + (entry != nullptr ? entry->pw_name : "root")};
}

// One child process: its arguments (the first is the program's full path), where its output goes,
// its standard input and whether it starts a new session.
struct SpawnRequest {
  std::vector<std::string> argv;
  fs::path output;    // stdout and stderr are appended here
  int stdin_fd = -1;  // -1: /dev/null
  bool new_session = false;
};

pid_t Spawn(const SpawnRequest& request) {
  std::vector<char*> argv;
  // The pointer list ends with the null entry that posix_spawn needs.
  for (const std::string& arg : request.argv) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  if (request.stdin_fd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, request.stdin_fd, 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  }
  // Output is appended with O_NOFOLLOW and mode 0600, so a link planted under the log name makes
  // the child fail to start; stderr then shares the same descriptor.
  posix_spawn_file_actions_addopen(&actions, 1, request.output.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // Inherited descriptors (pipes of a test runner or a shell) must not be held by the server.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);

  sigset_t no_signals;
  sigset_t default_signals;
  sigemptyset(&no_signals);
  sigemptyset(&default_signals);
  // The child gets an empty signal mask and default handling of these signals, so a parent that
  // blocks or ignores them, for example SIGPIPE, does not pass that on.
  for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGTERM, SIGCHLD}) {
    sigaddset(&default_signals, sig);
  }
  posix_spawnattr_setsigmask(&attr, &no_signals);
  posix_spawnattr_setsigdefault(&attr, &default_signals);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  // A new session detaches the server from the caller's terminal, so hang-ups and terminal signals
  // of the caller do not reach it.
  if (request.new_session) flags |= POSIX_SPAWN_SETSID;
  posix_spawnattr_setflags(&attr, flags);

  pid_t pid = 0;
  // argv[0] is used as a path and posix_spawn does not search PATH, which is why callers pass a
  // FindProgram result; the error comes back as the return value, not in errno.
  const int error = ::posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (error != 0) Fail(SystemError("cannot run " + request.argv.front(), error));
  return pid;
}

std::string DescribeExit(int status) {
  // For example, a process that returned 3 is described as "exit status 3"; a status that is
  // neither an exit nor a signal is given raw.
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

int WaitForExit(pid_t pid) {
  int status = 0;
  // Retries on EINTR; any other waitpid failure throws.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) Fail(SystemError("waiting for process " + std::to_string(pid), errno));
  }
  return status;
}

// Whether the process exists and is not a zombie; reaps it when it is our own exited child.
bool ProcessAlive(pid_t pid) {
  if (pid <= 0) return false;
  int status = 0;
  // Reaping our own exited child first keeps it from lingering as a zombie that kill(pid, 0) would
  // still find.
  if (::waitpid(pid, &status, WNOHANG) == pid) return false;
  // EPERM means the process exists under another user, so only ESRCH counts as gone.
  if (::kill(pid, 0) != 0 && errno == ESRCH) return false;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text);
  // The stat line reads "pid (name) state ...". The last ')' is taken because the name may itself
  // contain one, and the state letter sits two characters after it. An unreadable or short file
  // counts as alive.
  const std::size_t close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() || text[close + 2] != 'Z';
}

std::vector<std::string> CommandLine(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
  std::vector<std::string> args;
  // The cmdline file separates arguments with NUL bytes; an unreadable file gives an empty list.
  for (std::string arg; std::getline(file, arg, '\0');) args.push_back(arg);
  return args;
}

std::string OptionValue(const std::vector<std::string>& args, const std::string& prefix) {
  for (const std::string& arg : args) {
    // rfind at position 0 tests for a prefix; the first matching argument wins, and no match gives
    // an empty string.
    if (arg.rfind(prefix, 0) == 0) return arg.substr(prefix.size());
  }
  return {};
}

bool IsDigits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

unsigned int ParsePort(const std::string& text) {
  // More than five digits are refused before stoul, so it cannot overflow. "65536" passes that
  // check but still gives 0, as does any text that is not digits.
  if (!IsDigits(text) || text.size() > 5) return 0;
  const unsigned long value = std::stoul(text);
  return value <= 65535 ? static_cast<unsigned int>(value) : 0;
}

// A string literal for the bootstrap script (default sql_mode: backslash escapes apply).
std::string SqlLiteral(const std::string& text) {
  // Backslash, both quotes, NUL, CR, LF and Ctrl-Z are written as backslash escapes; for example
  // it's becomes 'it\'s'.
  std::string out = "'";
  for (char c : text) {
    switch (c) {
      case '\0':
        out += "\\0";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\x1a':
        out += "\\Z";
        break;
      case '\\':
      case '\'':
      case '"':
        out += '\\';
        out += c;
        break;
      default:
        out += c;
    }
  }
  return out + "'";
}

// Whether a server listens on the socket: a login refused by the server counts as listening.
bool AcceptsConnections(const fs::path& socket, const std::string& password) {
  static std::once_flag once;
  // The client library is initialised once per process, even when several threads poll at the same
  // time.
  std::call_once(once, [] { mysql_library_init(0, nullptr, nullptr); });
  MYSQL* mysql = mysql_init(nullptr);
  if (mysql == nullptr) Fail("out of memory for a database client handle");
  unsigned int timeout = 2;
  // The socket protocol keeps the probe on this folder's unix socket instead of TCP, and only the
  // methods of kAllowedAuthMethods are accepted.
  unsigned int protocol = MYSQL_PROTOCOL_SOCKET;
  mysql_options(mysql, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
  mysql_options(mysql, MYSQL_OPT_PROTOCOL, &protocol);
  mysql_options(mysql, MARIADB_OPT_RESTRICTED_AUTH, kAllowedAuthMethods);
  const bool connected = mysql_real_connect(mysql, "localhost", "root", password.c_str(), nullptr,
                                            0, socket.c_str(), 0) != nullptr;
  const unsigned int error = connected ? 0 : mysql_errno(mysql);
  mysql_close(mysql);
  // Error numbers below 2000 come from the server, so any such answer, such as a refused password,
  // means it is up; client errors of 2000 and above mean it is not reachable yet.
  return connected || error == kAccessDenied || (error > 0 && error < 2000);
}

// An exclusive lock on the folder, held while the server is set up, started or stopped.
class FolderLock {
 public:
  // The lock file is opened through the private-file checks and created when missing. Each
  // FolderLock opens its own descriptor, so a second FolderLock in the same process blocks against
  // the first. StartLocked relies on the caller's lock.
  explicit FolderLock(const fs::path& folder) {
    const fs::path path = folder / "server.lock";
    fd_ = OpenPrivateFile(path, O_RDWR | O_CREAT);
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(fd_);
        Fail(SystemError("cannot lock " + path.string(), errno));
      }
    }
  }
  // Closing the descriptor releases the flock.
  ~FolderLock() { ::close(fd_); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

// The size of a file of the checked folder; 0 when it is missing.
std::uintmax_t FileSize(const fs::path& path) {
  // Marks where the log ends before a step, so that LogTailSince shows only what that step wrote.
  const int fd = OpenPrivateFile(path, O_RDONLY);
  if (fd < 0) return 0;
  struct stat info {};
  const std::uintmax_t size = ::fstat(fd, &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
  ::close(fd);
  return size;
}

// Binds a TCP socket to address:port (SO_REUSEADDR, as the server does); answers errno or 0,
// and the port actually bound.
int TryBind(const std::string& address, unsigned int port, unsigned int* bound_port) {
  addrinfo hints{};
  // AI_NUMERICHOST refuses host names, so no name lookup happens; with port 0 the kernel chooses a
  // free port, which getsockname then reports.
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV | AI_PASSIVE;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (::getaddrinfo(address.c_str(), service.c_str(), &hints, &found) != 0 || found == nullptr) {
    Fail("not a numeric IP address: \"" + address + "\"");
  }
  int result = 0;
  const int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    result = errno;
  } else {
    // With SO_REUSEADDR, a port held only by closing connections of a stopped server still counts
    // as free.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(fd, found->ai_addr, found->ai_addrlen) != 0) {
      result = errno;
    } else if (bound_port != nullptr) {
      sockaddr_storage local{};
      socklen_t length = sizeof local;
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
      *bound_port = local.ss_family == AF_INET6
                        ? ntohs(reinterpret_cast<sockaddr_in6*>(&local)->sin6_port)
                        : ntohs(reinterpret_cast<sockaddr_in*>(&local)->sin_port);
    }
    ::close(fd);
  }
  ::freeaddrinfo(found);
  // The socket is closed before returning, so the port is only probed, not held.
  return result;
}

}  // namespace

unsigned int FindFreePort(const std::string& address) {
  unsigned int port = 0;
  const int error = TryBind(address, 0, &port);
  if (error != 0) Fail(SystemError("cannot find a free TCP port on " + address, error));
  return port;
}

bool IsPortFree(unsigned int port, const std::string& address) {
  // Port 0 counts as not free, so a missing or unreadable server.port (ParsePort answering 0)
  // makes ChoosePort pick a new port.
  return port > 0 && port <= 65535 && TryBind(address, port, nullptr) == 0;
}

std::string NewServerPassword() {
  if (sodium_init() < 0) Fail("the random number generator cannot be initialised");
  // 24 random bytes give 32 characters of URL-safe base64 without padding, with no quote or
  // backslash; both buffers are wiped once the string holds the copy.
  unsigned char bytes[24];
  randombytes_buf(bytes, sizeof bytes);
  char text[sodium_base64_ENCODED_LEN(sizeof bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
  sodium_bin2base64(text, sizeof text, bytes, sizeof bytes,
                    sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  sodium_memzero(bytes, sizeof bytes);
  std::string password(text);
  sodium_memzero(text, sizeof text);
  return password;
}

PrivateServer::PrivateServer(PrivateServerOptions options) : options_(std::move(options)) {
  if (options_.folder.empty()) Fail("no folder given for the private database server");
  // The folder becomes absolute and normal so the paths given to the server have one spelling; a
  // trailing slash leaves an empty file name, which parent_path drops, so "/srv/db/" becomes
  // "/srv/db".
  options_.folder = fs::absolute(options_.folder).lexically_normal();
  if (!options_.folder.has_filename()) options_.folder = options_.folder.parent_path();
  if (options_.bind_address.empty()) options_.bind_address = "127.0.0.1";
  // Port 0 stays allowed and means that ChoosePort picks one.
  if (options_.port > 65535) Fail("not a TCP port: " + std::to_string(options_.port));
}

std::string PrivateServer::ReadRootSecret() const {
  std::error_code error;
  // A missing folder answers an empty secret without creating the folder.
  if (!fs::exists(fs::symlink_status(options_.folder, error))) return {};
  CheckPrivateFolder(options_.folder);
  return ReadPrivateLine(SecretFile());
}

void PrivateServer::StoreRootSecret(const std::string& password) {
  EnsurePrivateFolder(options_.folder);
  // ReadPrivateLine drops the trailing newline again.
  WritePrivateFile(SecretFile(), password + "\n");
}

bool PrivateServer::IsInitialised() const {
  std::error_code error;
  // The mysql system database folder inside the data directory marks an initialised server.
  return fs::is_directory(DataDir() / "mysql", error);
}

bool PrivateServer::Initialise() {
  if (IsInitialised()) return false;
  if (options_.root_password.empty()) {
    Fail("a root password is needed to initialise the private database server");
  }
  EnsurePrivateFolder(options_.folder);
  FolderLock lock(options_.folder);
  // Checked again under the lock, because another process may have finished initialising while
  // this one waited.
  if (IsInitialised()) return false;
  std::error_code error;
  // A data folder that holds files but no system database is refused rather than overwritten; an
  // empty one is removed below so that the staging folder can be renamed onto its name.
  if (fs::exists(DataDir(), error) && !fs::is_empty(DataDir(), error)) {
    Fail(DataDir().string() + " holds files but no system database; move it away first");
  }
  // Build in a side folder and move it into place only when complete.
  const fs::path staging = options_.folder / "data.init";
  // A staging folder left by an interrupted run is removed first; until the rename, nothing
  // reaches DataDir, so a failed call can simply be repeated.
  fs::remove_all(staging, error);
  if (error) Fail("cannot remove " + staging.string() + ": " + error.message());
  InstallSystemTables(staging);
  SetRootPassword(staging);
  fs::remove(DataDir(), error);
  fs::rename(staging, DataDir(), error);
  if (error) Fail("cannot move " + staging.string() + " into place: " + error.message());
  return true;
}

void PrivateServer::InstallSystemTables(const fs::path& data_dir) const {
  std::vector<std::string> argv = {FindProgram({"mariadb-install-db", "mysql_install_db"}),
                                   "--no-defaults"};
  for (const std::string& option : UserOption()) argv.push_back(option);
  argv.insert(argv.end(), {"--datadir=" + data_dir.string(), "--skip-test-db",
                           "--skip-name-resolve", "--auth-root-authentication-method=socket"});
  // The log size before the run marks where this run's lines begin.
  const std::uintmax_t offset = FileSize(ErrorLog());
  const int status = WaitForExit(Spawn({argv, ErrorLog(), -1, false}));
  if (status != 0) {
    Fail("creating the data directory " + data_dir.string() + " failed (" + DescribeExit(status) +
         "); last lines of " + ErrorLog().string() + ":\n" + LogTailSince(offset));
  }
}

// Runs the server once in bootstrap mode with the statements on its standard input, so the
// password never appears on a command line.
void PrivateServer::SetRootPassword(const fs::path& data_dir) const {
  const std::string password = SqlLiteral(options_.root_password);
  const std::string script =
      "FLUSH PRIVILEGES;\n"
      "ALTER USER 'root'@'localhost' IDENTIFIED BY " +
      password +
      ";\n"
      "CREATE OR REPLACE USER 'root'@'127.0.0.1' IDENTIFIED BY " +
      password +
      ";\n"
      "GRANT ALL PRIVILEGES ON *.* TO 'root'@'127.0.0.1' WITH GRANT OPTION;\n"
      // The setup's proxy grant for root at this machine's host name is unused, and only
      // draws a warning under skip-name-resolve.
      "DELETE FROM mysql.proxies_priv WHERE Host <> 'localhost';\n";
  std::vector<std::string> argv = {FindProgram({"mariadbd", "mysqld"}), "--no-defaults"};
  for (const std::string& option : UserOption()) argv.push_back(option);
  // --skip-networking keeps the bootstrap run off TCP, and --skip-log-bin keeps the password
  // statements out of a binary log.
  argv.insert(argv.end(),
              {"--bootstrap", "--datadir=" + data_dir.string(),
               "--log-error=" + ErrorLog().string(), "--skip-networking", "--skip-log-bin"});

  int fds[2];
  // A socket pair serves as the pipe. fds[1] becomes the server's standard input and is closed
  // here after the spawn, so that closing fds[0] later gives the server end of input.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
    Fail(SystemError("cannot create a pipe for the server", errno));
  }
  const std::uintmax_t offset = FileSize(ErrorLog());
  pid_t pid = 0;
  try {
    // If the spawn fails, both ends are closed before the error is passed on.
    pid = Spawn({argv, ErrorLog(), fds[1], false});
  } catch (...) {
    ::close(fds[0]);
    ::close(fds[1]);
    throw;
  }
  ::close(fds[1]);
  // MSG_NOSIGNAL: a server that died early must give an error here, not SIGPIPE.
  std::size_t sent = 0;
  while (sent < script.size()) {
    const ssize_t n = ::send(fds[0], script.data() + sent, script.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    // A send error or a zero-byte send stops the loop; the shortfall is reported below together
    // with the exit status.
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  ::close(fds[0]);
  const int status = WaitForExit(pid);
  if (status != 0 || sent < script.size()) {
    // The server may quote a failing statement; the password must not reach the message.
    std::string tail = LogTailSince(offset);
    // Both the escaped literal and the raw password are masked, since either form can show up in
    // the log; the search resumes after each inserted mark.
    for (const std::string& secret : {password, options_.root_password}) {
      const std::string mark = "<password>";
      for (std::size_t at = tail.find(secret); at != std::string::npos;
           at = tail.find(secret, at + mark.size())) {
        tail.replace(at, secret.size(), mark);
      }
    }
    Fail("setting the root password in " + data_dir.string() + " failed (" + DescribeExit(status) +
         "); last lines of " + ErrorLog().string() + ":\n" + tail);
  }
}

PrivateServerStatus PrivateServer::Status() const {
  PrivateServerStatus status;
  status.socket = SocketPath();
  std::error_code error;
  if (!fs::exists(fs::symlink_status(options_.folder, error))) return status;
  CheckPrivateFolder(options_.folder);
  const std::string pid_text = ReadPrivateLine(PidFile());
  // The pid text must be 1 to 9 digits, which always fits pid_t; anything else counts as not
  // running.
  if (!IsDigits(pid_text) || pid_text.size() > 9) return status;
  const pid_t pid = static_cast<pid_t>(std::stol(pid_text));
  if (!ProcessAlive(pid)) return status;
  // A stale pid file may name an unrelated process: it must be a server of this data directory.
  const std::vector<std::string> args = CommandLine(pid);
  // The exact --datadir argument ties the process to this data directory, as StartLocked passes
  // it.
  if (std::find(args.begin(), args.end(), "--datadir=" + DataDir().string()) == args.end()) {
    return status;
  }
  status.running = true;
  status.pid = pid;
  // Port and bind address come from the server's own command line, so they describe the running
  // server even when this object's options differ.
  status.port = ParsePort(OptionValue(args, "--port="));
  status.bind_address = OptionValue(args, "--bind-address=");
  return status;
}

PrivateServerStatus PrivateServer::Start() {
  EnsurePrivateFolder(options_.folder);
  FolderLock lock(options_.folder);
  return StartLocked();
}

PrivateServerStatus PrivateServer::StartIfNotRunning() {
  EnsurePrivateFolder(options_.folder);
  FolderLock lock(options_.folder);
  // Start fails when a server already runs, while this answers that server's status; both decide
  // under the folder lock.
  const PrivateServerStatus status = Status();
  return status.running ? status : StartLocked();
}

unsigned int PrivateServer::ChoosePort() const {
  const std::string& address = options_.bind_address;
  if (options_.port == 0) {
    // With no port asked for, the port of the last start in server.port is reused while it is
    // free; otherwise any free port is taken.
    const unsigned int last = ParsePort(ReadPrivateLine(options_.folder / "server.port"));
    return IsPortFree(last, address) ? last : FindFreePort(address);
  }
  unsigned int ignored = 0;
  // Only EADDRINUSE stops a chosen port; any other bind error still lets the start go on with that
  // port.
  if (TryBind(address, options_.port, &ignored) == EADDRINUSE) {
    Fail("TCP port " + std::to_string(options_.port) + " on " + address +
         " is in use by another program");
  }
  return options_.port;
}

PrivateServerStatus PrivateServer::StartLocked() {
  const PrivateServerStatus current = Status();
  if (current.running) {
    Fail("the private database server in " + options_.folder.string() +
         " is already running (pid " + std::to_string(current.pid) + ")");
  }
  if (!IsInitialised()) {
    Fail("the private database server in " + options_.folder.string() +
         " is not initialised: " + (DataDir() / "mysql").string() + " is missing");
  }
  // The socket path and its terminating null must fit in sun_path, or the server could not create
  // the socket.
  if (SocketPath().string().size() >= sizeof(sockaddr_un{}.sun_path)) {
    Fail("the folder path is too long for a unix socket: " + SocketPath().string());
  }
  const unsigned int port = ChoosePort();
  // The folder given to --secure-file-priv is created and checked like the main folder.
  EnsurePrivateFolder(FilesDir());
  std::vector<std::string> argv = {FindProgram({"mariadbd", "mysqld"}), "--no-defaults"};
  for (const std::string& option : UserOption()) argv.push_back(option);
  argv.insert(argv.end(),
              {"--datadir=" + DataDir().string(), "--socket=" + SocketPath().string(),
               "--pid-file=" + PidFile().string(), "--log-error=" + ErrorLog().string(),
               "--port=" + std::to_string(port), "--bind-address=" + options_.bind_address,
               "--skip-name-resolve", "--character-set-server=utf8mb4",
               "--collation-server=utf8mb4_general_ci", "--default-storage-engine=MyISAM",
               "--sql-mode=NO_ENGINE_SUBSTITUTION", "--max-allowed-packet=64M",
               "--innodb-buffer-pool-size=64M", "--skip-log-bin",
               // Statements read and write files only in a folder of the server's own, and
               // never read a file of the client's computer.
               "--secure-file-priv=" + FilesDir().string(), "--local-infile=0"});
  // A certificate and key in D/tls let workstations on other computers connect encrypted.
  const fs::path tls = options_.folder / "tls";
  std::error_code ignored;
  // TLS options are added only when both the certificate and the key exist as regular files.
  if (fs::is_regular_file(tls / "server-cert.pem", ignored) &&
      fs::is_regular_file(tls / "server-key.pem", ignored)) {
    argv.push_back("--ssl-cert=" + (tls / "server-cert.pem").string());
    argv.push_back("--ssl-key=" + (tls / "server-key.pem").string());
  }
  const std::uintmax_t offset = FileSize(ErrorLog());
  // Unlike the install and bootstrap runs, the daemon is not waited for; readiness is judged by
  // its socket.
  const pid_t pid = Spawn({argv, ErrorLog(), -1, true});
  WaitUntilReady(pid, offset);
  // The port is recorded only after the server answers, so a failed start leaves the last good
  // port in place.
  WritePrivateFile(options_.folder / "server.port", std::to_string(port) + "\n");

  PrivateServerStatus status = Status();
  if (!status.running) {  // ready but no pid file yet: report what we started
    status = {true, pid, port, options_.bind_address, SocketPath()};
  }
  return status;
}

void PrivateServer::WaitUntilReady(pid_t pid, std::uintmax_t log_offset) const {
  // Polls every 100 ms. An exit of the child, seen by reaping it without blocking, fails at once
  // with the log tail; a socket that answers ends the wait.
  const auto deadline = Clock::now() + options_.start_timeout;
  const std::string where = "the private database server in " + options_.folder.string();
  while (true) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      Fail(where + " stopped during start-up (" + DescribeExit(status) + "); last lines of " +
           ErrorLog().string() + ":\n" + LogTailSince(log_offset));
    }
    // A refused login also counts as ready, so a wrong root_password does not make the start time
    // out.
    if (AcceptsConnections(SocketPath(), options_.root_password)) return;
    if (Clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // Do not leave a half-started server behind.
  ::kill(pid, SIGTERM);
  const auto stop_deadline = Clock::now() + options_.stop_timeout;
  while (ProcessAlive(pid) && Clock::now() < stop_deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  Fail(where + " did not accept connections within " +
       std::to_string(options_.start_timeout.count()) + " s; last lines of " + ErrorLog().string() +
       ":\n" + LogTailSince(log_offset));
}

bool PrivateServer::Stop() {
  std::error_code error;
  if (!fs::exists(fs::symlink_status(options_.folder, error))) return false;
  CheckPrivateFolder(options_.folder);
  FolderLock lock(options_.folder);
  const PrivateServerStatus status = Status();
  if (!status.running) return false;
  // ESRCH means the process ended between Status and the signal, which is treated as stopped.
  if (::kill(status.pid, SIGTERM) != 0 && errno != ESRCH) {
    Fail(SystemError(
        "cannot stop the private database server (pid " + std::to_string(status.pid) + ")", errno));
  }
  const auto deadline = Clock::now() + options_.stop_timeout;
  // Polls every 50 ms until the process is gone, reaping it when it is our own child; true means
  // it was running and has stopped.
  while (ProcessAlive(status.pid)) {
    if (Clock::now() >= deadline) {
      Fail("the private database server in " + options_.folder.string() + " (pid " +
           std::to_string(status.pid) + ") did not stop within " +
           std::to_string(options_.stop_timeout.count()) + " s");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

std::string PrivateServer::LogTailSince(std::uintmax_t offset) const {
  const std::uintmax_t size = FileSize(ErrorLog());
  // For example, with a log of 5000 characters and offset 1000, reading starts at 3000; with
  // offset 4500 it starts at 4500 and yields the last 500.
  if (size > offset + kLogTailChars) offset = size - kLogTailChars;
  std::string text;
  if (const int fd = OpenPrivateFile(ErrorLog(), O_RDONLY); fd >= 0) {
    char buffer[4096];
    ssize_t n = 0;
    off_t at = static_cast<off_t>(offset);
    // Reading ends at end of file or once at least 8000 characters are gathered, which bounds a
    // log that grows while it is read.
    while ((n = ::pread(fd, buffer, sizeof buffer, at)) > 0 && text.size() < 4 * kLogTailChars) {
      text.append(buffer, static_cast<std::size_t>(n));
      at += n;
    }
    ::close(fd);
  }
  // When reading began past the start of the file and at least 2000 characters came, the partial
  // first line is dropped.
  if (offset > 0 && text.size() >= kLogTailChars) {  // start at a whole line
    const std::size_t newline = text.find('\n');
    if (newline != std::string::npos) text.erase(0, newline + 1);
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  // Trailing line ends are removed, and an empty tail is replaced by a fixed note so that a
  // message never ends in nothing.
  return text.empty() ? "(nothing was logged)" : text;
}

}  // namespace tolvek
