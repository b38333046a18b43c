/*
 * Maintains the cash and bank registers, which are detail accounts of `glacc` in group 10 or 20
 * with `isgeneral` 0. A shown register's opening, debit, credit and ending figures are computed
 * from `gltrn` sums, and its history table is rebuilt for the current date range. Apply inserts a
 * new account or updates the stored one. Delete first reloads the account, then refuses while any
 * balance, transaction, vendor, customer or `jenis` reference remains. `stored_code_` tells edit
 * from new, and it is the only code any write targets.
 */
#include "core/cash/RegisterEntry.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/UnitOfWork.h"
#include "core/ledger/Balances.h"
#include "core/ledger/ChartOfAccounts.h"

namespace tolvek {

namespace {

// This condition is repeated inline in ShowRecord and in DeleteRecord's delete statement.
constexpr const char* kRegisterCondition = "(subtipeacc=10 or subtipeacc=20) and isgeneral=0";

}  // namespace

// The four figures are declared read-only; NewRecord then fills the defaults and clears the
// history.
RegisterEntry::RegisterEntry(LedgerData& gl, const AppState& state)
    : gl_(gl), state_(state), history_(gl.Db()) {
  using namespace register_field;
  Declare({kCode, FieldKind::Code});
  Declare({kName, FieldKind::Text});
  Declare({kCurrency, FieldKind::Code});
  Declare({kType, FieldKind::Text});
  Declare({kCheque, FieldKind::Flag});
  for (const char* figure : {kOpening, kDebit, kCredit, kEnding}) Declare({figure, FieldKind::Number, 0, true});
  NewRecord();
}

// The local currency always comes first. The others are trimmed and upper-cased, and empty codes
// and a repeat of the local currency are skipped.
std::vector<std::string> RegisterEntry::Currencies() {
  std::vector<std::string> out{gl_.LocalCurrency()};
  for (Row row : gl_.Db().Query("select currency from currency order by currency")) {
    const std::string code = ToUpper(Trim(row.Text("currency")));
    if (!code.empty() && code != gl_.LocalCurrency()) out.push_back(code);
  }
  return out;
}

// An empty currency field is saved as the local currency.
std::string RegisterEntry::BalanceCurrency() const {
  const std::string currency = Get<std::string>(register_field::kCurrency);
  return currency.empty() ? gl_.LocalCurrency() : currency;
}

std::optional<RecordKey> RegisterEntry::CurrentKey() const {
  if (!stored_code_) return std::nullopt;
  return RecordKey(*stored_code_);
}

KeyNavigator RegisterEntry::Navigator() {
  return KeyNavigator(gl_.Db(), "glacc", "acccode", kRegisterCondition, false);
}

std::optional<RecordKey> RegisterEntry::FindRecord(EntryMove move, const std::optional<RecordKey>& from) {
  return Navigator().Find(move, from);
}

std::optional<RecordKey> RegisterEntry::FindAfterDelete(const RecordKey& deleted) {
  return Navigator().AfterDelete(deleted);
}

// A new register defaults to a local-currency cash account without cheques, with all figures zero.
void RegisterEntry::NewRecord() {
  using namespace register_field;
  stored_code_.reset();
  Put(kCode, std::string());
  Put(kName, std::string());
  Put(kCurrency, gl_.LocalCurrency());
  Put(kType, std::string(kCashType));
  Put(kCheque, false);
  for (const char* figure : {kOpening, kDebit, kCredit, kEnding}) Put(figure, Decimal());
  history_.Clear();
  SetModified(false);
}

// A code that matches no register leaves a blank new record. The raw opening balance is put on
// screen so ReadFigures can read it before converting it.
void RegisterEntry::ShowRecord(const RecordKey& key) {
  using namespace register_field;
  const Result rows = gl_.Db().Query(
      "select * from glacc where (subtipeacc=10 or subtipeacc=20) and isgeneral=0 and acccode=?", {key.ToString()});
  if (rows.Empty()) {
    NewRecord();
    return;
  }
  const Row row = rows.First();
  stored_code_ = row.Text("acccode");
  Put(kCode, *stored_code_);
  Put(kName, row.Text("accname"));
  Put(kCurrency, ToUpper(Trim(row.Text("currency"))));
  Put(kType, std::string(row.Int("subtipeacc") == kBankGroup ? kBankType : kCashType));
  Put(kCheque, row.Int("ischeque") != 0);
  Put(kOpening, row.Dec("initrealvalue"));
  ReadFigures(row.Int("accdb") != 0);
  SetModified(false);
  // The history is rebuilt over the range it already has.
  ViewHistory(history_.From(), history_.To());
}

// Missing sums count as zero. The raw opening must be read before its field is replaced by the
// shown balance. Example: opening 500, debits 200, credits 50 give an ending of 650 before
// ShownBalance applies the account's normal side.
void RegisterEntry::ReadFigures(bool debit_normal) {
  using namespace register_field;
  const Result sums = gl_.Db().Query(
      "select sum(dbrealvalue) as totdb, sum(crrealvalue) as totcr from gltrn where acccode=?", {*stored_code_});
  const Row row = sums.First();
  const Decimal debit = row.IsNull("totdb") ? Decimal() : row.Dec("totdb");
  const Decimal credit = row.IsNull("totcr") ? Decimal() : row.Dec("totcr");
  const Decimal opening = Get<Decimal>(kOpening);
  Put(kOpening, ShownBalance(opening, debit_normal));
  Put(kDebit, debit);
  Put(kCredit, credit);
  Put(kEnding, ShownBalance(opening + debit - credit, debit_normal));
}

// The opening is re-read from `glacc` because the screen field holds the shown balance rather than
// the raw one. Without a stored register the history is built for an empty code with opening 0.
const CellTable& RegisterEntry::ViewHistory(const Date& from, const Date& to) {
  Decimal opening;
  if (stored_code_) {
    const Result r = gl_.Db().Query("select initrealvalue from glacc where acccode=?", {*stored_code_});
    if (!r.Empty()) opening = r.First().Dec("initrealvalue");
  }
  history_.Build(stored_code_.value_or(std::string()), opening, from, to);
  return history_.Table();
}

void RegisterEntry::OnChanged(const std::string& field) {
  using namespace register_field;
  // A stored register's code cannot be changed; the stored code is put back.
  if (field == kCode && stored_code_) Put(kCode, *stored_code_);
  if (field == kType) {
    const std::string type = Get<std::string>(kType);
    // Any type other than the bank type is turned back into the cash type.
    if (type != kBankType) Put(kType, std::string(kCashType));
    if (!ChequeEnabled()) Put(kCheque, false);
  }
  if (field == kCheque && !ChequeEnabled()) Put(kCheque, false);
}

// The type picks group 20 or 10. Cheques are kept only for bank registers, and an empty currency
// becomes the local one.
void RegisterEntry::Apply() {
  using namespace register_field;
  Connection& db = gl_.Db();
  const std::string code = Trim(Get<std::string>(kCode));
  const std::string name = Get<std::string>(kName);
  if (code.empty()) throw UserError(register_message::kNoCode);
  if (Trim(name).empty()) throw UserError(register_message::kNoName);
  const int group = Get<std::string>(kType) == kBankType ? kBankGroup : kCashGroup;
  const int cheque = group == kBankGroup && Get<bool>(kCheque) ? 1 : 0;
  const std::string currency = BalanceCurrency();
  // Only a new code is checked for duplicates, and the check covers every account in `glacc`, not
  // just registers.
  if (!stored_code_ && !db.Query("select acccode from glacc where acccode=?", {code}).Empty())
    throw UserError(register_message::kCodeExists);

  UnitOfWork work(db);
  if (stored_code_) {
    // An update also resets the account's fixed classification columns to the register values,
    // whatever they held before.
    db.Execute(
        "update glacc set accname=?, currency=?, subtipeacc=?, ischeque=?, acctype=?, isgeneral=0, "
        "tipeacc=1, accdb=1, userid=? where acccode=?",
        {name, currency, group, cheque, std::string(kBalanceSheet), state_.user_id, *stored_code_});
  } else {
    // A new register starts with zero opening balances.
    db.Execute(
        "insert into glacc(acccode,accname,currency,subtipeacc,ischeque,acctype,isgeneral,tipeacc,accdb,"
        "poslevel,initbal,initrealvalue,userid) values (?,?,?,?,?,?,0,1,1,1,0,0,?)",
        {code, name, currency, group, cheque, std::string(kBalanceSheet), state_.user_id});
  }
  work.Commit();
  if (stored_code_) {
    ShowRecord(RecordKey(*stored_code_));
  } else {
    NewRecord();
  }
}

// Requires a stored register. The screen figures are checked first, then any journal line, vendor
// or customer account or down-payment account, and the `jenis` table, each with its own message.
void RegisterEntry::CheckDeletable() {
  using namespace register_field;
  Connection& db = gl_.Db();
  const std::string& code = *stored_code_;
  for (const char* figure : {kOpening, kDebit, kCredit, kEnding}) {
    if (!Get<Decimal>(figure).IsZero()) throw UserError(register_message::kStillHasTransaction);
  }
  if (!db.Query("select * from gltrn where acccode=? limit 1", {code}).Empty())
    throw UserError(register_message::kStillHasTransaction);
  if (!db.Query("select id from vendor where acccode=? or    dpacc=? limit 1", {code, code}).Empty())
    throw UserError(register_message::kVendorAccount);
  if (!db.Query("select id from customer where acccode=? or    dpacc=? limit 1", {code, code}).Empty())
    throw UserError(register_message::kCustomerAccount);
  if (!db.Query("select id from jenis where acccode=?", {code}).Empty())
    throw UserError(register_message::kRegisterTable);
}

void RegisterEntry::DeleteRecord() {
  if (!stored_code_) return;
  // The figures on screen may be older than another workstation's postings.
  ShowRecord(RecordKey(*stored_code_));
  if (!stored_code_) return;
  CheckDeletable();
  UnitOfWork work(gl_.Db());
  gl_.Db().Execute("delete from glacc where acccode=? and (subtipeacc=10 or subtipeacc=20) and isgeneral=0",
                   {*stored_code_});
  work.Commit();
  stored_code_.reset();
}

std::optional<LookupQuery> RegisterEntry::Lookup() const { return RegisterLookup(); }

}  // namespace tolvek
