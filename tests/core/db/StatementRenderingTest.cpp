// Values reach SQL only through the renderer: hostile text must come back byte for byte.
#include <gtest/gtest.h>

#include "core/base/Errors.h"
#include "core/db/Connection.h"
#include "core/db/Identifier.h"
#include "support/CompanyDatabase.h"

namespace tolvek {
namespace {

// SetUp recreates the tstrender database with the utf8mb4_general_ci collation before each test,
// and TearDown drops it. Table t uses MyISAM, so statements apply at once without a transaction.
class StatementRenderingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_.Open(test::TestParams("mysql"));
    db_.Execute("drop database if exists tstrender");
    db_.Execute("create database tstrender character set utf8mb4 collate utf8mb4_general_ci");
    db_.Use("tstrender");
    db_.Execute("create table t (id int, txt longtext, amt decimal(20,4), d date, code varchar(30)) "
                "engine=myisam");
  }
  void TearDown() override { db_.Execute("drop database if exists tstrender"); }
  Connection db_;
};

TEST_F(StatementRenderingTest, HostileTextIsStoredExactly) {
  // The cases include quotes, doubled quotes, trailing backslashes, an injection-shaped string,
  // and an embedded NUL byte, which the length-8 constructor keeps. They also include comment
  // markers, multibyte UTF-8 with a four-byte character, literal question marks that must not be
  // taken as placeholders, and a 100000-character value ending in a quote.
  const std::vector<std::string> hostile = {
      "O'Brien",
      "it''s",
      "back\\slash\\",
      "\\'; drop table t; --",
      std::string("nul\0byte", 8),
      "-- comment",
      "/* not a comment */",
      "\"double\" `back`",
      "Rp 1.000.000 – ñ 漢字 😀",
      "? placeholder ?",
      std::string(100000, 'x') + "'",
  };
  int id = 0;
  for (const std::string& text : hostile) {
    // The pre-increment gives the cases ids 1 to 11, which the WHERE clause and the final count
    // rely on.
    db_.Execute("insert into t(id,txt) values (?,?)", {++id, text});
    Result r = db_.Query("select txt from t where id=?", {id});
    ASSERT_EQ(r.RowCount(), 1u);
    EXPECT_EQ(r.First().Text("txt"), text) << "case " << id;
    // The same value as a condition finds the row again.
    EXPECT_EQ(db_.Query("select id from t where txt=?", {text}).RowCount(), 1u) << "case " << id;
  }
  // One row per case: the count must equal the last id given out.
  EXPECT_EQ(db_.Query("select count(*) from t").First().Int(size_t{0}), id);
}

TEST_F(StatementRenderingTest, TypedValuesRenderAsTheServerExpects) {
  // A date renders quoted with slashes, as '2024/02/29', a decimal renders bare, and nullptr
  // renders as NULL.
  EXPECT_EQ(db_.Render("select ?,?,?,?", {42, Decimal::Parse("-1234.5"), Date(2024, 2, 29), nullptr}),
            "select 42,-1234.5,'2024/02/29',NULL");
  // A question mark inside single or double quotes is not a placeholder, so only the bare one
  // takes "a".
  EXPECT_EQ(db_.Render("select '?' , \"?\", ?", {"a"}), "select '?' , \"?\", 'a'");
  // A dotted Ident is quoted part by part.
  EXPECT_EQ(db_.Render("select * from ?", {Ident{"tstrender.t"}}), "select * from `tstrender`.`t`");
  // Too few values or too many both throw std::logic_error.
  EXPECT_THROW(db_.Render("select ?", {}), std::logic_error);
  EXPECT_THROW(db_.Render("select 1", {1}), std::logic_error);
}

TEST_F(StatementRenderingTest, DecimalsAndDatesRoundTrip) {
  // Both are edge values: a number that fills decimal(20,4), with 16 digits before the point and 4
  // after, and the leap day of 2028.
  db_.Execute("insert into t(id,amt,d) values (1,?,?)",
              {Decimal::Parse("9999999999999999.9999"), Date(2028, 2, 29)});
  // A default-constructed Date is stored as NULL, as the last two checks confirm.
  db_.Execute("insert into t(id,amt,d) values (2,?,?)", {Decimal::Parse("-0.0001"), Date()});
  Result r = db_.Query("select amt,d from t order by id");
  EXPECT_EQ(r[0].Dec("amt"), Decimal::Parse("9999999999999999.9999"));
  EXPECT_EQ(r[0].DateValue("d"), Date(2028, 2, 29));
  // Looking up a column by name ignores case: "AMT" finds amt.
  EXPECT_EQ(r[1].Dec("AMT"), Decimal::Parse("-0.0001"));
  EXPECT_TRUE(r[1].IsNull("d"));
  EXPECT_TRUE(r[1].DateValue("d").IsNull());
}

TEST_F(StatementRenderingTest, IdentifiersOutsideTheStrictRuleAreRefused) {
  // Refused names: empty, a space, a backtick, a semicolon, a hyphen, three dotted parts, a
  // non-ASCII letter, and 65 characters.
  for (const std::string& bad : std::vector<std::string>{"", "a b", "x`y", "t;drop", "a-b", "a.b.c", "é", std::string(65, 'a')}) {
    EXPECT_FALSE(IsValidQualifiedIdentifier(bad)) << bad;
    // Rendering a bad identifier throws UserError, not the logic_error used for placeholder count
    // mismatches.
    EXPECT_THROW(db_.Render("select * from ?", {Ident{bad}}), UserError) << bad;
  }
  // A 21-character name in the scratch-table shape passes.
  EXPECT_TRUE(IsValidIdentifier("_tmp0A1B2C3D123456789"));
}

TEST_F(StatementRenderingTest, CodesCompareWithoutRegardToCase) {
  db_.Execute("insert into t(id,code) values (1,?)", {"KAS-01"});
  // The match depends on the case-insensitive collation chosen when SetUp creates the database.
  EXPECT_EQ(db_.Query("select id from t where code=?", {"kas-01"}).RowCount(), 1u);
}

TEST_F(StatementRenderingTest, ServerErrorsCarryNumberAndText) {
  try {
    db_.Execute("select * from no_such_table");
    FAIL() << "expected DbError";
  } catch (const DbError& e) {
    EXPECT_EQ(e.Number(), 1146u);
    // The error text names the missing table.
    EXPECT_NE(std::string(e.what()).find("no_such_table"), std::string::npos);
  }
}

TEST_F(StatementRenderingTest, SessionAcceptsTheOldDialect) {
  // A missing NOT NULL value and '' for a number are stored as implicit defaults, not refused.
  db_.Execute("create table s (n int not null, v varchar(10) not null) engine=myisam");
  db_.Execute("insert into s(v) values ('x')");
  // The value is a double-quoted string with an escaped quote inside, and it reads back as it"s.
  db_.Execute("insert into s(n,v) values ('', \"it\\\"s\")");
  // Ordered by v, "it\"s" sorts before "x". So r[0] is the second insert, and r[1] is the first
  // insert, whose missing n was stored as 0.
  Result r = db_.Query("select n,v from s order by v");
  EXPECT_EQ(r[0].Text("v"), "it\"s");
  EXPECT_EQ(r[1].Int("n"), 0);
}

}  // namespace
}  // namespace tolvek
