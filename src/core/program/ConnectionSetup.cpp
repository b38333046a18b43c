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
}  // namespace

// The settings file separates its values with "~", so no value may hold one.
bool ConnectionSetup::StorableInSettings(const ConnectionWizardResult& answer) {
  for (const std::string* value : {&answer.host, &answer.port, &answer.password})
    if (value->find('~') != std::string::npos) {
      main_.Ask().Error("the character ~ cannot be used in host, port or password !");
      return false;
    }
  return true;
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

void ConnectionSetup::StoreServerInSettings() {
  const AppState& s = main_.State();
  std::string text = ReadSettings(s.app_folder);
  text = ReplaceSettingsValue(text, 19, s.host);
  text = ReplaceSettingsValue(text, 20, s.port);
  text = ReplaceSettingsValue(text, 21, s.db_password);
  WriteSettings(s.app_folder, text);
}

ConnectionSetup::Outcome ConnectionSetup::SetupConnectionAtStart() {
  std::optional<ConnectionWizardResult> answer = hooks_.RunConnectionWizard("localhost");
  if (!answer) return Outcome::Cancelled;
  AppState& s = main_.State();
  if (!StorableInSettings(*answer)) return Outcome::Failed;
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
    StoreServerInSettings();
    return Outcome::Connected;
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
}

bool ConnectionSetup::SetupConnectionCommand() {
  AppState& s = main_.State();
  if (!FileExists(s.FilePath("tolvek.inf")))
    throw UserError("Required file not found, Unable to continue !");
  ServerSettings stored = ParseServerSettings(ReadSettings(s.app_folder));
  std::optional<ConnectionWizardResult> answer = hooks_.RunConnectionWizard(stored.host);
  if (!answer || !StorableInSettings(*answer)) return false;
  const std::string old_host = s.host, old_port = s.port, old_password = s.db_password;
  s.host = answer->host;
  s.port = answer->port;
  s.db_password = answer->password;
  try {
    main_.ConnectMain("mysql");
    StoreServerInSettings();
    main_.ConnectMain(s.company_db);
    return true;
  } catch (const std::exception&) {
    const std::string tried = s.host;
    s.host = old_host;
    s.port = old_port;
    s.db_password = old_password;
    try {
      main_.ConnectMain(s.company_db.empty() ? "mysql" : s.company_db);
    } catch (const std::exception&) {
      // The old server may be gone as well; the message below still tells what failed.
    }
    main_.Ask().Error("could not connect mysql on " + tried + " !");
    return false;
  }
}

}  // namespace tolvek
