/*
 * Tests how a script is split into statements and how scripts and statement batches run against a
 * scratch database. SplitScript is checked as a pure function over a table of inputs. RunScript
 * and StatementBatch run on a live connection, where the tests show that statements before a
 * failure stay applied and the ones after it never run.
 */
#include <gtest/gtest.h>

#include "core/base/Errors.h"
#include "core/db/Connection.h"
#include "core/db/Script.h"
#include "support/CompanyDatabase.h"

namespace tolvek {
namespace {

TEST(SplitScript, SplitsOnlyOutsideQuotesAndComments) {
  struct Case {
    std::string script;
    std::vector<std::string> statements;
  };
  // Semicolons inside single, double or backtick quotes do not split. "--" and "#" line comments
  // and block comments are dropped, and the empty pieces left by ";;;" are dropped too. "5--3"
  // with no space after the dashes is not a comment, and an empty script yields no statements.
  const std::vector<Case> cases = {
      {"a;b;", {"a", "b"}},
      {"insert into x values ('a;b');\nselect 1", {"insert into x values ('a;b')", "select 1"}},
      {"select \"x;y\", `c;d` from t;", {"select \"x;y\", `c;d` from t"}},
      {"-- one; two\nselect 1; # three; four\nselect 2;", {"select 1", "select 2"}},
      {"/* a; b */ select 1;;;", {"select 1"}},
      {"select 'it''s; ok', 'back\\'slash;'", {"select 'it''s; ok', 'back\\'slash;'"}},
      {"select 5--3;", {"select 5--3"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitScript(c.script), c.statements) << c.script;
}

TEST(RunScript, StopsAtTheFirstFailureKeepingWhatRan) {
  Connection db(test::TestParams("mysql"));
  db.Execute("drop database if exists tstscript");
  db.Execute("create database tstscript");
  db.Use("tstscript");
  // The third statement fails, so table a and its single row stay, while table b is never created.
  EXPECT_THROW(RunScript(db, "create table a (x int); insert into a values (1); bogus statement; "
                             "create table b (x int);"),
               DbError);
  EXPECT_EQ(db.Query("select x from a").RowCount(), 1u);
  EXPECT_THROW(db.Query("select * from b"), DbError);

  StatementBatch batch;
  batch.Add("insert into a values (2)");
  batch.Add("insert into a values (3)");
  // The sum of 6 is 1 + 2 + 3: the row from the script plus both batch inserts.
  batch.Run(db);
  EXPECT_EQ(db.Query("select sum(x) from a").First().Int(size_t{0}), 6);
  batch.Add("insert into a values (4)");
  batch.Add("insert into nowhere values (5)");
  batch.Add("insert into a values (6)");
  // Only the statements added since the last Run run again. Value 4 is inserted, "nowhere" fails,
  // and 6 never runs, so the sum becomes 1 + 2 + 3 + 4 = 10. If 2 and 3 had been rerun it would be
  // 15.
  EXPECT_THROW(batch.Run(db), DbError);
  EXPECT_EQ(db.Query("select sum(x) from a").First().Int(size_t{0}), 10);
  // The connection stays usable after a failed batch.
  EXPECT_EQ(db.Query("select 1").RowCount(), 1u);
  db.Execute("drop database tstscript");
}

}  // namespace
}  // namespace tolvek
