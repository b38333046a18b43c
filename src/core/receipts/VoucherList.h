#pragma once
// The four cash voucher lists: "Customer Payments" `TfCustPayment`, "Pay Bills" `TfPayBill`,
// "Find Other Receipt Transactions" `TfOtherReceipt` and "Find Other Payment Transactions"
// `TfOtherPayment`. One model over the table of their differences (VoucherListKindInfo): the
// query with its "Filter By" and "Show For" pieces and the owner rule of "viewall", the filter
// value lists, the delete through the cash data module, the lock targets and the print rules.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/cash/CashData.h"
#include "core/forms/ListModel.h"
#include "core/ledger/PeriodLock.h"
#include "core/receipts/ReceiptKind.h"
#include "core/report/CellTable.h"

namespace tolvek {

enum class VoucherListKind { CustomerPayments, PayBills, OtherReceipts, OtherPayments };

// What separates the four lists; everything else is shared. What a list shares with the
// entry screen its vouchers open in (rights module, side, kind of voucher, print templates,
// print batch, reprint rule) is read from that screen's kind.
struct VoucherListKindInfo {
  VoucherListKind kind;
  ReceiptKindId entry;         // the entry screen its vouchers open in
  const char* form;            // the list's form name
  const char* caption;
  bool count_prints;           // print mark: printed+1 (else printed=1)
  const char* entry_caption;   // caption given to a newly created entry screen

  const ReceiptKind& Entry() const { return ReceiptKindOf(entry); }
  const char* Module() const { return Entry().module; }
  VoucherSide Side() const { return Entry().receiving ? VoucherSide::Receiving : VoucherSide::Paying; }
  // The program-written condition on `kasbank` selecting the list's vouchers.
  std::string KindCondition() const;
  // `custid` on the receipt lists, `suppid` on the payment lists.
  const char* PartyColumn() const { return Entry().cheque_party_column; }
  const char* DeleteQuestion() const;
  // The reprint guard applies only to a voucher printed before.
  bool GuardsPrintedOnly() const { return !Entry().reprint_every_print; }
};

const VoucherListKindInfo& VoucherListInfo(VoucherListKind kind);
const std::vector<VoucherListKind>& AllVoucherListKinds();

namespace voucher_list_message {
inline constexpr const char* kConfirmReceiptDelete = "are you sure deleting this cash receipts ?";
inline constexpr const char* kConfirmPaymentDelete = "are you sure deleting this cash payments ?";
}  // namespace voucher_list_message

class VoucherList : public ListModel {
 public:
  // `view_all`: the user holds "viewall" on the list's module; without it only the vouchers
  // he entered (`dbowner`) are listed.
  VoucherList(CashData& cash, VoucherListKind kind, bool view_all);

  const VoucherListKindInfo& Info() const { return info_; }
  const CellTable& Table() const override { return table_; }
  void Load() override;
  std::vector<std::string> FilterChoices() const override { return {"Cash Account", "Currency", "User", kFilterAll}; }
  // The distinct non-empty values of the chosen column among the list's vouchers, sorted.
  std::vector<std::string> FilterValues(size_t choice) override;
  ListCaptions Captions() const override;
  std::string DeleteQuestion() const override { return info_.DeleteQuestion(); }
  // Through the data module's delete steps; a locked or read-only voucher is left silently.
  void DeleteRow(size_t row) override;

  // The print-count column is shown only when printed vouchers are counted (property 1520).
  bool ShowsPrintCount() const { return shows_print_count_; }
  // The record-lock dialog's target for the row; nullopt for no row.
  std::optional<LockTarget> LockTargetOf(size_t row) const;
  // The record number of the row (nullopt for no row).
  std::optional<int64_t> VoucherOf(size_t row) const;
  // The statement Load last ran (for the tests of its pieces).
  const std::string& LastStatement() const { return last_statement_; }

 private:
  CashData& cash_;
  const VoucherListKindInfo& info_;
  bool view_all_;
  CellTable table_;
  bool shows_print_count_ = false;
  std::string last_statement_;
};

}  // namespace tolvek
