#include "core/state/MainModule.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/Identifier.h"
#include "core/db/Script.h"
#include "core/db/WorkstationKey.h"

namespace tolvek {

void MainModule::ConnectMain(const std::string& database) {
  db_.Close();
  db_.Open(state_.ServerParams(database));
}

bool MainModule::DatabaseExists(const std::string& name) const {
  if (!IsValidIdentifier(name)) return false;
  ConnectionParams p = state_.ServerParams("mysql");
  p.connect_timeout_seconds = 7;
  Connection probe(p);
  // LIKE treats "_" as a wildcard; escape it so only this exact name can match.
  std::string pattern = ReplaceAll(name, "_", "\\_");
  return !probe.Query("show databases like ?", {pattern}).Empty();
}

std::string MainModule::ServerDataFolder(const std::string& database) {
  Result r = db_.Query("show variables like 'datadir'");
  std::string folder = r.Empty() ? std::string() : Trim(r.First().Text("value"));
  if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  if (database.empty() || !state_.data_folder_flag) return folder;
  // Databases placed in a folder of their own are linked from the data folder by a
  // "<name>.sym" file naming that folder; without a link the database is in the data folder.
  std::string link = folder + "/" + ToLower(database) + ".sym";
  if (FileExists(link)) {
    std::string target = ReadFileText(link);
    size_t eol = target.find_first_of("\r\n");
    if (eol != std::string::npos) target.resize(eol);
    target += ".txt";
    size_t slash = target.find_last_of("/\\");
    std::string parent = slash == std::string::npos ? std::string() : target.substr(0, slash);
    if (!parent.empty() && (parent.back() == '/' || parent.back() == '\\')) parent.pop_back();
    return parent;
  }
  return folder;
}

void MainModule::UserLogout() {
  state_.user_id.clear();
  state_.user_number = -1;
  if (db_.IsOpen()) {
    try {
      std::string pattern = "\\_tmp" + WorkstationKey() + "%";
      Result tables = db_.Query("show tables like ?", {pattern});
      StatementBatch batch;
      for (Row row : tables)
        if (IsValidIdentifier(row.Text(size_t{0})))
          batch.Add(db_.Render("drop table if exists ?", {Ident{row.Text(size_t{0})}}));
      batch.Add("flush table");
      batch.Run(db_);
    } catch (const DbError&) {
      // Logging out must always end the session; a lost connection has no tables to drop.
    }
  }
  db_.Close();
}

}  // namespace tolvek
