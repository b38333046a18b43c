// The checks of a receipt or payment voucher's save without the save: what a script's dry
// run reports.
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/receipts/ReceiptEntry.h"

namespace tolvek {

void ReceiptEntry::CheckApply() {
  if (!Editable()) throw UserError(kVoucherReadOnlyMessage);
  cash_.CheckWritable();
  CheckSave();
  if (documents_.empty() && cheques_.empty()) return;
  // What the save reads again under its lock, read here without it: nothing is written.
  const Result reread = cash_.Db().Query(RecheckQuery());
  CheckOpenAmounts(reread);
  CheckNewCheques(reread);
}

}  // namespace tolvek
