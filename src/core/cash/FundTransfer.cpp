/*
 * Builds the fund transfer entry screen. It declares the screen's fields, computes the receive
 * amount whenever the amount or the rate changes, and loads a stored transfer from `kasbank` by
 * its record number. Records are found through a key navigator over `becreff`, restricted to
 * transtype "2" and type "1". The numbering properties are read again on every new or shown
 * record, so the prefix and number rules follow their current values. The save path lives in
 * FundTransferSave.cpp.
 */
#include "core/cash/FundTransfer.h"

#include <functional>
#include <stdexcept>

#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/Properties.h"
#include "core/formats/DateFormats.h"
#include "core/ledger/JournalPosting.h"
#include "core/ledger/LockDate.h"

namespace tolvek {

namespace {

// Selects the transfer rows of `kasbank` for navigation; the lookup and ShowRecord spell out the
// same condition.
constexpr const char* kTransferCondition = "transtype=\"2\" and type=\"1\"";

// Runs a Decimal computation and turns an overflow into the user's "amount is too large" message;
// any other exception passes through unchanged.
Decimal Checked(const std::function<Decimal()>& compute) {
  try {
    return compute();
  } catch (const std::overflow_error&) {
    throw UserError("amount is too large !");
  }
}

}  // namespace

// Example from a foreign source: amount 100 at rate 15000 receives 1500000. From the local
// currency: 1500000 at rate 15000 receives 100. Within one currency the amount passes through
// unchanged, whatever the rate is.
Decimal TransferReceive(const TransferAmounts& t) {
  if (t.amount.IsZero()) return Decimal();
  Decimal receive = t.amount;
  if (t.from_currency != t.to_currency) {
    if (t.from_currency != t.local_currency) {
      receive = Checked([&] { return t.amount * t.rate; });
    } else {
      // The rate is tested only on the branch that divides; the multiplying branch accepts any
      // rate and leaves the rate checks to CheckTransfer.
      if (t.rate.Sign() <= 0) throw UserError(transfer_message::kNoRate);
      receive = Checked([&] { return t.amount / t.rate; });
    }
  }
  // Every branch is rounded to 4 places, so a division such as 100 ÷ 3 is stored as 33.3333.
  return receive.Round(4);
}

Decimal TransferValue(const TransferAmounts& t) {
  // Between currencies the home-currency side is already known. From a foreign source it is the
  // receive amount, which is amount × rate; from the local source it is the amount itself.
  if (t.from_currency != t.to_currency) return t.from_currency != t.local_currency ? t.receive : t.amount;
  // Within one foreign currency, for example 100 at rate 15000, V is 1500000.
  if (t.from_currency != t.local_currency) return Checked([&] { return t.amount * t.rate; });
  return t.amount;
}

// The fields flagged `true` are the read-only ones: the number beside the prefix, and the two
// register names and currencies. ReadNumbering must run before Clear, because the numbering rules
// decide how the number fields are used.
FundTransfer::FundTransfer(LedgerData& gl, const AppState& state, std::string date_format)
    : gl_(gl), state_(state), date_format_(std::move(date_format)) {
  using namespace transfer_field;
  Declare({kNumber, FieldKind::Code});
  Declare({kPrefix, FieldKind::Code});
  Declare({kNumber2, FieldKind::Code, 0, true});
  Declare({kDate, FieldKind::Date});
  Declare({kFrom, FieldKind::Code});
  Declare({kFromName, FieldKind::Text, 0, true});
  Declare({kFromCurrency, FieldKind::Code, 0, true});
  Declare({kAmount, FieldKind::Number});
  Declare({kRate, FieldKind::Number});
  Declare({kTo, FieldKind::Code});
  Declare({kToName, FieldKind::Text, 0, true});
  Declare({kToCurrency, FieldKind::Code, 0, true});
  Declare({kReceive, FieldKind::Number});
  Declare({kDescription, FieldKind::Text});
  ReadNumbering();
  Clear();
}

// The three property values are compared later against "YES" and "NO" by ShowsPrefix,
// NumberEditable, CheckNumber and Insert. `prefix_property_` is placed in front of the typed
// prefix when a number is generated.
void FundTransfer::ReadNumbering() {
  Connection& db = gl_.Db();
  auto_number_ = PropertyValue(db, 9204);
  prefix_property_ = PropertyValue(db, 9205);
  fixed_prefix_ = PropertyValue(db, 9269);
}

// A typed number takes the focus first. Under automatic numbering without a fixed prefix, a new
// record focuses the prefix. Every other case, including editing with a prefix, focuses the date.
std::string FundTransfer::FocusField() const {
  if (NumberEditable() && !ShowsPrefix()) return transfer_field::kNumber;
  if (ShowsPrefix() && Mode() == EntryMode::New) return transfer_field::kPrefix;
  return transfer_field::kDate;
}

// A new, unsaved transfer has no key.
std::optional<RecordKey> FundTransfer::CurrentKey() const {
  if (!record_) return std::nullopt;
  return RecordKey(*record_);
}

KeyNavigator FundTransfer::Navigator() { return KeyNavigator(gl_.Db(), "kasbank", "becreff", kTransferCondition); }

std::optional<RecordKey> FundTransfer::FindRecord(EntryMove move, const std::optional<RecordKey>& from) {
  return Navigator().Find(move, from);
}

std::optional<RecordKey> FundTransfer::FindAfterDelete(const RecordKey& deleted) {
  return Navigator().AfterDelete(deleted);
}

void FundTransfer::Clear() {
  using namespace transfer_field;
  // Resets every text field to empty, then sets the defaults: today's date, the local currency on
  // both sides, rate 1 and zero amounts.
  for (const char* text : {kNumber, kPrefix, kNumber2, kFrom, kFromName, kTo, kToName, kDescription})
    Put(text, std::string());
  Put(kDate, Clock::Today());
  Put(kFromCurrency, LocalCurrency());
  Put(kToCurrency, LocalCurrency());
  Put(kAmount, Decimal());
  Put(kRate, Decimal::FromInt(1));
  Put(kReceive, Decimal());
}

// Resets the record, the lock flag and the lock note before Clear, so Mode() reports New. It then
// marks the screen unmodified, so AsksBeforeLeaving stays false until something is typed.
void FundTransfer::NewRecord() {
  ReadNumbering();
  record_.reset();
  locked_ = false;
  lock_note_.clear();
  Clear();
  SetModified(false);
}

// The key is bound as a number or a code, whichever it holds. A key that matches no transfer falls
// back to a blank new record rather than failing.
void FundTransfer::ShowRecord(const RecordKey& key) {
  using namespace transfer_field;
  const Result rows = gl_.Db().Query(
      "select becreff, nobukti, tglbukti, jenis, jenis2, jumlah, currency, rate, keterangan, receiveamt, islocked "
      "from kasbank where becreff=? and transtype=\"2\" and type=\"1\"",
      {key.IsNumber() ? SqlArg(key.Number()) : SqlArg(key.Code())});
  if (rows.Empty()) {
    NewRecord();
    return;
  }
  ReadNumbering();
  const Row row = rows.First();
  record_ = row.Int("becreff");
  locked_ = row.Int("islocked") != 0;
  // The lock note comes from the stored date, so it explains a read-only state even when the user
  // later changes the date.
  lock_note_ = LockedDateNote(gl_.Db(), row.DateValue("tglbukti"));
  // Clear runs after the record state is set, then each stored value is written over the defaults.
  // The register names and currencies are looked up from the register codes rather than read from
  // the row.
  Clear();
  Put(kNumber, row.Text("nobukti"));
  Put(kDate, row.DateValue("tglbukti"));
  Put(kFrom, row.Text("jenis"));
  Put(kTo, row.Text("jenis2"));
  ShowRegister(kFrom, kFromName, kFromCurrency);
  ShowRegister(kTo, kToName, kToCurrency);
  Put(kAmount, row.Dec("jumlah"));
  Put(kRate, row.Dec("rate"));
  Put(kReceive, row.Dec("receiveamt"));
  Put(kDescription, row.Text("keterangan"));
}

// A code that names no cash or bank register blanks both the name and the currency. The currency
// is trimmed and upper-cased so it compares equal to the local currency.
void FundTransfer::ShowRegister(const char* register_field, const char* name_field, const char* currency_field) {
  const std::optional<CashRegister> found = FindCashRegister(gl_.Db(), Get<std::string>(register_field));
  Put(name_field, found ? found->name : std::string());
  Put(currency_field, found ? ToUpper(Trim(found->currency)) : std::string());
}

TransferAmounts FundTransfer::Amounts() const {
  using namespace transfer_field;
  return {Get<std::string>(kFromCurrency), Get<std::string>(kToCurrency), LocalCurrency(),
          Get<Decimal>(kAmount),           Get<Decimal>(kRate),          Get<Decimal>(kReceive)};
}

// Changing a register refreshes only its name and currency. The receive amount is recomputed only
// for amount or rate edits, so it keeps its old value after a currency changes.
void FundTransfer::OnChanged(const std::string& field) {
  using namespace transfer_field;
  if (field == kFrom) ShowRegister(kFrom, kFromName, kFromCurrency);
  if (field == kTo) ShowRegister(kTo, kToName, kToCurrency);
  if (field != kAmount && field != kRate) return;
  TransferAmounts t = Amounts();
  // With both sides in the local currency the rate is forced back to 1. The next line re-reads it
  // because `t` was filled before this Put.
  if (t.from_currency == t.to_currency && t.from_currency == t.local_currency) Put(kRate, Decimal::FromInt(1));
  t.rate = Get<Decimal>(kRate);
  Put(kReceive, TransferReceive(t));
}

// The date column is formatted on the server using the pattern derived from the session's short
// date format. Rows are ordered by voucher number.
std::optional<LookupQuery> FundTransfer::Lookup() const {
  return LookupQuery{
      gl_.Db().Render("select cast(becreff as unsigned) as becreff, nobukti as data1,        "
                      "date_format(tglbukti,?) as data2,        concat(keterangan) as data3 "
                      "from kasbank where transtype=\"2\" and type=\"1\" order by nobukti",
                      {ServerDatePattern(ShortDateFormatOrDefault(date_format_))}),
      "lookup fund transfer", "voucher no.", "date", "description"};
}

}  // namespace tolvek
