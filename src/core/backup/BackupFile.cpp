/*
 * Backs a database up into a .bak file in a private temporary folder, and restores a database from
 * such a file. Backup lists the plain-named tables and optimizes each one. Then, under one read
 * lock, it counts all rows and streams each table from the server into BackupArchiveWriter.
 * Restore first reads the manifest and every table header, and only then rebuilds the target from
 * struct.inf. TableLoader feeds the rows back as batched multi-row inserts, skipping columns the
 * new structure lacks. Both report progress on a 1000-step bar, redrawn every 1000 rows.
 */
#include "core/backup/BackupFile.h"

#include <mysql.h>

#include <cstdlib>
#include <stdexcept>
#include <filesystem>
#include <optional>

#include "core/backup/BackupArchive.h"
#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/SchemaBuilder.h"
#include "core/db/Identifier.h"
#include "core/db/Script.h"

namespace fs = std::filesystem;

namespace tolvek {

namespace {

// Collected insert text is sent to the server once it reaches one mebibyte.
constexpr size_t kInsertBytes = size_t{1} << 20;
constexpr uint64_t kRedrawRows = 1000;

// An empty total counts as complete: Percent(0, 0) gives "100".
std::string Percent(uint64_t done, uint64_t total) {
  return std::to_string(total == 0 ? 100 : done * 100 / total);
}

// Positions on the progress bar, which counts in int.
int BarPosition(uint64_t done, uint64_t total) {
  // Scaled to the 1000-step bar: 2500 done of 10000 gives 250.
  return total == 0 ? 0 : static_cast<int>(done * 1000 / total);
}

// Frees the result set when the unique_ptr goes out of scope, including on a throw.
struct ResultCloser {
  void operator()(MYSQL_RES* r) const { mysql_free_result(r); }
};

[[noreturn]] void ThrowServerError(MYSQL* mysql) {
  throw DbError(static_cast<int>(mysql_errno(mysql)), mysql_error(mysql));
}

// The column names and the server's type text, in table order; they become the header of the
// table's member.
std::vector<ArchiveColumn> TableColumns(Connection& db, const std::string& table) {
  std::vector<ArchiveColumn> columns;
  for (Row row : db.Query("show columns from ?", {Ident{table}}))
    columns.push_back({row.Text("Field"), row.Text("Type")});
  return columns;
}

// Reads every row of the table straight from the server into the archive.
void CopyTableRows(Connection& db, const std::string& table, BackupArchiveWriter& out,
                   Progress& progress, uint64_t& done, uint64_t total) {
  // mysql_use_result makes the rows arrive one at a time rather than the whole table being held
  // first.
  const std::string sql = db.Render("select * from ?", {Ident{table}});
  MYSQL* mysql = db.Handle();
  if (mysql_real_query(mysql, sql.data(), sql.size()) != 0) ThrowServerError(mysql);
  std::unique_ptr<MYSQL_RES, ResultCloser> result(mysql_use_result(mysql));
  if (!result) ThrowServerError(mysql);
  // mysql_fetch_row returns null both at the end and on an error, so the error number is checked
  // after the loop.
  while (MYSQL_ROW row = mysql_fetch_row(result.get())) {
    // The server's row array and lengths go straight to AddRow, which takes its column count from
    // the same show columns list given to BeginTable.
    out.AddRow(row, mysql_fetch_lengths(result.get()));
    if (++done % kRedrawRows == 0)
      progress.Step("Table: " + table + " (" + Percent(done, total) + "%)   " +
                        std::to_string(done) + "/" + std::to_string(total),
                    BarPosition(done, total));
  }
  if (mysql_errno(mysql) != 0) ThrowServerError(mysql);
}

// Builds a single statement of the form "lock tables `a` read, `b` read"; DumpTables returns early
// rather than send it with no tables.
std::string LockStatement(Connection& db, const std::vector<std::string>& tables) {
  std::string sql = "lock tables ";
  for (size_t i = 0; i < tables.size(); ++i) {
    if (i) sql += ", ";
    sql += db.Render("? read", {Ident{tables[i]}});
  }
  return sql;
}

void DumpTables(Connection& db, const std::vector<std::string>& tables, BackupArchiveWriter& out,
                Progress& progress) {
  if (tables.empty()) return;
  // One read lock over every table: the rows of all of them as they stood at one moment
  // (a journal never appears without its lines).
  db.Execute(LockStatement(db, tables));
  try {
    uint64_t total = 0, done = 0;
    for (const std::string& t : tables)
      total += static_cast<uint64_t>(db.Query("select count(*) from ?", {Ident{t}}).First().Int(size_t{0}));
    // The bar restarts at 1000 steps after the optimize pass, which used one step per table.
    progress.Start("Backup", "Backup database `" + ToLower(db.Params().database) + "`", 1000);
    for (const std::string& t : tables) {
      out.BeginTable(t, TableColumns(db, t));
      CopyTableRows(db, t, out, progress, done, total);
      out.EndTable();
    }
    db.Execute("unlock tables");
  } catch (...) {
    try {
      // A failure of this unlock is swallowed so that the original exception is the one rethrown.
      db.Execute("unlock tables");
    } catch (...) {  // NOLINT(bugprone-empty-catch): the first failure is the one to report
    }
    throw;
  }
}

// The ISO date, a space, then the time text; the reader accepts the created line only as exactly
// two words after "created".
std::string NowText() {
  DateTime now = Clock::Now();
  return now.date.ToIso() + " " + now.TimeText();
}

}  // namespace

std::string TemporaryFolder() {
  // A folder of this process alone (mode 0700): names in the shared temporary folder are
  // predictable, and another user could have placed a link under one of them. It goes when
  // the process ends, when nothing was left in it.
  struct Folder {
    std::string path;
    // fs::remove deletes only an empty directory, so a folder still holding backups stays; errors
    // are ignored.
    ~Folder() {
      std::error_code ec;
      fs::remove(path, ec);
    }
  };
  // Built on the first call. If mkdtemp fails, the throw leaves the static uninitialized, and the
  // next call tries again.
  static const Folder folder{[] {
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR is treated as unset.
    std::string pattern = (tmp && *tmp ? std::string(tmp) : std::string("/tmp")) + "/tolvek-backup-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder in " + pattern);
    return pattern;
  }()};
  return folder.path;
}

std::string BackupStem(const Date& day) { return "backup_" + day.ToIso(); }

std::vector<std::string> BackupTables(Connection& db) {
  std::vector<std::string> tables;
  // "engine is not null" leaves out views, and names starting with "_tmp" or "tmp" are skipped.
  Result r = db.Query(
      "show table status where engine is not null and left(name,4)<>\"_tmp\" and "
      "left(name,3)<>\"tmp\"");
  for (Row row : r) {
    std::string name = row.Text("Name");
    // Only plain names are backed up or restored.
    if (IsValidIdentifier(name)) tables.push_back(name);
  }
  return tables;
}

std::string BackupDatabaseToFile(const AppState& state, const std::string& database,
                                 const std::string& stem, Progress& progress) {
  CheckIdentifier(database);
  const std::string base = stem.empty() ? BackupStem(Clock::Today()) : stem;
  // A slash, a backslash or ".." is refused, so the file always lands directly inside the
  // temporary folder.
  if (base.find_first_of("/\\") != std::string::npos || base.find("..") != std::string::npos)
    throw UserError("invalid backup file name: " + base);
  const std::string path = (fs::path(TemporaryFolder()) / (base + ".bak")).string();
  Connection db(state.ServerParams(database));
  // The first start shows the bar while the table list is read; the second gives one step per
  // table for the optimize pass.
  progress.Start("Backup", "Backup database `" + ToLower(database) + "`", 1);
  std::vector<std::string> tables = BackupTables(db);
  progress.Start("Backup", "Backup database `" + ToLower(database) + "`", static_cast<int>(tables.size()));
  int step = 0;
  for (const std::string& t : tables) {
    progress.Step("Check table " + t, ++step);
    db.Execute("optimize table ?", {Ident{t}});
  }
  try {
    // The writer lives inside the try, so a failure destroys it, and with it the partial file,
    // before progress is finished and the error rethrown.
    BackupArchiveWriter out(path, database, kBackupCompressionLevel);
    DumpTables(db, tables, out, progress);
    out.Finish(NowText());
  } catch (...) {
    progress.Finish();
    throw;
  }
  progress.Finish();
  return path;
}

// ---- restore ----

namespace {

// Which cells of a backup row go to which columns of the rebuilt table.
struct ColumnMap {
  std::vector<size_t> cells;     // index into the backup row
  std::string insert_head;       // "insert into `t` (`a`,`b`) values "
  std::string row_template;      // "(?,?)"
};

// Keeps, in backup order, only the backup columns the rebuilt table also has, comparing names
// without regard to case. Example: backup columns a,b,c and target columns a,c,d give cells {0,2}
// and row_template "(?,?)". Answers nullopt when no column matches.
std::optional<ColumnMap> MapColumns(Connection& db, const std::string& table,
                                    const std::vector<ArchiveColumn>& columns) {
  Result target = db.Query("show columns from ?", {Ident{table}});
  ColumnMap map;
  std::string names;
  for (size_t i = 0; i < columns.size(); ++i) {
    bool present = false;
    for (Row row : target)
      if (EqualsNoCase(row.Text("Field"), columns[i].name)) present = true;
    if (!present) continue;
    if (!map.cells.empty()) names += ',';
    names += db.Render("?", {Ident{columns[i].name}});
    map.row_template += map.cells.empty() ? "(?" : ",?";
    map.cells.push_back(i);
  }
  if (map.cells.empty()) return std::nullopt;
  map.row_template += ")";
  map.insert_head = db.Render("insert into ? (", {Ident{table}}) + names + ") values ";
  return map;
}

class TableLoader {
 public:
  TableLoader(Connection& db, Progress& progress, uint64_t total)
      : db_(db), progress_(progress), total_(total) {}

  void Load(BackupArchiveReader& in, const ArchiveTable& table) {
    // A table missing from the rebuilt structure, or sharing no column with it, still has every
    // row read, so NextRow checks its checksum and row count and the bar advances.
    std::vector<ArchiveColumn> columns = in.OpenTable(table.name);
    std::optional<ColumnMap> map =
        TableExists(table.name) ? MapColumns(db_, table.name, columns) : std::nullopt;
    std::vector<std::optional<std::string>> cells;
    if (!map) {
      while (in.NextRow(cells)) Count(table.name);
      return;
    }
    const Ident name{table.name};
    // Keys stay disabled and the table write-locked during the inserts; the table is unlocked
    // before its keys are enabled again.
    db_.Execute("alter table ? disable keys", {name});
    db_.Execute("lock tables ? write", {name});
    std::string sql;
    std::vector<SqlArg> args;
    while (in.NextRow(cells)) {
      args.clear();
      // Cells are moved into the arguments; NextRow clears each reused string before refilling it.
      for (size_t i : map->cells) args.emplace_back(cells[i] ? SqlArg(std::move(*cells[i])) : SqlArg(nullptr));
      // Rows join one "insert ... values (..),(..)" statement until it reaches kInsertBytes.
      sql += sql.empty() ? map->insert_head : ",";
      sql += db_.Render(map->row_template, args);
      if (sql.size() >= kInsertBytes) Send(sql);
      Count(table.name);
    }
    // Sends the last partial batch; Send does nothing when it is empty.
    Send(sql);
    db_.Execute("unlock tables");
    db_.Execute("alter table ? enable keys", {name});
  }

 private:
  bool TableExists(const std::string& table) {
    // LIKE treats "_" as a wildcard; escape it so only this exact name can match.
    return !db_.Query("show tables like ?", {ReplaceAll(table, "_", "\\_")}).Empty();
  }
  void Send(std::string& sql) {
    if (sql.empty()) return;
    db_.Execute(sql);
    sql.clear();
  }
  void Count(const std::string& table) {
    if (++done_ % kRedrawRows == 0)
      progress_.Step("Table: " + table + " (" + Percent(done_, total_) + "%)", BarPosition(done_, total_));
  }
  Connection& db_;
  Progress& progress_;
  uint64_t total_, done_ = 0;
};

}  // namespace

// Runs the optional structure scripts after the data is loaded; a missing file is skipped and a
// failing script is ignored.
void RunStructureExtras(Connection& db, const AppState& state) {
  for (const char* file : {"structfunc.inf", "structview.inf"}) {
    if (!FileExists(state.FilePath(file))) continue;
    try {
      RunScriptFile(db, state.FilePath(file));
    } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): these scripts' errors are ignored
    }
  }
}

void RestoreDatabaseFromFile(MainModule& main, const std::string& archive,
                             const std::string& database, Progress& progress) {
  CheckIdentifier(database);
  const AppState& s = main.State();
  // Refused before the backup is read or anything on the server changes.
  if (!FileExists(s.FilePath("struct.inf"))) throw UserError("required file not found !");
  BackupArchiveReader in(archive);
  // Every table's columns are checked before the target is touched.
  for (const ArchiveTable& t : in.Tables()) in.OpenTable(t.name);
  main.ConnectMain("mysql");
  SchemaBuilder(main).RecreateDatabase(database);
  Connection db(s.ServerParams(database));
  // Zero in an auto-increment column is a stored value, not a request for a new number.
  db.Execute("set session sql_mode='NO_ENGINE_SUBSTITUTION,NO_AUTO_VALUE_ON_ZERO'");
  // struct.inf, after ApplyCreateReplacements, creates the tables the rows are loaded into.
  RunScript(db, ApplyCreateReplacements(ReadFileText(s.FilePath("struct.inf"))));
  uint64_t total = 0;
  // The manifest's row counts give the bar its total.
  for (const ArchiveTable& t : in.Tables()) total += t.rows;
  progress.Start("Restore", "Restoring database `" + ToLower(database) + "`", 1000);
  try {
    TableLoader loader(db, progress, total);
    for (const ArchiveTable& t : in.Tables()) loader.Load(in, t);
  } catch (...) {
    progress.Finish();
    throw;
  }
  progress.Finish();
  // Reached only when every table loaded without an exception.
  RunStructureExtras(db, s);
}

}  // namespace tolvek
