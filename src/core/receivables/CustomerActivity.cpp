/*
 * Supplies the receivable side's ActivitySide as a function-local static built on the first call,
 * so every CustomerActivity shares this one instance and the eleven captions are built only once.
 */
#include "core/receivables/CustomerActivity.h"

#include "core/cash/CashData.h"

namespace tolvek {

const ActivitySide& CustomerActivitySide() {
  static const ActivitySide side{
      DocSide::Receivable,
      CustomerActivity::kCaption,
      "('1','7')",
      "giroin",
      dptipe::kCustomer,
      "sale",
      "credit",
      true,
      {"Customer", "Customer's Name", "Area Code", "Currency", "Opening Bal.", "Sales", "Credit Note", "Payment",
       "OutStd. Cheque", "Receivable Bal.", "DownPayment"},
      "customer",
      "CustomerActivity.xlsx"};
  return side;
}

}  // namespace tolvek
