#include "core/program/ConnectionSetup.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/WorkstationAccount.h"
#include "core/state/Settings.h"

namespace tolvek {

// The settings file separates its values with "~", so no value may hold one.
bool ConnectionSetup::StorableInSettings(const ConnectionWizardResult& answer) {
  for (const std::string* value :
       {&answer.host, &answer.port, &answer.user, &answer.password, &answer.tls_ca_file})
    if (value->find('~') != std::string::npos) {
      main_.Ask().Error("the character ~ cannot be used in host, port or password !");
      return false;
    }
  return true;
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

void ConnectionSetup::TakeAnswer(const ConnectionWizardResult& answer) {
  AppState& s = main_.State();
  s.host = answer.host;
  s.port = answer.port;
  s.db_user = answer.user;
  s.db_password = answer.password;
  s.tls_setting = answer.tls;
  s.tls_ca_file = answer.tls_ca_file;
}

void ConnectionSetup::StoreServerInSettings() {
  const AppState& s = main_.State();
  std::string text = ReadSettings(s.app_folder);
  if (text.empty()) return;  // nothing readable to rewrite; the file stays as it is
  text = WithSettingsTagsUpTo(text, kSettingsTlsCaFile + 1);
  text = ReplaceSettingsValue(text, kSettingsHost, s.host);
  text = ReplaceSettingsValue(text, kSettingsPort, s.port);
  text = ReplaceSettingsValue(text, kSettingsPassword, s.db_password);
  text = ReplaceSettingsValue(text, kSettingsDbUser, s.db_user);
  text = ReplaceSettingsValue(text, kSettingsTls, s.tls_setting);
  text = ReplaceSettingsValue(text, kSettingsTlsCaFile, s.tls_ca_file);
  WriteSettings(s.app_folder, text);
}

ConnectionSetup::Outcome ConnectionSetup::SetupConnectionAtStart() {
  std::optional<ConnectionWizardResult> answer = hooks_.RunConnectionWizard("localhost");
  if (!answer) return Outcome::Cancelled;
  AppState& s = main_.State();
  if (!StorableInSettings(*answer)) return Outcome::Failed;
  TakeAnswer(*answer);
  try {
    TakeWorkstationAccount();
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
  const AppState old = s;
  TakeAnswer(*answer);
  try {
    TakeWorkstationAccount();
    main_.ConnectMain("mysql");
    StoreServerInSettings();
    main_.ConnectMain(s.company_db);
    return true;
  } catch (const std::exception&) {
    const std::string tried = s.host;
    s.host = old.host;
    s.port = old.port;
    s.db_user = old.db_user;
    s.db_password = old.db_password;
    s.tls_setting = old.tls_setting;
    s.tls_ca_file = old.tls_ca_file;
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
