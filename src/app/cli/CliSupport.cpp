/*
 * Shared groundwork for the tolvek-cli commands. ParseOptions splits the argument list into
 * positional arguments and named values. ServerState builds the connection settings, either from a
 * private server folder (--server-dir) or from the settings file of the application folder.
 * OpenCompanyDatabase puts that state into a MainModule, validates the company name and connects.
 * ReadSecretLine reads a password with terminal echo turned off for the read only, and
 * SaveInCompanyList rewrites the multi.inf company list.
 */
#include "app/cli/CliSupport.h"

#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/CompanyList.h"
#include "core/db/Identifier.h"
#include "core/db/PrivateServer.h"
#include "core/state/AppFolder.h"
#include "core/state/Settings.h"

namespace tolvek::cli {

// A switch answers "1"; an absent option answers `fallback`.
std::string Options::Get(const std::string& name, const std::string& fallback) const {
  auto it = values.find(name);
  return it == values.end() ? fallback : it->second;
}

// Positional arguments may appear anywhere, and a repeated option keeps its last value. Example:
// {"acme","--to","/b","--all-periods"} with switch all-periods gives positional ["acme"] and
// values {to:"/b", all-periods:"1"}. The argument after a value option is always taken as its
// value.
Options ParseOptions(const std::vector<std::string>& args, const std::vector<std::string>& switches) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (!StartsWith(a, "--")) {
      options.positional.push_back(a);
      continue;
    }
    std::string name = a.substr(2);
    bool is_switch = false;
    for (const auto& s : switches) is_switch = is_switch || s == name;
    if (is_switch) {
      options.values[name] = "1";
    } else {
      // A value option as the last argument has nothing to take.
      if (i + 1 >= args.size()) throw std::invalid_argument("option --" + name + " needs a value");
      options.values[name] = args[++i];
    }
  }
  return options;
}

std::string ApplicationFolder(const Options& options) {
  return options.Has("app") ? options.Get("app") : UserApplicationFolder();
}

void TerminalPrompter::Inform(const std::string& text, const std::string&) { std::cerr << text << '\n'; }
void TerminalPrompter::Error(const std::string& text, const std::string&) { std::cerr << text << '\n'; }

// Replaces the whole AppState, so any earlier connection settings are discarded. The name is
// lower-cased and passed through CheckIdentifier before it is used to test or open the database.
void OpenCompanyDatabase(MainModule& main, const Options& options, const std::string& company) {
  main.State() = ServerState(options);
  main.State().company_db = ToLower(company);
  CheckIdentifier(main.State().company_db);
  if (!main.DatabaseExists(main.State().company_db))
    throw UserError("company " + main.State().company_db + " not found !");
  main.ConnectMain(main.State().company_db);
}

// With --server-dir the host is the loopback address, the port is read from D/server.port and the
// user is root; TLS and data-folder fields keep their defaults. Otherwise the settings file must
// exist and name a host, or runtime_error is thrown.
AppState ServerState(const Options& options) {
  AppState state;
  state.app_folder = ApplicationFolder(options);
  if (options.Has("server-dir")) {
    const std::string dir = options.Get("server-dir");
    state.host = "127.0.0.1";
    state.port = Trim(ReadFileText(dir + "/server.port"));
    state.db_user = "root";
    PrivateServerOptions server;
    server.folder = dir;
    // Refuses a folder or secret file that another user could have prepared.
    state.db_password = PrivateServer(server).ReadRootSecret();
    return state;
  }
  if (!SettingsFileExists(state.app_folder))
    throw std::runtime_error("no settings file in " + state.app_folder + " (use --app or --server-dir)");
  ServerSettings settings = ParseServerSettings(ReadSettings(state.app_folder));
  if (settings.host.empty())
    throw std::runtime_error("the settings of " + state.app_folder + " name no server yet");
  state.host = settings.host;
  state.port = settings.port;
  state.db_user = settings.db_user;
  state.db_password = settings.password;
  state.tls_setting = settings.tls;
  state.tls_ca_file = settings.tls_ca_file;
  state.data_folder_flag = settings.data_folder_flag;
  return state;
}

namespace {
// Restores the terminal's echo however the read ends.
class EchoOff {
 public:
  // When tcgetattr fails, for example on a non-terminal, nothing changes and active_ stays false,
  // so the destructor restores nothing.
  EchoOff() {
    if (::tcgetattr(STDIN_FILENO, &saved_) != 0) return;
    termios quiet = saved_;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    active_ = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
  }
  ~EchoOff() {
    if (active_) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
  }
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;

 private:
  termios saved_{};
  bool active_ = false;
};
}  // namespace

// The echo is restored in the inner block before the newline is printed, because the typed Enter
// was not echoed. A trailing '\r' from CRLF input is dropped. An empty line is returned as is;
// only end of input throws.
std::string ReadSecretLine(const std::string& prompt) {
  std::string line;
  bool read = false;
  if (::isatty(STDIN_FILENO)) {
    std::cerr << prompt << std::flush;
    {
      EchoOff quiet;
      read = static_cast<bool>(std::getline(std::cin, line));
    }
    std::cerr << '\n';
  } else {
    read = static_cast<bool>(std::getline(std::cin, line));
  }
  if (!read) throw std::runtime_error("no password given on standard input");
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// A missing or unreadable list is treated as empty. Every entry with the same code, compared
// case-insensitively, is removed before the new one is appended at the end. The file is rewritten
// even when nothing changed.
void SaveInCompanyList(const std::string& folder, const std::string& code, const std::string& name,
                       bool remove) {
  std::vector<CompanyEntry> entries;
  try {
    entries = ParseCompanyList(ReadFileText(folder + "/multi.inf"));
  } catch (const std::exception&) {
    // no list yet
  }
  std::erase_if(entries, [&](const CompanyEntry& e) { return EqualsNoCase(e.code, code); });
  if (!remove) entries.push_back({code, name});
  WriteFileText(folder + "/multi.inf", FormatCompanyList(entries));
}

}  // namespace tolvek::cli
