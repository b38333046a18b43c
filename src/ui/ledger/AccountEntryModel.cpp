/*
 * Adapts the core AccountEntry to the shared entry frame, which works only through control names
 * and RecordKey values. Fields lists the controls, Value and SetValue translate each name to the
 * entry's record, and FindRecord and FindAfterDelete walk the glacc table by acccode. Two one-shot
 * flags sit between the frame and the window: for_one_ is set by SetOpenForOne and used up by the
 * next ShowRecord, and after_save_ is set by Apply and used up by TakeCloseRequest. saves_ counts
 * the Apply calls that really saved.
 */
#include "ui/ledger/AccountEntryModel.h"

#include <utility>

namespace tolvek {

namespace {

// Index 0 of kNormalBalances is the debit text and index 1 the credit text; SetValue compares
// against the credit text, so any text other than it reads as debit normal.
const char* NormalBalanceText(bool debit) { return AccountEntry::kNormalBalances[debit ? 0 : 1]; }

}  // namespace

AccountEntryModel::AccountEntryModel(LedgerData& gl, const AppState& state, Prompter& prompter, RightCheck rights)
    : gl_(gl), entry_(gl, state, prompter, rights), permissions_(ReadChartPermissions(gl.Db(), state, rights)) {
  // Starts on a blank account, so Value has a record to read before the frame shows any saved one.
  entry_.NewAccount();
}

EntryRights AccountEntryModel::Rights() const {
  // The fourth right is always false here, whatever the chart permissions say.
  return {permissions_.CanNew(), permissions_.CanEdit(), permissions_.CanDelete(), false};
}

std::vector<EntryField> AccountEntryModel::Fields() const {
  using namespace account_field;
  return {{kCode, FieldKind::Code},   {kName, FieldKind::Text},
          {kNormal, FieldKind::Text}, {kHeader, FieldKind::Flag},
          {kType, FieldKind::Text},   {kGroup, FieldKind::Text},
          {kOpening, FieldKind::Number, 0, true}, {kDebit, FieldKind::Number, 0, true},
          {kCredit, FieldKind::Number, 0, true},  {kEnding, FieldKind::Number, 0, true}};
}

FieldValue AccountEntryModel::Value(const std::string& field) const {
  using namespace account_field;
  const AccountRecord& r = entry_.Record();
  if (field == kCode) return r.acccode;
  if (field == kName) return r.accname;
  if (field == kNormal) return std::string(NormalBalanceText(r.debit_normal));
  if (field == kHeader) return r.is_header;
  if (field == kType) return r.acctype;
  // The record keeps the group code in subtipeacc, while the control shows the group's entry_name;
  // a code that matches none of the entry's groups shows as an empty string.
  if (field == kGroup) {
    for (const AccountGroup& g : entry_.Groups())
      if (g.group == r.subtipeacc) return std::string(g.entry_name);
    return std::string();
  }
  // Opening and ending come from the entry's Shown accessors; debit and credit come straight from
  // Figures.
  if (field == kOpening) return entry_.ShownOpening();
  if (field == kDebit) return entry_.Figures().debit;
  if (field == kCredit) return entry_.Figures().credit;
  if (field == kEnding) return entry_.ShownEnding();
  // Any name not listed in Fields throws, so a control name the frame binds must match a branch
  // above.
  throw std::out_of_range("no field " + field);
}

void AccountEntryModel::SetValue(const std::string& field, const FieldValue& value) {
  using namespace account_field;
  // The header flag is the only field set from a bool; every other branch reads a string, and
  // std::get throws std::bad_variant_access if the variant holds the other type. The four balances
  // have no branch, so setting them does nothing.
  if (field == kHeader) {
    entry_.SetHeader(std::get<bool>(value));
    return;
  }
  const std::string& text = std::get<std::string>(value);
  if (field == kCode) {
    entry_.SetCode(text);
  } else if (field == kName) {
    entry_.SetName(text);
  } else if (field == kNormal) {
    entry_.SetDebitNormal(text != NormalBalanceText(false));
  } else if (field == kType) {
    entry_.SetType(text);
  } else if (field == kGroup) {
    // There is no break: if several groups share an entry_name the last one wins, and a text that
    // matches none leaves the group as it was.
    for (const AccountGroup& g : entry_.Groups())
      if (text == g.entry_name) entry_.SetGroup(g.group);
  }
}

EntryMode AccountEntryModel::Mode() const { return entry_.IsNew() ? EntryMode::New : EntryMode::Edit; }

std::optional<RecordKey> AccountEntryModel::CurrentKey() const {
  if (entry_.IsNew()) return std::nullopt;
  return RecordKey(entry_.Record().acccode);
}

std::optional<RecordKey> AccountEntryModel::FindRecord(EntryMove move, const std::optional<RecordKey>& from) {
  // From a new account "Prior" goes to the last account, as the entry's own Prior does.
  if (!from && move == EntryMove::Prior) move = EntryMove::Last;
  // A new navigator is built on each call over glacc keyed by acccode, with no extra condition.
  return KeyNavigator(gl_.Db(), "glacc", "acccode", {}, false).Find(move, from);
}

std::optional<RecordKey> AccountEntryModel::FindAfterDelete(const RecordKey& deleted) {
  return KeyNavigator(gl_.Db(), "glacc", "acccode", {}, false).AfterDelete(deleted);
}

void AccountEntryModel::DropEdits() {
  // The frame has already asked about saving, so this only throws away what is left, and only when
  // something is modified.
  if (entry_.Modified()) entry_.Cancel();
}

void AccountEntryModel::NewRecord() {
  // Both flags are reset so that a pending open-for-one or close request does not carry over to
  // the new account.
  for_one_ = false;
  after_save_ = AfterSave::Stay;
  DropEdits();
  entry_.NewAccount();
}

void AccountEntryModel::ShowRecord(const RecordKey& key) {
  // std::exchange reads and clears the flag at once, so opening for one account applies to this
  // record only.
  const bool for_one = std::exchange(for_one_, false);
  after_save_ = AfterSave::Stay;
  DropEdits();
  if (for_one) {
    entry_.OpenFor(key.Code());
  } else {
    entry_.Open(key.Code());
  }
}

void AccountEntryModel::Apply() {
  // The count goes up only when the entry was modified before Apply and is clean after it. An
  // Apply with nothing to save, or one whose save did not go through, leaves saves_ unchanged.
  const bool was_modified = entry_.Modified();
  after_save_ = entry_.Apply();
  if (was_modified && !entry_.Modified()) ++saves_;
}

bool AccountEntryModel::TakeCloseRequest() {
  // Answers true at most once per close request, because the state goes back to Stay as it is
  // read.
  return std::exchange(after_save_, AfterSave::Stay) == AfterSave::Close;
}

void AccountEntryModel::Cancel() {
  // A cancel also drops any close request left by an earlier Apply.
  after_save_ = AfterSave::Stay;
  entry_.Cancel();
}

void AccountEntryModel::DeleteRecord() {
  // A new, unsaved account has no key, so nothing is deleted.
  if (auto key = CurrentKey()) DeleteAccount(gl_.Db(), key->Code());
}

}  // namespace tolvek
