// tolvek-cli settings: create the first settings file of an application folder, or point it
// at a private server. Values are never printed.
#include <iostream>
#include <stdexcept>

#include "app/cli/CliSupport.h"
#include "app/cli/Commands.h"
#include "core/base/Text.h"
#include "core/frame/Settings.h"

namespace tolvek::cli {
namespace {

const char* const kUsage =
    "usage: tolvek-cli settings init|use-server|show [--app DIR] [options]\n"
    "\n"
    "  init [--company NAME]      write a first settings file when there is none\n"
    "                             (company \"multi\" = choose at every start; no server yet)\n"
    "  use-server --server-dir D  store the private server of folder D (127.0.0.1, its port\n"
    "                             and root password) in the settings file\n"
    "  show                       print company, host, port and user (never the password)\n";

// Every tag up to the database user, so that each value can be rewritten later.
std::string FirstSettingsText(const std::string& company) {
  std::string text = "~" + company;
  for (int n = 1; n <= 22; ++n) text += "~" + std::to_string(n) + "~";
  return text + "T~23~root~24~";
}

}  // namespace

int RunSettingsCommand(const std::vector<std::string>& args) {
  Options o = ParseOptions(args, {"help"});
  if (o.Has("help") || o.positional.empty()) {
    std::cout << kUsage;
    return o.Has("help") ? 0 : 2;
  }
  const std::string folder = ApplicationFolder(o);
  const std::string& action = o.positional[0];
  if (action == "init") {
    if (SettingsFileExists(folder)) return 0;
    WriteSettings(folder, FirstSettingsText(ToLower(o.Get("company", "multi"))));
    std::cout << "settings written to " << SettingsPath(folder) << '\n';
    return 0;
  }
  if (action == "use-server") {
    if (!o.Has("server-dir")) throw std::invalid_argument("use-server needs --server-dir");
    AppState server = ServerState(o);
    if (!SettingsFileExists(folder)) WriteSettings(folder, FirstSettingsText("multi"));
    std::string text = ReadSettings(folder);
    if (!StartsWith(text, "~")) throw std::runtime_error("the settings file cannot be read");
    text = ReplaceSettingsValue(text, 19, server.host);
    text = ReplaceSettingsValue(text, 20, server.port);
    text = ReplaceSettingsValue(text, 21, server.db_password);
    WriteSettings(folder, text);
    std::cout << "settings point at " << server.host << ':' << server.port << '\n';
    return 0;
  }
  if (action == "show") {
    ServerSettings s = ParseServerSettings(ReadSettings(folder));
    std::cout << "company: " << s.company_db << "\nhost: " << s.host << "\nport: " << s.port
              << "\nuser: " << s.db_user << '\n';
    return 0;
  }
  std::cerr << kUsage;
  return 2;
}

}  // namespace tolvek::cli
