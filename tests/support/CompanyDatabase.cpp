/*
 * Gives each test its own company database on the test server and its own temporary application
 * folder. TestParams and the constructor both read TestServerEndpoint, so a test's own connections
 * and the application under test reach the same server. The constructor drops any leftover
 * database and archives of the same name. It then points the MainModule's state at the server and
 * the folder, connects to "mysql", and lets SchemaBuilder create the company when asked.
 * OpenFirstYear then writes the first-year rows, and the destructor closes the application's
 * connection before dropping everything again.
 */
#include "support/CompanyDatabase.h"

#include <filesystem>
#include <random>

#include "core/base/Text.h"
#include "core/database/Periods.h"
#include "core/database/SchemaBuilder.h"
#include "core/db/Script.h"
#include "core/db/Identifier.h"
#include "support/TestServer.h"

namespace fs = std::filesystem;

namespace tolvek::test {

// Copies the shared endpoint into connection parameters; only the database differs between calls.
ConnectionParams TestParams(const std::string& database) {
  const ServerEndpoint& e = TestServerEndpoint();
  ConnectionParams p;
  p.host = e.host;
  p.port = e.port;
  p.user = e.user;
  p.password = e.password;
  p.database = database;
  return p;
}

std::string ShippedDataFolder() { return std::string(TOLVEK_SOURCE_DIR) + "/data"; }

AppFolder::AppFolder(bool with_shipped_files) {
  std::random_device rd;
  // Two random_device draws name the folder, so test programs that run at the same time each get
  // their own.
  fs::path base = fs::temp_directory_path() / ("tolvek-app-" + std::to_string(rd()) + std::to_string(rd()));
  fs::create_directories(base);
  path_ = base.string();
  if (!with_shipped_files) return;
  for (const auto& entry : fs::directory_iterator(ShippedDataFolder()))
    fs::copy(entry.path(), base / entry.path().filename(), fs::copy_options::recursive);
}

AppFolder::~AppFolder() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing when the folder is already gone or
  // cannot be removed.
  fs::remove_all(path_, ec);
}

void AppFolder::Write(const std::string& name, const std::string& text) const {
  WriteFileText(File(name), text);
}

void CompanyDatabase::DropWithArchives(const std::string& name) {
  Connection db(TestParams("mysql"));
  db.Execute("drop database if exists ?", {Ident{name}});
  // In LIKE an unescaped "_" matches any one character, and "\\_" makes it literal. For "tstabc"
  // the pattern matches "tstabc_0001" but not "tstabcd".
  for (Row row : db.Query("show databases like ?", {name + "\\_%"}))
    db.Execute("drop database if exists ?", {Ident{row.Text(size_t{0})}});
}

CompanyDatabase::CompanyDatabase(const std::string& name, bool create) : name_("tst" + name) {
  // Leftovers of an earlier run that stopped before its destructor are dropped first.
  DropWithArchives(name_);
  main_ = std::make_unique<MainModule>(prompter_);
  AppState& s = main_->State();
  const ServerEndpoint& e = TestServerEndpoint();
  s.app_folder = folder_.Path();
  s.host = e.host;
  s.port = std::to_string(e.port);
  s.db_user = e.user;
  s.db_password = e.password;
  s.company_db = name_;
  main_->ConnectMain("mysql");
  if (create) SchemaBuilder(*main_).CreateCompanyDatabase("");
}

void CompanyDatabase::OpenFirstYear(const std::string& company_name, const Date& start, const Date& end) {
  Connection& db = Db();
  db.Execute("insert into setup(company,curgen,decdigit) values (?,1,2)", {company_name});
  StatementBatch periods;
  GeneratePeriods(db, periods, start, end, kDefaultDateFormat);
  periods.Run(db);
  db.Execute("insert into nextrec(id) values (1)");
  AppState& s = main_->State();
  // The state now matches the rows just written: period 1 is both open and viewed.
  s.open_period = s.viewed_period = 1;
  s.user_id = "ADMIN";
  s.company_name = company_name;
  s.period_start = start;
  s.period_end = end;
  s.period_name = PeriodLabel(start, end, kDefaultDateFormat);
}

CompanyDatabase::~CompanyDatabase() {
  // The application's connection is closed before the drop, which runs over a connection of its
  // own.
  main_->Db().Close();
  try {
    DropWithArchives(name_);
  } catch (const std::exception&) {
    // The server may already be gone at the end of the run.
  }
}

}  // namespace tolvek::test
