// The journal posting service against the real server.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/base/Errors.h"
#include "core/ledger/JournalPosting.h"
#include "core/ledger/RecordNumbers.h"
#include "support/CompanyDatabase.h"

namespace tolvek {
namespace {

// Builds a Decimal from its text, so amounts such as 100.004 are written exactly in the tests.
Decimal D(const char* text) { return Decimal::Parse(text); }

// Each test uses its own company database, named "posting", with one nextrec row and five
// accounts. By what the tests check, the settings mean two decimals, IDR as the local currency and
// ADMIN as the user.
class JournalPostingTest : public ::testing::Test {
 protected:
  // company_ is declared before gl_, so it is built first, and gl_ can take its connection.
  JournalPostingTest() : company_("posting"), gl_(company_.Db(), {2, "IDR", "ADMIN"}) {
    Connection& db = company_.Db();
    db.Execute("insert into nextrec(id) values (1)");
    // 1201's currency is the lower-case 'idr', to show that currencies are compared without case.
    // The last code doubles its quote for the SQL literal and escapes its backslashes, so the
    // stored code equals the account used in the quoted-text test.
    db.Execute("insert into glacc(acccode,accname,subtipeacc,currency) values "
               "('1101','Cash IDR',10,'IDR'),('1102','Cash USD',10,'USD'),('1201','Bank',20,'idr'),"
               "('4101','Sales',0,'IDR'),('O''Neil \\\\x','Quoted',0,'IDR')");
  }
  Result Lines(int64_t record) {
    return company_.Db().Query("select * from gltrn where becreff=? order by nourut", {record});
  }
  Result Header(int64_t record) { return company_.Db().Query("select * from gljrl where becreff=?", {record}); }

  test::CompanyDatabase company_;
  JournalPosting gl_;
};

TEST_F(JournalPostingTest, PostingRoundsStoresTotalsAndFillsRealValues) {
  int64_t j = gl_.CreateJournal("JV-001", source::kGeneral, "opening", Date(2026, 1, 5));
  EXPECT_EQ(Header(j).First().Int("posted"), 0);
  gl_.AddJournalLine(j, "1101", "cash", D("100.004"), D("0"), "", D("0"), D("0"));
  gl_.AddJournalLine(j, "4101", "zero", D("0.001"), D("0.004"), "", D("0"), D("0"));
  gl_.AddJournalLine(j, "1102", "usd", D("50"), D("0"), "", D("3.5"), D("0"));
  gl_.AddJournalLine(j, "1201", "bank", D("0"), D("150.004"), "CC1", D("0"), D("0"));
  gl_.PostJournal(j);
  Result lines = Lines(j);
  ASSERT_EQ(lines.RowCount(), 3u);  // the line rounding to zero is gone; numbers keep their gaps
  EXPECT_EQ(lines[0].Int("nourut"), 1);
  EXPECT_EQ(lines[1].Int("nourut"), 3);
  EXPECT_EQ(lines[0].Dec("amtdb"), D("100"));
  EXPECT_EQ(lines[0].Dec("dbrealvalue"), D("100"));   // cash in the local currency
  EXPECT_EQ(lines[1].Dec("dbrealvalue"), D("3.5"));   // cash in another currency keeps its value
  EXPECT_EQ(lines[2].Dec("crrealvalue"), D("150"));   // bank, currency compared without case
  EXPECT_EQ(lines[2].Text("costctr"), "CC1");
  EXPECT_EQ(lines[2].Int("posted"), 1);
  Result header = Header(j);
  EXPECT_EQ(header.First().Dec("totaldb"), D("150"));
  EXPECT_EQ(header.First().Dec("totalcr"), D("150"));
  EXPECT_EQ(header.First().Int("posted"), 1);
  EXPECT_EQ(header.First().Text("userid"), "ADMIN");
  EXPECT_EQ(header.First().Text("dbowner"), "ADMIN");
}

TEST_F(JournalPostingTest, RoundingEdgeCasesAndUnbalancedJournals) {
  int64_t j = gl_.CreateJournal("JV-002", source::kGeneral, "", Date(2026, 1, 5));
  gl_.AddJournalLine(j, "1101", "", D("100.004"), D("0"), "", D("0"), D("0"));
  gl_.AddJournalLine(j, "4101", "", D("0"), D("100.004"), "", D("0"), D("0"));
  gl_.PostJournal(j);
  // 100.004 rounds down to 100.00 on both sides.
  EXPECT_EQ(Header(j).First().Dec("totaldb"), D("100.00"));
  EXPECT_EQ(Lines(j)[1].Dec("amtcr"), D("100.00"));

  int64_t half = gl_.CreateJournal("JV-003", source::kGeneral, "", Date(2026, 1, 5));
  gl_.AddJournalLine(half, "1101", "", D("2.125"), D("0"), "", D("0"), D("0"));
  gl_.AddJournalLine(half, "4101", "", D("0"), D("90"), "", D("0"), D("0"));
  gl_.PostJournal(half);  // not balanced: stored as it is
  // 2.125 rounds to 2.13. The unbalanced journal is still stored with its totals as they are.
  EXPECT_EQ(Header(half).First().Dec("totaldb"), D("2.13"));
  EXPECT_EQ(Header(half).First().Dec("totalcr"), D("90"));

  int64_t zero = gl_.CreateJournal("JV-004", source::kGeneral, "", Date(2026, 1, 5));
  gl_.AddJournalLine(zero, "1101", "", D("0"), D("0"), "", D("0"), D("0"));
  gl_.AddJournalLine(zero, "4101", "", D("0.004"), D("0"), "", D("0"), D("0"));
  gl_.PostJournal(zero);
  // When every line rounds to zero, no line is left, and the header is removed as well.
  EXPECT_TRUE(Header(zero).Empty());
  EXPECT_TRUE(Lines(zero).Empty());
}

TEST_F(JournalPostingTest, AmountsBeyondTheColumnAreRefusedNotClipped) {
  int64_t j = gl_.CreateJournal("JV-BIG", source::kGeneral, "", Date(2026, 1, 5));
  // A 17-digit amount is refused as soon as the line is added.
  EXPECT_THROW(gl_.AddJournalLine(j, "1101", "", D("10000000000000000"), D("0"), "", D("0"), D("0")),
               UserError);
  gl_.AddJournalLine(j, "1101", "", D("9999999999999999.99"), D("0"), "", D("0"), D("0"));
  gl_.AddJournalLine(j, "1102", "", D("9999999999999999.99"), D("0"), "", D("0"), D("0"));
  // Each line fits, but the debit total 9999999999999999.99 × 2 = 19999999999999999.98 does not,
  // so the refusal comes at posting.
  EXPECT_THROW(gl_.PostJournal(j), UserError);
  int64_t k = gl_.CreateJournal("JV-MAX", source::kGeneral, "", Date(2026, 1, 5));
  gl_.AddJournalLine(k, "1101", "", D("9999999999999999.99"), D("0"), "", D("0"), D("0"));
  gl_.PostJournal(k);
  EXPECT_EQ(Header(k).First().Dec("totaldb"), D("9999999999999999.99"));
}

// Quotes, comment markers, semicolons, backslashes and non-ASCII text are stored byte for byte.
// Deleting with the source "general" removes the journal stored under "GENERAL".
TEST_F(JournalPostingTest, HostileAccountCodesAndNarrativesAreStoredExactly) {
  const std::string account = "O'Neil \\x";
  const std::string narrative = "it's -- \"quoted\" ; \\ 漢字";
  int64_t j = gl_.CreateJournal("JV'5;--", "GENERAL", narrative, Date(2026, 2, 28));
  gl_.AddJournalLine(j, account, narrative, D("1"), D("0"), "", D("0"), D("0"));
  gl_.PostJournal(j);
  EXPECT_EQ(Lines(j).First().Text("acccode"), account);
  EXPECT_EQ(Lines(j).First().Text("uraian"), narrative);
  EXPECT_EQ(Header(j).First().Text("nojurnal"), "JV'5;--");
  gl_.DeleteJournal("JV'5;--", "general");
  EXPECT_TRUE(Header(j).Empty());
}

TEST_F(JournalPostingTest, DeleteIgnoresTheCaseOfTheSourceAndLeavesOthers) {
  int64_t a = gl_.CreateJournal("KM-1", "cash receipts", "", Date(2026, 1, 5));
  gl_.AddJournalLine(a, "1101", "", D("5"), D("0"), "", D("0"), D("0"));
  gl_.PostJournal(a);
  int64_t b = gl_.CreateJournal("KM-1", source::kCashPayments, "", Date(2026, 1, 5));
  gl_.AddJournalLine(b, "1101", "", D("5"), D("0"), "", D("0"), D("0"));
  gl_.PostJournal(b);
  // Only the journal whose source matches is removed, with its lines. The same number under the
  // payable source stays.
  gl_.DeleteJournal("KM-1", source::kCashReceipts);
  EXPECT_TRUE(Header(a).Empty());
  EXPECT_TRUE(Lines(a).Empty());
  EXPECT_EQ(Header(b).RowCount(), 1u);
  gl_.DeleteJournal("NOTHING", source::kGeneral);  // no journal: not an error
  // The same number and source again fails on the key until it is deleted first.
  EXPECT_THROW(gl_.CreateJournal("KM-1", source::kCashPayments, "", Date(2026, 1, 5)), DbError);
}

// The server's refusal of the null date came only after two record numbers were taken
// (the refusal was taken for a missing counter row and the number allocated again).
TEST_F(JournalPostingTest, CreateJournalWithoutADateTakesNoRecordNumber) {
  // A journal without a date is refused with a UserError before a record number is taken. The next
  // journal then gets before + 1, so no number is skipped.
  const int64_t before = gl_.CreateJournal("JV-A", source::kGeneral, "", Date(2026, 1, 5));
  auto counter = [this] { return company_.Db().Query("select newjournal from nextrec").First().Int("newjournal"); };
  const int64_t counter_before = counter();
  try {
    gl_.CreateJournal("JV-NODATE", source::kGeneral, "", Date());
    ADD_FAILURE() << "a journal without a date was created";
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), "the date of journal JV-NODATE should not left blank !");
  }
  EXPECT_EQ(counter(), counter_before);
  EXPECT_TRUE(company_.Db().Query("select * from gljrl where nojurnal='JV-NODATE'").Empty());
  EXPECT_EQ(gl_.CreateJournal("JV-B", source::kGeneral, "", Date(2026, 1, 5)), before + 1);
}

// A second JournalPosting on the same connection adds a line to an already posted journal. The
// line is numbered 2, after the highest stored line, 7.005 rounds to 7.01, and the header credit
// total is worked out again.
TEST_F(JournalPostingTest, LinesOfAJournalWrittenElsewhereAreNumberedFromTheServer) {
  int64_t j = gl_.CreateJournal("JV-X", source::kGeneral, "", Date(2026, 1, 5));
  gl_.AddJournalLine(j, "1101", "", D("7"), D("0"), "", D("0"), D("0"));
  gl_.PostJournal(j);
  JournalPosting other(company_.Db(), gl_.Settings());  // a second writer adds to it
  other.AddJournalLine(j, "4101", "", D("0"), D("7.005"), "", D("0"), D("0"));
  other.PostJournal(j);
  Result lines = Lines(j);
  ASSERT_EQ(lines.RowCount(), 2u);
  EXPECT_EQ(lines[1].Int("nourut"), 2);
  EXPECT_EQ(lines[1].Dec("amtcr"), D("7.01"));
  EXPECT_EQ(Header(j).First().Dec("totalcr"), D("7.01"));
}

TEST_F(JournalPostingTest, RecordNumbersStayAboveEveryStoredNumber) {
  Connection& db = company_.Db();
  db.Execute("update nextrec set newjournal=5");
  db.Execute("insert into gltrn(becreff,nourut,acccode,amtdb) values (40,1,'1101',1)");
  // The counter holds 5, but gltrn already has record 40, so the call returns 41 and leaves 42 for
  // the next one.
  EXPECT_EQ(NextRecordNumber(db, "gljrl", "gltrn", "newjournal"), 41);
  EXPECT_EQ(db.Query("select newjournal from nextrec").First().Int(size_t{0}), 42);
  EXPECT_EQ(NextRecordNumber(db, "gljrl", "gltrn", "newjournal"), 42);
  db.Execute("update nextrec set newjournal=2099999999");
  db.Execute("delete from gltrn");
  // The counter holds 2099999999 and no lines are stored, and the call returns 1. An empty
  // line-table name skips the line table.
  EXPECT_EQ(NextRecordNumber(db, "gljrl", "", "newjournal"), 1);  // wraps
  db.Execute("delete from nextrec");
  // With nextrec empty, the counter row is created and numbering starts at 1. CreateJournal below
  // also works without the row.
  EXPECT_EQ(NextRecordNumber(db, "gljrl", "", "newcost"), 1);  // the missing row is created
  db.Execute("delete from nextrec");
  int64_t j = gl_.CreateJournal("JV-NOROW", source::kGeneral, "", Date(2026, 1, 5));
  EXPECT_EQ(Header(j).RowCount(), 1u);
  // A counter column name with a space in it is refused with a UserError.
  EXPECT_THROW(NextRecordNumber(db, "gljrl", "", "bad column"), UserError);
}

// Several workstations post at the same time; afterwards every record number is used once,
// every journal has its lines and every total equals its lines.
TEST(JournalPostingConcurrency, WorkstationsNeverShareANumber) {
  // This test runs on its own database. Each thread below opens its own Connection, so the
  // workstations never share a connection.
  test::CompanyDatabase company("concurrent");
  company.Db().Execute("insert into nextrec(id) values (1)");
  company.Db().Execute("insert into glacc(acccode,subtipeacc,currency) values ('1101',10,'IDR'),('4101',0,'IDR')");
  constexpr int kWorkstations = 4, kJournals = 150;
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int w = 0; w < kWorkstations; ++w) {
    threads.emplace_back([&, w] {
      try {
        Connection db(test::TestParams(company.Name()));
        JournalPosting gl(db, {2, "IDR", "W" + std::to_string(w)});
        for (int i = 0; i < kJournals; ++i) {
          int64_t j = gl.CreateJournal("W" + std::to_string(w) + "-" + std::to_string(i), source::kGeneral,
                                       "", Date(2026, 3, 1));
          // (i + 1) / 3 has no finite decimal form, so each journal is rounded. Both lines use the
          // same amount, so the journal stays balanced after rounding.
          Decimal amount = Decimal::FromInt(i + 1) / Decimal::FromInt(3);
          gl.AddJournalLine(j, "1101", "", amount, Decimal(), "", Decimal(), Decimal());
          gl.AddJournalLine(j, "4101", "", Decimal(), amount, "", Decimal(), Decimal());
          gl.PostJournal(j);
          // Each journal also draws once from a second counter. The final check expects 600 draws
          // to leave it at 601, with no draw lost or repeated.
          NextRecordNumber(db, "kasbank", "", "newcashbank");
        }
      } catch (const std::exception&) {
        ++failures;
      }
    });
  }
  for (auto& t : threads) t.join();
  ASSERT_EQ(failures.load(), 0);
  Connection& db = company.Db();
  // Only column 0, the row count, is compared here. The distinct count is checked on the next
  // line.
  EXPECT_EQ(db.Query("select count(*), count(distinct becreff) from gljrl").First().Int(size_t{0}),
            kWorkstations * kJournals);
  EXPECT_EQ(db.Query("select count(distinct becreff) from gljrl").First().Int(size_t{0}), kWorkstations * kJournals);
  // The left join also lists journals that have no lines. Any journal without exactly two lines,
  // whose totals differ from its lines, or that is not posted makes the result non-empty.
  EXPECT_TRUE(db.Query("select j.becreff from gljrl j left join gltrn t on t.becreff=j.becreff "
                       "group by j.becreff having count(t.becreff)<>2 or sum(t.amtdb)<>max(j.totaldb) "
                       "or sum(t.amtcr)<>max(j.totalcr) or max(j.posted)<>1")
                  .Empty());
  EXPECT_EQ(db.Query("select newcashbank from nextrec").First().Int(size_t{0}), kWorkstations * kJournals + 1);
}

}  // namespace
}  // namespace tolvek
