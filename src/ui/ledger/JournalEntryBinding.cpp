/*
 * Adapts the JournalEntry model to the shared entry frame's EntryModel interface. Header fields
 * are read and written by control name, and record keys wrap the journal's becreff number. Moves,
 * new, show, apply, cancel and delete are passed on to the journal. Before a new or shown journal
 * replaces the current one, DropEdits cancels edits the frame has already chosen to drop.
 */
#include "ui/ledger/JournalEntryBinding.h"

#include <stdexcept>

#include "core/base/Errors.h"

namespace tolvek {

JournalEntryBinding::JournalEntryBinding(JournalEntry& journal) : journal_(journal) {}

std::vector<EntryField> JournalEntryBinding::Fields() const {
  // Source is listed for display, but SetValue accepts it without writing anything, so it keeps
  // the value the journal holds.
  return {{kNumberField, FieldKind::Code},
          {kDateField, FieldKind::Date},
          {kSourceField, FieldKind::Text, 0, true},
          {kDescriptionField, FieldKind::Text}};
}

FieldValue JournalEntryBinding::Value(const std::string& field) const {
  const JournalHeader& header = journal_.Header();
  if (field == kNumberField) return header.nojurnal;
  if (field == kDateField) return header.tgljurnal;
  if (field == kSourceField) return header.sourceid;
  if (field == kDescriptionField) return header.uraian;
  // An unknown field name throws rather than giving back an empty value.
  throw std::out_of_range("no field " + field);
}

void JournalEntryBinding::SetValue(const std::string& field, const FieldValue& value) {
  if (field == kNumberField) {
    // std::get throws bad_variant_access when the value's type does not match the field's kind.
    journal_.SetNumber(std::get<std::string>(value));
  } else if (field == kDateField) {
    journal_.SetDate(std::get<Date>(value));
  } else if (field == kDescriptionField) {
    journal_.SetDescription(std::get<std::string>(value));
  } else if (field != kSourceField) {
    throw std::out_of_range("no field " + field);
  }
}

EntryMode JournalEntryBinding::Mode() const {
  return journal_.IsNew() ? EntryMode::New : EntryMode::Edit;
}

std::optional<RecordKey> JournalEntryBinding::CurrentKey() const {
  // A new journal, or no journal at all, has no key. Otherwise the key is the header's becreff.
  if (journal_.IsNew() || !journal_.HasJournal()) return std::nullopt;
  return RecordKey(journal_.Header().becreff);
}

std::optional<RecordKey> JournalEntryBinding::FindRecord(EntryMove move,
                                                         const std::optional<RecordKey>& from) {
  std::optional<int64_t> number;
  // A key that is not a number is passed as no starting point.
  if (from && from->IsNumber()) number = from->Number();
  if (std::optional<int64_t> found = journal_.FindJournal(move, number)) return RecordKey(*found);
  return std::nullopt;
}

std::optional<RecordKey> JournalEntryBinding::FindAfterDelete(const RecordKey& deleted) {
  if (!deleted.IsNumber()) return std::nullopt;
  if (std::optional<int64_t> found = journal_.FindAfterDelete(deleted.Number()))
    return RecordKey(*found);
  return std::nullopt;
}

void JournalEntryBinding::DropEdits() {
  // Cancel runs only when there is something to drop: header changes or a line in edit.
  if (journal_.Modified() || journal_.EditingLine()) journal_.Cancel();
}

void JournalEntryBinding::NewRecord() {
  DropEdits();
  journal_.NewJournal();
}

void JournalEntryBinding::ShowRecord(const RecordKey& key) {
  DropEdits();
  // A non-numeric key and a failed Open both end in the same user error.
  if (!key.IsNumber() || !journal_.Open(key.Number())) throw UserError("journal not found !");
}

}  // namespace tolvek
