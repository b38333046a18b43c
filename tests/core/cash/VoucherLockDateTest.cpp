// Cash vouchers and the company lock date: a voucher dated on the lock date is refused on
// save, change and delete, before anything is written; the day after is accepted.
#include "CashFixture.h"

#include "core/base/Errors.h"
#include "core/ledger/LockDate.h"

namespace tolvek::test {
namespace {

class VoucherLockDateTest : public CashFixture {
 protected:
  // Other receipt of 10 on 1101 with a single income line on 4101, dated as given.
  VoucherDocument Receipt(const std::string& number, const Date& date) {
    VoucherDocument v = Voucher("1", "4", number, "1101", "10");
    v.lines = {Line("4101", "10", "CR")};
    v.tglbukti = date;
    return v;
  }
  // Returns the UserError text, or "accepted" when the action finishes. Any other exception
  // propagates.
  std::string Refusal(const std::function<void()>& action) {
    try {
      action();
    } catch (const UserError& e) {
      return e.what();
    }
    return "accepted";
  }
  // The stored voucher and its journal, to see that a refusal changed nothing.
  std::string Stored() {
    std::string out;
    for (Row r : Db().Query("select nobukti, tglbukti, jumlah from kasbank order by becreff"))
      out += r.Text("nobukti") + " " + r.Text("tglbukti") + " " + r.Dec("jumlah").ToString() + "\n";
    for (Row r : Db().Query("select nojurnal, tgljurnal, totaldb from gljrl order by becreff"))
      out += r.Text("nojurnal") + " " + r.Text("tgljurnal") + " " + r.Dec("totaldb").ToString() + "\n";
    // Adding the gltrn and avncost counts makes a change to lines or detail rows show up as well.
    return out + std::to_string(Count("gltrn")) + " lines, " + std::to_string(Count("avncost")) + " rows";
  }
  const Date kLock{2026, 1, 15};
};

TEST_F(VoucherLockDateTest, NewVoucherOnTheLockDateIsRefusedAndTheDayAfterIsSaved) {
  MoveLockDate(Db(), "ADMIN", kLock);
  const std::string locked = LockDateMessage(Db(), kLock);
  // Lock on 15 January. Both the lock date itself and 2 January are refused with the same message,
  // and no table gets a row. 16 January then saves with two journal lines.
  EXPECT_EQ(Refusal([&] { SaveVoucher(Cash(), Receipt("KM-1", kLock)); }), locked);
  EXPECT_EQ(Refusal([&] { SaveVoucher(Cash(), Receipt("KM-0", Date(2026, 1, 2))); }), locked);
  EXPECT_EQ(Count("kasbank") + Count("avncost") + Count("gljrl") + Count("gltrn"), 0);
  EXPECT_EQ(Refusal([&] { SaveVoucher(Cash(), Receipt("KM-2", Date(2026, 1, 16))); }), "accepted");
  EXPECT_EQ(Count("kasbank"), 1);
  EXPECT_EQ(Journal("KM-2").size(), 2u);
}

TEST_F(VoucherLockDateTest, StoredVoucherOnTheLockDateCannotBeChangedOrDeleted) {
  // Saved before the lock moves, so the voucher already sits on the lock date.
  const SavedVoucher saved = SaveVoucher(Cash(), Receipt("KM-1", kLock));
  MoveLockDate(Db(), "ADMIN", kLock);
  const std::string before = Stored();
  const std::string locked = LockDateMessage(Db(), kLock);
  struct Case {
    const char* what;
    Date date;
  };
  // Keeping the date and moving it out to 1 February are both refused. A stored date on or before
  // the lock blocks the change.
  for (const Case& c : {Case{"same date", kLock}, Case{"moved out of the locked books", Date(2026, 2, 1)}}) {
    VoucherDocument v = Receipt(saved.nobukti, c.date);
    v.becreff = saved.becreff;
    v.jumlah = D("25");
    v.lines = {Line("4101", "25", "CR")};
    EXPECT_EQ(Refusal([&] { SaveVoucher(Cash(), v); }), locked) << c.what;
    EXPECT_EQ(Stored(), before) << c.what;
  }
  EXPECT_EQ(Refusal([&] { Cash().DeleteVoucher(VoucherSide::Receiving, saved.becreff); }), locked);
  EXPECT_EQ(Stored(), before);
}

TEST_F(VoucherLockDateTest, VoucherCannotBeMovedIntoTheLockedBooks) {
  const SavedVoucher saved = SaveVoucher(Cash(), Receipt("KM-1", Date(2026, 1, 16)));
  MoveLockDate(Db(), "ADMIN", kLock);
  const std::string before = Stored();
  VoucherDocument v = Receipt(saved.nobukti, kLock);
  v.becreff = saved.becreff;
  // A voucher dated 16 January may not be moved back onto the lock date.
  EXPECT_EQ(Refusal([&] { SaveVoucher(Cash(), v); }), LockDateMessage(Db(), kLock));
  EXPECT_EQ(Stored(), before);
  // After the lock date the voucher stays free to change and delete.
  v.tglbukti = Date(2026, 1, 20);
  EXPECT_EQ(Refusal([&] { SaveVoucher(Cash(), v); }), "accepted");
  EXPECT_EQ(Refusal([&] { Cash().DeleteVoucher(VoucherSide::Receiving, saved.becreff); }), "accepted");
  // The change to the 20th and the delete both leave nothing in kasbank or gljrl.
  EXPECT_EQ(Count("kasbank") + Count("gljrl"), 0);
}

}  // namespace
}  // namespace tolvek::test
