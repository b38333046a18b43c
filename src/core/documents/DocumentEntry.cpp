/*
 * Implements the shared entry model for the document kinds, with DocumentKind supplying the column
 * names, flags, properties and messages that differ. A record is shown either by NewRecord, which
 * fills blank defaults, or by ShowRecord and LoadRow, which load a stored row with its paid
 * amount, lock note and settlement state. Both leave the model unmodified. While the user types,
 * SetValue snapshots every field, and OnChanged normalises text and derives the dependent fields:
 * party defaults, due date, rate, tax and totals. ShowParty and RefreshInfo fill the party's name,
 * address and information panel, and CheckFields and CheckAccount are the code checks used by the
 * save path.
 */
#include "core/documents/DocumentEntry.h"

#include <stdexcept>

#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/Properties.h"
#include "core/formats/DateFormats.h"
#include "core/ledger/LockDate.h"

namespace tolvek {

using namespace document_field;

namespace {

constexpr const char* kPayLaterKas = "PAY LATER";
// The terms id a new document starts with on kinds that have terms.
constexpr const char* kCashOnDelivery = "C.O.D";

// Builds the SQL condition that selects this kind's rows by its tipe. Unless cash_too is set, rows
// with iscash set are left out.
std::string KindCondition(const DocumentKind& kind, bool cash_too) {
  std::string condition = std::string("tipe=\"") + KindInfo(kind.kind).tipe + "\"";
  if (!cash_too) condition += " and iscash=0";
  return condition;
}

// These numeric fields are range-checked against the journal as soon as they change. Tax, total
// and paid are checked only on save, in CheckInput.
bool IsAmountField(const std::string& field) {
  return field == kRate || field == kAmount || field == kDiscountPct || field == kDiscount || field == kTaxPct;
}

}  // namespace

// A negative remainder means the customer is beyond the limit, while exactly zero still counts as
// normal.
std::string PlafonRemainsText(bool unlimited, const Decimal& remain, const NumberFormats& formats) {
  if (unlimited) return "unlimited";
  return formats.FormatAmount(remain) + "\n" + (remain.Sign() >= 0 ? "(normal)" : "(over limit)");
}

// Zero gives "-". Any other count, including a negative one, is printed as it is: for example, 12
// gives "12 days".
std::string OverDueText(int days) {
  if (days == 0) return "-";
  return std::to_string(days) + " days";
}

DocumentEntry::DocumentEntry(const DocumentKind& kind, DocumentData& docs, const AppState& state,
                                       const NumberFormats& formats, EntryRights rights)
    : kind_(kind), docs_(docs), state_(state), formats_(formats), rights_(rights) {
  // The fields must exist before NewRecord puts its defaults into them, so these two calls must
  // stay in this order.
  DeclareFields();
  NewRecord();
}

void DocumentEntry::DeclareFields() {
  // The party, sale account and party account columns come from DocumentKind, so the same list
  // serves both the receivable and the payable side.
  for (const char* code : {kNumber, kind_.party_field, kSales, kTermsId, kCurrency, kTaxCode, kind_.sale_account_field, kTaxAccount,
                           kind_.party_account_field, kDiscountAccount, kCostCentre}) {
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

bool DocumentEntry::Editable() const {
  // A non-empty lock note means the stored date is caught by the lock date.
  if (rights_.read_only || docs_.ReadOnly() || !lock_note_.empty()) return false;
  if (!(Mode() == EntryMode::New ? rights_.ins : rights_.edit)) return false;
  if (kind_.fixed_asset_read_only && flags_.isfixedasset) return false;
  // isarmodul is false for a document that another module wrote. A new document keeps the default
  // flags, so only rights and paid decide for it.
  if (!flags_.isarmodul || flags_.islocked || flags_.islastnote || flags_.lastprd || flags_.iswarranty) return false;
  // Anything paid, meaning paid above zero, makes the document read-only.
  return Get<Decimal>(kPaid).Sign() <= 0;
}

bool DocumentEntry::GeneratesNumber() const {
  // The kind's auto-number property must be exactly "YES". Any other text, including an empty one,
  // means the user types the number.
  return Mode() == EntryMode::New && PropertyValue(docs_.Db(), kind_.auto_number) == "YES";
}

std::optional<RecordKey> DocumentEntry::CurrentKey() const {
  // A new document has becreff 0 and therefore no key.
  if (becreff_ <= 0) return std::nullopt;
  return RecordKey(becreff_);
}

std::optional<RecordKey> DocumentEntry::FindRecord(EntryMove move, const std::optional<RecordKey>& from) {
  // First and Last reach cash documents too; Prior and Next keep to the receivable ones.
  const bool ends = move == EntryMove::First || move == EntryMove::Last;
  KeyNavigator navigator(docs_.Db(), KindInfo(kind_.kind).table, "becreff", KindCondition(kind_, ends));
  return navigator.Find(move, from);
}

std::optional<RecordKey> DocumentEntry::FindAfterDelete(const RecordKey& deleted) {
  // Cash documents are always excluded here, matching Prior and Next.
  KeyNavigator navigator(docs_.Db(), KindInfo(kind_.kind).table, "becreff", KindCondition(kind_, false));
  return navigator.AfterDelete(deleted);
}

std::optional<LookupQuery> DocumentEntry::Lookup() const {
  const DocKindInfo& info = KindInfo(kind_.kind);
  // Lists number, date in the user's short date pattern converted for the server, and party name.
  // The left join keeps documents whose party row is missing, with an empty name.
  const std::string statement = docs_.Db().Render(
      "select cast(m.becreff as unsigned) as becreff, m.nofaktur as data1, date_format(m.tglfaktur,?) as data2, "
      "c.name as data3 from ? m left join ? c on c.id=m.? where m.? order by m.nofaktur",
      {ServerDatePattern(ShortDateFormatOrDefault(formats_.short_date_format)), Ident{info.table},
       Ident{info.party_table}, Ident{info.party_column}, SqlFragment{KindCondition(kind_, false)}});
  return LookupQuery{statement, kind_.lookup_caption, kind_.lookup_number_caption, "date", kind_.party_caption};
}

LookupQuery DocumentEntry::PartyLookup() const {
  const std::string table = KindInfo(kind_.kind).party_table;
  // becreff is fixed at 0, so a picked row carries the party id in data1 rather than a record key.
  return LookupQuery{docs_.Db().Render("select 0 as becreff, id as data1, name as data2, address as data3 from ? "
                                       "order by id",
                                       {Ident{table}}),
                     "lookup " + table, "id", "name", "address"};
}

void DocumentEntry::NewRecord() {
  Connection& db = docs_.Db();
  // Clearing becreff_ makes Mode() New. The cleared flags, lock note and settlement state let
  // Editable and NumberEditable judge the blank document afresh.
  becreff_ = 0;
  flags_ = DocumentFlags{};
  lock_note_.clear();
  number_settled_ = false;
  saved_new_ = false;
  terms_ = Decimal();
  lastpaid_ = Decimal();
  const Date today = Clock::Today();
  for (const char* text : {kNumber, kind_.party_field, kCustomerName, kCustomerAddress, kSales, kTaxCode, kTaxAccount,
                           kind_.party_account_field, kCostCentre, kDescription, kCreditBalance, kPlafonRemains, kOverDue}) {
    Put(text, std::string());
  }
  // Terms start as C.O.D only when the kind has terms; otherwise they are empty.
  Put(kTermsId, std::string(kind_.has_terms ? kCashOnDelivery : ""));
  Put(kDate, today);
  Put(kDueDate, today);
  Put(kCurrency, docs_.HomeCurrency());
  Put(kRate, Decimal::FromInt(1));
  for (const char* zero : {kAmount, kDiscountPct, kDiscount, kTaxPct, kTax, kTotal, kPaid}) Put(zero, Decimal());
  // The sale account default exists only when the kind names a property for it, and it is stored
  // trimmed and upper-cased like typed codes.
  Put(kind_.sale_account_field,
      kind_.sale_account_property ? ToUpper(Trim(PropertyValue(db, kind_.sale_account_property))) : std::string());
  // The discount account default comes from property 7504, and only for kinds with salesmen.
  Put(kDiscountAccount, kind_.has_sales ? ToUpper(Trim(PropertyValue(db, 7504))) : std::string());
  // Defaults are not user edits, so a blank record starts unmodified.
  SetModified(false);
}

void DocumentEntry::ShowRecord(const RecordKey& key) {
  // A non-numeric key, or a record that no longer exists, shows a blank new document instead of
  // failing.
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

void DocumentEntry::LoadRow(const Row& row) {
  saved_new_ = false;
  becreff_ = row.Int("becreff");
  flags_.isarmodul = row.Int(kind_.module_flag) == 1;
  // isfixedasset is read only for kinds that lock fixed-asset documents; on other kinds it stays
  // false.
  flags_.isfixedasset = kind_.fixed_asset_read_only && row.Int("isfixedasset") != 0;
  flags_.islocked = row.Int("islocked") != 0;
  flags_.islastnote = row.Int("islastnote") != 0;
  flags_.lastprd = row.Int("lastprd") != 0;
  flags_.iswarranty = row.Int("iswarranty") != 0;
  flags_.iscash = row.Int("iscash") != 0;
  terms_ = row.Dec("terms");
  lastpaid_ = row.Dec("lastpaid");
  for (const char* text : {kNumber, kind_.party_field, kTermsId, kCurrency, kTaxCode, kind_.sale_account_field,
                           kTaxAccount, kind_.party_account_field, kCostCentre, kDescription}) {
    Put(text, row.Text(text));
  }
  for (const char* text : {kSales, kDiscountAccount}) Put(text, kind_.has_sales ? row.Text(text) : std::string());
  Put(kDate, row.DateValue(kDate));
  // The lock note is computed from the stored date at load time, so changing the date on screen
  // does not clear it.
  lock_note_ = LockedDateNote(docs_.Db(), row.DateValue(kDate));
  Put(kDueDate, row.DateValue(kDueDate));
  for (const char* number : {kRate, kAmount, kDiscountPct, kDiscount, kTaxPct, kTax, kTotal}) {
    Put(number, row.Dec(number));
  }
  // Documents of other modules show their tax base as the amount.
  if (!flags_.isarmodul) Put(kAmount, row.Dec("jlhdpp"));
  const std::string number = row.Text(kNumber);
  // Paid is taken from the settlement data for this number rather than from the row, so Editable
  // sees current payments.
  Put(kPaid, docs_.PaidOf(kind_.kind, number).amtpaid);
  // The number counts as settled once any kasbank row, joined by becreff to an invoice row with
  // this number, has a nobukti not ending in ";paid". NumberEditable then keeps the number fixed.
  number_settled_ = !docs_.Db()
                         .Query("select i.nofaktur from invoice i join kasbank k on k.becreff=i.becreff "
                                "where i.nofaktur=? and k.nobukti not like ? limit 1",
                                {number, std::string("%;paid")})
                         .Empty();
  // Passing false fills name, address and panel without copying party defaults, so the stored
  // currency, accounts and terms stay as saved.
  ShowParty(false);
}

std::string DocumentEntry::UserField(const char* field) const { return Get<std::string>(field); }

Result DocumentEntry::OpenParty(const std::string& id) {
  // Payable kinds read vendors; every other side reads customers.
  return KindInfo(kind_.kind).side == DocSide::Payable ? docs_.OpenVendor(id) : docs_.OpenCustomer(id);
}

// Name and address of the party, the defaults it gives a document, and the panel.
void DocumentEntry::ShowParty(bool copy_defaults) {
  const std::string id = UserField(kind_.party_field);
  Result rows;
  // An empty id skips the query, and the empty result clears name and address.
  if (!id.empty()) rows = OpenParty(id);
  if (rows.Empty()) {
    Put(kCustomerName, std::string());
    Put(kCustomerAddress, std::string());
  } else {
    const Row c = rows.First();
    Put(kCustomerName, c.Text("name"));
    std::string address = c.Text("address");
    // City, state and zip code go on a second line. For example, address "12 Main St" with city
    // "Leeds" and a blank state and zip code gives "12 Main St\nLeeds", because Trim drops the
    // trailing spaces.
    const std::string place = Trim(c.Text("city") + " " + c.Text("state") + " " + c.Text("zipcode"));
    if (!place.empty()) address += (address.empty() ? "" : "\n") + place;
    Put(kCustomerAddress, address);
    // The order matters: the rate depends on the currency, the tax percent on the tax code, the
    // due date on the terms, and the totals on the tax percent.
    if (copy_defaults) {
      Put(kCurrency, ToUpper(Trim(c.Text("currency"))));
      if (kind_.has_sales) Put(kSales, ToUpper(Trim(c.Text("salesid"))));
      if (kind_.copies_tax_code) Put(kTaxCode, ToUpper(Trim(c.Text("taxcode"))));
      Put(kind_.party_account_field, ToUpper(Trim(c.Text("acccode"))));
      if (kind_.has_terms) Put(kTermsId, ToUpper(Trim(c.Text("termsid"))));
      // A party without a currency falls back to the home currency before the rate is looked up.
      if (UserField(kCurrency).empty()) Put(kCurrency, docs_.HomeCurrency());
      ApplyCurrencyRate();
      if (kind_.copies_tax_code) ApplyTaxCode();
      if (kind_.has_terms) CopyTerms();
      Recompute();
    }
  }
  RefreshInfo();
}

void DocumentEntry::RefreshInfo() {
  const std::string id = UserField(kind_.party_field);
  // While the panel is collapsed no party query runs, and all three figures are blanked.
  const Result customer = id.empty() || !info_shown_ ? Result() : OpenParty(id);
  if (customer.Empty()) {
    for (const char* info : {kCreditBalance, kPlafonRemains, kOverDue}) Put(info, std::string());
    return;
  }
  // Payable parties get only the balance line; the limit and overdue texts are not written here.
  if (KindInfo(kind_.kind).side == DocSide::Payable) {
    Put(kCreditBalance, formats_.FormatAmount(docs_.GetVendorBalance(id)));
    return;
  }
  Put(kCreditBalance, formats_.FormatAmount(docs_.GetCustomerBalance(id)));
  // A zero plafon means no credit limit, and the remaining credit is then not queried.
  const bool unlimited = customer.First().Dec("plafon").IsZero();
  Put(kPlafonRemains, PlafonRemainsText(unlimited, unlimited ? Decimal() : docs_.GetCreditRemain(id), formats_));
  Put(kOverDue, OverDueText(docs_.GetOverDueDays(id, Clock::Today())));
}

void DocumentEntry::CopyTerms() {
  const std::string terms_id = UserField(kTermsId);
  // An empty or unknown terms id keeps the previous terms_ days.
  if (!terms_id.empty()) {
    const Result rows = docs_.Db().Query("select netdue from deftop where termsid=?", {terms_id});
    if (!rows.Empty()) terms_ = rows.First().Dec("netdue");
  }
  const Date date = Get<Date>(kDate);
  // The due date is the date plus terms_ truncated to whole days. For example, 1 March with netdue
  // 30.5 gives 31 March.
  if (!date.IsNull()) Put(kDueDate, date.AddDays(terms_.Truncate()));
}

void DocumentEntry::ApplyCurrencyRate() {
  const std::string currency = UserField(kCurrency);
  // The home currency always has rate 1. An unknown currency leaves whatever rate was there.
  if (currency == docs_.HomeCurrency()) {
    Put(kRate, Decimal::FromInt(1));
    return;
  }
  const Result rows = docs_.Db().Query("select currrate from currency where currency=?", {currency});
  if (!rows.Empty()) Put(kRate, rows.First().Dec("currrate"));
}

void DocumentEntry::ApplyTaxCode() {
  const std::string code = UserField(kTaxCode);
  // An empty code clears the tax account and percent, while an unknown code leaves both unchanged.
  if (code.empty()) {
    Put(kTaxAccount, std::string());
    Put(kTaxPct, Decimal());
    return;
  }
  const Result rows =
      docs_.Db().Query("select ? as acc, pcttax from tax where id=?", {Ident{kind_.tax_account_column}, code});
  if (rows.Empty()) return;
  Put(kTaxAccount, ToUpper(Trim(rows.First().Text("acc"))));
  Put(kTaxPct, rows.First().Dec("pcttax"));
}

void DocumentEntry::Recompute() {
  const int places = docs_.Decimals();
  const Decimal hundred = Decimal::FromInt(100);
  const Decimal amount = Get<Decimal>(kAmount);
  const Decimal discount = Get<Decimal>(kDiscount);
  // Tax is charged on the amount after discount and rounded to the company's decimals; the total
  // is not rounded again. For example, amount 1000, discount 100 and tax 10% with 2 places give
  // tax 90.00 and total 990.00.
  const Decimal tax = RoundAmount((amount - discount) * Get<Decimal>(kTaxPct) / hundred, places);
  Put(kTax, tax);
  Put(kTotal, amount - discount + tax);
}

void DocumentEntry::CheckAccount(const std::string& field) {
  const std::string code = UserField(field.c_str());
  // Empty accounts pass here; CheckBeforeSave decides which ones are required.
  if (code.empty()) return;
  Connection& db = docs_.Db();
  if (db.Query("select acccode from glacc where acccode=?", {code}).Empty())
    throw UserError(AccountNotFoundMessage(code));
  // Only the document's own sale account must also not be a customer's or vendor's account or
  // down-payment account. Customers are checked first.
  if (field != kind_.sale_account_field) return;
  if (!db.Query("select id from customer where acccode=? or dpacc=? limit 1", {code, code}).Empty())
    throw UserError(document_message::kReceivableAsCredit);
  if (!db.Query("select id from vendor where acccode=? or dpacc=? limit 1", {code, code}).Empty())
    throw UserError(document_message::kPayableAsCredit);
}

void DocumentEntry::SetValue(const std::string& field, const FieldValue& value) {
  // A refused value leaves every field as it was before it was typed.
  std::vector<std::pair<std::string, FieldValue>> before;
  // The snapshot is taken before the base class stores the value and runs OnChanged, so any fields
  // that OnChanged derived are rolled back too.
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
    throw UserError(document_message::kAmountTooLarge);
  }
}

// Text fields reach the model as they are typed, a keystroke at a time: a code that names
// nothing (yet) is kept without its consequences and refused when the document is saved.
void DocumentEntry::OnChanged(const std::string& field) {
  const FieldValue typed = Value(field);
  // Every text field except the description is trimmed and upper-cased as it is typed.
  if (const auto* text = std::get_if<std::string>(&typed); text && field != kDescription) {
    Put(field, ToUpper(Trim(*text)));
  }
  // The range check happens here, so SetValue can roll back an out-of-range amount before it
  // reaches the totals.
  if (IsAmountField(field)) CheckJournalAmount(Get<Decimal>(field.c_str()));
  if (field == kind_.party_field) {
    const std::string id = UserField(kind_.party_field);
    // Defaults are copied only when the id names an existing party. A partial id only refreshes
    // name, address and panel.
    ShowParty(!id.empty() && !OpenParty(id).Empty());
  } else if (field == kTermsId || field == kDate) {
    if (kind_.has_terms) {
      CopyTerms();
    } else {
      // Kinds without terms keep the due date equal to the document date.
      Put(kDueDate, Get<Date>(kDate));
    }
  } else if (field == kCurrency) {
    ApplyCurrencyRate();
  } else if (field == kTaxCode) {
    ApplyTaxCode();
    Recompute();
  } else if (field == kAmount || field == kDiscountPct) {
    const Decimal pct = Get<Decimal>(kDiscountPct);
    // The discount follows the percent whenever the amount or the percent changes. For example,
    // 250 at 10% with 2 places gives 25.00. Typing a discount directly leaves the percent as it
    // was.
    Put(kDiscount, RoundAmount(Get<Decimal>(kAmount) * pct / Decimal::FromInt(100), docs_.Decimals()));
    Recompute();
  } else if (field == kDiscount || field == kTaxPct) {
    Recompute();
  }
}

void DocumentEntry::CheckFields() {
  namespace msg = document_message;
  Connection& db = docs_.Db();
  const std::string customer = UserField(kind_.party_field);
  // The first failing code is thrown, in screen order. Empty codes pass here and are left to
  // CheckBeforeSave.
  if (!customer.empty() && OpenParty(customer).Empty()) throw UserError(kind_.bad_party_message);
  const std::string sales = UserField(kSales);
  if (!sales.empty() && db.Query("select id from sales where id=?", {sales}).Empty()) throw UserError(msg::kBadSales);
  const std::string terms = UserField(kTermsId);
  if (kind_.has_terms && !terms.empty() && db.Query("select termsid from deftop where termsid=?", {terms}).Empty())
    throw UserError(msg::kBadTerms);
  const std::string currency = UserField(kCurrency);
  // The home currency needs no currency row.
  if (currency != docs_.HomeCurrency() &&
      db.Query("select currency from currency where currency=?", {currency}).Empty())
    throw UserError(msg::kBadCurrency);
  const std::string tax = UserField(kTaxCode);
  if (!tax.empty() && db.Query("select id from tax where id=?", {tax}).Empty()) throw UserError(msg::kBadTax);
  for (const char* account : {kind_.party_account_field, kDiscountAccount, kTaxAccount, kind_.sale_account_field}) CheckAccount(account);
}

}  // namespace tolvek
