#pragma once
// The account entry screen's model as the shared entry frame binds it: the fields of the
// core's AccountEntry by control name, its moves in code order, "Apply", "Cancel" and the
// record lookup "lookup account". Every rule and message stays in AccountEntry.
#include <optional>
#include <string>
#include <vector>

#include "core/forms/EntryModel.h"
#include "core/ledger/AccountEntry.h"

namespace tolvek {

// Control names of the account entry screen's fields.
namespace account_field {
inline constexpr const char* kCode = "mAccCode";          // "Account No."
inline constexpr const char* kName = "mAccName";          // "Account Name"
inline constexpr const char* kNormal = "mAccDb";          // "Normal Balance"
inline constexpr const char* kHeader = "chkIsGeneral";    // "Is Header Account"
inline constexpr const char* kType = "mAccType";          // "Account Type"
inline constexpr const char* kGroup = "mSubTipeAcc";      // the group list of the type
inline constexpr const char* kOpening = "mBeginBal";      // "Begining Bal."
inline constexpr const char* kDebit = "mDebitBal";        // "Debit Bal."
inline constexpr const char* kCredit = "mCreditBal";      // "Credit Bal."
inline constexpr const char* kEnding = "mEndBal";         // "Ending Bal."
}  // namespace account_field

class AccountEntryModel : public EntryModel {
 public:
  AccountEntryModel(LedgerData& gl, const AppState& state, Prompter& prompter, RightCheck rights);

  AccountEntry& Entry() { return entry_; }
  const ChartPermissions& Permissions() const { return permissions_; }
  // The rights the frame works under (past period and sub-company already folded in).
  EntryRights Rights() const;

  // While on, the record shown next is opened for that one account: the screen closes after
  // its save.
  void SetOpenForOne(bool on) { for_one_ = on; }
  // True once after an "Apply" that asks the screen to close.
  bool TakeCloseRequest();
  // Accounts saved so far (by "Apply" or by the save question before a move).
  int SaveCount() const { return saves_; }

  std::vector<EntryField> Fields() const override;
  FieldValue Value(const std::string& field) const override;
  void SetValue(const std::string& field, const FieldValue& value) override;
  EntryMode Mode() const override;
  std::optional<RecordKey> CurrentKey() const override;
  bool IsModified() const override { return entry_.Modified(); }
  std::optional<RecordKey> FindRecord(EntryMove move, const std::optional<RecordKey>& from) override;
  std::optional<RecordKey> FindAfterDelete(const RecordKey& deleted) override;
  void NewRecord() override;
  void ShowRecord(const RecordKey& key) override;
  void Apply() override;
  void Cancel() override;
  void DeleteRecord() override;
  std::optional<LookupQuery> Lookup() const override { return AccountLookup(); }

 private:
  // The frame has asked about unsaved edits already: what is left of them is dropped.
  void DropEdits();

  LedgerData& gl_;
  AccountEntry entry_;
  ChartPermissions permissions_;
  AfterSave after_save_ = AfterSave::Stay;
  bool for_one_ = false;
  int saves_ = 0;
};

}  // namespace tolvek
