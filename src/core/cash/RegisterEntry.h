#pragma once
// The register entry screen `TfJenis_In` ("Edit Bank Book"): one cash or bank register with
// its fields, the columns every save fixes, the save checks, the delete rules, moves in code
// order, the lookup "lookup cash book", and the account history with its running balance.
//
// Every figure of the screen is in the register's own currency: "Begining Bal." is the
// register-currency opening balance, "Debit Bal." and "Credit Bal." sum the real values of
// its journal lines, and "Ending Bal." is their balance, the same figure the register list
// shows. BalanceCurrency() names that currency.
#include <optional>
#include <string>
#include <vector>

#include "core/cash/CashRegisters.h"
#include "core/cash/RegisterHistory.h"
#include "core/forms/EntryModel.h"
#include "core/ledger/LedgerData.h"
#include "core/state/AppState.h"

namespace tolvek {

// Control names of the register entry screen.
namespace register_field {
inline constexpr const char* kCode = "mAccCode";          // "Account No."
inline constexpr const char* kName = "mAccName";          // "Account Name"
inline constexpr const char* kCurrency = "mCurrency";     // "Currency"
inline constexpr const char* kType = "mSubTipeAcc";       // "Type": "Cash" / "Bank"
inline constexpr const char* kCheque = "chkIsCheque";     // "UnDeposit Fund"
inline constexpr const char* kOpening = "mBeginBal";      // "Begining Bal."
inline constexpr const char* kDebit = "mDebitBal";        // "Debit Bal."
inline constexpr const char* kCredit = "mCreditBal";      // "Credit Bal."
inline constexpr const char* kEnding = "mEndBal";         // "Ending Bal."
}  // namespace register_field

namespace register_message {
inline constexpr const char* kNoCode = "account code should not left blank !";
inline constexpr const char* kNoName = "account name should not left blank !";
inline constexpr const char* kCodeExists = "account code already exists !";
inline constexpr const char* kStillHasTransaction = "current account still have transaction !!";
inline constexpr const char* kVendorAccount =
    "current account still have transaction !!\r\nplease check your vendor account !";
inline constexpr const char* kCustomerAccount =
    "current account still have transaction !!\r\nplease check your customer account !";
inline constexpr const char* kRegisterTable =
    "current account still have transaction !!\r\nplease check your cash/bank account !";
}  // namespace register_message

inline constexpr const char* kCashType = "Cash";
inline constexpr const char* kBankType = "Bank";

class RegisterEntry : public EntryModelBase {
 public:
  RegisterEntry(LedgerData& gl, const AppState& state);

  static constexpr const char* kCaption = "Edit Bank Book";
  static constexpr const char* kHeader = "Bank Book";
  static constexpr const char* kFieldCaptions[] = {"Account No.",   "Account Name", "Currency",
                                                   "Type",          "UnDeposit Fund", "Begining Bal.",
                                                   "Debit Bal.",    "Credit Bal.",  "Ending Bal."};

  // The currencies the "Currency" list offers (table `currency`, with the local currency).
  std::vector<std::string> Currencies();
  // "UnDeposit Fund" can be ticked only for a bank.
  bool ChequeEnabled() const { return Get<std::string>(register_field::kType) == kBankType; }
  bool CodeEditable() const { return !stored_code_.has_value(); }
  // The currency every figure of the screen is in, and the caption that says so.
  std::string BalanceCurrency() const;
  std::string BalanceCaption() const { return "Balances in " + BalanceCurrency(); }

  RegisterHistory& History() { return history_; }
  // "View": rebuilds the history of the shown register for the range.
  const CellTable& ViewHistory(const Date& from, const Date& to);

  EntryMode Mode() const override { return stored_code_ ? EntryMode::Edit : EntryMode::New; }
  std::optional<RecordKey> CurrentKey() const override;
  std::optional<RecordKey> FindRecord(EntryMove move, const std::optional<RecordKey>& from) override;
  std::optional<RecordKey> FindAfterDelete(const RecordKey& deleted) override;
  void NewRecord() override;
  void ShowRecord(const RecordKey& key) override;
  void Apply() override;
  void DeleteRecord() override;
  std::optional<LookupQuery> Lookup() const override;

 protected:
  void OnChanged(const std::string& field) override;

 private:
  void ReadFigures(bool debit_normal);
  void CheckDeletable();
  KeyNavigator Navigator();

  LedgerData& gl_;
  const AppState& state_;
  std::optional<std::string> stored_code_;
  RegisterHistory history_;
};

}  // namespace tolvek
