// The party entry screen's "Apply" (its checks in order, the row and its contacts as one unit
// of work) and its delete.
#include <algorithm>
#include <cctype>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/UnitOfWork.h"
#include "core/documents/PartyEntry.h"
#include "core/ledger/RecordNumbers.h"

namespace tolvek {

namespace {

// An id needs at least one letter or digit (any non-ASCII character counts as a letter).
bool HasLetterOrDigit(const std::string& text) {
  for (unsigned char c : text) {
    // Any byte of 0x80 or above passes, so an id written in UTF-8 letters is accepted, while "--"
    // is refused and "-1" passes.
    if (c >= 0x80 || std::isalnum(c)) return true;
  }
  return false;
}

}  // namespace

SqlArg PartyEntry::WriteValue(const PartyColumn& column) const {
  const FieldValue value = Value(column.control);
  // Each kind of value becomes its SQL argument; a null date is written as NULL and a bool as 1 or
  // 0.
  if (const auto* text = std::get_if<std::string>(&value)) return SqlArg(*text);
  if (const auto* number = std::get_if<Decimal>(&value)) return SqlArg(*number);
  if (const auto* date = std::get_if<Date>(&value))
    return date->IsNull() ? SqlArg(nullptr) : SqlArg(*date);
  return SqlArg(std::get<bool>(value) ? 1 : 0);
}

void PartyEntry::CheckBeforePost() {
  using namespace party_field;
  const PartyMessages& msg = info_.messages;
  const std::string id = Trim(Get<std::string>(kId));
  // The checks run in a fixed order (id, letters, name, currency, account, account type, duplicate
  // id, side fields, lengths), and the first one that fails throws.
  if (id.empty()) throw UserError(msg.no_id);
  if (!HasLetterOrDigit(id)) throw UserError(msg.id_without_letters);
  if (Trim(Get<std::string>(kName)).empty()) throw UserError(msg.no_name);
  if (Trim(Get<std::string>(kCurrency)).empty()) throw UserError(msg.no_currency);
  const std::string account = Trim(Get<std::string>(kAccCode));
  if (account.empty()) throw UserError(msg.no_account);
  // An account that does not exist fails the type check too.
  const Result type = Db().Query("select tipeacc from glacc where acccode=?", {account});
  const int64_t tipeacc =
      type.Empty() || type.First().IsNull("tipeacc") ? 0 : type.First().Int("tipeacc");
  if (std::find(info_.account_types.begin(), info_.account_types.end(), tipeacc) ==
      info_.account_types.end())
    throw UserError(msg.wrong_account);
  // The duplicate check runs only for a record not yet stored; an existing record cannot change
  // its id here.
  if (!stored_id_ && !Db().Query("select id from ? where id=?", {Ident{info_.table}, id}).Empty())
    throw UserError(msg.id_exists);
  CheckSideFields();
  CheckTexts();
}

void PartyEntry::CheckTexts() {
  for (const PartyColumn& c : info_.columns) {
    // Only Text and Code columns that have a length are checked, and they are counted in
    // characters, not bytes.
    if (c.length == 0 || (c.kind != FieldKind::Text && c.kind != FieldKind::Code)) continue;
    if (CharacterCount(Get<std::string>(c.control)) > c.length)
      throw UserError(TooLongMessage(c.caption));
  }
}

void PartyEntry::Apply() {
  // Reset first, so a failed Apply never reports a new record as saved.
  saved_new_ = false;
  CheckApply();
  const bool is_new = !stored_id_;
  const std::string id = Get<std::string>(party_field::kId);
  Write();
  if (is_new) {
    NewRecord();
    saved_new_ = true;
  } else {
    ShowRecord(RecordKey(id));
  }
}

void PartyEntry::CheckApply() {
  // The trimmed id is put back into the control, so Write stores the id without spaces.
  Put(party_field::kId, Trim(Get<std::string>(party_field::kId)));
  CheckBeforePost();
}

void PartyEntry::Write() {
  Connection& db = Db();
  const std::string id = Get<std::string>(party_field::kId);
  const bool is_new = !stored_id_;
  // The record number is taken before the unit of work, so a failed write does not give it back to
  // the counter.
  if (is_new) becreff_ = NextRecordNumber(db, info_.table, "", info_.counter);
  std::vector<std::string> names;
  std::vector<SqlArg> values;
  for (const PartyColumn& c : info_.columns) {
    const std::string column = c.column;
    // For an existing record, id and currency are left out of the update, so they keep their
    // stored values.
    if (!is_new && (column == "id" || column == "currency")) continue;
    names.push_back(column);
    values.push_back(WriteValue(c));
  }
  // terms, userid and becreff are written on every save, after the edited columns.
  for (const auto& [column, value] : std::vector<std::pair<std::string, SqlArg>>{
           {"terms", terms_}, {"userid", state_.user_id}, {"becreff", becreff_}}) {
    names.push_back(column);
    values.push_back(value);
  }
  bool row_written = false;
  try {
    UnitOfWork work(db);
    WriteRow(is_new, names, std::move(values));
    row_written = true;
    contacts_.Write(db, becreff_);
    work.Commit();
  } catch (...) {
    // The contact changes stay pending; a party row the engine kept is the saved record.
    if (is_new && row_written &&
        !db.Query("select id from ? where id=?", {Ident{info_.table}, id}).Empty()) {
      stored_id_ = id;
    } else if (is_new) {
      // No row was kept, so the number is dropped and the next Write takes a fresh one.
      becreff_ = 0;
    }
    throw;
  }
  stored_id_ = id;
  // Contacts are marked written only after the commit succeeded.
  contacts_.Written();
}

void PartyEntry::WriteRow(bool is_new, const std::vector<std::string>& names,
                          std::vector<SqlArg> values) {
  // The table name goes first to fill the leading ? of both statements; the column values follow
  // in order.
  values.insert(values.begin(), SqlArg(Ident{info_.table}));
  if (is_new) {
    std::string columns, marks;
    for (const std::string& name : names) {
      columns += name + ",";
      marks += "?,";
    }
    // The loop leaves a trailing comma after the columns and after the marks, so new_row_columns
    // and new_row_values must both be non-empty.
    Db().Execute(std::string("insert into ?(") + columns + info_.new_row_columns + ") values (" +
                     marks + info_.new_row_values + ")",
                 values);
  } else {
    std::string assignments;
    for (const std::string& name : names)
      assignments += (assignments.empty() ? "" : ",") + name + "=?";
    // The stored id fills the final ?, so the row is found by the id it was loaded with.
    values.emplace_back(*stored_id_);
    Db().Execute("update ? set " + assignments + " where id=?", values);
  }
}

void PartyEntry::DeleteRecord() {
  // A record never stored has nothing to delete.
  if (!stored_id_) return;
  if (info_.side == DocSide::Receivable) {
    docs_.DeleteCustomer(*stored_id_);
  } else {
    docs_.DeleteVendor(*stored_id_);
  }
  stored_id_.reset();
}

}  // namespace tolvek
