#pragma once
// Backup of one database to a ".bak" file and restore of such a file into a database.
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Prompter.h"
#include "core/db/Connection.h"
#include "core/state/AppState.h"
#include "core/state/MainModule.h"

namespace tolvek {

// The deflate level of backup files: fast, since a backup holds the tables read-locked.
inline constexpr int kBackupCompressionLevel = 1;

// A private folder of this process inside the system's temporary folder (TMPDIR, else /tmp).
std::string TemporaryFolder();
// "backup_" + date as "yyyy-mm-dd".
std::string BackupStem(const Date& day);
// The tables every table-wide maintenance operation works on: those with an engine whose
// name does not begin with "_tmp" or "tmp", in the server's order.
std::vector<std::string> BackupTables(Connection& db);

// Writes the tables (columns and rows) of `database` into temporary folder + "/" + stem +
// ".bak" (stem empty: BackupStem(today)) and answers the path. The tables are read under one
// read lock, so the file holds them as they stood at one moment. On any error no file is left
// and the error goes to the caller.
std::string BackupDatabaseToFile(const AppState& state, const std::string& database,
                                 const std::string& stem, Progress& progress);

// Rebuilds `database` from the structure file and fills its tables from the backup file:
// each table of the file that the structure has receives the file's rows in the columns both
// have (columns the structure added take their defaults); tables the structure does not have
// are left out. The file is checked before anything is dropped; a file that is not a backup
// of this system is refused with UserError. The main connection points at "mysql" afterwards.
void RestoreDatabaseFromFile(MainModule& main, const std::string& archive,
                             const std::string& database, Progress& progress);

// The stored functions and views of the structure files, run on the connection's database
// when present; their errors are ignored.
void RunStructureExtras(Connection& db, const AppState& state);

}  // namespace tolvek
