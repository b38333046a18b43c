// The workstation's own server account: everything the program does on company databases,
// nothing of the server's administration (accounts, grants, files, the `mysql` schema).
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/base/Errors.h"
#include "core/database/SchemaBuilder.h"
#include "core/db/Identifier.h"
#include "core/db/WorkstationAccount.h"
#include "core/state/MainModule.h"
#include "support/CompanyDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TestServer.h"

namespace tolvek {
namespace {

// Whether a name matches a grant-table pattern: "\_" a literal "_", a final "%" any rest.
bool Matches(const std::string& pattern, const std::string& name) {
  // Walks the pattern with i and the name with at. A "%" returns true at once, so it also matches
  // an empty rest ("my%" matches "my"). An unescaped "_" is compared as a literal character.
  std::size_t at = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%') return true;
    // A backslash is skipped and the character after it is compared instead, so "my\_sql" matches
    // only "my_sql".
    const char want = pattern[i] == '\\' ? pattern[++i] : pattern[i];
    if (at >= name.size() || name[at++] != want) return false;
  }
  // Without a "%" the whole name must be used up, so the pattern "my" against "mysql" ends with at
  // 2 of 5 and fails.
  return at == name.size();
}

// One workstation account is created for the whole suite and kept in static fields that every test
// reads through AccountParams.
class WorkstationAccountTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id in the name keeps test runs in separate processes from sharing one account.
    user_ = "tvkws" + std::to_string(::getpid());
    Connection root(test::TestParams());
    account_ = CreateWorkstationAccount(root, user_, false);
  }
  static void TearDownTestSuite() {
    Connection root(test::TestParams());
    // "if exists" keeps the teardown from failing when the set-up never created the account.
    root.Execute("drop user if exists ?@'%'", {user_});
  }
  // Keeps the test server's host, port and database and swaps in only the workstation account's
  // user and password.
  static ConnectionParams AccountParams(const std::string& database = "mysql") {
    ConnectionParams params = test::TestParams(database);
    params.user = account_.user;
    params.password = account_.password;
    return params;
  }
  static inline std::string user_;
  static inline WorkstationAccount account_;
};

TEST_F(WorkstationAccountTest, CannotReadTheAccountsWriteFilesOrGrant) {
  Connection db(AccountParams());
  const std::vector<std::string> refused = {
      "select user, password from mysql.user",
      "select * from mysql.global_priv",
      "update mysql.global_priv set priv='{}' where user='root'",
      "create table mysql.tvk_planted (a int)",
      "select 1 into outfile '/tmp/tolvek-account-outfile'",
      "grant select on *.* to " + user_ + "@'%'",
      "grant select on tstsomething.* to " + user_ + "@'%'",
      "create user tvkws_other@'%' identified by 'x'",
      "alter user " + user_ + "@'%' identified by 'changed'",
      "drop user root@'localhost'",
      "set global max_allowed_packet=16000000",
      "set password for root@'localhost' = password('x')",
      "drop database mysql",
      "shutdown",
  };
  // Each statement is expected to fail with DbError. The stream names the statement that got
  // through.
  for (const std::string& statement : refused) {
    EXPECT_THROW(db.Execute(statement), DbError) << statement << " was allowed";
  }
  // The account may not even see the mysql schema in the database list.
  EXPECT_TRUE(db.Query("show databases like 'mysql'").Empty());
  // FILE would have made load_file answer the text instead of NULL.
  EXPECT_TRUE(db.Query("select load_file('/etc/passwd')").First().IsNull(size_t{0}));
}

TEST_F(WorkstationAccountTest, CreatesAndDropsCompaniesAndArchivesAndRunsTheSchemaBuilder) {
  const std::string company = "tstwsacct";
  test::CompanyDatabase::DropWithArchives(company);
  test::AppFolder folder;
  test::ScriptedPrompter prompter;
  MainModule main(prompter);
  AppState& s = main.State();
  const ConnectionParams params = AccountParams();
  s.app_folder = folder.Path();
  s.host = params.host;
  s.port = std::to_string(params.port);
  s.db_user = params.user;
  s.db_password = params.password;
  s.company_db = company;
  // The program connects on "mysql" first because the company database does not exist until
  // CreateCompanyDatabase creates it. Only then can it reconnect on the company and apply the
  // upgrades, whose glacc table is checked.
  main.ConnectMain("mysql");
  SchemaBuilder(main).CreateCompanyDatabase("");
  main.ConnectMain(company);
  SchemaBuilder(main).ApplyBuiltInUpgrades();
  EXPECT_FALSE(main.Db().Query("show tables like 'glacc'").Empty());

  Connection db(AccountParams());
  // Ident binds the archive name "tstwsacct_0001" as an identifier, not as a quoted string.
  db.Execute("create database ?", {Ident{company + "_0001"}});
  db.Execute("create table ?.t (a int)", {Ident{company + "_0001"}});
  // The closing check sees the connections of other accounts (PROCESS).
  Connection root(test::TestParams(company));
  // The row found belongs to the other account's connection opened just above. Without PROCESS the
  // processlist would list only the account's own connections.
  EXPECT_FALSE(db.Query("select id from information_schema.processlist where user=?",
                        {test::TestParams().user})
                   .Empty());
  db.Execute("flush tables");
  // Names next to the server's own schemas are ordinary names ("_" is no wildcard here).
  for (const char* name : {"mysqlx", "my_sql", "mysq", "sysx", "sy", "tvk_sys"}) {
    db.Execute("create database ?", {Ident{name}});
    db.Execute("create table ?.t (a int)", {Ident{name}});
    db.Execute("drop database ?", {Ident{name}});
  }
  db.Execute("drop database ?", {Ident{company + "_0001"}});
  db.Execute("drop database ?", {Ident{company}});
  // The other account confirms that the company database is gone.
  EXPECT_TRUE(root.Query("show databases like ?", {company}).Empty());
}

TEST_F(WorkstationAccountTest, ARepeatedSetUpReplacesThePasswordAndNothingElse) {
  Connection root(test::TestParams());
  // Running the set-up again for the same user must give a new password and leave the account's
  // rights as they were.
  const WorkstationAccount again = CreateWorkstationAccount(root, user_, false);
  EXPECT_NE(again.password, account_.password);
  EXPECT_THROW(Connection{AccountParams()}, DbError) << "the old password still logs in";
  const WorkstationAccount first = account_;
  // account_ is shared by the suite, so it must hold the new password for any test that runs
  // later.
  account_ = again;
  Connection db(AccountParams());
  EXPECT_EQ(db.Query("select current_user()").First().Text(size_t{0}), user_ + "@%");
  EXPECT_FALSE(CanCreateAccounts(db));
  // The workstation account cannot create accounts, while the connection it was created from can.
  EXPECT_TRUE(CanCreateAccounts(root));
}

// Exactly one match per allowed name means the patterns neither overlap nor leave a gap. "mysql"
// and "sys" must match none.
TEST(CompanyDatabasePatternsTest, EveryNameButTheServersOwnSchemasMatchesExactlyOnce) {
  const std::vector<std::string> patterns = CompanyDatabasePatterns();
  const std::vector<std::string> allowed = {
      "a",  "m",  "my",    "mys",    "mysq",     "mysqlx", "mysql_0001", "my_sql", "s",
      "sy", "sx", "sysx",  "sys_1",  "tst1",     "test",   "zz9",        "_tmp",   "0",
      "multi", "information", "performance", "company_0012"};
  for (const std::string& name : allowed) {
    int matches = 0;
    for (const std::string& pattern : patterns) matches += Matches(pattern, name) ? 1 : 0;
    EXPECT_EQ(matches, 1) << name;
  }
  for (const std::string& name : {std::string("mysql"), std::string("sys")}) {
    for (const std::string& pattern : patterns) EXPECT_FALSE(Matches(pattern, name)) << pattern;
  }
}

}  // namespace
}  // namespace tolvek
