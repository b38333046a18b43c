// The schema builder over the shipped structure files and small hand-made ones.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/SchemaBuilder.h"
#include "core/db/Script.h"
#include "support/CompanyDatabase.h"

namespace tolvek {
namespace {

using test::CompanyDatabase;

// Builds the expected schema from schema_inventory.txt, where each line reads "table: col col …".
// Table and column names are lowercased, and the table name is trimmed. Blank lines, lines
// starting with '#' and lines without a colon are skipped. A later line for the same table
// replaces an earlier one. For example, "Setup : IsOtherOpt DateOtherOpt" yields tables["setup"] =
// {"isotheropt", "dateotheropt"}. A missing file gives an empty map, because the first getline
// fails.
std::map<std::string, std::vector<std::string>> ExpectedInventory() {
  std::ifstream in(std::string(TOLVEK_SOURCE_DIR) + "/tests/core/database/schema_inventory.txt");
  std::map<std::string, std::vector<std::string>> tables;
  std::string line;
  while (std::getline(in, line)) {
    size_t colon = line.find(':');
    if (line.empty() || line[0] == '#' || colon == std::string::npos) continue;
    // Only the text after the first colon is split, on whitespace, so any further colons end up
    // inside column names.
    std::istringstream cols(line.substr(colon + 1));
    std::vector<std::string> names;
    for (std::string c; cols >> c;) names.push_back(ToLower(c));
    tables[ToLower(Trim(line.substr(0, colon)))] = names;
  }
  return tables;
}

TEST(SchemaBuilder, ShippedFilesCreateEveryTableWithEveryColumn) {
  CompanyDatabase company("inventory");
  auto expected = ExpectedInventory();
  // Without this floor, an empty or unreadable inventory would leave the loop with nothing to
  // check, and the test would pass.
  ASSERT_GT(expected.size(), 50u);
  Connection& db = company.Db();
  for (const auto& [table, columns] : expected) {
    // Exactly one status row must come back. Zero rows means the shipped files never created the
    // table.
    Result status = db.Query("show table status like ?", {table});
    ASSERT_EQ(status.RowCount(), 1u) << "missing table " << table;
    // The engine must be MyISAM whatever the structure files declare. The hand-made InnoDB case
    // below shows the builder rewrites it.
    EXPECT_EQ(ToLower(status.First().Text("Engine")), "myisam") << table;
    std::set<std::string> actual;
    for (Row row : db.Query("show columns from ?", {Ident{table}})) actual.insert(ToLower(row.Text("Field")));
    // The check runs one way only: the database may have columns the inventory lacks, but every
    // inventory column must exist.
    for (const std::string& column : columns)
      EXPECT_TRUE(actual.count(column)) << table << "." << column << " missing";
  }
  // Every right row of the catalogue received defvalue 1 and every module has its title row.
  EXPECT_GT(db.Query("select * from module").RowCount(), 50u);
  // No module row may keep a defvalue other than 1 after creation, whatever the insert supplied.
  EXPECT_EQ(db.Query("select * from module where defvalue<>1").RowCount(), 0u);
  // sum(rightid='title') counts the title rows of each module. Both a module with no title row (0)
  // and one with two (2) would be returned and fail the check.
  EXPECT_EQ(db.Query("select moduleid from module group by moduleid "
                     "having sum(rightid='title')<>1").RowCount(), 0u);
  // The views and functions of the shipped files also run on a built database.
  RunScriptFile(db, company.Folder().File("structfunc.inf"));
  // The function and view scripts run against the freshly built schema. Any statement in them that
  // fails on it fails the test.
  RunScriptFile(db, company.Folder().File("structview.inf"));
}

TEST(SchemaBuilder, CreationReplacesEngineAndOldColumnTypes) {
  CompanyDatabase company("replace", false);
  // The hand-made structure uses InnoDB, varchar(20) and double(15,3), so every replacement the
  // builder makes can be seen in the result.
  company.Folder().Write("struct.inf",
                         "drop table if exists `a`;\n"
                         "CREATE TABLE `a` (\n  `code` varchar(20) NOT NULL default '',\n"
                         "  `amt` double(15,3) default 0\n) ENGINE=InnoDB;\n"
                         "create table `module` (moduleid varchar(30), rightid varchar(30), nourut int,\n"
                         "  uraian varchar(80), defvalue tinyint not null default 0) engine=innodb;\n");
  company.Folder().Write("module.inf",
                         "insert into module values "
                         "('glacc','title',1,'Accounts'),\n('glacc','view',2,'View');\n");
  SchemaBuilder(company.Main()).CreateCompanyDatabase("");
  Connection& db = company.Db();
  // After creation, the company's connection must be pointing at the new database.
  EXPECT_EQ(db.CurrentDatabase(), company.Name());
  EXPECT_EQ(ToLower(db.Query("show table status like 'a'").First().Text("Engine")), "myisam");
  Result cols = db.Query("show columns from a");
  // Columns come back in table order: index 0 is `code`, whose varchar(20) became varchar(30), and
  // index 1 is `amt`, whose double(15,3) became decimal(20,4).
  EXPECT_EQ(cols[0].Text("Type"), "varchar(30)");
  EXPECT_EQ(cols[1].Text("Type"), "decimal(20,4)");
  EXPECT_EQ(db.Query("select * from module where defvalue=1").RowCount(), 2u);
}

TEST(SchemaBuilder, TableCreateStatementJoinsLinesOfTheFirstMatch) {
  CompanyDatabase company("tablecreate", false);
  company.Folder().Write("struct.inf",
                         "create table `other` (x int) comment 'like `module`';\n"
                         "CREATE TABLE `module` (\n `moduleid` varchar(30),\n `rightid` varchar(30),\n"
                         " `nourut` decimal(20,4),\n `uraian` varchar(80),\n `groupmod` varchar(30),\n"
                         " `defvalue` tinyint not null default 1,\n primary key (moduleid,rightid),\n"
                         " key (nourut)\n) engine=InnoDB;\n");
  SchemaBuilder schema(company.Main());
  // The first line mentions `module`: that line matches first, as the rule says.
  EXPECT_EQ(schema.TableCreateStatement("module"), "create table `other` (x int) comment 'like `module`'");
  // The file is rewritten under the same SchemaBuilder object. The different results show the file
  // is read on each call, not once at construction.
  company.Folder().Write("struct.inf",
                         "CREATE TABLE `module` (\n `moduleid` varchar(30),\n `rightid` varchar(30),\n"
                         " `nourut` decimal(20,4),\n `uraian` varchar(80),\n `groupmod` varchar(30),\n"
                         " `defvalue` tinyint not null default 1,\n primary key (moduleid,rightid),\n"
                         " key (nourut)\n) engine=InnoDB;\n");
  // Asking for "MODULE" still finds `module`, so the lookup ignores case.
  std::string joined = schema.TableCreateStatement("MODULE");
  EXPECT_EQ(joined.find('\n'), std::string::npos);
  // Each newline becomes one space, and each line keeps its leading space. So ",\n `nourut`" turns
  // into ",  `nourut`", with two spaces.
  EXPECT_NE(joined.find("`rightid` varchar(30),  `nourut`"), std::string::npos);
  // The closing "engine=InnoDB;" comes back as "engine=myisam", without the semicolon.
  EXPECT_TRUE(EndsWith(joined, ") engine=myisam"));
  // A table not in the file gives an empty string, not an error.
  EXPECT_EQ(schema.TableCreateStatement("nosuch"), "");
}

TEST(SchemaBuilder, BuiltInUpgradesAddMissingColumnsOnce) {
  CompanyDatabase company("upgrade");
  Connection& db = company.Db();
  // Dropping these columns gives the setup and users tables an older shape that the built-in
  // upgrades must bring back.
  db.Execute("alter table setup drop column isotheropt, drop column dateotheropt");
  db.Execute("alter table users drop column isfirst");
  SchemaBuilder schema(company.Main());
  schema.ApplyBuiltInUpgrades();
  auto columns = [&](const char* table) {
    std::set<std::string> names;
    for (Row row : db.Query("show columns from ?", {Ident{table}})) names.insert(ToLower(row.Text("Field")));
    return names;
  };
  EXPECT_TRUE(columns("setup").count("isotheropt"));
  EXPECT_TRUE(columns("setup").count("dateotheropt"));
  EXPECT_TRUE(columns("users").count("isfirst"));
  size_t before = columns("setup").size();
  schema.ApplyBuiltInUpgrades();  // nothing more the second time
  // A second pass leaves the column count unchanged, so each upgrade adds a column only when it is
  // absent.
  EXPECT_EQ(columns("setup").size(), before);
}

TEST(SchemaBuilder, MaintenanceConvertsDeviatingTablesAndSkipsScratchTables) {
  CompanyDatabase company("maint");
  Connection& db = company.Db();
  db.Execute("create table extra (x int) engine=InnoDB");
  db.Execute("create table _tmpABCDEF01000000 (x int) engine=InnoDB");
  test::ScriptedPrompter& prompts = company.Prompts();
  NullProgress progress;
  SchemaBuilder schema(company.Main());
  prompts.Answers({Answer::Cancel});
  EXPECT_FALSE(schema.OptimizeTables(true, progress));
  EXPECT_EQ(ToLower(company.Db().Query("show table status like 'extra'").First().Text("Engine")), "innodb");
  prompts.Answers({Answer::Yes});
  EXPECT_TRUE(schema.OptimizeTables(true, progress));
  Connection& again = company.Db();
  EXPECT_EQ(ToLower(again.Query("show table status like 'extra'").First().Text("Engine")), "myisam");
  EXPECT_NE(again.Query("show table status like 'extra'").First().Text("Create_options"), "");
  // In LIKE, "\\_" reaches the server as "\_", an escaped underscore. The pattern then matches
  // only this exact name, not any character in that place.
  EXPECT_EQ(ToLower(again.Query("show table status like '\\_tmpABCDEF01000000'").First().Text("Engine")),
            "innodb");
  // On success the last prompt shown is the completion message.
  EXPECT_EQ(prompts.Log().back().text, "optimize has been done successfully !");
  // The quick variant keeps column defaults as they are.
  again.Execute("create table defaults (t varchar(10) not null default 'x') engine=InnoDB");
  schema.QuickOptimize(progress);
  Result col = company.Db().Query("show columns from defaults");
  // The quick variant must keep the 'x' default and NOT NULL of the new table.
  EXPECT_EQ(col.First().Text("Default"), "x");
  EXPECT_EQ(col.First().Text("Null"), "NO");
}

TEST(SchemaBuilder, EmptyAllTablesRebuildsTheCompany) {
  CompanyDatabase company("empty");
  // A users row is inserted so that emptying can be seen afterwards.
  company.Db().Execute("insert into users(nouser,becreff) values ('ADM',1)");
  SchemaBuilder(company.Main()).EmptyAllTables();
  EXPECT_EQ(company.Prompts().Log().back().text,
            "all tables already emptied !\r\napplication will close now and please restart application !");
  // A separate connection by database name checks the result apart from the company object's own
  // connection.
  Connection db(test::TestParams(company.Name()));
  EXPECT_EQ(db.Query("select * from users").RowCount(), 0u);
  // Users are emptied, but module rows are present again, so emptying re-runs the module data.
  EXPECT_GT(db.Query("select * from module").RowCount(), 0u);

  // Without struct.inf the second call must refuse. The main connection is re-established first,
  // so the call starts from a connected state.
  std::remove(company.Folder().File("struct.inf").c_str());
  company.Main().ConnectMain(company.Name());
  try {
    SchemaBuilder(company.Main()).EmptyAllTables();
    // Reached only if no exception was thrown.
    FAIL();
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), "required file not found !");
  }
}

TEST(SchemaBuilder, AFailingStructureStatementStopsCreationWithTheServerError) {
  CompanyDatabase company("badstruct", false);
  // Only the middle statement uses an invalid type.
  company.Folder().Write("struct.inf", "create table `a` (x int);\ncreate table `b` (x nosuchtype);\n"
                                       "create table `c` (x int);\n");
  EXPECT_THROW(SchemaBuilder(company.Main()).CreateCompanyDatabase(""), DbError);
  Connection db(test::TestParams(company.Name()));
  // Table c never exists: statements run in file order, and the first server error stops the rest.
  EXPECT_EQ(db.Query("show tables like 'c'").RowCount(), 0u);
}

}  // namespace
}  // namespace tolvek
