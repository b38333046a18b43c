#include "core/program/ConnectionSetup.h"

#include <utility>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/WorkstationAccount.h"
#include "core/state/Settings.h"

namespace tolvek {

namespace {
StoredServer CurrentServer(const AppState& s) {
  return {s.host, s.port, s.db_user, s.db_password, s.tls_setting, s.tls_ca_file};
}

StoredServer FromAnswer(const ConnectionWizardResult& answer) {
  return {answer.host, answer.port, answer.user, answer.password, answer.tls, answer.tls_ca_file};
}

void PutServer(AppState& s, const StoredServer& v) {
  s.host = v.host;
  s.port = v.port;
  s.db_user = v.user;
  s.db_password = v.password;
  s.tls_setting = v.tls;
  s.tls_ca_file = v.tls_ca_file;
}

constexpr const char* kCannotSave = "could not save the mysql connection in tolvek.inf !\r\n";
constexpr const char* kTildeMessage = "the character ~ cannot be used in host, port or password !";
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
    if (value->find('~') != std::string::npos) throw UserError(kTildeMessage);
  // An empty or other text would quietly connect to the default port 3306.
  if (!IsValidServerPort(port))
    throw UserError("server port \"" + port + "\" is not valid !\r\n"
                    "enter a whole number from 1 to 65535.");
}

bool ConnectionSetup::CheckAnswer(const ConnectionWizardResult& answer) {
  try {
    // The account and the certificate file are stored in the settings file as well.
    for (const std::string* value : {&answer.user, &answer.tls_ca_file})
      if (value->find('~') != std::string::npos) throw UserError(kTildeMessage);
    CheckServerValues(answer.host, answer.port, answer.password);
    return true;
  } catch (const UserError& e) {
    main_.Ask().Error(e.what());
    return false;
  }
}

void ConnectionSetup::TakeWorkstationAccount() {
  AppState& s = main_.State();
  const ConnectionParams params = s.ServerParams("mysql");
  Connection server(params);
  if (!CanCreateAccounts(server)) return;
  const WorkstationAccount account =
      CreateWorkstationAccount(server, WorkstationAccountName(), params.tls);
  s.db_user = account.user;
  s.db_password = account.password;
}

std::string ConnectionSetup::WithServer(std::string_view settings, const StoredServer& server) {
  // An unreadable file reads as the empty text, which WriteSettings would quietly skip.
  if (!StartsWith(settings, "~")) throw UserError(kUnreadableSettings);
  std::string text(settings);
  const std::pair<int, const std::string*> values[] = {
      {kSettingsHost, &server.host},        {kSettingsPort, &server.port},
      {kSettingsPassword, &server.password}, {kSettingsDbUser, &server.user},
      {kSettingsTls, &server.tls},          {kSettingsTlsCaFile, &server.tls_ca_file}};
  for (const auto& [tag, value] : values) {
    // Files written before the account or the TLS values have no tags for them yet.
    if (tag == kSettingsDbUser) text = WithSettingsTagsUpTo(text, kSettingsTlsCaFile + 1);
    text = ReplaceSettingsValue(text, tag, *value);
    if (SettingsValue(text, tag) != *value)
      throw UserError("file tolvek.inf has no place for value " + std::to_string(tag) +
                      " (its tags are missing or out of order) !");
  }
  return text;
}

void ConnectionSetup::StoreServer(const std::string& folder, const StoredServer& server) {
  WriteSettings(folder, WithServer(ReadSettings(folder), server));
}

// Before the server is changed (a new workstation account replaces the password of an account
// of that name): whether the settings file can take the server, saying why not.
bool ConnectionSetup::FileTakes(const StoredServer& server, const std::string& note) {
  try {
    WithServer(ReadSettings(main_.State().app_folder), server);
    return true;
  } catch (const UserError& e) {
    main_.Ask().Error(kCannotSave + std::string(e.what()) + note);
    return false;
  }
}

ConnectionSetup::Outcome ConnectionSetup::SetupConnectionAtStart() {
  std::optional<ConnectionWizardResult> answer = hooks_.RunConnectionWizard("localhost");
  if (!answer) return Outcome::Cancelled;
  AppState& s = main_.State();
  if (!CheckAnswer(*answer) || !FileTakes(FromAnswer(*answer), "")) return Outcome::Failed;
  PutServer(s, FromAnswer(*answer));
  try {
    TakeWorkstationAccount();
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
    StoreServer(s.app_folder, CurrentServer(s));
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
  const StoredServer old_server = CurrentServer(s);
  const StoredServer new_server = FromAnswer(*answer);
  const std::string stays = "\r\nthe connection stays on " + old_server.host + ".";
  if (!FileTakes(new_server, stays)) return false;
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
    TakeWorkstationAccount();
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
    StoreServer(s.app_folder, CurrentServer(s));
  } catch (const std::exception& e) {
    restore();
    main_.Ask().Error(kCannotSave + std::string(e.what()) + stays);
    return false;
  }
  return true;
}

}  // namespace tolvek
