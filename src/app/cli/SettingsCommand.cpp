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
#include "core/db/WorkstationAccount.h"
#include "core/program/ConnectionSetup.h"
#include "core/state/Settings.h"
#include "core/program/UpdateCheck.h"
#include "core/users/Users.h"

namespace tolvek::cli {
namespace {

// Printed to standard output when help is asked for or no action is given, and to standard error
// for an unknown action.
const char* const kUsage =
    "usage: tolvek-cli settings init|use-server|show [--app DIR] [options]\n"
    "\n"
    "  init [--company NAME]      write a first settings file when there is none\n"
    "                             (company \"multi\" = choose at every start; no server yet)\n"
    "  use-server --server-dir D [--account NAME]\n"
    "                             give this workstation its own account on the private server\n"
    "                             of folder D (made with the folder's root password, which is\n"
    "                             not stored) and store 127.0.0.1, the port and the account\n"
    "  tls on|off|auto [--ca FILE]\n"
    "                             encrypt the connection and check the server's certificate\n"
    "                             (FILE: the certificate to trust, e.g. of a self-signed server);\n"
    "                             auto (the default): on unless the server is this computer\n"
    "  show                       print company, host, port, user and TLS (never the password)\n"
    "  update-address [URL]       where Check New Version asks for the newest version\n"
    "                             (no URL: none)\n"
    "  service-login --user ID | --off\n"
    "                             turn the service login on (its password is read from the\n"
    "                             terminal or standard input) or off\n";

// Settings texts begin with "~", as FirstSettingsText shows. tls, update-address and service-login
// read through here, so they refuse a text without it rather than rewrite it.
std::string ReadValidSettings(const std::string& folder) {
  std::string text = ReadSettings(folder);
  if (!StartsWith(text, "~")) throw std::runtime_error("the settings file cannot be read");
  return text;
}

// Every tag up to the database user, so that each value can be rewritten later.
std::string FirstSettingsText(const std::string& company) {
  // The company value comes first and has no tag number of its own.
  std::string text = "~" + company;
  // For company "acme" this builds "~acme~1~~2~…~22~", so that every value from tag 1 to tag 21 is
  // empty.
  for (int n = 1; n <= 22; ++n) text += "~" + std::to_string(n) + "~";
  // After the loop, tag 22 is followed by T, tag 23 by root, and tag 24 by nothing.
  return text + "T~23~root~24~";
}

}  // namespace

int RunSettingsCommand(const std::vector<std::string>& args) {
  Options o = ParseOptions(args, {"help", "off"});
  // With --help the usage exits 0; with no action at all it exits 2.
  if (o.Has("help") || o.positional.empty()) {
    std::cout << kUsage;
    return o.Has("help") ? 0 : 2;
  }
  const std::string folder = ApplicationFolder(o);
  const std::string& action = o.positional[0];
  if (action == "init") {
    // An existing file is never replaced, and the command exits 0 without a word, so init can be
    // run on every installation.
    if (SettingsFileExists(folder)) return 0;
    // Lower-cased before both the check and the write, so --company ACME is checked and stored as
    // acme.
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
    // As the connection set-up window: the values checked, the server connected and the
    // workstation given its account there, then stored.
    ConnectionSetup::CheckServerValues(server.host, server.port, server.db_password);
    // Without the folder's root password no account can be made, so the command stops before
    // opening any connection.
    if (server.db_password.empty())
      throw std::runtime_error("the server folder keeps no root password (root.secret)");
    // --account overrides the name WorkstationAccountName gives.
    const std::string name = o.Get("account", WorkstationAccountName());
    // This root connection is used only by CreateWorkstationAccount below.
    Connection root(server.ServerParams("mysql"));
    // The file must take the server before the account's password is replaced.
    if (SettingsFileExists(folder))
      ConnectionSetup::WithServer(ReadSettings(folder),
                                  {server.host, server.port, name, "", "", ""});
    // account.password is the one stored below; the root password that made the account is never
    // written.
    const WorkstationAccount account = CreateWorkstationAccount(root, name, false);
    // A missing file first gets the "multi" text, so StoreServer always has every tag up to the
    // user to rewrite.
    if (!SettingsFileExists(folder)) WriteSettings(folder, FirstSettingsText("multi"));
    ConnectionSetup::StoreServer(
        folder, {server.host, server.port, account.user, account.password, "", ""});
    std::cout << "settings point at " << server.host << ':' << server.port << " as "
              << account.user << '\n';
    return 0;
  }
  if (action == "tls") {
    // on stores Y, off stores N and auto stores an empty value, which show reports as auto.
    const std::string mode = o.positional.size() > 1 ? o.positional[1] : "";
    const std::string value = mode == "on" ? "Y" : mode == "off" ? "N" : "";
    if (mode != "on" && mode != "off" && mode != "auto")
      throw std::invalid_argument("tls needs on, off or auto");
    const std::string ca = o.Get("ca");
    // "~" separates the tags in the settings text, so a path holding it would split the value.
    if (ca.find('~') != std::string::npos)
      throw std::invalid_argument("the character ~ cannot be used in a file name here");
    // An empty --ca passes and clears any certificate trusted before.
    if (!ca.empty() && !FileExists(ca)) throw std::invalid_argument("no such file: " + ca);
    // The tag count passed is one past the highest tag replaced below, the same pattern that
    // update-address and service-login use.
    std::string text = WithSettingsTagsUpTo(ReadValidSettings(folder), kSettingsTlsCaFile + 1);
    text = ReplaceSettingsValue(text, kSettingsTls, value);
    WriteSettings(folder, ReplaceSettingsValue(text, kSettingsTlsCaFile, ca));
    std::cout << "tls " << mode << (ca.empty() ? "" : ", trusting " + ca) << '\n';
    return 0;
  }
  if (action == "update-address") {
    std::string text = WithSettingsTagsUpTo(ReadValidSettings(folder), kSettingsUpdateAddress + 1);
    // With no URL an empty value is stored, and show-free callers find no update address.
    std::string url = o.positional.size() > 1 ? o.positional[1] : "";
    WriteSettings(folder, ReplaceSettingsValue(text, kSettingsUpdateAddress, url));
    std::cout << (url.empty() ? "no update address\n" : "update address stored\n");
    return 0;
  }
  if (action == "service-login") {
    std::string text = WithSettingsTagsUpTo(ReadValidSettings(folder), kSettingsServicePassword + 1);
    std::string user, password;
    // --off leaves both user and password empty, so both tags are cleared. Otherwise --user is
    // upper-cased and the password is read in.
    if (!o.Has("off")) {
      if (!o.Has("user")) throw std::invalid_argument("service-login needs --user ID or --off");
      user = ToUpper(o.Get("user"));
      password = ReadSecretLine("service password: ");
      // Refused before anything is written, so the file keeps its previous login.
      if (password.empty()) throw std::invalid_argument("the service password may not be empty");
    }
    text = ReplaceSettingsValue(text, kSettingsServiceUser, user);
    // Both values are replaced in one text, and the file is written once.
    WriteSettings(folder, ReplaceSettingsValue(text, kSettingsServicePassword, password));
    std::cout << (user.empty() ? "service login off\n" : "service login on\n");
    return 0;
  }
  if (action == "show") {
    // show reads without the "~" check that the writing actions use, and it prints no password.
    ServerSettings s = ParseServerSettings(ReadSettings(folder));
    std::cout << "company: " << s.company_db << "\nhost: " << s.host << "\nport: " << s.port
              << "\nuser: " << s.db_user << "\ntls: "
              << (TlsWanted(s.tls, s.host) ? "on" : "off") << (s.tls.empty() ? " (auto)" : "")
              << (s.tls_ca_file.empty() ? "" : "\ntrusted certificate: " + s.tls_ca_file) << '\n';
    return 0;
  }
  // An unknown action prints the usage to standard error and exits 2, like a usage error.
  std::cerr << kUsage;
  return 2;
}

}  // namespace tolvek::cli
