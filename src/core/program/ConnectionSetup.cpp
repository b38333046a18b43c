#include "core/program/ConnectionSetup.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/state/Settings.h"

namespace tolvek {

namespace {
bool IsThisComputer(const std::string& host) {
  std::string h = ToLower(host);
  return h == "localhost" || h == "127.0.0.1" || h == "::1";
}

struct ServerValues {
  std::string host, port, password;
};

ServerValues CurrentServer(const AppState& s) { return {s.host, s.port, s.db_password}; }

void PutServer(AppState& s, const ServerValues& v) {
  s.host = v.host;
  s.port = v.port;
  s.db_password = v.password;
}

constexpr const char* kCannotSave = "could not save the mysql connection in tolvek.inf !\r\n";
}  // namespace

bool IsValidServerPort(const std::string& port) {
  ServerSettings settings;
  settings.port = port;
  return settings.PortNumber().has_value();
}

void ConnectionSetup::CheckServerValues(const std::string& host, const std::string& port,
                                        const std::string& password) {
  // The settings file separates its values with "~", so no value may hold one.
  for (const std::string* value : {&host, &port, &password})
    if (value->find('~') != std::string::npos)
      throw UserError("the character ~ cannot be used in host, port or password !");
  // An empty or other text would quietly connect to the default port 3306.
  if (!IsValidServerPort(port))
    throw UserError("server port \"" + port + "\" is not valid !\r\n"
                    "enter a whole number from 1 to 65535.");
}

bool ConnectionSetup::CheckAnswer(const ConnectionWizardResult& answer) {
  try {
    CheckServerValues(answer.host, answer.port, answer.password);
    return true;
  } catch (const UserError& e) {
    main_.Ask().Error(e.what());
    return false;
  }
}

void ConnectionSetup::GrantNetworkAccess(Connection& server, const std::string& user,
                                         const std::string& password) {
  Result existing = server.Query("select * from mysql.user where host=? and user=?", {"%", user});
  if (!existing.Empty()) return;
  // mysql.user is a view on current servers: the account statements do what the old direct
  // table update did - the account exists for every host with every privilege and the password.
  server.Execute("create user if not exists ?@? identified by ?", {user, "%", password});
  server.Execute("grant all privileges on *.* to ?@? with grant option", {user, "%"});
  server.Execute("alter user ?@? identified by ?", {user, "%", password});
  server.Execute("flush privileges");
}

void ConnectionSetup::StoreServer(const std::string& folder, const std::string& host,
                                  const std::string& port, const std::string& password) {
  std::string text = ReadSettings(folder);
  // An unreadable file reads as the empty text, which WriteSettings would quietly skip.
  if (!StartsWith(text, "~")) throw UserError(kUnreadableSettings);
  const std::pair<int, const std::string*> values[] = {
      {kSettingsHost, &host}, {kSettingsPort, &port}, {kSettingsPassword, &password}};
  for (const auto& [tag, value] : values) {
    text = ReplaceSettingsValue(text, tag, *value);
    if (SettingsValue(text, tag) != *value)
      throw UserError("file tolvek.inf has no place for value " + std::to_string(tag) +
                      " (its tags are missing or out of order) !");
  }
  WriteSettings(folder, text);
}

ConnectionSetup::Outcome ConnectionSetup::SetupConnectionAtStart() {
  std::optional<ConnectionWizardResult> answer = hooks_.RunConnectionWizard("localhost");
  if (!answer) return Outcome::Cancelled;
  AppState& s = main_.State();
  if (!CheckAnswer(*answer)) return Outcome::Failed;
  s.host = answer->host;
  s.port = answer->port;
  s.db_password = answer->password;
  s.db_user = answer->user;
  try {
    // The privilege step opens the server of this computer to the other workstations; a
    // server elsewhere is administered there.
    if (IsThisComputer(s.host)) {
      Connection server(s.ServerParams("mysql"));
      GrantNetworkAccess(server, s.db_user, s.db_password);
    }
    main_.ConnectMain("mysql");
  } catch (const std::exception&) {
    if (ToLower(s.host) != "localhost") {
      main_.Ask().Error("Could not connect mysql on " + s.host + " !\r\n" +
                        "If this is standalone computer, then enter localhost as hostname.");
    } else {
      main_.Ask().Error("Could not connect mysql on " + s.host + " !\r\n\r\n" +
                        "Please check if you have turn off your firewall or " +
                        "setup your firewall allowing port " + s.port + ".");
    }
    return Outcome::Failed;
  }
  try {
    StoreServer(s.app_folder, s.host, s.port, s.db_password);
  } catch (const std::exception& e) {
    // The file still names no server: this run ends as well, so both say the same.
    main_.Ask().Error(kCannotSave + std::string(e.what()));
    main_.Db().Close();
    s.host.clear();
    return Outcome::Failed;
  }
  return Outcome::Connected;
}

bool ConnectionSetup::SetupConnectionCommand() {
  AppState& s = main_.State();
  if (!FileExists(s.FilePath("tolvek.inf")))
    throw UserError("Required file not found, Unable to continue !");
  const std::string text = ReadSettings(s.app_folder);
  if (!StartsWith(text, "~")) throw UserError(kUnreadableSettings);
  ServerSettings stored = ParseServerSettings(text);
  std::optional<ConnectionWizardResult> answer = hooks_.RunConnectionWizard(stored.host);
  if (!answer || !CheckAnswer(*answer)) return false;
  const ServerValues old_server = CurrentServer(s);
  const ServerValues new_server{answer->host, answer->port, answer->password};
  // Back to the old server in memory and on the main connection; the file still names it.
  auto restore = [&] {
    PutServer(s, old_server);
    try {
      main_.ConnectMain(s.company_db.empty() ? "mysql" : s.company_db);
    } catch (const std::exception&) {
      // The old server may be gone as well; the message still tells what failed.
    }
  };
  PutServer(s, new_server);
  try {
    main_.ConnectMain("mysql");
  } catch (const std::exception&) {
    restore();
    main_.Ask().Error("could not connect mysql on " + new_server.host + " !");
    return false;
  }
  // The company must open on the new server before the file is made to name it.
  if (!s.company_db.empty()) {
    try {
      main_.ConnectMain(s.company_db);
    } catch (const std::exception& e) {
      restore();
      main_.Ask().Error("could not open company " + s.company_db + " on " + new_server.host +
                        " !\r\n" + e.what());
      return false;
    }
  }
  try {
    StoreServer(s.app_folder, new_server.host, new_server.port, new_server.password);
  } catch (const std::exception& e) {
    restore();
    main_.Ask().Error(kCannotSave + std::string(e.what()) + "\r\nthe connection stays on " +
                      old_server.host + ".");
    return false;
  }
  return true;
}

}  // namespace tolvek
