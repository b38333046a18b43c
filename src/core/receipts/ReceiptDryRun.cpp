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
  // The same re-read as the save's, without its lock: nothing is written here.
  std::string reread;
  if (!documents_.empty()) reread = OpenAmountsQuery();
  for (const ReceiptCheque& c : cheques_) {
    if (ToUpper(Trim(c.status)) == "N") reread += (reread.empty() ? "" : " union all ") + ChequeUseQuery(c);
  }
  if (reread.empty()) return;
  const Result rows = cash_.Db().QueryBatch(reread);
  CheckOpenAmounts(rows);
  CheckNewCheques(rows);
}

}  // namespace tolvek
