/*
 * Runs the account entry screen over one glacc row. record_ holds the edited fields, and the flags
 * loaded_, stored_, modified_ and opened_for_one_ decide what may be edited, whether a save
 * inserts or updates, and what the screen shows after a save. Every move (new, open, navigation,
 * close) passes through ConfirmLeave, which may save through Apply. Apply runs CheckRecord, then
 * WriteAccount, then the glsetup earnings update, and then reloads the row. The free functions
 * hold the delete rules, which other callers can use without the screen.
 */
#include "core/ledger/AccountEntry.h"

#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"

namespace tolvek {

namespace {

// Compared with DbError::Number when the insert in WriteAccount fails.
constexpr unsigned kDuplicateEntry = 1062;  // ER_DUP_ENTRY

// Binds the code twice, for statements with two placeholders such as acccode and dpacc.
bool AnyRow(Connection& db, const char* statement, const std::string& acccode) {
  return !db.Query(statement, {acccode, acccode}).Empty();
}

}  // namespace

bool AccountHasLines(Connection& db, const std::string& acccode) {
  return !db.Query("select becreff from gltrn where acccode=? limit 1", {acccode}).Empty();
}

// Direct children are found through uplevel. The level rule works like this: with header 1100 at
// level 1 and account 1110 at level 2, the nearest header before 1110 in code order with a lower
// level is 1100, so 1100 has a sub account.
bool HeaderHasSubAccounts(Connection& db, const std::string& acccode) {
  if (!db.Query("select acccode from glacc where uplevel=? limit 1", {acccode}).Empty()) return true;
  // The parent rule of the header balances, asked of every account of a deeper level.
  return !db.Query("select g.acccode from glacc g where g.poslevel>1 and g.acccode>? and "
                   "(select p.acccode from glacc p where p.isgeneral=1 and p.acccode<g.acccode "
                   "and p.poslevel<g.poslevel order by p.acccode desc limit 1)=? limit 1",
                   {acccode, acccode})
              .Empty();
}

void CheckAccountDeletable(Connection& db, const std::string& acccode) {
  Result account = db.Query("select isgeneral from glacc where acccode=?", {acccode});
  // An unknown code passes all rules, and the delete that follows then removes nothing.
  if (account.Empty()) return;
  // A header is only checked for sub accounts; its figures and journal lines are not checked.
  if (account.First().Int("isgeneral") != 0) {
    if (HeaderHasSubAccounts(db, acccode)) throw UserError(account_message::kHasSubAccount);
    return;
  }
  // Any nonzero figure or any journal line blocks the delete, and this is checked before the
  // vendor and customer links.
  const AccountFigures f = EntryFigures(db, acccode);
  if (!f.opening.IsZero() || !f.debit.IsZero() || !f.credit.IsZero() || !f.ending.IsZero() ||
      AccountHasLines(db, acccode))
    throw UserError(account_message::kStillHasTransaction);
  // Vendors are checked before customers, so a code used by both gets the vendor message.
  if (AnyRow(db, "select id from vendor where acccode=? or dpacc=? limit 1", acccode))
    throw UserError(account_message::kVendorAccount);
  if (AnyRow(db, "select id from customer where acccode=? or dpacc=? limit 1", acccode))
    throw UserError(account_message::kCustomerAccount);
}

void DeleteAccount(Connection& db, const std::string& acccode) {
  CheckAccountDeletable(db, acccode);
  // Reached only when no rule threw; a UserError leaves the row in place.
  db.Execute("delete from glacc where acccode=?", {acccode});
}

AccountEntry::AccountEntry(LedgerData& gl, const AppState& state, Prompter& prompter, RightCheck rights)
    : gl_(gl), state_(state), prompter_(prompter), permissions_(ReadChartPermissions(gl.Db(), state, rights)) {
  const Date today = Clock::Today();
  // The history range starts as the current calendar month.
  history_from_ = today.FirstDayOfMonth();
  history_to_ = today.LastDayOfMonth();
}

bool AccountEntry::Editable() const {
  if (!loaded_) return false;
  // A stored account needs the edit right, and an unsaved new one needs the new right.
  return stored_ ? permissions_.CanEdit() : permissions_.CanNew();
}

bool AccountEntry::ConfirmLeave() {
  // Returns true on every path shown; an exception from Apply is what stops the caller's move.
  if (!modified_) return true;
  if (prompter_.Ask(account_message::kConfirmSave, "save", Buttons::YesNo, Answer::Yes) == Answer::Yes) {
    const bool for_one = opened_for_one_;
    // Cleared so that Apply does not return Close or start a new account during a move; it is
    // restored afterwards.
    opened_for_one_ = false;  // the move decides what is shown next, not the save
    Apply();
    opened_for_one_ = for_one;
  } else {
    // Edits are dropped without a reload, because the caller's next load or reset replaces
    // record_.
    modified_ = false;
  }
  return true;
}

bool AccountEntry::NewAccount() {
  if (!ConfirmLeave()) return false;
  StartNewAccount();
  return true;
}

void AccountEntry::StartNewAccount() {
  record_ = AccountRecord{};
  record_.currency = gl_.LocalCurrency();
  record_.userid = state_.user_id;
  figures_ = AccountFigures{};
  history_ = AccountHistory{};
  loaded_ = true;
  // stored_ false makes Apply insert and makes the code editable.
  stored_ = false;
  modified_ = false;
}

bool AccountEntry::Open(const std::string& acccode) {
  // Existence is checked before ConfirmLeave, so a missing code neither asks nor saves.
  if (gl_.Db().Query("select acccode from glacc where acccode=?", {acccode}).Empty()) return false;
  if (!ConfirmLeave()) return false;
  LoadAccount(acccode);
  return true;
}

bool AccountEntry::OpenFor(const std::string& acccode) {
  if (!Open(acccode)) return false;
  // Open itself leaves opened_for_one_ as it was; only this method sets it.
  opened_for_one_ = true;
  return true;
}

void AccountEntry::LoadAccount(const std::string& acccode) {
  Connection& db = gl_.Db();
  Result r = db.Query("select * from glacc where acccode=?", {acccode});
  if (r.Empty()) throw UserError("account " + acccode + " not found !");
  Row row = r.First();
  record_ = AccountRecord{};
  record_.acccode = row.Text("acccode");
  record_.accname = row.Text("accname");
  // Only 1 reads as debit normal; any other value reads as credit.
  record_.debit_normal = row.Int("accdb") == 1;
  record_.acctype = row.Text("acctype");
  record_.is_header = row.Int("isgeneral") != 0;
  record_.subtipeacc = static_cast<int>(row.Int("subtipeacc"));
  record_.tipeacc = static_cast<int>(row.Int("tipeacc"));
  record_.poslevel = static_cast<int>(row.Int("poslevel"));
  record_.initbal = row.Dec("initbal");
  record_.initrealvalue = row.Dec("initrealvalue");
  record_.currency = row.Text("currency");
  record_.ischeque = row.Int("ischeque") != 0;
  record_.userid = row.Text("userid");
  // Figures are recomputed on every load, and the history stays empty until ViewHistory fills it.
  figures_ = EntryFigures(db, record_.acccode);
  history_ = AccountHistory{};
  loaded_ = true;
  stored_ = true;
  modified_ = false;
}

bool AccountEntry::MoveTo(const char* statement, bool with_current) {
  std::vector<SqlArg> args;
  if (with_current) args.emplace_back(record_.acccode);
  Result r = gl_.Db().Query(statement, args);
  if (r.Empty()) return false;
  // Goes through Open, so unsaved edits are offered for saving before the move.
  return Open(r.First().Text("acccode"));
}

bool AccountEntry::First() { return MoveTo("select acccode from glacc order by acccode limit 1", false); }
bool AccountEntry::Last() { return MoveTo("select acccode from glacc order by acccode desc limit 1", false); }

bool AccountEntry::Prior() {
  // From an unsaved new account, Prior goes to the last account and Next to the first.
  if (!stored_) return Last();
  // When there is no earlier code, First is used, which keeps the screen on the first account.
  return MoveTo("select acccode from glacc where acccode<? order by acccode desc limit 1", true) || First();
}

bool AccountEntry::Next() {
  if (!stored_) return First();
  return MoveTo("select acccode from glacc where acccode>? order by acccode limit 1", true) || Last();
}

bool AccountEntry::Close() { return ConfirmLeave(); }

void AccountEntry::SetCode(const std::string& code) {
  // Ignored for a stored account, whose code is its key.
  if (!CodeEditable()) return;
  record_.acccode = ToUpper(code);
  Touch();
}

void AccountEntry::SetName(const std::string& name) {
  record_.accname = name;
  Touch();
}

void AccountEntry::SetDebitNormal(bool debit) {
  record_.debit_normal = debit;
  Touch();
}

void AccountEntry::SetHeader(bool header) {
  record_.is_header = header;
  Touch();
}

void AccountEntry::SetType(const std::string& acctype) {
  record_.acctype = acctype;
  Touch();
}

void AccountEntry::SetGroup(int group) {
  record_.subtipeacc = group;
  // A group without a report class leaves the previous tipeacc unchanged.
  if (std::optional<int> report_class = ReportClassOfGroup(group)) record_.tipeacc = *report_class;
  Touch();
}

const AccountHistory& AccountEntry::ViewHistory(const Date& from, const Date& to) {
  history_from_ = from;
  history_to_ = to;
  // A new account always gets an empty history.
  history_ = stored_ ? ReadAccountHistory(gl_.Db(), record_.acccode, from, to) : AccountHistory{};
  return history_;
}

void AccountEntry::CheckEarningsClass(int report_class, const char* message) {
  // Applies only when the record is in the given class. Its own code is excluded, so saving the
  // existing earnings account again passes.
  if (record_.tipeacc != report_class) return;
  if (!gl_.Db().Query("select acccode from glacc where tipeacc=? and acccode<>? limit 1",
                      {report_class, record_.acccode}).Empty())
    throw UserError(message);
}

void AccountEntry::CheckRecord() {
  // The saved row always records the current user, whatever was loaded.
  record_.userid = state_.user_id;
  if (Trim(record_.acccode).empty()) throw UserError(account_message::kNoCode);
  if (Trim(record_.accname).empty()) throw UserError(account_message::kNoName);
  const std::string type = Trim(record_.acctype);
  // Type and class must agree: a balance sheet account may not have an income class, and an income
  // statement account must have one. Any other type text passes this check.
  if ((EqualsNoCase(type, kBalanceSheet) && IsIncomeClass(record_.tipeacc)) ||
      (EqualsNoCase(type, kIncomeStatement) && !IsIncomeClass(record_.tipeacc)))
    throw UserError(account_message::kWrongType);
  // Only a new account is checked for a taken code, because a stored code cannot change.
  if (!stored_ && !gl_.Db().Query("select acccode from glacc where acccode=?", {record_.acccode}).Empty())
    throw UserError(account_message::kCodeExists);
  CheckEarningsClass(8, account_message::kNetEarningsExists);
  CheckEarningsClass(9, account_message::kRetainedExists);
  // Classes 9 and 10 share the retained earnings message.
  CheckEarningsClass(10, account_message::kRetainedExists);
}

void AccountEntry::WriteAccount() {
  Connection& db = gl_.Db();
  const AccountRecord& a = record_;
  if (stored_) {
    // An update leaves initbal, poslevel, initrealvalue, currency and ischeque as stored.
    db.Execute("update glacc set accname=?, accdb=?, acctype=?, isgeneral=?, tipeacc=?, subtipeacc=?, userid=? "
               "where acccode=?",
               {a.accname, a.debit_normal ? 1 : 0, a.acctype, a.is_header ? 1 : 0, a.tipeacc, a.subtipeacc,
                a.userid, a.acccode});
    return;
  }
  try {
    db.Execute("insert into glacc(acccode,accname,accdb,acctype,initbal,isgeneral,tipeacc,poslevel,subtipeacc,"
               "initrealvalue,currency,ischeque,userid) values (?,?,?,?,?,?,?,?,?,?,?,?,?)",
               {a.acccode, a.accname, a.debit_normal ? 1 : 0, a.acctype, a.initbal, a.is_header ? 1 : 0, a.tipeacc,
                a.poslevel, a.subtipeacc, a.initrealvalue, a.currency, a.ischeque ? 1 : 0, a.userid});
  } catch (const DbError& error) {
    // Another workstation saved the same code since the check.
    if (error.Number() == kDuplicateEntry) throw UserError(account_message::kCodeExists);
    // Any other database error is rethrown unchanged.
    throw;
  }
}

// The single glsetup row names the account; the row is made when the table is empty.
void AccountEntry::SetEarningsAccount(const char* column) {
  Connection& db = gl_.Db();
  // Whether the row exists is tested on lracc. Ident binds the column as a name, not as a value,
  // and the update has no where clause because the table holds one row.
  if (db.Query("select lracc from glsetup limit 1").Empty())
    db.Execute("insert into glsetup(?) values (?)", {Ident{column}, record_.acccode});
  else
    db.Execute("update glsetup set ?=?", {Ident{column}, record_.acccode});
}

AfterSave AccountEntry::Apply() {
  // When the record is not editable, nothing is checked or written.
  if (!Editable()) return AfterSave::Stay;
  CheckRecord();
  // The account is written before glsetup names it, so a refused write leaves glsetup as it was.
  WriteAccount();
  // Class 8 is stored in lracc, class 9 in lrthn and class 10 in lrthnglb.
  if (record_.tipeacc == 8) SetEarningsAccount("lracc");
  if (record_.tipeacc == 9) SetEarningsAccount("lrthn");
  if (record_.tipeacc == 10) SetEarningsAccount("lrthnglb");
  // Taken before LoadAccount sets stored_ to true.
  const bool was_new = !stored_;
  const std::string code = record_.acccode;
  // The reload reads the row back as it was stored, clears modified_ and refreshes the figures.
  LoadAccount(code);
  // Uses the group as stored, after the reload.
  if (registers_changed_ && (record_.subtipeacc == 10 || record_.subtipeacc == 20)) registers_changed_();
  // Close takes precedence over starting a new account.
  if (opened_for_one_) return AfterSave::Close;
  if (was_new) {
    StartNewAccount();
    return AfterSave::NewAccount;
  }
  return AfterSave::Stay;
}

void AccountEntry::Cancel() {
  if (stored_) {
    // Reloading drops every edit, including a changed group.
    LoadAccount(record_.acccode);
  } else {
    StartNewAccount();
  }
}

bool AccountEntry::Delete() {
  if (!CanDelete()) return false;
  Connection& db = gl_.Db();
  const std::string code = record_.acccode;
  // Journal lines are checked before asking, and CheckAccountDeletable checks them again after the
  // answer.
  if (AccountHasLines(db, code)) throw UserError(account_message::kHasTransactions);
  if (prompter_.Ask(account_message::kConfirmDelete, "delete", Buttons::YesNo, Answer::No) != Answer::Yes)
    return false;
  DeleteAccount(db, code);
  modified_ = false;
  // Shows the next code after the deleted one; when there is none, the last account is shown.
  Result next = db.Query("select acccode from glacc where acccode>? order by acccode limit 1", {code});
  if (next.Empty()) next = db.Query("select acccode from glacc order by acccode desc limit 1");
  if (next.Empty()) {
    StartNewAccount();
  } else {
    LoadAccount(next.First().Text("acccode"));
  }
  return true;
}

}  // namespace tolvek
