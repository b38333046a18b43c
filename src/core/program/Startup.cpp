#include "core/program/Startup.h"

#include <filesystem>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/CompanyList.h"
#include "core/database/SchemaBuilder.h"
#include "core/db/Identifier.h"
#include "core/program/ConnectionSetup.h"
#include "core/state/Settings.h"

namespace fs = std::filesystem;

namespace tolvek {

bool Startup::CheckRequiredFiles() {
  for (const char* file : {"tolvek.inf", "module.inf", "struct.inf"}) {
    if (!FileExists(main_.State().FilePath(file))) {
      main_.Ask().Error(std::string("file ") + file + " is missing or corrupt !");
      return false;
    }
  }
  return true;
}

bool Startup::InitAppl(const std::string& working_directory, bool show_splash) {
  AppState& s = main_.State();
  s.app_folder = working_directory;
  s.ResetForStart();
  if (!CheckRequiredFiles()) return false;
  std::string text = ReadSettings(s.app_folder);
  if (!StartsWith(text, "~")) return false;
  ServerSettings settings = ParseServerSettings(text);
  s.company_db = settings.company_db;
  s.host = settings.host;
  s.port = settings.port;
  s.db_password = settings.password;
  s.data_folder_flag = settings.data_folder_flag;
  s.db_user = settings.db_user;
  if (!s.host.empty() && !IsValidServerPort(s.port)) {
    // Connecting anyway would quietly take the default port 3306.
    main_.Ask().Error("server port \"" + s.port + "\" of " + s.host + " is not valid !\r\n" +
                      "you need to setup again mysql connection !");
    s.host.clear();
  }
  if (!s.host.empty()) {
    try {
      main_.ConnectMain("mysql");
    } catch (const std::exception&) {
      main_.Ask().Error("could not connect mysql on " + s.host + " !\r\n" +
                        "you need to setup again mysql connection !");
      s.host.clear();
    }
  }
  if (s.host.empty()) {
    switch (ConnectionSetup(main_, hooks_).SetupConnectionAtStart()) {
      case ConnectionSetup::Outcome::Cancelled:
        main_.Ask().Error("please setup mysql connection first !");
        return false;
      case ConnectionSetup::Outcome::Failed:
        return false;
      case ConnectionSetup::Outcome::Connected:
        break;
    }
  }
  if (show_splash)
    hooks_.ShowSplash("Ver: " + s.version, s.product_name.empty() ? s.app_title : s.product_name,
                      3000);
  // A workstation without a printer still previews, and a print writes PDF files and says
  // where they went: there is nothing to warn about until something is printed.
  s.default_printer = hooks_.DefaultPrinterIndex().value_or(-1);
  return true;
}

void Startup::InstallPendingFiles(const std::string& app_folder) {
  std::error_code ec;
  for (const auto& [prefix, folder, extension] :
       {std::tuple{"mydata_", "mydata", ".dat"}, std::tuple{"reports_", "reports", ".qr2"}}) {
    std::vector<fs::path> pending;
    for (const auto& entry : fs::directory_iterator(app_folder, ec)) {
      std::string name = entry.path().filename().string();
      if (entry.is_regular_file() && StartsWith(ToLower(name), prefix) &&
          EndsWith(ToLower(name), ".inf"))
        pending.push_back(entry.path());
    }
    for (const fs::path& source : pending) {
      std::string stem = source.stem().string().substr(std::string(prefix).size());
      fs::path target = fs::path(app_folder) / folder / (stem + extension);
      if (!stem.empty() && !fs::exists(target, ec)) {
        fs::create_directories(target.parent_path(), ec);
        fs::copy_file(source, target, ec);
      }
      fs::remove(source, ec);
    }
  }
}

bool Startup::PrepareMainWindow() {
  AppState& s = main_.State();
  std::error_code ec;
  fs::remove(s.FilePath("structview.inf"), ec);
  fs::remove(s.FilePath("structfunc.inf"), ec);
  InstallPendingFiles(s.app_folder);
  s.help_file = s.FilePath("qorin.hlp");
  if (EqualsNoCase(s.company_db, "multi")) {
    s.company_db = ToLower(hooks_.ChooseCompany());
    if (s.company_db.empty()) {
      main_.Ask().Error("please select your company first !", "error");
      return false;
    }
  }
  try {
    // A settings file may name anything; the server's own databases are no company.
    CheckNotServerDatabase(s.company_db);
  } catch (const UserError& e) {
    main_.Ask().Error(e.what());
    return false;
  }
  bool exists = false;
  try {
    exists = main_.DatabaseExists(s.company_db);
  } catch (const std::exception& e) {
    // Never taken for "does not exist": the wizard would follow, and abandoning it drops.
    main_.Ask().Error("could not check company " + s.company_db + " on " + s.host + " !\r\n" +
                      e.what());
    return false;
  }
  if (!exists) {
    s.created_company_db.clear();
    if (!hooks_.RunNewCompanyWizard()) {
      main_.Ask().Error("please pre-define your company file first !");
      DropAbandonedCompany();
      return false;
    }
  }
  return OpenCompany();
}

// Only what the abandoned wizard itself created goes: a database that was there before this
// run, or that another workstation created meanwhile, is a company's data.
void Startup::DropAbandonedCompany() {
  AppState& s = main_.State();
  if (s.created_company_db.empty() || s.created_company_db != s.company_db ||
      !IsValidIdentifier(s.company_db))
    return;
  try {
    main_.Db().Execute("drop database if exists ?", {Ident{s.company_db}});
  } catch (const DbError&) {
    // The server is gone; the process ends either way.
  }
  s.created_company_db.clear();
}

bool Startup::OpenCompany() {
  Connection& db = main_.Db();
  AppState& s = main_.State();
  try {
    // Server-wide settings every workstation sets again at login; an account without the
    // privilege to set them works with what the server has.
    db.ExecuteBatch(
        "set global connect_timeout=7200; set global default_storage_engine=myisam; "
        "set global max_allowed_packet=16000000;");
  } catch (const DbError& e) {
    if (e.Number() != 1227) throw;  // ER_SPECIFIC_ACCESS_DENIED_ERROR
  }
  main_.ConnectMain(CheckIdentifier(s.company_db));
  SchemaBuilder(main_).ApplyBuiltInUpgrades();
  CompanyProfile(main_, profile_dialogs_).EnsureCompanyProfile();
  if (!login_) throw std::logic_error("no login service");
  login_->EnsureModulesAndFirstUser();
  return login_->RunLogin();
}

void Startup::StartSession() {
  Connection& db = main_.Db();
  AppState& s = main_.State();
  Result setup = db.Query("select * from setup");
  // Without its profile or its open period's row the company cannot say which period it is
  // in; what an earlier session left in memory must not be taken (nor written) for it.
  if (setup.Empty()) RefuseSession("company " + s.company_db + " has no profile (table setup) !");
  Row row = setup.First();
  const int open_period = static_cast<int>(row.Int("curgen"));
  Result period = db.Query("select * from sysperiod where curgen=?", {open_period});
  if (period.Empty())
    RefuseSession("the open period " + std::to_string(open_period) + " of company " + s.company_db +
                  " is missing from its period table (sysperiod) !");
  s.company_name = row.Text("company");
  s.addr1 = row.Text("addr1");
  s.addr2 = row.Text("addr2");
  s.open_period = s.viewed_period = open_period;
  s.period_name = period.First().Text("nmperiode");
  s.period_start = period.First().DateValue("startdate");
  s.period_end = period.First().DateValue("enddate");
  db.Execute("update setup set nmperiode=?, prdstart=?, prdend=?",
             {s.period_name, s.period_start, s.period_end});
  if (services_) {
    services_->LoadNumberFormats();
    try {
      services_->RunDailyBackup();
    } catch (const std::exception&) {
      // The automatic daily backup never stops a session from starting.
    }
  }
}

void Startup::RefuseSession(const std::string& message) {
  main_.UserLogout();
  throw UserError(message);
}

void Startup::Exit(const std::function<void()>& run_backup) {
  Answer a = main_.Ask().Ask(
      "you are recomended to always backup your data\r\nthis to safe your job and also avoid "
      "things which\r\nnot be anticipated! do backup now ?",
      "backup", Buttons::YesNo, Answer::Yes);
  if (a == Answer::Yes && run_backup) run_backup();
  main_.UserLogout();
}

}  // namespace tolvek
