/*
 * Builds and maintains a company database from the structure scripts reached through the state's
 * file paths. "struct.inf" holds the tables and "module.inf" the rows seeded into them, with
 * optional function and view scripts run on a rebuild. Every statement goes through the main
 * module's connection; creation, rebuilding and maintenance connect it to the database they need
 * themselves. Text replacements adapt the scripts before they run, and maintenance converts each
 * table to MyISAM with fixed table options before optimizing it.
 */
#include "core/database/SchemaBuilder.h"

#include <fstream>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/Identifier.h"
#include "core/db/Script.h"
#include "core/state/Settings.h"

namespace tolvek {

namespace {
// NormaliseTable applies these only to a table whose create options are blank.
constexpr const char* kTableOptions = "max_rows=1000000000 avg_row_length=999 pack_keys=0";
}

// Gives each row that ends in a quoted value one more value: "('a','b')," becomes "('a','b',1),"
// and a last row "('c');" becomes "('c',1);". A row whose last value is not quoted is left
// unchanged.
std::string ApplyModuleReplacements(const std::string& module_script) {
  std::string s = ReplaceAllNoCase(module_script, "'),", "',1),");
  return ReplaceAllNoCase(s, "');", "',1);");
}

// All three replacements ignore case, so "InnoDB" and "VARCHAR(20)" are caught too; "varchar(200)"
// does not match because the ")" must follow "20".
std::string ApplyCreateReplacements(const std::string& struct_script) {
  std::string s = ReplaceAllNoCase(struct_script, "innodb", "myisam");
  s = ReplaceAllNoCase(s, "varchar(20)", "varchar(30)");
  return ReplaceAllNoCase(s, "double(15,3)", "decimal(20,4)");
}

// The name is passed as an identifier argument, so Render checks it and backquotes it.
void SchemaBuilder::CreateDatabaseStatement(const std::string& name) {
  // Text is stored exactly as typed and codes compare without regard to case.
  main_.Db().Execute("create database ? character set utf8mb4 collate utf8mb4_general_ci",
                     {Ident{name}});
}

void SchemaBuilder::CreateCompanyDatabase(const std::string& folder) {
  AppState& s = main_.State();
  const std::string name = CheckIdentifier(s.company_db);
  // Databases always live in the server's own data folder here; a chosen folder is kept as
  // the installation's data-folder flag only.
  CreateDatabaseStatement(name);
  s.created_company_db = name;
  s.data_folder_flag = !folder.empty();
  // The flag is written only when the state's "tolvek.inf" exists.
  if (FileExists(s.FilePath("tolvek.inf"))) SetDataFolderFlag(s.app_folder, s.data_folder_flag);
  main_.ConnectMain(name);
  // Tables are created before the module rows that insert into them, and both scripts run on the
  // database just connected.
  RunScript(main_.Db(), ApplyCreateReplacements(ReadFileText(s.FilePath("struct.inf"))));
  RunScript(main_.Db(), ApplyModuleReplacements(ReadFileText(s.FilePath("module.inf"))));
}

std::string SchemaBuilder::TableCreateStatement(const std::string& table) const {
  std::ifstream in(main_.State().FilePath("struct.inf"), std::ios::binary);
  if (!in) return {};
  // The backquotes keep a search for "gllock" from matching "`gllockhist`".
  const std::string quoted = "`" + ToLower(table) + "`";
  std::string line, capture;
  bool capturing = false;
  while (std::getline(in, line)) {
    // Strips the carriage return of CRLF files so the ";" test below sees the real last character.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!capturing) {
      std::string lower = ToLower(line);
      // A start line must begin with "create table" in its first column and name the backquoted
      // table anywhere on the line, so a line with leading blanks is skipped.
      if (lower.compare(0, 12, "create table") != 0 || lower.find(quoted) == std::string::npos)
        continue;
      capturing = true;
      capture.clear();
    }
    // The statement ends at the first line whose last character is ";". That character is dropped,
    // and the lines are joined with one space each.
    if (!line.empty() && line.back() == ';') {
      capture += line.substr(0, line.size() - 1);
      return ReplaceAllNoCase(capture, "innodb", "myisam");
    }
    capture += line;
    capture += ' ';
  }
  // Reaching the end of the file with no closing ";" also gives empty text.
  return {};
}

void SchemaBuilder::ApplyBuiltInUpgrades() {
  Connection& db = main_.Db();
  auto has_column = [&db](const std::string& table, const std::string& column) {
    for (Row row : db.Query("show columns from ?", {Ident{table}}))
      if (EqualsNoCase(row.Text("Field"), column)) return true;
    return false;
  };
  if (!has_column("users", "isfirst"))
    db.Execute("alter table users add column isfirst tinyint(4) not null default 0");
  // Only the first column of each pair is checked; when it is missing, both columns are added
  // together.
  if (!has_column("setup", "isopt")) {
    db.Execute("alter table setup add column isopt tinyint(4) not null default 0");
    db.Execute("alter table setup add column dateopt date");
  }
  if (!has_column("setup", "isotheropt")) {
    db.Execute("alter table setup add column isotheropt tinyint(4) not null default 0");
    db.Execute("alter table setup add column dateotheropt date");
  }
  // The lock date's history came later than the other tables.
  if (db.Query("show tables like ?", {std::string("gllockhist")}).Empty()) {
    const std::string create = TableCreateStatement("gllockhist");
    // An empty statement, from a missing file or table, leaves the table absent without an error.
    if (!create.empty()) db.Execute(create);
  }
}

void SchemaBuilder::RecreateDatabase(const std::string& name) {
  CheckIdentifier(name);
  // The drop runs on whatever database the connection has. EmptyAllTables first moves it to
  // "mysql", so the company database is not the default one.
  main_.Db().Execute("drop database if exists ?", {Ident{name}});
  try {
    // The new database takes the lower-case name, while the drop used the name as given.
    CreateDatabaseStatement(ToLower(name));
  } catch (const DbError&) {
    // An existing database is fine here; the caller's next statement reports real trouble.
  }
}

void SchemaBuilder::EmptyAllTables() {
  AppState& s = main_.State();
  if (!FileExists(s.FilePath("struct.inf"))) throw UserError("required file not found !");
  // Connecting as "mysql" leaves the session with no default database, so the company database can
  // be dropped and created again.
  main_.ConnectMain("mysql");
  RecreateDatabase(s.company_db);
  main_.ConnectMain(s.company_db);
  // The structure script runs first, and the function and view scripts are skipped when absent.
  for (const char* file : {"struct.inf", "structfunc.inf", "structview.inf"})
    if (FileExists(s.FilePath(file))) RunScriptFile(main_.Db(), s.FilePath(file));
  RunScript(main_.Db(), ApplyModuleReplacements(ReadFileText(s.FilePath("module.inf"))));
  main_.Ask().Inform(
      "all tables already emptied !\r\napplication will close now and please restart "
      "application !");
  // Logs the user out after the message; ending the process is left to the caller.
  main_.UserLogout();
}

std::vector<SchemaBuilder::TableStatus> SchemaBuilder::MaintainedTables() {
  std::vector<TableStatus> tables;
  // Views have a NULL engine in "show table status", so only base tables remain. Names starting
  // with "_tmp" or "tmp" are also left out.
  Result r = main_.Db().Query(
      "show table status where engine is not null and left(name,4)<>\"_tmp\" and "
      "left(name,3)<>\"tmp\"");
  for (Row row : r) tables.push_back({row.Text("Name"), row.Text("Engine"), row.Text("Create_options")});
  return tables;
}

void SchemaBuilder::NormaliseTable(const TableStatus& table) {
  Connection& db = main_.Db();
  // Errors here are not caught, unlike the statements in MaintainTables, so a failed conversion
  // stops the whole run.
  if (ToLower(table.engine) != "myisam") db.Execute("alter table ? engine=myisam", {Ident{table.name}});
  if (Trim(table.create_options).empty())
    db.Execute("alter table ? " + std::string(kTableOptions), {Ident{table.name}});
}

void SchemaBuilder::MaintainTables(const std::vector<std::string>& statements, Progress& progress) {
  const std::string database = main_.State().company_db;
  main_.ConnectMain(database);
  std::vector<TableStatus> tables = MaintainedTables();
  progress.Start("data optimizer", "optimizing tables...", static_cast<int>(tables.size()));
  int step = 0;
  // Each table is normalised and then gets every statement in order, each rendered with the table
  // name as its only identifier.
  for (const TableStatus& table : tables) {
    progress.Step("optimize " + table.name, ++step);
    NormaliseTable(table);
    for (const std::string& statement : statements) {
      try {
        main_.Db().Execute(statement, {Ident{table.name}});
      } catch (const DbError&) {
        // A table that cannot be optimized or repaired is left as it is.
      }
    }
  }
  progress.Finish();
  // Reconnects to the same database once every table is done.
  main_.ConnectMain(database);
}

bool SchemaBuilder::OptimizeTables(bool ask, Progress& progress) {
  // Cancel is the default answer, and anything but Yes returns false before any statement runs.
  if (ask && main_.Ask().Ask("optimize database may need more times depending on your \r\n"
                             "data size. continue this task ?",
                             "optimize", Buttons::YesCancel, Answer::Cancel) != Answer::Yes)
    return false;
  main_.ConnectMain(main_.State().company_db);
  main_.Db().Execute("flush tables");
  // Each table is optimized and then repaired from its definition file; a failure in either is
  // ignored per table.
  MaintainTables({"optimize table ?", "repair table ? extended use_frm"}, progress);
  // Sets isopt to 0 and dateopt to the server's current date in every row of setup.
  main_.Db().Execute("update setup set isopt=0, dateopt=current_date");
  if (ask) main_.Ask().Inform("optimize has been done successfully !");
  return true;
}

// Unlike the full optimization it leaves column definitions alone: stripping text defaults
// here would let rows that leave a column out store NULL where every query expects ''.
void SchemaBuilder::QuickOptimize(Progress& progress) { MaintainTables({"optimize table ?"}, progress); }

}  // namespace tolvek
