// tolvek-cli server: start, stop or show the private database server of a folder.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/cli/Commands.h"
#include "core/db/PrivateServer.h"

namespace tolvek::cli {
namespace {

namespace fs = std::filesystem;

// RunServerCommand returns this whenever the arguments are refused, whether ParseArgs printed the
// reason or a bad --port value threw.
constexpr int kUsageError = 2;
// Only the status action returns it, and only when Status reports the server stopped.
constexpr int kNotRunning = 3;  // as LSB init scripts answer "status" for a stopped service

// Printed to standard output for --help or -h, and to standard error when no known action is
// given.
const char* const kUsage =
    "usage: tolvek-cli server start|stop|status [--dir D] [--port P] [--network]\n"
    "\n"
    "  start    initialise the folder on first use, then start the server unless it runs\n"
    "  stop     shut the server down and wait until it is gone\n"
    "  status   print state, pid, port and socket; exit status 0 running, 3 stopped\n"
    "\n"
    "  --dir D      server folder (default $TOLVEK_HOME/server, else\n"
    "               ~/.local/share/tolvek/server)\n"
    "  --port P     TCP port; 0 or none: the port of the last start if free, else a free one\n"
    "  --network    listen on every address (0.0.0.0) instead of 127.0.0.1 only; put\n"
    "               server-cert.pem and server-key.pem into D/tls to offer TLS, and see\n"
    "               docs/SECURITY.md for the workstations' accounts\n"
    "\n"
    "The root password is generated at first start and kept in D/root.secret (mode 0600).\n"
    "D must belong to you and nobody else may write into it; a new one is made with mode 0700.\n";

// After ParseArgs succeeds, action is start, stop or status, and folder is never empty; port 0
// means no --port was given, and Start passes that on unchanged.
struct ServerArgs {
  std::string action;
  fs::path folder;
  unsigned int port = 0;
  bool network = false;
};

// Looks first at TOLVEK_HOME, then at HOME, then at the password entry of the real user id. An
// empty variable counts as unset, so TOLVEK_HOME="" falls through to HOME. The runtime_error is
// not among the exceptions RunServerCommand catches.
fs::path DefaultFolder() {
  if (const char* home = std::getenv("TOLVEK_HOME"); home != nullptr && *home != '\0') {
    return fs::path(home) / "server";
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') {
    const passwd* entry = ::getpwuid(::getuid());
    if (entry == nullptr) throw std::runtime_error("cannot tell the home folder; use --dir");
    // getpwuid owns this storage and a later call may overwrite it, so it is copied into a path
    // right below.
    home = entry->pw_dir;
  }
  return fs::path(home) / ".local" / "share" / "tolvek" / "server";
}

// Accepts only a whole decimal string from 0 to 65535: "8080" gives 8080, while "80x" (only 2 of 3
// characters used), "", "70000" and "-1" (which stoul would wrap to a huge value) all throw
// std::invalid_argument.
unsigned int ParsePortArg(const std::string& text) {
  std::size_t used = 0;
  unsigned long value = 0;
  try {
    value = std::stoul(text, &used);
  } catch (const std::exception&) {
    // stoul throws when there are no digits or the value is out of range; zeroing used makes the
    // check below refuse the text with the same message.
    used = 0;
  }
  if (used != text.size() || text.empty() || text[0] == '-' || value > 65535) {
    throw std::invalid_argument("not a TCP port: \"" + text + "\"");
  }
  return static_cast<unsigned int>(value);
}

// Answers nullopt (after printing why) when the arguments are not understood.
std::optional<ServerArgs> ParseArgs(const std::vector<std::string>& args) {
  ServerArgs parsed;
  // Options may come before or after the action, and the first bare word becomes the action. A
  // second bare word, an unknown flag or an empty argument is refused. A repeated --dir or --port
  // keeps its last value, and ParsePortArg's exception passes up to RunServerCommand.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool has_value = i + 1 < args.size();
    // Checked before the branches so that args[++i] never reads past the end.
    if ((arg == "--dir" || arg == "--port") && !has_value) {
      std::cerr << "tolvek-cli server: " << arg << " needs a value\n";
      return std::nullopt;
    }
    if (arg == "--dir") {
      parsed.folder = args[++i];
    } else if (arg == "--port") {
      parsed.port = ParsePortArg(args[++i]);
    } else if (arg == "--network") {
      parsed.network = true;
    } else if (parsed.action.empty() && !arg.empty() && arg[0] != '-') {
      parsed.action = arg;
    } else {
      std::cerr << "tolvek-cli server: unexpected argument \"" << arg << "\"\n";
      return std::nullopt;
    }
  }
  // An empty action also lands here, so a bare "server" prints the whole usage.
  if (parsed.action != "start" && parsed.action != "stop" && parsed.action != "status") {
    std::cerr << kUsage;
    return std::nullopt;
  }
  // The default is looked up only after the arguments are accepted, so a refused command never
  // consults the environment.
  if (parsed.folder.empty()) parsed.folder = DefaultFolder();
  return parsed;
}

// pid, port and bind address mean something only while the server runs; socket and folder are
// always printed, the folder taken from the server's own options.
void PrintStatus(const PrivateServer& server, const PrivateServerStatus& status) {
  std::cout << "state: " << (status.running ? "running" : "stopped") << '\n';
  if (status.running) {
    std::cout << "pid: " << status.pid << '\n'
              << "port: " << status.port << '\n'
              << "bind-address: " << status.bind_address << '\n';
  }
  std::cout << "socket: " << status.socket.string() << '\n'
            << "folder: " << server.Options().folder.string() << '\n';
}

// A first PrivateServer, the probe, reads or creates the root secret. A second one, built with
// that secret in its options, initialises the folder if needed and starts the server. Start
// returns 0 both when it starts the server and when it finds it already running.
int Start(const ServerArgs& args) {
  PrivateServerOptions options;
  options.folder = args.folder;
  options.port = args.port;
  options.bind_address = args.network ? "0.0.0.0" : "127.0.0.1";
  PrivateServer probe(options);  // resolves the folder to an absolute path
  const fs::path secret_path = probe.SecretFile();
  // Refuses a folder (or a secret in it) that another user could have prepared.
  options.root_password = probe.ReadRootSecret();
  // There are three cases. A new folder without a secret gets a fresh one, a new folder that
  // already holds one keeps it, and an initialised folder without one still starts but warns.
  if (!probe.IsInitialised()) {
    // Store the secret before the server knows it, so that it can never be lost.
    if (options.root_password.empty()) {
      options.root_password = NewServerPassword();
      probe.StoreRootSecret(options.root_password);
    }
  } else if (options.root_password.empty()) {
    std::cerr << "tolvek-cli server: warning: " << secret_path.string()
              << " is missing; scripts cannot log in as root\n";
  }
  // A second instance is needed because the password belongs to the options, and the probe was
  // made before the password was known.
  PrivateServer server(options);
  if (server.Initialise()) {
    std::cout << "initialised " << server.DataDir().string() << "; root password in "
              << secret_path.string() << '\n';
  }
  // Taken before starting so that a server that was already running can be told apart from one
  // started just now.
  const PrivateServerStatus before = server.Status();
  const PrivateServerStatus status = server.StartIfNotRunning();
  if (before.running) {
    std::cout << "already running\n";
    // Only an explicit --port is compared, since 0 accepts whatever port is running. For example,
    // --port 3310 against a server on 3307 warns but still exits 0.
    if (args.port != 0 && args.port != status.port) {
      std::cerr << "tolvek-cli server: warning: running on port " << status.port << ", not "
                << args.port << "; stop it first to change the port\n";
    }
    if (status.bind_address != options.bind_address) {
      std::cerr << "tolvek-cli server: warning: listening on " << status.bind_address
                << "; stop it first to change that\n";
    }
  }
  PrintStatus(server, status);
  return 0;
}

}  // namespace

// --help or -h anywhere wins before any parsing, even next to unknown arguments. Exit statuses are
// 0 when done, 2 for a usage error and 3 for the status of a stopped server.
int RunServerCommand(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
  }
  std::optional<ServerArgs> parsed;
  try {
    parsed = ParseArgs(args);
  } catch (const std::invalid_argument& error) {
    std::cerr << "tolvek-cli server: " << error.what() << '\n';
    return kUsageError;
  }
  if (!parsed) return kUsageError;

  if (parsed->action == "start") return Start(*parsed);
  // stop and status are given only the folder, so a --port or --network given with them is parsed
  // but left unused.
  PrivateServerOptions options;
  options.folder = parsed->folder;
  PrivateServer server(options);
  if (parsed->action == "stop") {
    // "not running" still exits 0, so stopping twice is not an error.
    std::cout << (server.Stop() ? "stopped" : "not running") << '\n';
    return 0;
  }
  const PrivateServerStatus status = server.Status();
  PrintStatus(server, status);
  return status.running ? 0 : kNotRunning;
}

}  // namespace tolvek::cli
