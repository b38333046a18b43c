// The customer entry screen's "Apply" (its checks in order, the row and its contacts as one
// unit of work) and its delete.
#include <cctype>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/UnitOfWork.h"
#include "core/ledger/JournalPosting.h"
#include "core/ledger/RecordNumbers.h"
#include "core/receivables/CustomerColumns.h"
#include "core/receivables/CustomerEntry.h"

namespace tolvek {

namespace {

// An id needs at least one letter or digit (any non-ASCII character counts as a letter).
bool HasLetterOrDigit(const std::string& text) {
  // Iterating as unsigned char keeps every byte non-negative for isalnum, and makes each byte of a
  // multibyte character at least 0x80. For example, "--" fails and "A-1" passes.
  for (unsigned char c : text) {
    if (c >= 0x80 || std::isalnum(c)) return true;
  }
  return false;
}

// Maps a field value to an SQL argument by which alternative it holds. A null date binds SQL NULL,
// and the last case reads the value as a bool stored as 1 or 0.
SqlArg ColumnValue(const FieldValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return SqlArg(*text);
  if (const auto* number = std::get_if<Decimal>(&value)) return SqlArg(*number);
  if (const auto* date = std::get_if<Date>(&value)) return date->IsNull() ? SqlArg(nullptr) : SqlArg(*date);
  return SqlArg(std::get<bool>(value) ? 1 : 0);
}

}  // namespace

// Runs the checks in a fixed order, and the first one that fails throws, so the user sees one
// message at a time. A duplicate id is looked for only while no record is stored, because Write
// never rewrites the id of an existing row.
void CustomerEntry::CheckBeforePost() {
  using namespace customer_field;
  Connection& db = docs_.Db();
  const std::string id = Trim(Get<std::string>(kId));
  if (id.empty()) throw UserError(customer_message::kNoId);
  if (!HasLetterOrDigit(id)) throw UserError(customer_message::kIdWithoutLetters);
  if (Trim(Get<std::string>(kName)).empty()) throw UserError(customer_message::kNoName);
  if (Trim(Get<std::string>(kCurrency)).empty()) throw UserError(customer_message::kNoCurrency);
  const std::string account = Trim(Get<std::string>(kAccCode));
  if (account.empty()) throw UserError(customer_message::kNoAccount);
  const Result type = db.Query("select tipeacc from glacc where acccode=?", {account});
  // A missing account, or a null type, reads as 0 and is therefore refused like any type other
  // than 1 or 3.
  const int64_t tipeacc = type.Empty() || type.First().IsNull("tipeacc") ? 0 : type.First().Int("tipeacc");
  if (tipeacc != 1 && tipeacc != 3) throw UserError(customer_message::kNotAssetAccount);
  if (!stored_id_ && !db.Query("select id from customer where id=?", {id}).Empty())
    throw UserError(customer_message::kIdExists);
  const Decimal plafon = Get<Decimal>(kPlafon);
  if (plafon.Sign() < 0) throw UserError(customer_message::kNegativeLimit);
  CheckJournalAmount(plafon);
  const Decimal overdue = Get<Decimal>(kOverdue);
  // The overdue value must be a whole number from 0 to 9999. For example, 30 passes, while 30.5
  // fails because it differs from its rounded value.
  if (overdue.Sign() < 0 || overdue > Decimal::FromInt(9999) || overdue != overdue.Round(0))
    throw UserError(customer_message::kOverdueRange);
  CheckTexts();
}

// Only text and code columns with a nonzero length are checked, and their values are counted with
// CharacterCount rather than by bytes.
void CustomerEntry::CheckTexts() {
  for (const CustomerColumn& c : CustomerColumns()) {
    if (c.length == 0 || (c.kind != FieldKind::Text && c.kind != FieldKind::Code)) continue;
    if (CharacterCount(Get<std::string>(c.control)) > c.length) throw UserError(TooLongMessage(c.caption));
  }
}

// The trimmed id is written back before the checks, so the checks and the saved row both see the
// same id.
void CustomerEntry::Apply() {
  saved_new_ = false;
  Put(customer_field::kId, Trim(Get<std::string>(customer_field::kId)));
  CheckBeforePost();
  const bool is_new = !stored_id_;
  const std::string id = Get<std::string>(customer_field::kId);
  Write();
  if (is_new) {
    // saved_new_ is set both before and after NewRecord, so it reads true after the blank record
    // shows, whatever NewRecord does to it.
    saved_new_ = true;
    NewRecord();
    saved_new_ = true;
  } else {
    // An edited record is reloaded from the database by its id, so the screen shows what was
    // stored.
    ShowRecord(RecordKey(id));
  }
}

void CustomerEntry::Write() {
  Connection& db = docs_.Db();
  const std::string id = Get<std::string>(customer_field::kId);
  const bool is_new = !stored_id_;
  // A new record draws its becreff number before the unit of work starts; it goes into the column
  // list and is passed to the contacts.
  if (is_new) becreff_ = NextRecordNumber(db, "customer", "", "newcust");
  std::vector<std::string> names;
  std::vector<SqlArg> values;
  for (const CustomerColumn& c : CustomerColumns()) {
    const std::string column = c.column;
    // For a stored record the id and currency columns are left out of the update, so neither can
    // change once saved.
    if (!is_new && (column == "id" || column == "currency")) continue;
    names.push_back(column);
    // When the credit limit is not editable, the limit loaded with the record is saved instead of
    // the field's value.
    if (column == "plafon" && !CreditLimitEditable()) {
      values.emplace_back(stored_plafon_);
    } else {
      values.push_back(ColumnValue(Value(c.control)));
    }
  }
  for (const auto& [column, value] : std::vector<std::pair<std::string, SqlArg>>{
           {"terms", terms_}, {"userid", state_.user_id}, {"becreff", becreff_}}) {
    names.push_back(column);
    values.push_back(value);
  }
  // row_written tells the failure handler whether the customer row was sent before something
  // failed, for example the contact write.
  bool row_written = false;
  try {
    UnitOfWork work(db);
    if (is_new) {
      std::string columns, marks;
      for (const std::string& name : names) {
        columns += name + ",";
        marks += "?,";
      }
      // A new row also gets fixed values: pricetype '1', isautocloseso 0 and validso 0.
      db.Execute("insert into customer(" + columns + "pricetype,isautocloseso,validso) values (" + marks + "'1',0,0)",
                 values);
    } else {
      std::string assignments;
      // Builds the assignment list; for example, names {name, address} give "name=?,address=?".
      // The stored id is then appended last, to bind the where clause.
      for (const std::string& name : names) assignments += (assignments.empty() ? "" : ",") + name + "=?";
      values.emplace_back(*stored_id_);
      db.Execute("update customer set " + assignments + " where id=?", values);
    }
    row_written = true;
    contacts_.Write(db, becreff_);
    work.Commit();
  } catch (...) {
    // The contact changes stay pending; a customer row the engine kept is the saved record.
    if (is_new && row_written && !db.Query("select id from customer where id=?", {id}).Empty()) {
      // If the inserted row still exists, the entry switches to editing that row, so a retry
      // updates it instead of inserting a duplicate.
      stored_id_ = id;
      stored_plafon_ = Get<Decimal>(customer_field::kPlafon);
    } else if (is_new) {
      // If no row was kept, the number is cleared, so the next Apply draws a fresh one.
      becreff_ = 0;
    }
    throw;
  }
  // Only after a commit are the id recorded and the contacts marked written.
  stored_id_ = id;
  contacts_.Written();
}

void CustomerEntry::DeleteRecord() {
  // An unsaved record has nothing to delete. After a delete the id is cleared, so the entry no
  // longer counts as stored.
  if (!stored_id_) return;
  docs_.DeleteCustomer(*stored_id_);
  stored_id_.reset();
}

}  // namespace tolvek
