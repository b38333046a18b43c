/*
 * Data-entry model for one receivable document of the kind given by ReceivableKind, stored in
 * icslm and keyed by becreff. The constructor declares the fields and starts a blank record, while
 * ShowRecord and LoadRow fill the fields from a stored row. OnChanged reacts to each typed change
 * by normalising codes, pulling customer defaults, terms, rate and tax, and recomputing discount,
 * tax and total. SetValue rolls every field back when a value is refused, and CheckFields checks
 * each code against its table. Whether editing is allowed depends on rights, the flags loaded with
 * the row and whether anything has been paid.
 */
#include "core/receivables/ReceivableDocument.h"

#include <stdexcept>

#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/Properties.h"
#include "core/formats/DateFormats.h"

namespace tolvek {

using namespace receivable_field;

namespace {

constexpr const char* kPayLaterKas = "PAY LATER";
// Default terms id for a new document of a kind that has terms.
constexpr const char* kCashOnDelivery = "C.O.D";

// Builds the kind's filter, for example tipe="<kind's tipe>" and iscash=0. Leaving out the iscash
// clause lets cash documents match as well.
std::string KindCondition(const ReceivableKind& kind, bool cash_too) {
  std::string condition = std::string("tipe=\"") + KindInfo(kind.kind).tipe + "\"";
  if (!cash_too) condition += " and iscash=0";
  return condition;
}

// These fields pass through CheckJournalAmount each time they change.
bool IsAmountField(const std::string& field) {
  return field == kRate || field == kAmount || field == kDiscountPct || field == kDiscount || field == kTaxPct;
}

}  // namespace

// Gives the formatted amount, a newline, then "(normal)" or "(over limit)". A remaining amount of
// exactly zero counts as normal.
std::string PlafonRemainsText(bool unlimited, const Decimal& remain, const NumberFormats& formats) {
  if (unlimited) return "unlimited";
  return formats.FormatAmount(remain) + "\n" + (remain.Sign() >= 0 ? "(normal)" : "(over limit)");
}

// Zero days shows "-"; for example, 12 shows "12 days".
std::string OverDueText(int days) {
  if (days == 0) return "-";
  return std::to_string(days) + " days";
}

ReceivableDocument::ReceivableDocument(const ReceivableKind& kind, DocumentData& docs, const AppState& state,
                                       const NumberFormats& formats, EntryRights rights)
    : kind_(kind), docs_(docs), state_(state), formats_(formats), rights_(rights) {
  // Fields are declared before NewRecord, because NewRecord puts values into every one of them.
  DeclareFields();
  NewRecord();
}

void ReceivableDocument::DeclareFields() {
  for (const char* code : {kNumber, kCustomer, kSales, kTermsId, kCurrency, kTaxCode, kSaleAccount, kTaxAccount,
                           kReceivableAccount, kDiscountAccount, kCostCentre}) {
    Declare({code, FieldKind::Code});
  }
  Declare({kDate, FieldKind::Date});
  Declare({kDueDate, FieldKind::Date, 0, true});
  Declare({kCustomerName, FieldKind::Text, 0, true});
  Declare({kCustomerAddress, FieldKind::Text, 0, true});
  Declare({kRate, FieldKind::Number, kTagLeaveAlone});
  Declare({kAmount, FieldKind::Number});
  Declare({kDiscountPct, FieldKind::Number, kTagDiscount});
  Declare({kDiscount, FieldKind::Number});
  Declare({kTaxPct, FieldKind::Number, kTagDiscount, true});
  Declare({kTax, FieldKind::Number, 0, true});
  Declare({kTotal, FieldKind::Number, 0, true});
  Declare({kPaid, FieldKind::Number, 0, true});
  Declare({kDescription, FieldKind::Text});
  for (const char* info : {kCreditBalance, kPlafonRemains, kOverDue}) Declare({info, FieldKind::Text, 0, true});
}

// Every condition must hold. Documents whose isarmodul flag is not set are never editable here,
// and any paid amount above zero locks the document.
bool ReceivableDocument::Editable() const {
  if (rights_.read_only || docs_.ReadOnly()) return false;
  if (!(Mode() == EntryMode::New ? rights_.ins : rights_.edit)) return false;
  if (!flags_.isarmodul || flags_.islocked || flags_.islastnote || flags_.lastprd || flags_.iswarranty) return false;
  return Get<Decimal>(kPaid).Sign() <= 0;
}

bool ReceivableDocument::GeneratesNumber() const {
  return Mode() == EntryMode::New && PropertyValue(docs_.Db(), kind_.auto_number) == "YES";
}

std::optional<RecordKey> ReceivableDocument::CurrentKey() const {
  // A becreff of zero or below marks a record that has not been saved, which has no key.
  if (becreff_ <= 0) return std::nullopt;
  return RecordKey(becreff_);
}

std::optional<RecordKey> ReceivableDocument::FindRecord(EntryMove move, const std::optional<RecordKey>& from) {
  // First and Last reach cash documents too; Prior and Next keep to the receivable ones.
  const bool ends = move == EntryMove::First || move == EntryMove::Last;
  KeyNavigator navigator(docs_.Db(), "icslm", "becreff", KindCondition(kind_, ends));
  return navigator.Find(move, from);
}

std::optional<RecordKey> ReceivableDocument::FindAfterDelete(const RecordKey& deleted) {
  KeyNavigator navigator(docs_.Db(), "icslm", "becreff", KindCondition(kind_, false));
  return navigator.AfterDelete(deleted);
}

std::optional<LookupQuery> ReceivableDocument::Lookup() const {
  // The date is formatted by the server with the user's short-date pattern. The kind's filter is
  // spliced in as an SQL fragment, so cash documents stay out of the lookup.
  const std::string statement = docs_.Db().Render(
      "select cast(m.becreff as unsigned) as becreff, m.nofaktur as data1, date_format(m.tglfaktur,?) as data2, "
      "c.name as data3 from icslm m left join customer c on c.id=m.custid where m.? order by m.nofaktur",
      {ServerDatePattern(ShortDateFormatOrDefault(formats_.short_date_format)),
       SqlFragment{KindCondition(kind_, false)}});
  return LookupQuery{statement, kind_.lookup_caption, kind_.lookup_number_caption, "date", "customer"};
}

void ReceivableDocument::NewRecord() {
  // Resets every piece of record state as well as the fields. SetModified(false) comes last, so
  // the defaults filled in here do not count as edits.
  Connection& db = docs_.Db();
  becreff_ = 0;
  flags_ = ReceivableFlags{};
  number_settled_ = false;
  saved_new_ = false;
  terms_ = Decimal();
  lastpaid_ = Decimal();
  const Date today = Clock::Today();
  for (const char* text : {kNumber, kCustomer, kCustomerName, kCustomerAddress, kSales, kTaxCode, kTaxAccount,
                           kReceivableAccount, kCostCentre, kDescription, kCreditBalance, kPlafonRemains, kOverDue}) {
    Put(text, std::string());
  }
  Put(kTermsId, std::string(kind_.has_terms ? kCashOnDelivery : ""));
  Put(kDate, today);
  Put(kDueDate, today);
  Put(kCurrency, docs_.HomeCurrency());
  Put(kRate, Decimal::FromInt(1));
  for (const char* zero : {kAmount, kDiscountPct, kDiscount, kTaxPct, kTax, kTotal, kPaid}) Put(zero, Decimal());
  // The sale and discount accounts come from database properties, trimmed and uppercased like
  // typed codes.
  Put(kSaleAccount, ToUpper(Trim(PropertyValue(db, kind_.sale_account_property))));
  Put(kDiscountAccount, ToUpper(Trim(PropertyValue(db, 7504))));
  SetModified(false);
}

void ReceivableDocument::ShowRecord(const RecordKey& key) {
  // A key that is not a number, or a becreff with no stored row, falls back to a blank record
  // instead of failing.
  if (!key.IsNumber()) {
    NewRecord();
    return;
  }
  const Result rows = docs_.OpenDocument(kind_.kind, key.Number());
  if (rows.Empty()) {
    NewRecord();
    return;
  }
  LoadRow(rows.First());
  SetModified(false);
}

void ReceivableDocument::LoadRow(const Row& row) {
  saved_new_ = false;
  becreff_ = row.Int("becreff");
  // isarmodul counts only when it equals exactly 1, while the other flags count for any nonzero
  // value.
  flags_.isarmodul = row.Int("isarmodul") == 1;
  flags_.islocked = row.Int("islocked") != 0;
  flags_.islastnote = row.Int("islastnote") != 0;
  flags_.lastprd = row.Int("lastprd") != 0;
  flags_.iswarranty = row.Int("iswarranty") != 0;
  flags_.iscash = row.Int("iscash") != 0;
  terms_ = row.Dec("terms");
  lastpaid_ = row.Dec("lastpaid");
  for (const char* text : {kNumber, kCustomer, kSales, kTermsId, kCurrency, kTaxCode, kSaleAccount, kTaxAccount,
                           kReceivableAccount, kDiscountAccount, kCostCentre, kDescription}) {
    Put(text, row.Text(text));
  }
  Put(kDate, row.DateValue(kDate));
  Put(kDueDate, row.DateValue(kDueDate));
  for (const char* number : {kRate, kAmount, kDiscountPct, kDiscount, kTaxPct, kTax, kTotal}) {
    Put(number, row.Dec(number));
  }
  // Documents of other modules show their tax base as the amount.
  if (!flags_.isarmodul) Put(kAmount, row.Dec("jlhdpp"));
  const std::string number = row.Text(kNumber);
  // Paid is taken from PaidOf for the document's number rather than from the lastpaid column
  // loaded above.
  Put(kPaid, docs_.PaidOf(kind_.kind, number).amtpaid);
  // Set when an invoice row with this number links to a kasbank entry whose nobukti does not end
  // in ";paid".
  number_settled_ = !docs_.Db()
                         .Query("select i.nofaktur from invoice i join kasbank k on k.becreff=i.becreff "
                                "where i.nofaktur=? and k.nobukti not like ? limit 1",
                                {number, std::string("%;paid")})
                         .Empty();
  ShowCustomer(false);
}

std::string ReceivableDocument::UserField(const char* field) const { return Get<std::string>(field); }

// Name and address of the customer, the defaults it gives a document, and the panel.
void ReceivableDocument::ShowCustomer(bool copy_defaults) {
  // With no id, or an id naming no customer, name and address are cleared. The info panel is still
  // refreshed.
  const std::string id = UserField(kCustomer);
  Result rows;
  if (!id.empty()) rows = docs_.OpenCustomer(id);
  if (rows.Empty()) {
    Put(kCustomerName, std::string());
    Put(kCustomerAddress, std::string());
  } else {
    const Row c = rows.First();
    Put(kCustomerName, c.Text("name"));
    std::string address = c.Text("address");
    // City, state and zip are trimmed only at their ends. For example, an empty address with city
    // X and zip 123 gives "X  123" with no leading newline.
    const std::string place = Trim(c.Text("city") + " " + c.Text("state") + " " + c.Text("zipcode"));
    if (!place.empty()) address += (address.empty() ? "" : "\n") + place;
    Put(kCustomerAddress, address);
    if (copy_defaults) {
      // The defaults are copied in this order on purpose. A blank currency falls back to home, the
      // rate follows the currency, and the tax percent must be set before Recompute uses it.
      Put(kCurrency, ToUpper(Trim(c.Text("currency"))));
      Put(kSales, ToUpper(Trim(c.Text("salesid"))));
      Put(kTaxCode, ToUpper(Trim(c.Text("taxcode"))));
      Put(kReceivableAccount, ToUpper(Trim(c.Text("acccode"))));
      if (kind_.has_terms) Put(kTermsId, ToUpper(Trim(c.Text("termsid"))));
      if (UserField(kCurrency).empty()) Put(kCurrency, docs_.HomeCurrency());
      ApplyCurrencyRate();
      ApplyTaxCode();
      if (kind_.has_terms) CopyTerms();
      Recompute();
    }
  }
  RefreshInfo();
}

void ReceivableDocument::RefreshInfo() {
  const std::string id = UserField(kCustomer);
  // While the panel is hidden, the customer is not read and the three info fields are cleared.
  const Result customer = id.empty() || !info_shown_ ? Result() : docs_.OpenCustomer(id);
  if (customer.Empty()) {
    for (const char* info : {kCreditBalance, kPlafonRemains, kOverDue}) Put(info, std::string());
    return;
  }
  Put(kCreditBalance, formats_.FormatAmount(docs_.GetCustomerBalance(id)));
  // A zero credit limit means unlimited, and GetCreditRemain is then not called.
  const bool unlimited = customer.First().Dec("plafon").IsZero();
  Put(kPlafonRemains, PlafonRemainsText(unlimited, unlimited ? Decimal() : docs_.GetCreditRemain(id), formats_));
  Put(kOverDue, OverDueText(docs_.GetOverDueDays(id, Clock::Today())));
}

// A blank or unknown terms id keeps the previous terms_. The due date adds the whole days of
// terms_ to the date; for example, 30 days from 1 March gives 31 March.
void ReceivableDocument::CopyTerms() {
  const std::string terms_id = UserField(kTermsId);
  if (!terms_id.empty()) {
    const Result rows = docs_.Db().Query("select netdue from deftop where termsid=?", {terms_id});
    if (!rows.Empty()) terms_ = rows.First().Dec("netdue");
  }
  const Date date = Get<Date>(kDate);
  if (!date.IsNull()) Put(kDueDate, date.AddDays(terms_.Truncate()));
}

// An unknown currency leaves the rate as it was.
void ReceivableDocument::ApplyCurrencyRate() {
  const std::string currency = UserField(kCurrency);
  if (currency == docs_.HomeCurrency()) {
    Put(kRate, Decimal::FromInt(1));
    return;
  }
  const Result rows = docs_.Db().Query("select currrate from currency where currency=?", {currency});
  if (!rows.Empty()) Put(kRate, rows.First().Dec("currrate"));
}

// A blank tax code clears the tax account and percent, while an unknown code leaves both
// unchanged.
void ReceivableDocument::ApplyTaxCode() {
  const std::string code = UserField(kTaxCode);
  if (code.empty()) {
    Put(kTaxAccount, std::string());
    Put(kTaxPct, Decimal());
    return;
  }
  const Result rows = docs_.Db().Query("select salesacc, pcttax from tax where id=?", {code});
  if (rows.Empty()) return;
  Put(kTaxAccount, ToUpper(Trim(rows.First().Text("salesacc"))));
  Put(kTaxPct, rows.First().Dec("pcttax"));
}

// Tax is (amount - discount) × pct / 100, rounded to the data's decimals. For example, amount
// 1000, discount 100 and 10% give a tax of 90 and a total of 990.
void ReceivableDocument::Recompute() {
  const int places = docs_.Decimals();
  const Decimal hundred = Decimal::FromInt(100);
  const Decimal amount = Get<Decimal>(kAmount);
  const Decimal discount = Get<Decimal>(kDiscount);
  const Decimal tax = RoundAmount((amount - discount) * Get<Decimal>(kTaxPct) / hundred, places);
  Put(kTax, tax);
  Put(kTotal, amount - discount + tax);
}

// A blank account passes. A sale account must also not be any customer's or vendor's account or
// down-payment account.
void ReceivableDocument::CheckAccount(const std::string& field) {
  const std::string code = UserField(field.c_str());
  if (code.empty()) return;
  Connection& db = docs_.Db();
  if (db.Query("select acccode from glacc where acccode=?", {code}).Empty())
    throw UserError(AccountNotFoundMessage(code));
  if (field != kSaleAccount) return;
  if (!db.Query("select id from customer where acccode=? or dpacc=? limit 1", {code, code}).Empty())
    throw UserError(receivable_message::kReceivableAsCredit);
  if (!db.Query("select id from vendor where acccode=? or dpacc=? limit 1", {code, code}).Empty())
    throw UserError(receivable_message::kPayableAsCredit);
}

void ReceivableDocument::SetValue(const std::string& field, const FieldValue& value) {
  // A refused value leaves every field as it was before it was typed.
  std::vector<std::pair<std::string, FieldValue>> before;
  // The whole field set is snapshotted, because OnChanged may change many fields before a failure.
  for (const EntryField& f : Fields()) before.emplace_back(f.name, Value(f.name));
  const bool was_modified = IsModified();
  auto restore = [&] {
    for (const auto& [name, old] : before) Put(name, old);
    SetModified(was_modified);
  };
  try {
    EntryModelBase::SetValue(field, value);
  } catch (const UserError&) {
    restore();
    throw;
  } catch (const std::overflow_error&) {
    restore();
    throw UserError(receivable_message::kAmountTooLarge);
  }
}

// Text fields reach the model as they are typed, a keystroke at a time: a code that names
// nothing (yet) is kept without its consequences and refused when the document is saved.
void ReceivableDocument::OnChanged(const std::string& field) {
  const FieldValue typed = Value(field);
  // Every text field except the description is trimmed and uppercased before the handlers below
  // read it.
  if (const auto* text = std::get_if<std::string>(&typed); text && field != kDescription) {
    Put(field, ToUpper(Trim(*text)));
  }
  if (IsAmountField(field)) CheckJournalAmount(Get<Decimal>(field.c_str()));
  if (field == kCustomer) {
    const std::string id = UserField(kCustomer);
    // Defaults are copied only when the id names an existing customer; a partly typed id just
    // clears the name and address.
    ShowCustomer(!id.empty() && !docs_.OpenCustomer(id).Empty());
  } else if (field == kTermsId || field == kDate) {
    if (kind_.has_terms) {
      CopyTerms();
    } else {
      Put(kDueDate, Get<Date>(kDate));
    }
  } else if (field == kCurrency) {
    ApplyCurrencyRate();
  } else if (field == kTaxCode) {
    ApplyTaxCode();
    Recompute();
  } else if (field == kAmount || field == kDiscountPct) {
    // A percentage recomputes the discount; for example, 5% of 1000 gives 50. A discount typed
    // directly leaves the percentage untouched.
    const Decimal pct = Get<Decimal>(kDiscountPct);
    Put(kDiscount, RoundAmount(Get<Decimal>(kAmount) * pct / Decimal::FromInt(100), docs_.Decimals()));
    Recompute();
  } else if (field == kDiscount || field == kTaxPct) {
    Recompute();
  }
}

// Blank codes pass. The currency is the exception: it must be the home currency or exist in the
// currency table.
void ReceivableDocument::CheckFields() {
  namespace msg = receivable_message;
  Connection& db = docs_.Db();
  const std::string customer = UserField(kCustomer);
  if (!customer.empty() && docs_.OpenCustomer(customer).Empty()) throw UserError(msg::kBadCustomer);
  const std::string sales = UserField(kSales);
  if (!sales.empty() && db.Query("select id from sales where id=?", {sales}).Empty()) throw UserError(msg::kBadSales);
  const std::string terms = UserField(kTermsId);
  if (kind_.has_terms && !terms.empty() && db.Query("select termsid from deftop where termsid=?", {terms}).Empty())
    throw UserError(msg::kBadTerms);
  const std::string currency = UserField(kCurrency);
  if (currency != docs_.HomeCurrency() &&
      db.Query("select currency from currency where currency=?", {currency}).Empty())
    throw UserError(msg::kBadCurrency);
  const std::string tax = UserField(kTaxCode);
  if (!tax.empty() && db.Query("select id from tax where id=?", {tax}).Empty()) throw UserError(msg::kBadTax);
  for (const char* account : {kReceivableAccount, kDiscountAccount, kTaxAccount, kSaleAccount}) CheckAccount(account);
}

}  // namespace tolvek
