// The checks of a receipt or payment voucher's save without the save: what a script's dry
// run reports.
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/cash/VoucherSave.h"
#include "core/receipts/ReceiptEntry.h"

namespace tolvek {

void ReceiptEntry::CheckApply() {
  if (!Editable()) throw UserError(kVoucherReadOnlyMessage);
  cash_.CheckWritable();
  // The voucher's own checks as its save runs them before the first write (the lock date
  // among them).
  CheckVoucher(cash_, CheckSave());
  if (documents_.empty() && cheques_.empty()) return;
  // What the save reads again under its lock, read here without it: nothing is written. The
  // statement is rendered already, so it goes to the server as it is.
  const Result reread = cash_.Db().QueryBatch(RecheckQuery());
  CheckOpenAmounts(reread);
  CheckNewCheques(reread);
}

}  // namespace tolvek
