#include "core/program/Session.h"

#include <exception>

#include "core/base/Errors.h"
#include "core/database/SchemaBuilder.h"
#include "core/program/ClosingSession.h"
#include "core/ledger/LedgerMaintenance.h"
#include "core/ledger/LockDate.h"

namespace tolvek {

namespace {

// The users service's login followed by the rule for an unfinished period closing; a user
// turned away is logged out again.
class ClosingAwareLogin : public LoginService {
 public:
  ClosingAwareLogin(MainModule& main, UserService& users) : main_(main), users_(users) {}
  void EnsureModulesAndFirstUser() override { users_.EnsureModulesAndFirstUser(); }
  bool RunLogin() override {
    if (!users_.RunLogin()) return false;
    if (AllowLoginWithClosingMarker(main_, users_)) return true;
    main_.UserLogout();
    return false;
  }

 private:
  MainModule& main_;
  UserService& users_;
};

}  // namespace

Session::Session(MainModule& main, Startup& startup, UserDialogs& dialogs, Progress& progress,
                 ServiceLogin service)
    : main_(main),
      startup_(startup),
      users_(main, dialogs, progress, std::move(service)),
      login_(std::make_unique<ClosingAwareLogin>(main, users_)),
      ledger_(main.State()),
      documents_(main.State()) {
  users_.OnLogin([this] { startup_.StartSession(); });
  startup_.SetLoginService(login_.get());
  startup_.SetSessionServices(this);
}

Session::~Session() {
  startup_.SetLoginService(nullptr);
  startup_.SetSessionServices(nullptr);
}

void Session::LoadNumberFormats() { formats_ = tolvek::LoadNumberFormats(main_.Db()); }

void Session::RunDailyBackup() {
  if (daily_backup_) daily_backup_();
}

void Session::ConnectAtFirstShow() {
  home_db_ = main_.State().company_db;
  RunCompanyOpenMaintenance(main_.State());
  ConnectDataModules();
}

void Session::ConnectDataModules() {
  ledger_.Connect();
  documents_.ConnectCompany();
}

bool Session::DisconnectDataModules() {
  try {
    documents_.DisconnectCompany();
    ledger_.Disconnect();
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

bool Session::Login() {
  AppState& s = main_.State();
  // A login always starts at the open period of the company, whatever period was viewed.
  if (!home_db_.empty()) s.company_db = home_db_;
  main_.ConnectMain("mysql");
  if (!startup_.OpenCompany()) return false;
  home_db_ = s.company_db;
  ConnectDataModules();
  return true;
}

bool Session::CloseOpenScreens() { return !close_screens_ || close_screens_(); }

void Session::RequireCommand(const std::string& command) {
  if (!CommandPermitted(CommandMap::Standard(), command, main_.State(), users_))
    throw UserError(kCommandNotPermitted);
}

bool Session::Logout() {
  if (!CloseOpenScreens()) return false;
  DisconnectDataModules();
  main_.UserLogout();
  return true;
}

bool Session::ChangePeriod(const PeriodChoice& choice) {
  // The screens still work on the period they were opened in: their saves land there.
  if (!CloseOpenScreens()) return false;
  ApplyPeriodChoice(main_, choice);
  DisconnectDataModules();
  ConnectDataModules();
  return true;
}

void Session::WithDataModulesDisconnected(const std::function<void()>& command) {
  DisconnectDataModules();
  std::exception_ptr failure;
  try {
    command();
  } catch (...) {
    failure = std::current_exception();
  }
  // The session goes on after the command whatever its outcome, as long as someone is
  // logged in (a command that ends the session leaves nothing to reconnect).
  if (main_.State().LoggedIn() && main_.Db().IsOpen()) ConnectDataModules();
  if (failure) std::rethrow_exception(failure);
}

bool Session::EmptyAllDatas() {
  Prompter& ask = main_.Ask();
  if (ask.Ask(kEmptyQuestion, "empty", Buttons::YesCancel, Answer::Cancel) != Answer::Yes)
    return false;
  if (ask.Ask(kEmptyConfirmation, "empty", Buttons::OkCancel, Answer::Cancel) != Answer::Ok)
    return false;
  // The data modules hold connections to the database that is about to be rebuilt.
  DisconnectDataModules();
  try {
    SchemaBuilder(main_).EmptyAllTables();
  } catch (...) {
    if (main_.State().LoggedIn() && main_.Db().IsOpen()) ConnectDataModules();
    throw;
  }
  return true;
}

bool Session::DeleteAllUsers() {
  if (!users_.DeleteAllUsers()) return false;
  DisconnectDataModules();
  return true;
}

bool Session::Exit() {
  if (!CloseOpenScreens()) return false;
  DisconnectDataModules();
  std::function<void()> backup = interactive_backup_;
  if (!backup) backup = [this] { main_.Ask().Inform(kNoBackupMessage); };
  startup_.Exit(backup);
  return true;
}

CommandVisibility Session::Commands() {
  return ApplyCommandMap(CommandMap::Standard(), main_.State(), users_);
}

StatusPanels Session::Status() {
  const AppState& s = main_.State();
  StatusPanels panels;
  panels.company = s.company_name;
  panels.user = "uid: " + s.user_id + "/" + s.company_db + "  [" + s.host + ":" + s.port + "]";
  std::string folder;
  try {
    if (main_.Db().IsOpen()) folder = main_.ServerDataFolder(s.company_db);
  } catch (const std::exception&) {
    // The panel only informs; a server that does not answer leaves it without the folder.
  }
  panels.folder = folder.empty() ? s.company_db : folder + "/" + s.company_db;
  panels.period = s.period_name;
  panels.lock_date = LockDateStatus();
  return panels;
}

std::string Session::LockDateStatus() {
  try {
    if (main_.Db().IsOpen() && !main_.State().company_db.empty()) return LockDateStatusText(main_.Db());
  } catch (const std::exception&) {
    // The panel only informs, like the folder panel.
  }
  return {};
}

}  // namespace tolvek
