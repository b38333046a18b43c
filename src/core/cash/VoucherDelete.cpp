// Deleting a cash voucher: the guards, the unposting and the detail rows.
#include "core/base/Errors.h"
#include "core/cash/CashData.h"
#include "core/db/Script.h"
#include "core/db/UnitOfWork.h"
#include "core/ledger/LockDate.h"

namespace tolvek {

// Returns quietly when no voucher row has this record number. Every guard (the lock date against
// the stored date, the fromts flag, any cheque whose status is not "N") throws before anything is
// written.
void CashData::DeleteVoucher(VoucherSide side, int64_t becreff) {
  CheckWritable();
  const bool receiving = side == VoucherSide::Receiving;
  Result r = db_.Query("select nobukti, fromts, tglbukti from kasbank where becreff=?", {becreff});
  if (r.Empty()) return;
  CheckLockDate(db_, r.First().DateValue("tglbukti"));
  const std::string number = r.First().Text("nobukti");
  if (r.First().Int("fromts") == 1) throw UserError(receiving ? kSalesVoucherMessage : kPurchaseVoucherMessage);
  const char* moved = receiving ? "Select nogiro from giroin where status<>\"N\" and becreff=? limit 1"
                                : "Select nogiro from giroout where status<>\"N\" and becreff=? limit 1";
  if (!db_.Query(moved, {becreff}).Empty()) throw UserError(kChequesMovedMessage);
  UnitOfWork work(db_);
  // Unposting comes first because it reads the number and type from the kasbank row, which the
  // batch below deletes last. It also clears the voucher's journals and down-payment rows.
  if (receiving) UnpostReceipt(becreff);
  else UnpostPayment(becreff);
  StatementBatch batch;
  batch.Add(db_.Render("delete from invoice where becreff=?", {becreff}));
  batch.Add(db_.Render("delete from avncost where becreff=?", {becreff}));
  batch.Add(db_.Render(receiving ? "delete from giroin where becreff=?" : "delete from giroout where becreff=?",
                       {becreff}));
  // Down-payment movements are keyed by voucher number, not record number, which is why the number
  // was read before any delete.
  if (receiving) batch.Add(db_.Render("delete from dptrans where tipe=\"2\" and reffid=?", {number}));
  batch.Add(db_.Render("delete from kasbank where becreff=?", {becreff}));
  batch.Run(db_);
  work.Commit();
}

}  // namespace tolvek
