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
  CheckOpenAmounts();
  for (const ReceiptCheque& c : cheques_) {
    if (ToUpper(Trim(c.status)) == "N") CheckChequeRow(c);
  }
}

}  // namespace tolvek
