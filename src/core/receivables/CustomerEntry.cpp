#include "core/receivables/CustomerEntry.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/Properties.h"
#include "core/receivables/CustomerColumns.h"

namespace tolvek {

namespace {

constexpr unsigned kReceivableAccountProperty = 7507;
constexpr unsigned kDownPaymentAccountProperty = 7508;

std::vector<CustomerChoice> Choices(Connection& db, const char* statement) {
  std::vector<CustomerChoice> out;
  for (Row row : db.Query(statement)) out.push_back({row.Text(size_t{0}), row.Text(size_t{1})});
  return out;
}

}  // namespace

CustomerEntry::CustomerEntry(DocumentData& docs, const AppState& state, bool credit_limit_right)
    : docs_(docs), state_(state), credit_limit_right_(credit_limit_right) {
  for (const CustomerColumn& c : CustomerColumns()) Declare({c.control, c.kind, c.tag});
  Declare({customer_field::kAreaName, FieldKind::Text, 0, true});
  NewRecord();
}

std::vector<CustomerChoice> CustomerEntry::BusinessTypes() {
  return Choices(docs_.Db(), "select id, id from bstype order by id");
}
std::vector<CustomerChoice> CustomerEntry::TaxCodes() {
  return Choices(docs_.Db(), "select id, uraian from tax order by id");
}
std::vector<CustomerChoice> CustomerEntry::Currencies() {
  std::vector<CustomerChoice> out{{docs_.HomeCurrency(), {}}};
  for (CustomerChoice& c : Choices(docs_.Db(), "select currency, description from currency order by currency")) {
    if (ToUpper(c.code) == docs_.HomeCurrency()) {
      out.front().description = c.description;
    } else {
      out.push_back(std::move(c));
    }
  }
  return out;
}
std::vector<CustomerChoice> CustomerEntry::Salesmen() {
  return Choices(docs_.Db(), "select id, name from sales order by id");
}
std::vector<CustomerChoice> CustomerEntry::Areas() {
  return Choices(docs_.Db(), "select areacode, areaname from area order by areacode");
}
std::vector<CustomerChoice> CustomerEntry::Terms() {
  return Choices(docs_.Db(), "select termsid, netdue from deftop order by termsid");
}

std::optional<RecordKey> CustomerEntry::CurrentKey() const {
  if (!stored_id_) return std::nullopt;
  return RecordKey(*stored_id_);
}

std::optional<RecordKey> CustomerEntry::FindRecord(EntryMove move, const std::optional<RecordKey>& from) {
  return KeyNavigator(docs_.Db(), "customer", "id", {}, false).Find(move, from);
}

std::optional<RecordKey> CustomerEntry::FindAfterDelete(const RecordKey& deleted) {
  return KeyNavigator(docs_.Db(), "customer", "id", {}, false).AfterDelete(deleted);
}

void CustomerEntry::NewRecord() {
  using namespace customer_field;
  Connection& db = docs_.Db();
  for (const CustomerColumn& c : CustomerColumns()) {
    switch (c.kind) {
      case FieldKind::Text:
      case FieldKind::Code: Put(c.control, std::string()); break;
      case FieldKind::Number: Put(c.control, Decimal()); break;
      case FieldKind::Date: Put(c.control, Date()); break;
      case FieldKind::Flag: Put(c.control, false); break;
    }
  }
  Put(kAreaName, std::string());
  Put(kTermsId, std::string(kNewCustomerTerms));
  Put(kCurrency, docs_.HomeCurrency());
  Put(kAccCode, PropertyValue(db, kReceivableAccountProperty));
  Put(kDpAcc, PropertyValue(db, kDownPaymentAccountProperty));
  stored_id_.reset();
  terms_ = Decimal();
  stored_plafon_ = Decimal();
  stored_dpacc_ = Get<std::string>(kDpAcc);
  // The record number is taken by the first "Apply", so that a new record left unsaved uses
  // up no number.
  becreff_ = 0;
  has_down_payments_ = false;
  contacts_.Clear();
  SetModified(false);
}

void CustomerEntry::ShowRecord(const RecordKey& key) {
  Connection& db = docs_.Db();
  const Result rows = db.Query("select * from customer where id=?", {key.ToString()});
  if (rows.Empty()) {
    NewRecord();
    return;
  }
  const Row row = rows.First();
  for (const CustomerColumn& c : CustomerColumns()) {
    switch (c.kind) {
      case FieldKind::Text: Put(c.control, row.Text(c.column)); break;
      case FieldKind::Code: Put(c.control, row.Text(c.column)); break;
      case FieldKind::Number: Put(c.control, row.IsNull(c.column) ? Decimal() : row.Dec(c.column)); break;
      case FieldKind::Date: Put(c.control, row.IsNull(c.column) ? Date() : row.DateValue(c.column)); break;
      case FieldKind::Flag: Put(c.control, !row.IsNull(c.column) && row.Int(c.column) != 0); break;
    }
  }
  // The stored id as it stands: the key of every statement about this customer.
  stored_id_ = row.Text("id");
  Put(customer_field::kId, *stored_id_);
  terms_ = row.IsNull("terms") ? Decimal() : row.Dec("terms");
  becreff_ = row.Int("becreff");
  stored_plafon_ = Get<Decimal>(customer_field::kPlafon);
  stored_dpacc_ = Get<std::string>(customer_field::kDpAcc);
  has_down_payments_ =
      !db.Query("select dpno from dptrans where tipe='2' and sourceid=? limit 1", {*stored_id_}).Empty();
  ShowAreaName();
  contacts_.Load(db, becreff_);
  saved_new_ = false;
  SetModified(false);
}

void CustomerEntry::ShowAreaName() {
  const std::string code = Get<std::string>(customer_field::kAreaCode);
  std::string name;
  if (!code.empty()) {
    const Result r = docs_.Db().Query("select areaname from area where areacode=?", {code});
    if (!r.Empty()) name = r.First().Text("areaname");
  }
  Put(customer_field::kAreaName, name);
}

void CustomerEntry::OnChanged(const std::string& field) {
  using namespace customer_field;
  if (field == kId && stored_id_) Put(kId, *stored_id_);
  if (field == kCurrency && stored_id_) {
    const Result r = docs_.Db().Query("select currency from customer where id=?", {*stored_id_});
    Put(kCurrency, r.Empty() ? std::string() : ToUpper(r.First().Text("currency")));
  }
  if (field == kPlafon && !CreditLimitEditable()) Put(kPlafon, stored_plafon_);
  if (field == kDpAcc && !DownPaymentAccountEditable()) Put(kDpAcc, stored_dpacc_);
  for (const CustomerColumn& c : CustomerColumns()) {
    if (field == c.control && c.upper) Put(c.control, ToUpper(Get<std::string>(c.control)));
  }
  if (field == kTermsId) {
    const Result r = docs_.Db().Query("select netdue from deftop where termsid=?", {Get<std::string>(kTermsId)});
    if (!r.Empty()) terms_ = r.First().IsNull("netdue") ? Decimal() : r.First().Dec("netdue");
  }
  if (field == kAreaCode) ShowAreaName();
}

void CustomerEntry::AppendContact(CustomerContact contact) {
  const std::string too_long = CustomerContacts::TooLong(contact);
  if (!too_long.empty()) throw UserError(TooLongMessage(too_long));
  contacts_.Append(std::move(contact));
  SetModified(true);
}

void CustomerEntry::UpdateContact(size_t row, CustomerContact contact) {
  const std::string too_long = CustomerContacts::TooLong(contact);
  if (!too_long.empty()) throw UserError(TooLongMessage(too_long));
  contacts_.Update(row, std::move(contact));
  if (contacts_.Pending()) SetModified(true);
}

void CustomerEntry::RemoveContact(size_t row) {
  contacts_.Remove(row);
  SetModified(true);
}

std::optional<LookupQuery> CustomerEntry::Lookup() const { return CustomerLookup(); }

const LookupQuery& CustomerLookup() {
  static const LookupQuery query{
      "select 0 as becreff, id as data1, name as data2, address as data3 from customer order by id",
      "lookup customer", "id", "name", "address"};
  return query;
}

}  // namespace tolvek
