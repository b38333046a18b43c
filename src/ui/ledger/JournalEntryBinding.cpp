#include "ui/ledger/JournalEntryBinding.h"

#include <stdexcept>

#include "core/base/Errors.h"

namespace tolvek {

JournalEntryBinding::JournalEntryBinding(JournalEntry& journal, Connection& db)
    : journal_(journal), navigator_(db, "gljrl") {}

std::vector<EntryField> JournalEntryBinding::Fields() const {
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
  throw std::out_of_range("no field " + field);
}

void JournalEntryBinding::SetValue(const std::string& field, const FieldValue& value) {
  if (field == kNumberField) {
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
  if (journal_.IsNew() || !journal_.HasJournal()) return std::nullopt;
  return RecordKey(journal_.Header().becreff);
}

std::optional<RecordKey> JournalEntryBinding::FindRecord(EntryMove move,
                                                         const std::optional<RecordKey>& from) {
  return navigator_.Find(move, from);
}

std::optional<RecordKey> JournalEntryBinding::FindAfterDelete(const RecordKey& deleted) {
  return navigator_.AfterDelete(deleted);
}

void JournalEntryBinding::DropEdits() {
  if (journal_.Modified() || journal_.EditingLine()) journal_.Cancel();
}

void JournalEntryBinding::NewRecord() {
  DropEdits();
  journal_.NewJournal();
}

void JournalEntryBinding::ShowRecord(const RecordKey& key) {
  DropEdits();
  if (!key.IsNumber() || !journal_.Open(key.Number())) throw UserError("journal not found !");
}

}  // namespace tolvek
