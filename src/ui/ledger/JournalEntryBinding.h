#pragma once
// The journal entry model as the shared entry frame sees it: the header fields by control
// name, and the record moves and commands handed to the JournalEntry model, which keeps every
// rule, check and question of its own (the journals a user may reach, the order of moves).
#include <optional>

#include "core/forms/EntryModel.h"
#include "core/ledger/JournalEntry.h"

namespace tolvek {

class JournalEntryBinding : public EntryModel {
 public:
  // Controls of the header: "Voucher No.", "Voucher Date", "Source", "Description".
  static constexpr const char* kNumberField = "mNoJurnal";
  static constexpr const char* kDateField = "mTglJurnal";
  static constexpr const char* kSourceField = "mSourceId";
  static constexpr const char* kDescriptionField = "mUraian";

  explicit JournalEntryBinding(JournalEntry& journal);

  std::vector<EntryField> Fields() const override;
  FieldValue Value(const std::string& field) const override;
  void SetValue(const std::string& field, const FieldValue& value) override;

  EntryMode Mode() const override;
  std::optional<RecordKey> CurrentKey() const override;
  bool IsModified() const override { return journal_.Modified(); }

  std::optional<RecordKey> FindRecord(EntryMove move,
                                      const std::optional<RecordKey>& from) override;
  std::optional<RecordKey> FindAfterDelete(const RecordKey& deleted) override;

  // The frame has asked "save current editing record ?" already when these run: edits the
  // user chose to drop are dropped before the journal moves, so it does not ask again.
  void NewRecord() override;
  void ShowRecord(const RecordKey& key) override;
  void Apply() override { journal_.Apply(); }
  void Cancel() override { journal_.Cancel(); }
  // The journal asks its own question and refuses journals of other modules; the screen
  // routes its "Delete" here without the frame's question.
  void DeleteRecord() override { journal_.Delete(); }

 private:
  void DropEdits();

  JournalEntry& journal_;
};

}  // namespace tolvek
