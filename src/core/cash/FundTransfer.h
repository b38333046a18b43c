#pragma once
// The fund transfer entry screen `TfShortCutCB` ("Fund Transfer"): one transfer between two
// registers, possibly of different currencies, stored as a payment-family voucher of
// `kasbank` (transtype "2", type "1") without detail rows, with a two-line journal.
//
// A locked transfer opens read-only: it cannot be saved or deleted here, as on the list.
#include <optional>
#include <string>
#include <utility>

#include "core/cash/CashRegisters.h"
#include "core/forms/EntryModel.h"
#include "core/ledger/LedgerData.h"
#include "core/state/AppState.h"

namespace tolvek {

// Control names of the fund transfer screen.
namespace transfer_field {
inline constexpr const char* kNumber = "mNoBukti";         // "Voucher No."
inline constexpr const char* kPrefix = "mPreId";           // per-document prefix
inline constexpr const char* kNumber2 = "mNoBukti2";       // read-only box beside the prefix
inline constexpr const char* kDate = "mTanggal";           // "Transfer Date"
inline constexpr const char* kFrom = "mDari";              // source register
inline constexpr const char* kFromName = "mBankName1";
inline constexpr const char* kFromCurrency = "mCurrency";
inline constexpr const char* kAmount = "mJumlah";          // "Transfer Amount"
inline constexpr const char* kRate = "mRate";              // "Currency Rate"
inline constexpr const char* kTo = "mJenis";               // destination register
inline constexpr const char* kToName = "mBankName2";
inline constexpr const char* kToCurrency = "mCurrency2";
inline constexpr const char* kReceive = "mReceive";        // "Receive Amount"
inline constexpr const char* kDescription = "mDescription";
}  // namespace transfer_field

namespace transfer_message {
inline constexpr const char* kNoNumber = "please enter voucher no. !";
inline constexpr const char* kNoRegister = "please enter cash book account !";
inline constexpr const char* kSameRegister = "unable to transfer fund to same account !";
inline constexpr const char* kNoDate = "please enter transfer date !";
inline constexpr const char* kNoAmount = "please enter transfer amount !";
inline constexpr const char* kNoRate = "please enter currency rate !";
inline constexpr const char* kNoDescription = "please enter fund transfer description !";
inline constexpr const char* kConfirmDelete = "are you sure deleting this fund transfer record ?";
inline constexpr const char* kLocked = "this fund transfer is locked !";
}  // namespace transfer_message

// What a transfer moves, in the currencies of its two registers.
struct TransferAmounts {
  std::string from_currency, to_currency, local_currency;
  Decimal amount, rate, receive;
};

// The amount arriving in the destination register, recomputed after the amount or the rate
// changed: 0 for amount 0; between currencies amount × rate from a foreign source and
// amount ÷ rate from the local one; within one currency the amount itself. Throws UserError
// for a rate of 0 or below where it divides and for a result beyond any amount; the save
// checks the amount limits.
Decimal TransferReceive(const TransferAmounts& t);
// V, the home-currency value of both journal lines: between currencies the receive amount
// from a foreign source and the amount from the local one; within one currency amount × rate
// when it is foreign and the amount when it is local.
Decimal TransferValue(const TransferAmounts& t);

class FundTransfer : public EntryModelBase {
 public:
  // `date_format` is the session's short date format (the lookup's date column).
  FundTransfer(LedgerData& gl, const AppState& state, std::string date_format);

  static constexpr const char* kCaption = "Fund Transfer";

  // Number-field rules: the prefix box (and the read-only number beside it) instead of the
  // number under automatic numbering without a fixed prefix; the number is typed only when
  // automatic numbering is "NO".
  bool ShowsPrefix() const { return auto_number_ == "YES" && fixed_prefix_ == "NO"; }
  bool NumberEditable() const { return auto_number_ == "NO"; }
  // Where a new transfer puts the focus: the number, else the prefix, else the date.
  std::string FocusField() const;
  bool Locked() const { return locked_; }
  // Why a stored transfer dated on or before the lock date is shown read-only; empty otherwise.
  const std::string& LockNote() const { return lock_note_; }
  const std::string& LocalCurrency() const { return gl_.LocalCurrency(); }
  std::vector<CashRegister> Registers() { return ReadCashRegisters(gl_.Db()); }
  // Reads the numbering properties again (they may have changed since the screen opened).
  void ReadNumbering();

  EntryMode Mode() const override { return record_ ? EntryMode::Edit : EntryMode::New; }
  std::optional<RecordKey> CurrentKey() const override;
  // "Apply" is never disabled: every move asks the save question.
  bool IsModified() const override { return true; }
  // A shown transfer always asks; a new one only once something was typed into it.
  bool AsksBeforeLeaving() const override { return record_.has_value() || EntryModelBase::IsModified(); }
  bool NewRestartsNewRecord() const override { return false; }
  std::optional<RecordKey> FindRecord(EntryMove move, const std::optional<RecordKey>& from) override;
  std::optional<RecordKey> FindAfterDelete(const RecordKey& deleted) override;
  void NewRecord() override;
  void ShowRecord(const RecordKey& key) override;
  void Apply() override;
  // Every check of Apply in its order, writing nothing (a script's dry run).
  void CheckApply();
  // The record number of the transfer the last Apply inserted (0: none yet).
  int64_t LastSaved() const { return last_saved_; }
  void DeleteRecord() override;
  std::string DeleteQuestion() const override { return transfer_message::kConfirmDelete; }
  std::optional<LookupQuery> Lookup() const override;

 protected:
  void OnChanged(const std::string& field) override;

 private:
  void Clear();
  void ShowRegister(const char* register_field, const char* name_field, const char* currency_field);
  TransferAmounts Amounts() const;
  std::string CheckNumber();
  void CheckTransfer(const TransferAmounts& amounts);
  // Apply's checks; answers the number and the amounts to write.
  std::pair<std::string, TransferAmounts> CheckSave();
  void WriteJournal(const std::string& number, const TransferAmounts& amounts);
  void Insert(const TransferAmounts& amounts, const std::string& typed_number);
  void Update(const TransferAmounts& amounts, const std::string& number);
  KeyNavigator Navigator();

  LedgerData& gl_;
  const AppState& state_;
  std::string date_format_;
  std::string auto_number_, prefix_property_, fixed_prefix_;
  std::optional<int64_t> record_;
  bool locked_ = false;
  std::string lock_note_;
  int64_t last_saved_ = 0;
};

}  // namespace tolvek
