// The save and delete of a receivable document: the checks in the order the user meets them,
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
#include "core/receivables/ReceivableDocument.h"

namespace tolvek {

using namespace receivable_field;

namespace {

// An insert of a typed number that fails with a DbError of this number becomes the "number exists"
// message in WriteDocument. Any other error number is rethrown unchanged.
constexpr unsigned kDuplicateKey = 1062;
// These limits are used by CheckInput. The number allows 40 characters, each code field 30 and the
// description 65535. They compare against std::string::size(), so a multi-byte character counts as
// several.
constexpr size_t kNumberLength = 40;
constexpr size_t kCodeLength = 30;
constexpr size_t kTextLength = 65535;

// Text of only spaces counts as blank, so "  " fails a required-field check.
bool Blank(const std::string& text) { return Trim(text).empty(); }

}  // namespace

// The first failing check throws, so the user is told of one missing field at a time, in screen
// order. The number is required only when it is not generated. The date must not fall before
// period_start when that is set.
void ReceivableDocument::CheckBeforeSave() {
  namespace msg = receivable_message;
  const bool opening = flags_.islastnote;
  if (!GeneratesNumber() && Blank(UserField(kNumber))) throw UserError(msg::kNoNumber);
  const Date date = Get<Date>(kDate);
  if (date.IsNull()) throw UserError(msg::kNoDate);
  if (!state_.period_start.IsNull() && date < state_.period_start) throw UserError(msg::kDateBelowYear);
  if (Blank(UserField(kCustomer))) throw UserError(msg::kNoCustomer);
  if (kind_.refuses_zero_rate && Get<Decimal>(kRate).IsZero()) throw UserError(ZeroRateMessage(docs_.HomeCurrency()));
  if (Blank(UserField(kSales))) throw UserError(msg::kNoSales);
  // An opening document (islastnote) stops here and needs no sale, receivable, discount or tax
  // account.
  if (opening) return;
  if (Blank(UserField(kSaleAccount))) throw UserError(kind_.sale_account_message);
  if (Blank(UserField(kReceivableAccount))) throw UserError(msg::kNoReceivableAccount);
  // A discount of 0 with no discount account passes. A discount of 12.50 with no discount account
  // throws. The tax check on the next line works the same way.
  if (Blank(UserField(kDiscountAccount)) && !Get<Decimal>(kDiscount).IsZero()) throw UserError(msg::kNoDiscountAccount);
  if (Blank(UserField(kTaxAccount)) && !Get<Decimal>(kTax).IsZero()) throw UserError(msg::kNoTaxAccount);
}

// What the columns and the ledger cannot hold, refused before anything is written.
void ReceivableDocument::CheckInput() {
  namespace msg = receivable_message;
  Connection& db = docs_.Db();
  const Date date = Get<Date>(kDate);
  // The due date is compared only when the date is set.
  if (!date.IsNull() && Get<Date>(kDueDate) < date) throw UserError(msg::kDueBeforeDate);
  if (UserField(kNumber).size() > kNumberLength) throw UserError(TooLongMessage("invoice no.", kNumberLength));
  for (const char* code : {kCustomer, kSales, kTermsId, kCurrency, kTaxCode, kSaleAccount, kTaxAccount,
                           kReceivableAccount, kDiscountAccount, kCostCentre}) {
    if (UserField(code).size() > kCodeLength) throw UserError(TooLongMessage(code, kCodeLength));
  }
  if (UserField(kDescription).size() > kTextLength) throw UserError(TooLongMessage("description", kTextLength));
  const Decimal rate = Get<Decimal>(kRate);
  // Each figure is checked as entered and again after it is multiplied by the rate and rounded to
  // the company's decimals. For example, 1,000 at rate 15,000 is also checked as 15,000,000. Only
  // an overflow in the converted check is reworded as "amount too large".
  for (const char* amount : {kRate, kAmount, kDiscountPct, kDiscount, kTaxPct, kTax, kTotal}) {
    const Decimal value = Get<Decimal>(amount);
    CheckJournalAmount(value);
    try {
      CheckJournalAmount(RoundAmount(value * rate, docs_.Decimals()));
    } catch (const std::overflow_error&) {
      throw UserError(msg::kAmountTooLarge);
    }
  }
  // A generated (empty) number skips this check. becreff<> leaves out the document's own row, so
  // re-saving an existing document under its own number passes. The query covers every tipe in
  // icslm.
  const std::string number = UserField(kNumber);
  if (!number.empty() &&
      !db.Query("select becreff from icslm where nofaktur=? and becreff<>?", {number, becreff_}).Empty())
    throw UserError(msg::kNumberExists);
}

// Order matters. Due date and rate are normalised before the checks read them. The prefix is added
// before CheckInput, so the length and duplicate checks see the final number. The lock dates are
// checked before anything is written.
void ReceivableDocument::Apply() {
  if (!Editable()) return;
  const bool is_new = Mode() == EntryMode::New;
  Connection& db = docs_.Db();
  // A kind without terms takes its date as due date, so the due-before-date check cannot fail for
  // it.
  if (!kind_.has_terms) Put(kDueDate, Get<Date>(kDate));
  // A document in the home currency has rate 1, whatever was typed into the rate: another rate
  // would post the document's amounts multiplied while its open amount stays as entered.
  if (UserField(kCurrency) == docs_.HomeCurrency()) Put(kRate, Decimal::FromInt(1));
  // A carried-over document of a kind that skips checks still goes through CheckInput and the
  // lock-date checks.
  if (!(flags_.lastprd && kind_.carried_skips_checks)) {
    CheckFields();
    CheckBeforeSave();
  }
  // Only new, typed numbers get the sub-company prefix. An existing document keeps its number as
  // edited.
  if (is_new && !GeneratesNumber()) Put(kNumber, ApplySubCompanyPrefix(db, Trim(UserField(kNumber))));
  CheckInput();
  CheckLockDate(db, Get<Date>(kDate));
  // The stored date is also checked, so moving a document out of a locked period is refused just
  // as moving one into it is.
  if (!is_new) {
    const Result stored = db.Query("select tglfaktur from icslm where becreff=?", {becreff_});
    if (!stored.Empty()) CheckLockDate(db, stored.First().DateValue("tglfaktur"));
  }
  WriteDocument(is_new);
  saved_new_ = is_new;
  SetModified(false);
}

void ReceivableDocument::WriteDocument(bool is_new) {
  Connection& db = docs_.Db();
  const std::string user = state_.user_id;
  // These 22 values fill kColumns' 22 placeholders in the same order. Add or move a column in both
  // places.
  const std::vector<SqlArg> values{
      UserField(kCustomer),          Get<Date>(kDate),        UserField(kTermsId),   terms_,
      Get<Date>(kDueDate),           UserField(kCurrency),    Get<Decimal>(kRate),   Get<Decimal>(kAmount),
      Get<Decimal>(kDiscountPct),    Get<Decimal>(kDiscount), UserField(kTaxCode),   Get<Decimal>(kTaxPct),
      Get<Decimal>(kTax),            Get<Decimal>(kTotal),    UserField(kReceivableAccount),
      UserField(kSaleAccount),       UserField(kDiscountAccount), UserField(kTaxAccount),
      UserField(kCostCentre),        UserField(kSales),       UserField(kDescription), user};
  constexpr const char* kColumns =
      "custid=?,tglfaktur=?,termsid=?,terms=?,duedate=?,currency=?,rate=?,jlhfaktur=?,pctdisc=?,jlhdisc=?,"
      "taxcode=?,pctppn=?,jlhppn=?,jlhtotal=?,aracc=?,saleacc=?,discacc=?,taxacc=?,costctr=?,salesid=?,uraian=?,"
      "userid=?";
  UnitOfWork work(db);
  if (is_new) {
    // The record number is drawn once, before the insert. The insert lambda takes the number as
    // its argument, so one statement serves both generated and typed numbers.
    const int64_t becreff = NextRecordNumber(db, "icslm", "", KindInfo(kind_.kind).counter);
    auto insert = [&](const std::string& number) {
      std::vector<SqlArg> args{number, becreff, std::string(KindInfo(kind_.kind).tipe),
                               Trim(PropertyValue(db, 8502))};
      args.insert(args.end(), values.begin(), values.end());
      db.Execute(std::string("insert into icslm set nofaktur=?,becreff=?,tipe=?,compid=?,isarmodul=1,islastnote=0,"
                             "lastprd=0,iscash=0,islocked=0,posted=0,iswarranty=0,ispctdisc=0,isimplicit=0,"
                             "lastpaid=0,kasid=\"PAY LATER\",") + kColumns,
                 args);
    };
    if (GeneratesNumber()) {
      const std::string prefix = PropertyValue(db, kind_.number_prefix);
      // SaveWithFreshNumber gets the column, table, tipe condition, prefix property and date. The
      // number it returns is stored back into kNumber.
      Put(kNumber, SaveWithFreshNumber(
          db, {"nofaktur", "icslm", {"tipe=?", {std::string(KindInfo(kind_.kind).tipe)}}, prefix, Get<Date>(kDate)}, insert));
    } else {
      try {
        insert(UserField(kNumber));
      } catch (const DbError& e) {
        if (e.Number() == kDuplicateKey) throw UserError(receivable_message::kNumberExists);
        throw;
      }
    }
    // becreff_ is set only after the insert succeeded, so a failed insert leaves the document
    // without a record number.
    becreff_ = becreff;
  } else {
    // The old journal is removed before the row changes and the new one is posted after it. Commit
    // is the last step, so a throw anywhere leaves the unit uncommitted.
    docs_.Unpost(kind_.kind, becreff_);
    std::vector<SqlArg> args{UserField(kNumber)};
    args.insert(args.end(), values.begin(), values.end());
    args.push_back(becreff_);
    db.Execute(std::string("update icslm set nofaktur=?,") + kColumns + " where becreff=?", args);
  }
  docs_.Post(kind_.kind, becreff_);
  work.Commit();
}

void ReceivableDocument::DeleteRecord() {
  // A record number of zero or less means the document was never saved, so nothing is deleted.
  if (becreff_ <= 0) return;
  // A document locked meanwhile stays.
  const Result stored = docs_.Db().Query("select islocked from icslm where becreff=?", {becreff_});
  if (stored.Empty() || stored.First().Int("islocked") != 0) return;
  docs_.DeleteDocument(kind_.kind, becreff_);
}

}  // namespace tolvek
