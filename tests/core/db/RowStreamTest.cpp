// Rows read as the server sends them: typed cells and NULLs, a failing statement, and a
// connection that stays usable when a stream is left before its end.
#include <gtest/gtest.h>

#include "core/base/Errors.h"
#include "core/db/CollatedText.h"
#include "core/db/Connection.h"
#include "core/db/RowStream.h"
#include "support/CompanyDatabase.h"

namespace tolvek {
namespace {

// Each test gets its own connection, opened from the shared test parameters; every RowStream below
// reads over it and must leave it usable.
class RowStreamTest : public ::testing::Test {
 protected:
  RowStreamTest() : db_(test::TestParams("mysql")) {}
  Connection db_;
};

TEST_F(RowStreamTest, ReadsTypedCellsAndNulls) {
  // The first row's text, decimal and date cells come from the three bound values, and the union
  // adds a second row of literals with a NULL date, so one stream covers bound, literal and NULL
  // cells.
  RowStream row(db_,
                "select ? as t, cast(? as decimal(20,4)) as d, 42 as i, cast(? as date) as dt, null as n "
                "union all select 'b', -0.5, -7, null, null",
                {std::string("a'b"), Decimal::Parse("12.3456"), Date(2026, 3, 15)});
  ASSERT_TRUE(row.Next());
  EXPECT_EQ(row.Text(0), "a'b");
  EXPECT_EQ(row.Dec(1), Decimal::Parse("12.3456"));
  EXPECT_EQ(row.Int(2), 42);
  EXPECT_EQ(row.DateValue(3), Date(2026, 3, 15));
  EXPECT_TRUE(row.IsNull(4));
  // A NULL cell read as text or decimal gives the empty or default value instead of throwing. An
  // index past the five selected columns does throw, as the next lines show.
  EXPECT_EQ(row.Text(4), "");
  EXPECT_EQ(row.Dec(4), Decimal());
  EXPECT_THROW(row.Text(5), DbError);
  ASSERT_TRUE(row.Next());
  EXPECT_EQ(row.Dec(1), Decimal::Parse("-0.5"));
  EXPECT_EQ(row.Int(2), -7);
  EXPECT_TRUE(row.DateValue(3).IsNull());
  // Past the last row Next keeps returning false; the second call must neither throw nor start
  // over.
  EXPECT_FALSE(row.Next());
  EXPECT_FALSE(row.Next());
}

TEST_F(RowStreamTest, AFailingStatementThrowsTheServersError) {
  try {
    RowStream row(db_, "select * from mysql.no_such_table_here");
    FAIL() << "no error";
  } catch (const DbError& e) {
    EXPECT_EQ(e.Number(), 1146u);  // no such table
  }
  // The connection whose statement failed in the RowStream constructor still answers a new query.
  EXPECT_EQ(db_.Query("select 1").First().Int(size_t{0}), 1);
}

TEST_F(RowStreamTest, TheConnectionServesAgainAfterAStreamLeftEarly) {
  {
    // The cross join with information_schema.columns yields up to 500 rows, so the stream goes out
    // of scope with rows still unread.
    RowStream row(db_, "select seq from information_schema.columns a, (select 1 as seq) b limit 500");
    ASSERT_TRUE(row.Next());
  }
  // This passes only if dropping a stream with rows left unread still lets the connection run the
  // next statement.
  EXPECT_EQ(db_.Query("select 2").First().Int(size_t{0}), 2);
}

TEST(CollatedText, OrdersAndKeysAsTheCaseInsensitiveCollation) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  };
  // The cases cover case folding, digits compared as characters ("INV10" sorts before "inv9"),
  // trailing spaces ignored, a prefix sorting first, and the empty string equal to a single space.
  const Case cases[] = {{"a1", "B2", -1}, {"INV10", "inv9", -1}, {"abc", "ABC  ", 0}, {"ab", "abc", -1},
                        {"", " ", 0},      {"Z", "a", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    const int order = CompareCollated(c.a, c.b);
    // Only the sign of the result is compared: an order of 17 becomes (1) - (0) = 1, and -3
    // becomes -1.
    EXPECT_EQ((order > 0) - (order < 0), c.order);
    // Swapping the arguments must flip the sign.
    EXPECT_EQ(CompareCollated(c.b, c.a) < 0, c.order > 0);
    // Keys are equal exactly when the comparison reports equality.
    EXPECT_EQ(CollatedKey(c.a) == CollatedKey(c.b), c.order == 0);
  }
}

}  // namespace
}  // namespace tolvek
