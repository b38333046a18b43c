#pragma once
// The fund transfer list `TfFundTransfer` ("Fund Transfer"): the transfers of the chosen
// dates with their lock mark and print count, the list's delete through the payment
// voucher's delete steps, and the lock targets of "Lock Record" / "UnLock Record".
#include <optional>
#include <string>
#include <vector>

#include "core/forms/ListModel.h"
#include "core/ledger/LedgerData.h"
#include "core/ledger/PeriodLock.h"
#include "core/report/CellTable.h"
#include "core/state/AppState.h"

namespace tolvek {

namespace transfer_message {
inline constexpr const char* kConfirmListDelete = "are you sure deleting this fund transfer ?";
inline constexpr const char* kFromSales =
    "this voucher is auto create from sales module !\r\nyou should remove your sales invoice first !";
inline constexpr const char* kFromPurchase =
    "this voucher is auto create from purchase module !\r\nyou should remove your purchase invoice first !";
inline constexpr const char* kChequesCleared =
    "Unable delete this transaction !\r\nSome cheques already deposited or canceled !";
}  // namespace transfer_message

// Removes a paying voucher the way the data module does: the purchase-side and cheque
// refusals, the unposting (its journal and down-payment rows), its detail rows, then the row.
void DeletePaymentVoucher(LedgerData& gl, int64_t becreff);

// The columns every cash voucher list shows, with the list's account columns after "Date":
// lock mark, `islocked` (hidden), print count (shown with property 1520 "YES", at
// kPrintCountColumn), "Reff No.", "Date", the accounts, "Curr", "Amount" (summed),
// "Description", "Last Update", "User" and `becreff` (hidden).
inline constexpr size_t kPrintCountColumn = 2;
std::vector<TableColumn> CashVoucherListColumns(std::vector<TableColumn> account_columns);

class FundTransferList : public ListModel {
 public:
  FundTransferList(LedgerData& gl, const AppState& state);

  static constexpr const char* kCaption = "Fund Transfer";

  const CellTable& Table() const override { return table_; }
  void Load() override;
  ListCaptions Captions() const override {
    return {"Enter Cash Payments", "Edit Cash Payments Record", "Delete Cash Payments Record"};
  }
  std::string DeleteQuestion() const override { return transfer_message::kConfirmListDelete; }
  void DeleteRow(size_t row) override;

  // The print-count column is shown only when printed vouchers are counted (property 1520).
  bool ShowsPrintCount() const { return shows_print_count_; }
  // The record-lock dialog's target for the row; nullopt for no row.
  std::optional<LockTarget> LockTargetOf(size_t row) const;

 private:
  LedgerData& gl_;
  const AppState& state_;
  CellTable table_;
  bool shows_print_count_ = false;
};

}  // namespace tolvek
