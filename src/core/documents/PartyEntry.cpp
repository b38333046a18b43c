/*
 * Holds one customer or vendor record on the entry screen. NewRecord fills in defaults, ShowRecord
 * loads a stored row by id, and OnChanged puts fields that may not change back to their stored
 * values. stored_id_ decides the mode: unset means a new party, set means editing that id, and it
 * is the key every query about the party uses. The contact list travels with the record, and any
 * change to it marks the record modified. Side-specific fields come in through the virtual hooks
 * called at the end of each step.
 */
#include "core/documents/PartyEntry.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/Properties.h"

namespace tolvek {

std::vector<PartyChoice> PartyChoices(Connection& db, const char* statement) {
  std::vector<PartyChoice> out;
  // Columns are read by position, so the statement must select the code first and the description
  // second.
  for (Row row : db.Query(statement)) out.push_back({row.Text(size_t{0}), row.Text(size_t{1})});
  return out;
}

PartyEntry::PartyEntry(const PartyInfo& info, DocumentData& docs, const AppState& state)
    : info_(info), docs_(docs), state_(state), contacts_(info.contact_table) {
  // Every configured column is declared as a field before NewRecord puts its blank value.
  for (const PartyColumn& c : info_.columns) Declare({c.control, c.kind, c.tag});
  NewRecord();
}

std::vector<PartyChoice> PartyEntry::TaxCodes() {
  return PartyChoices(Db(), "select id, uraian from tax order by id");
}

std::vector<PartyChoice> PartyEntry::Currencies() {
  // The home currency always comes first, and its description is taken from the currency row
  // matching it in upper case. That row is not added a second time, and if no row matches, the
  // description stays empty.
  std::vector<PartyChoice> out{{docs_.HomeCurrency(), {}}};
  for (PartyChoice& c :
       PartyChoices(Db(), "select currency, description from currency order by currency")) {
    if (ToUpper(c.code) == docs_.HomeCurrency()) {
      out.front().description = c.description;
    } else {
      out.push_back(std::move(c));
    }
  }
  return out;
}

std::vector<PartyChoice> PartyEntry::Terms() {
  return PartyChoices(Db(), "select termsid, netdue from deftop order by termsid");
}

std::optional<RecordKey> PartyEntry::CurrentKey() const {
  if (!stored_id_) return std::nullopt;
  return RecordKey(*stored_id_);
}

std::optional<RecordKey> PartyEntry::FindRecord(EntryMove move,
                                                const std::optional<RecordKey>& from) {
  // Moves run in id order over the side's table.
  return KeyNavigator(Db(), info_.table, "id", {}, false).Find(move, from);
}

std::optional<RecordKey> PartyEntry::FindAfterDelete(const RecordKey& deleted) {
  return KeyNavigator(Db(), info_.table, "id", {}, false).AfterDelete(deleted);
}

void PartyEntry::NewRecord() {
  using namespace party_field;
  // Each field gets the empty value of its kind before the side's defaults below overwrite some of
  // them.
  for (const PartyColumn& c : info_.columns) {
    switch (c.kind) {
      case FieldKind::Text:
      case FieldKind::Code:
        Put(c.control, std::string());
        break;
      case FieldKind::Number:
        Put(c.control, Decimal());
        break;
      case FieldKind::Date:
        Put(c.control, Date());
        break;
      case FieldKind::Flag:
        Put(c.control, false);
        break;
    }
  }
  Put(kTermsId, std::string(kCodTerms));
  Put(kCurrency, docs_.HomeCurrency());
  // The account defaults come from the stored properties the side names.
  Put(kAccCode, PropertyValue(Db(), info_.account_property));
  Put(kDpAcc, PropertyValue(Db(), info_.dp_property));
  stored_id_.reset();
  terms_ = Decimal();
  // This value is kept so OnChanged can put the down-payment account back while the account is
  // locked.
  stored_dpacc_ = Get<std::string>(kDpAcc);
  // The record number is taken by the first "Apply", so that a new record left unsaved uses
  // up no number.
  becreff_ = 0;
  has_down_payments_ = false;
  contacts_.Clear();
  NewSideFields();
  // This comes last so the Put calls above do not leave a fresh record marked modified.
  SetModified(false);
}

void PartyEntry::ShowRecord(const RecordKey& key) {
  const Result rows =
      Db().Query("select * from ? where id=?", {Ident{info_.table}, key.ToString()});
  // An id that is no longer in the table falls back to a new record.
  if (rows.Empty()) {
    NewRecord();
    return;
  }
  const Row row = rows.First();
  for (const PartyColumn& c : info_.columns) {
    switch (c.kind) {
      case FieldKind::Text:
      case FieldKind::Code:
        Put(c.control, row.Text(c.column));
        break;
      case FieldKind::Number:
        // Null numbers, dates and flags show as zero, an empty date and false.
        Put(c.control, row.IsNull(c.column) ? Decimal() : row.Dec(c.column));
        break;
      case FieldKind::Date:
        Put(c.control, row.IsNull(c.column) ? Date() : row.DateValue(c.column));
        break;
      case FieldKind::Flag:
        Put(c.control, !row.IsNull(c.column) && row.Int(c.column) != 0);
        break;
    }
  }
  // The stored id as it stands: the key of every statement about this party.
  stored_id_ = row.Text("id");
  Put(party_field::kId, *stored_id_);
  terms_ = row.IsNull("terms") ? Decimal() : row.Dec("terms");
  becreff_ = row.Int("becreff");
  stored_dpacc_ = Get<std::string>(party_field::kDpAcc);
  // A single dptrans row of the side's kind for this party is enough to lock the down-payment
  // account.
  has_down_payments_ = !Db().Query("select dpno from dptrans where tipe=? and sourceid=? limit 1",
                                   {info_.dp_tipe, *stored_id_})
                            .Empty();
  ShowSideFields(row);
  // Contacts are keyed by becreff, not id, so becreff_ must already be set here.
  contacts_.Load(Db(), becreff_);
  saved_new_ = false;
  SetModified(false);
}

void PartyEntry::OnChanged(const std::string& field) {
  using namespace party_field;
  // While editing, a typed id is replaced by the stored one. The currency is re-read from the
  // table in upper case, and becomes empty if the row is gone.
  if (field == kId && stored_id_) Put(kId, *stored_id_);
  if (field == kCurrency && stored_id_) {
    const Result r =
        Db().Query("select currency from ? where id=?", {Ident{info_.table}, *stored_id_});
    Put(kCurrency, r.Empty() ? std::string() : ToUpper(r.First().Text("currency")));
  }
  if (field == kDpAcc && !DownPaymentAccountEditable()) Put(kDpAcc, stored_dpacc_);
  for (const PartyColumn& c : info_.columns) {
    // Columns flagged upper are forced to upper case on every change.
    if (field == c.control && c.upper) Put(c.control, ToUpper(Get<std::string>(c.control)));
  }
  // A terms id not found in deftop leaves terms_ as it was, and a null netdue counts as zero.
  if (field == kTermsId) {
    const Result r =
        Db().Query("select netdue from deftop where termsid=?", {Get<std::string>(kTermsId)});
    if (!r.Empty()) terms_ = r.First().IsNull("netdue") ? Decimal() : r.First().Dec("netdue");
  }
  OnSideChanged(field);
}

void PartyEntry::AppendContact(PartyContact contact) {
  // The length check runs before the list changes, so a rejected contact leaves nothing pending.
  const std::string too_long = PartyContacts::TooLong(contact);
  if (!too_long.empty()) throw UserError(TooLongMessage(too_long));
  contacts_.Append(std::move(contact));
  SetModified(true);
}

void PartyEntry::UpdateContact(size_t row, PartyContact contact) {
  const std::string too_long = PartyContacts::TooLong(contact);
  if (!too_long.empty()) throw UserError(TooLongMessage(too_long));
  contacts_.Update(row, std::move(contact));
  // An update identical to the stored row changes nothing, so the record is marked modified only
  // when changes are pending.
  if (contacts_.Pending()) SetModified(true);
}

void PartyEntry::RemoveContact(size_t row) {
  contacts_.Remove(row);
  SetModified(true);
}

}  // namespace tolvek
