// The fund transfer and the company lock date: a transfer dated on or before it is refused on
// save, change and delete with the lock date's message, and nothing is written; the day after
// the lock date is saved.
#include <string>

#include "CashScreensFixture.h"
#include "core/base/Errors.h"
#include "core/cash/FundTransfer.h"
#include "core/ledger/LockDate.h"

namespace tolvek {
namespace {

using namespace transfer_field;

// Uses its own company database, so these transfers never mix with the other cash screen tests.
class FundTransferLockDateTest : public CashTest {
 protected:
  FundTransferLockDateTest() : CashTest("transferlock") {}

  // Every transfer moves from 1101 to 1201, both local, at rate 1. Only the number, date and
  // amount vary.
  void Fill(FundTransfer& t, const std::string& number, const Date& date, const char* amount) {
    t.SetValue(kNumber, number);
    t.SetValue(kFrom, std::string("1101"));
    t.SetValue(kTo, std::string("1201"));
    t.SetValue(kRate, D("1"));
    t.SetValue(kAmount, D(amount));
    t.SetValue(kDescription, std::string("move"));
    t.SetValue(kDate, date);
  }
  // A UserError turns into its message, and a normal return gives "done". Any other exception
  // still reaches the test.
  std::string Outcome(const std::function<void()>& action) {
    try {
      action();
    } catch (const UserError& e) {
      return e.what();
    }
    return "done";
  }
  // The stored transfers and their journals.
  std::string Stored() {
    // A text snapshot of the stored transfers and journal headers. Two equal snapshots show that
    // nothing was written or changed.
    std::string out;
    for (Row r : db().Query("select nobukti, tglbukti, jumlah from kasbank order by becreff"))
      out += r.Text("nobukti") + " " + r.Text("tglbukti") + " " + r.Dec("jumlah").ToString() + "\n";
    // The left join keeps a header with no lines, which is listed with a count of 0.
    for (Row r : db().Query("select j.nojurnal, j.tgljurnal, j.totaldb, count(t.becreff) as n from gljrl j "
                            "left join gltrn t on t.becreff=j.becreff group by j.becreff order by j.becreff"))
      out += r.Text("nojurnal") + " " + r.Text("tgljurnal") + " " + r.Dec("totaldb").ToString() + " " +
             r.Text("n") + "\n";
    return out;
  }
  int64_t Record(const std::string& number) {
    return db().Query("select becreff from kasbank where nobukti=?", {number}).First().Int("becreff");
  }
  const Date kLock{2026, 1, 31};
};

// Both the lock date itself and an earlier day must be refused. The first day after it is saved as
// one transfer with one journal of 2 lines.
TEST_F(FundTransferLockDateTest, NewTransferInTheLockedBooksIsRefused) {
  ASSERT_TRUE(MoveLockDate(db(), "BOSS", kLock));
  // The expected text comes from LockDateMessage for the same date, so the test does not depend on
  // the message's wording.
  const std::string locked = LockDateMessage(db(), kLock);
  for (const Date& date : {kLock, Date(2026, 1, 5)}) {
    FundTransfer t(*gl_, State(), kDefaultDateFormat);
    Fill(t, "T1", date, "100");
    EXPECT_EQ(Outcome([&] { t.Apply(); }), locked) << date.ToIso();
  }
  EXPECT_EQ(Stored(), "");
  FundTransfer t(*gl_, State(), kDefaultDateFormat);
  Fill(t, "T1", kLock.AddDays(1), "100");
  EXPECT_EQ(Outcome([&] { t.Apply(); }), "done");
  EXPECT_EQ(Stored(), "T1 2026-02-01 100\nT1 2026-02-01 100 2\n");
}

// The transfer is saved before the lock date is moved onto its date, so it exists while the books
// are still open.
TEST_F(FundTransferLockDateTest, StoredTransferInTheLockedBooksCannotBeChangedOrDeleted) {
  {
    FundTransfer t(*gl_, State(), kDefaultDateFormat);
    Fill(t, "T1", kLock, "100");
    t.Apply();
  }
  ASSERT_TRUE(MoveLockDate(db(), "BOSS", kLock));
  const std::string before = Stored();
  const std::string locked = LockDateMessage(db(), kLock);
  struct Case {
    const char* what;
    Date date;
  };
  // Moving the date to 10 February is still refused, because the stored transfer lies in the
  // locked books. The snapshot must stay byte-for-byte the same.
  for (const Case& c : {Case{"same date", kLock}, Case{"moved out of the locked books", Date(2026, 2, 10)}}) {
    FundTransfer t(*gl_, State(), kDefaultDateFormat);
    t.ShowRecord(RecordKey(Record("T1")));
    t.SetValue(kAmount, D("250"));
    t.SetValue(kDate, c.date);
    EXPECT_EQ(Outcome([&] { t.Apply(); }), locked) << c.what;
    EXPECT_EQ(Stored(), before) << c.what;
  }
  FundTransfer t(*gl_, State(), kDefaultDateFormat);
  t.ShowRecord(RecordKey(Record("T1")));
  // Deleting gives the same lock message and also leaves the snapshot unchanged.
  EXPECT_EQ(Outcome([&] { t.DeleteRecord(); }), locked);
  EXPECT_EQ(Stored(), before);
}

}  // namespace
}  // namespace tolvek
