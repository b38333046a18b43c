// tolvek-cli settings: create the first settings file of an application folder, or point it
// at a private server. Values are never printed.
#include <iostream>
#include <stdexcept>

#include "app/cli/CliSupport.h"
#include "app/cli/Commands.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/CompanyList.h"
#include "core/db/Connection.h"
#include "core/program/ConnectionSetup.h"
#include "core/state/Settings.h"
#include "core/program/UpdateCheck.h"
#include "core/users/Users.h"

namespace tolvek::cli {
namespace {

const char* const kUsage =
    "usage: tolvek-cli settings init|use-server|show [--app DIR] [options]\n"
    "\n"
    "  init [--company NAME]      write a first settings file when there is none\n"
    "                             (company \"multi\" = choose at every start; no server yet)\n"
    "  use-server --server-dir D  store the private server of folder D (127.0.0.1, its port\n"
    "                             and root password) in the settings file\n"
    "  show                       print company, host, port and user (never the password)\n"
    "  update-address [URL]       where Check New Version asks for the newest version\n"
    "                             (no URL: none)\n"
    "  service-login --user ID | --off\n"
    "                             turn the service login on (its password is read from the\n"
    "                             terminal or standard input) or off\n";

// Makes sure tags up to `last` exist (values after the database user are appended empty).
std::string WithTagsUpTo(std::string text, int last) {
  int highest = 0;
  for (int n = 1; n <= last; ++n)
    if (text.find("~" + std::to_string(n) + "~") != std::string::npos) highest = n;
  for (int n = highest + 1; n <= last; ++n) text += "~" + std::to_string(n) + "~";
  return text;
}

std::string ReadValidSettings(const std::string& folder) {
  std::string text = ReadSettings(folder);
  if (!StartsWith(text, "~")) throw std::runtime_error("the settings file cannot be read");
  return text;
}

// Every tag up to the database user, so that each value can be rewritten later.
std::string FirstSettingsText(const std::string& company) {
  std::string text = "~" + company;
  for (int n = 1; n <= 22; ++n) text += "~" + std::to_string(n) + "~";
  return text + "T~23~root~24~";
}

}  // namespace

int RunSettingsCommand(const std::vector<std::string>& args) {
  Options o = ParseOptions(args, {"help", "off"});
  if (o.Has("help") || o.positional.empty()) {
    std::cout << kUsage;
    return o.Has("help") ? 0 : 2;
  }
  const std::string folder = ApplicationFolder(o);
  const std::string& action = o.positional[0];
  if (action == "init") {
    if (SettingsFileExists(folder)) return 0;
    const std::string company = ToLower(o.Get("company", "multi"));
    // The company a start opens without asking: a code the chooser would accept.
    if (company != "multi") CheckCompanyCode(company);
    WriteSettings(folder, FirstSettingsText(company));
    std::cout << "settings written to " << SettingsPath(folder) << '\n';
    return 0;
  }
  if (action == "use-server") {
    if (!o.Has("server-dir")) throw std::invalid_argument("use-server needs --server-dir");
    AppState server = ServerState(o);
    // As the connection set-up window: the values checked, the server connected, then stored.
    ConnectionSetup::CheckServerValues(server.host, server.port, server.db_password);
    { Connection probe(server.ServerParams("mysql")); }
    if (!SettingsFileExists(folder)) WriteSettings(folder, FirstSettingsText("multi"));
    ConnectionSetup::StoreServer(folder, server.host, server.port, server.db_password);
    std::cout << "settings point at " << server.host << ':' << server.port << '\n';
    return 0;
  }
  if (action == "update-address") {
    std::string text = WithTagsUpTo(ReadValidSettings(folder), kSettingsUpdateAddress + 1);
    std::string url = o.positional.size() > 1 ? o.positional[1] : "";
    WriteSettings(folder, ReplaceSettingsValue(text, kSettingsUpdateAddress, url));
    std::cout << (url.empty() ? "no update address\n" : "update address stored\n");
    return 0;
  }
  if (action == "service-login") {
    std::string text = WithTagsUpTo(ReadValidSettings(folder), kSettingsServicePassword + 1);
    std::string user, password;
    if (!o.Has("off")) {
      if (!o.Has("user")) throw std::invalid_argument("service-login needs --user ID or --off");
      user = ToUpper(o.Get("user"));
      password = ReadSecretLine("service password: ");
      if (password.empty()) throw std::invalid_argument("the service password may not be empty");
    }
    text = ReplaceSettingsValue(text, kSettingsServiceUser, user);
    WriteSettings(folder, ReplaceSettingsValue(text, kSettingsServicePassword, password));
    std::cout << (user.empty() ? "service login off\n" : "service login on\n");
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
