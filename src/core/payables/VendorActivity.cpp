/*
 * Supplies the payable settings read by the shared party activity screen, built once on first call
 * and returned by reference.
 */
#include "core/payables/VendorActivity.h"

#include "core/cash/CashData.h"

namespace tolvek {

const ActivitySide& VendorActivitySide() {
  // The caption list is positional, and its third entry is left empty.
  static const ActivitySide side{
      DocSide::Payable,
      VendorActivity::kCaption,
      "('2')",
      "giroout",
      dptipe::kVendor,
      "purchase",
      "debit",
      false,
      {"Vendor", "Vendor's Name", "", "Currency", "Opening Bal.", "Purchasing", "Debit Note", "Payment",
       "OutStd. Cheque", "Payable Bal.", "DownPayment"},
      "vendor",
      "VendorActivity.xlsx"};
  return side;
}

}  // namespace tolvek
