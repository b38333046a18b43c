// The save and delete of a document: the checks in the order the user meets them,
// then, as one unit of work, the earlier journal removed, the row written and the new journal
// posted.
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/DocumentNumbers.h"
#include "core/database/Properties.h"
#include "core/db/UnitOfWork.h"
#include "core/ledger/LockDate.h"
#include "core/ledger/PeriodLock.h"
#include "core/ledger/RecordNumbers.h"
#include "core/documents/DocumentEntry.h"

namespace tolvek {

using namespace document_field;

namespace {

// The server error number for a duplicate key, which WriteDocument turns into the number-exists
// message.
constexpr unsigned kDuplicateKey = 1062;
// Column limits in bytes, checked in CheckInput against std::string sizes.
constexpr size_t kNumberLength = 40;
constexpr size_t kCodeLength = 30;
constexpr size_t kTextLength = 65535;

// Text of spaces only counts as blank.
bool Blank(const std::string& text) { return Trim(text).empty(); }

}  // namespace

void DocumentEntry::CheckBeforeSave() {
  namespace msg = document_message;
  // An opening document needs only number, date, party, rate and salesman; the account checks
  // below are skipped for it.
  const bool opening = flags_.islastnote;
  if (!GeneratesNumber() && Blank(UserField(kNumber))) throw UserError(msg::kNoNumber);
  const Date date = Get<Date>(kDate);
  if (date.IsNull()) throw UserError(msg::kNoDate);
  // Dates before the period start are refused. When no period start is set, any date passes.
  if (!state_.period_start.IsNull() && date < state_.period_start) throw UserError(msg::kDateBelowYear);
  if (Blank(UserField(kind_.party_field))) throw UserError(kind_.no_party_message);
  if (kind_.refuses_zero_rate && Get<Decimal>(kRate).IsZero()) throw UserError(ZeroRateMessage(docs_.HomeCurrency()));
  if (kind_.has_sales && Blank(UserField(kSales))) throw UserError(msg::kNoSales);
  if (opening) return;
  if (Blank(UserField(kind_.sale_account_field))) throw UserError(kind_.sale_account_message);
  if (Blank(UserField(kind_.party_account_field))) throw UserError(kind_.no_party_account_message);
  // The discount and tax accounts are required only when their amounts are non-zero.
  if (Blank(UserField(kDiscountAccount)) && !Get<Decimal>(kDiscount).IsZero()) throw UserError(msg::kNoDiscountAccount);
  if (Blank(UserField(kTaxAccount)) && !Get<Decimal>(kTax).IsZero()) throw UserError(msg::kNoTaxAccount);
}

// What the columns and the ledger cannot hold, refused before anything is written.
void DocumentEntry::CheckInput() {
  namespace msg = document_message;
  Connection& db = docs_.Db();
  const Date date = Get<Date>(kDate);
  // Skipped when there is no date, since there is nothing to compare against.
  if (!date.IsNull() && Get<Date>(kDueDate) < date) throw UserError(msg::kDueBeforeDate);
  if (UserField(kNumber).size() > kNumberLength) throw UserError(TooLongMessage("invoice no.", kNumberLength));
  for (const char* code : {kind_.party_field, kSales, kTermsId, kCurrency, kTaxCode, kind_.sale_account_field, kTaxAccount,
                           kind_.party_account_field, kDiscountAccount, kCostCentre}) {
    if (UserField(code).size() > kCodeLength) throw UserError(TooLongMessage(code, kCodeLength));
  }
  if (UserField(kDescription).size() > kTextLength) throw UserError(TooLongMessage("description", kTextLength));
  const Decimal rate = Get<Decimal>(kRate);
  for (const char* amount : {kRate, kAmount, kDiscountPct, kDiscount, kTaxPct, kTax, kTotal}) {
    const Decimal value = Get<Decimal>(amount);
    CheckJournalAmount(value);
    // Each amount is checked both as entered and converted at the rate. For example, 2,000,000 at
    // rate 15,000 is checked as 30,000,000,000, and an overflow while converting becomes the
    // amount-too-large message.
    try {
      CheckJournalAmount(RoundAmount(value * rate, docs_.Decimals()));
    } catch (const std::overflow_error&) {
      throw UserError(msg::kAmountTooLarge);
    }
  }
  const std::string number = UserField(kNumber);
  // The number must be unique in the table apart from this row. A new document has becreff 0, so
  // any existing row with the number conflicts.
  if (!number.empty() &&
      !db.Query("select becreff from ? where nofaktur=? and becreff<>?", {Ident{Table()}, number, becreff_}).Empty())
    throw UserError(msg::kNumberExists);
}

void DocumentEntry::Apply() {
  // A read-only document is left unsaved without any message.
  if (!Editable()) return;
  const bool is_new = Mode() == EntryMode::New;
  // Every check can throw before anything is written, so a refused save changes nothing in the
  // database.
  CheckApply();
  WriteDocument(is_new);
  // Records that a new document was written, which SavedNew reports.
  saved_new_ = is_new;
  SetModified(false);
  // The party's balance now includes what was just written.
  RefreshInfo();
}

void DocumentEntry::CheckApply() {
  const bool is_new = Mode() == EntryMode::New;
  Connection& db = docs_.Db();
  // Normalising comes before the checks, so the due-date and rate checks see the values that will
  // be written.
  if (!kind_.has_terms) Put(kDueDate, Get<Date>(kDate));
  // A document in the home currency has rate 1, whatever was typed into the rate: another rate
  // would post the document's amounts multiplied while its open amount stays as entered.
  if (UserField(kCurrency) == docs_.HomeCurrency()) Put(kRate, Decimal::FromInt(1));
  // A carried document on a kind that skips checks bypasses the code and required-field checks,
  // but not the input and lock-date checks.
  if (!(flags_.lastprd && kind_.carried_skips_checks)) {
    CheckFields();
    CheckBeforeSave();
  }
  // A typed number on a new document gets the sub-company prefix before the length and uniqueness
  // checks, so those checks see the stored form.
  if (is_new && !GeneratesNumber()) Put(kNumber, ApplySubCompanyPrefix(db, Trim(UserField(kNumber))));
  CheckInput();
  // The new date and, for an existing document, the stored date both go through the lock-date
  // check, so neither end of a date change may fall in the locked range.
  CheckLockDate(db, Get<Date>(kDate));
  if (!is_new) {
    const Result stored = db.Query("select tglfaktur from ? where becreff=?", {Ident{Table()}, becreff_});
    if (!stored.Empty()) CheckLockDate(db, stored.First().DateValue("tglfaktur"));
  }
}

// The columns the screen writes with their values; a side without salesmen and discounts has
// neither column.
std::vector<std::pair<const char*, SqlArg>> DocumentEntry::WrittenColumns() const {
  std::vector<std::pair<const char*, SqlArg>> columns{
      {kind_.party_field, UserField(kind_.party_field)},
      {kDate, Get<Date>(kDate)},
      {kTermsId, UserField(kTermsId)},
      {"terms", terms_},
      {kDueDate, Get<Date>(kDueDate)},
      {kCurrency, UserField(kCurrency)},
      {kRate, Get<Decimal>(kRate)},
      {kAmount, Get<Decimal>(kAmount)},
      {kDiscountPct, Get<Decimal>(kDiscountPct)},
      {kDiscount, Get<Decimal>(kDiscount)},
      {"jlhdpp", Get<Decimal>(kAmount) - Get<Decimal>(kDiscount)},
      {kTaxCode, UserField(kTaxCode)},
      {kTaxPct, Get<Decimal>(kTaxPct)},
      {kTax, Get<Decimal>(kTax)},
      {kTotal, Get<Decimal>(kTotal)},
      {kind_.party_account_field, UserField(kind_.party_account_field)},
      {kind_.sale_account_field, UserField(kind_.sale_account_field)},
      {kTaxAccount, UserField(kTaxAccount)},
      {kCostCentre, UserField(kCostCentre)},
      {kDescription, UserField(kDescription)},
      {"userid", state_.user_id}};
  // The discount account and salesman are appended only for kinds with salesmen.
  if (kind_.has_sales) {
    columns.emplace_back(kDiscountAccount, UserField(kDiscountAccount));
    columns.emplace_back(kSales, UserField(kSales));
  }
  return columns;
}

void DocumentEntry::WriteDocument(bool is_new) {
  Connection& db = docs_.Db();
  const DocKindInfo& info = KindInfo(kind_.kind);
  std::string assignments;
  std::vector<SqlArg> values;
  for (const auto& [column, value] : WrittenColumns()) {
    // Builds one column=? list shared by insert and update, with values in the same order as the
    // placeholders.
    assignments += std::string(assignments.empty() ? "" : ",") + column + "=?";
    values.push_back(value);
  }
  // Drawing the record number, the write, unposting and posting all happen inside this unit of
  // work, which is committed only after posting returns.
  UnitOfWork work(db);
  if (is_new) {
    // The record number is drawn once, outside the lambda, so every call of insert uses the same
    // becreff.
    const int64_t becreff = NextRecordNumber(db, info.table, "", info.counter);
    auto insert = [&](const std::string& number) {
      // The arguments follow the placeholders: table, number, becreff, tipe, the module flag
      // column set to 1, the company id from property 8502, then the written columns.
      std::vector<SqlArg> args{Ident{info.table}, number, becreff, std::string(info.tipe), Ident{kind_.module_flag},
                               Trim(PropertyValue(db, 8502))};
      args.insert(args.end(), values.begin(), values.end());
      // New rows start unposted, unlocked, not cash, with nothing paid and kasid "PAY LATER".
      db.Execute("insert into ? set nofaktur=?,becreff=?,tipe=?,?=1,compid=?,islastnote=0,lastprd=0,iscash=0,"
                 "islocked=0,posted=0,iswarranty=0,ispctdisc=0,isimplicit=0,lastpaid=0,kasid=\"PAY LATER\"," +
                     assignments,
                 args);
    };
    if (GeneratesNumber()) {
      const std::string prefix = PropertyValue(db, kind_.number_prefix);
      // The helper chooses the number from the prefix and the date and passes it to insert. The
      // number it returns is then shown in the field.
      Put(kNumber, SaveWithFreshNumber(
          db, {"nofaktur", info.table, {"tipe=?", {std::string(info.tipe)}}, prefix, Get<Date>(kDate)}, insert));
    } else {
      try {
        insert(UserField(kNumber));
      } catch (const DbError& e) {
        // A duplicate that slips past the CheckInput query is reported with the same number-exists
        // message.
        if (e.Number() == kDuplicateKey) throw UserError(document_message::kNumberExists);
        throw;
      }
    }
    // becreff_ is set only after the insert returns, so Mode() stays New if the insert throws.
    becreff_ = becreff;
  } else {
    // The old journal is removed before the row changes, and Post below writes the journal again
    // from the new values.
    docs_.Unpost(kind_.kind, becreff_);
    std::vector<SqlArg> args{Ident{info.table}, UserField(kNumber)};
    args.insert(args.end(), values.begin(), values.end());
    // becreff goes last because it fills the where clause.
    args.push_back(becreff_);
    db.Execute("update ? set nofaktur=?," + assignments + " where becreff=?", args);
  }
  docs_.Post(kind_.kind, becreff_);
  work.Commit();
}

void DocumentEntry::DeleteRecord() {
  // A new, unsaved document has nothing to delete.
  if (becreff_ <= 0) return;
  // A document locked meanwhile stays.
  const Result stored = docs_.Db().Query("select islocked from ? where becreff=?", {Ident{Table()}, becreff_});
  // The lock is re-read from the database. A missing or locked row is left in place, and nothing
  // is reported.
  if (stored.Empty() || stored.First().Int("islocked") != 0) return;
  docs_.DeleteDocument(kind_.kind, becreff_);
}

}  // namespace tolvek
