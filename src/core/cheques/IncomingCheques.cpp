/*
 * Reads incoming cheques from `giroin`, joined to `customer` for the name, into three tab lists
 * chosen by status, each with a current row that stays on the same cheque number across a reload.
 * Deposit, cancel deposit and cancel cheque act on the current row of their tab: they check first,
 * then write, then call Refresh so every tab shows the cheque's new status. Deposit and cancel
 * deposit put their writes in one unit of work. The free functions check bank registers, deposit
 * currency and locked clearing journals, and the outgoing list uses them as well.
 */
#include "core/cheques/IncomingCheques.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/cheques/ChequeJournals.h"
#include "core/db/UnitOfWork.h"
#include "core/ledger/JournalEntry.h"
#include "core/ledger/LockDate.h"

namespace tolvek {

namespace {

// Callers append their own where clause, which is why the text ends in a space. The left join
// keeps cheques that have no matching customer row.
constexpr const char* kListQuery =
    "select g.nogiro, g.bankgiro, g.bankid, g.nobukti, g.currency, g.custid, c.name as custname, g.pemilik, "
    "g.keterangan, g.kettolak, g.giroacccode, g.status, g.userid, g.lastedit, g.tglgiro, g.jatuhtmp, g.tglsetor, "
    "g.tglcair, g.nilaigiro, g.rate, g.becreff, g.islastprd, g.isreplaced "
    "from giroin g left join customer c on c.id=g.custid ";

// Status is trimmed so that comparisons with the cheque_status constants hold even when the column
// is padded; for islastprd and isreplaced, any nonzero integer counts as true.
IncomingCheque FromRow(const Row& r) {
  IncomingCheque c;
  c.nogiro = r.Text("nogiro");
  c.bankgiro = r.Text("bankgiro");
  c.bankid = r.Text("bankid");
  c.nobukti = r.Text("nobukti");
  c.currency = r.Text("currency");
  c.custid = r.Text("custid");
  c.custname = r.Text("custname");
  c.pemilik = r.Text("pemilik");
  c.keterangan = r.Text("keterangan");
  c.kettolak = r.Text("kettolak");
  c.giroacccode = r.Text("giroacccode");
  c.status = Trim(r.Text("status"));
  c.userid = r.Text("userid");
  c.lastedit = r.Text("lastedit");
  c.tglgiro = r.DateValue("tglgiro");
  c.jatuhtmp = r.DateValue("jatuhtmp");
  c.tglsetor = r.DateValue("tglsetor");
  c.tglcair = r.DateValue("tglcair");
  c.nilaigiro = r.Dec("nilaigiro");
  c.rate = r.Dec("rate");
  c.becreff = r.Int("becreff");
  c.islastprd = r.Int("islastprd") != 0;
  c.isreplaced = r.Int("isreplaced") != 0;
  return c;
}

}  // namespace

// When no row matches, `out` is left untouched; when several rows share the number, the first one
// is used.
bool ReadIncomingCheque(Connection& db, const std::string& nogiro, IncomingCheque& out) {
  Result r = db.Query(std::string(kListQuery) + "where g.nogiro=?", {nogiro});
  if (r.Empty()) return false;
  out = FromRow(r.First());
  return true;
}

// The comparison trims both sides and ignores case, so "IDR " matches "idr".
void CheckDepositCurrency(Connection& db, const std::string& bank, const std::string& cheque_currency) {
  Result r = db.Query("select currency from glacc where acccode=?", {bank});
  const std::string currency = r.Empty() ? std::string() : Trim(r.First().Text("currency"));
  if (!EqualsNoCase(currency, Trim(cheque_currency))) throw UserError(IncomingChequeList::kCurrencyMismatch);
}

// Uses the same account filter as DepositBanks, narrowed to the trimmed currency and ordered by
// account code.
std::vector<std::string> BankRegistersIn(Connection& db, const std::string& currency) {
  std::vector<std::string> banks;
  for (Row r : db.Query("select acccode from glacc where subtipeacc=20 and ischeque=0 and isgeneral=0 "
                        "and currency=? order by acccode",
                        {Trim(currency)}))
    banks.push_back(r.Text("acccode"));
  return banks;
}

std::string NoBankRegisterIn(const std::string& currency) {
  return "there is no bank register in currency " + Trim(currency) + " !";
}

void RequireBankRegisterIn(Connection& db, const std::string& currency) {
  if (BankRegistersIn(db, currency).empty()) throw UserError(NoBankRegisterIn(currency));
}

// Loading every tab here makes Current and Rows usable as soon as the object exists.
IncomingChequeList::IncomingChequeList(CashData& cash, Prompter& prompter, ChequeRights rights)
    : cash_(cash), prompter_(prompter), rights_(rights) {
  Refresh();
}

// kStatus is indexed by the tab's enum value, so the enum order must match it. The current cheque
// number is saved before the reload and looked up again by exact match. If that cheque has gone,
// for example deposited meanwhile, the tab returns to row 0. If the number appears more than once,
// the last match wins.
void IncomingChequeList::Load(IncomingTab tab) {
  static constexpr const char* kStatus[] = {cheque_status::kOutstanding, cheque_status::kCleared,
                                            cheque_status::kRejected};
  const size_t i = Index(tab);
  const IncomingCheque* before = Current(tab);
  const std::string keep = before ? before->nogiro : std::string();
  std::vector<IncomingCheque> rows;
  for (Row r : cash_.Db().Query(std::string(kListQuery) + "where g.status=? order by g.nogiro", {kStatus[i]}))
    rows.push_back(FromRow(r));
  rows_[i] = std::move(rows);
  int found = 0;
  for (size_t k = 0; k < rows_[i].size(); ++k)
    if (rows_[i][k].nogiro == keep) found = static_cast<int>(k);
  current_[i] = found;
}

// The Canceled tab lists cheques with the rejected status.
void IncomingChequeList::Refresh() {
  for (IncomingTab tab : {IncomingTab::Outstanding, IncomingTab::Deposited, IncomingTab::Canceled}) Load(tab);
}

// A row outside the list is ignored, so current_ only ever holds an index that Load or a valid
// call produced.
void IncomingChequeList::SetCurrent(IncomingTab tab, int row) {
  const size_t i = Index(tab);
  if (row >= 0 && static_cast<size_t>(row) < rows_[i].size()) current_[i] = row;
}

// On an empty list this returns nullptr; otherwise current_ is in range. The pointer refers into
// rows_ and becomes invalid at the next Load.
const IncomingCheque* IncomingChequeList::Current(IncomingTab tab) const {
  const size_t i = Index(tab);
  if (rows_[i].empty()) return nullptr;
  return &rows_[i][static_cast<size_t>(current_[i])];
}

const IncomingCheque& IncomingChequeList::Listed(IncomingTab tab) const {
  const IncomingCheque* c = Current(tab);
  if (c == nullptr) throw UserError(kNoChequeInList);
  return *c;
}

bool IncomingChequeList::PopupAvailable() const { return ChequeOpeningPeriod(cash_); }

// With no current cheque, the caption is just "edit cheque " with nothing after it.
std::string IncomingChequeList::EditCaption() const {
  const IncomingCheque* c = Current(IncomingTab::Outstanding);
  return "edit cheque " + (c ? c->nogiro : std::string());
}

std::string IncomingChequeList::DeleteCaption() const {
  const IncomingCheque* c = Current(IncomingTab::Outstanding);
  return "delete cheque " + (c ? c->nogiro : std::string());
}

// Returns every bank register regardless of currency; CheckDeposit refuses a bank whose currency
// differs from the cheque's.
std::vector<std::string> IncomingChequeList::DepositBanks() {
  std::vector<std::string> banks;
  for (Row r : cash_.Db().Query("select acccode from glacc where subtipeacc=20 and ischeque=0 and isgeneral=0 "
                                "order by acccode"))
    banks.push_back(r.Text("acccode"));
  return banks;
}

bool IncomingChequeList::CanDeposit() const {
  return rights_.incair && !cash_.ReadOnly() && Current(IncomingTab::Outstanding) != nullptr;
}

void IncomingChequeList::CheckDepositPossible() const {
  RequireBankRegisterIn(cash_.Db(), Listed(IncomingTab::Outstanding).currency);
}

bool IncomingChequeList::Select(IncomingTab tab, const std::string& nogiro) {
  const std::vector<IncomingCheque>& rows = rows_[Index(tab)];
  for (size_t k = 0; k < rows.size(); ++k) {
    if (!EqualsNoCase(Trim(rows[k].nogiro), Trim(nogiro))) continue;
    current_[Index(tab)] = static_cast<int>(k);
    return true;
  }
  return false;
}

// The checks run in this order: availability, a fresh read of the cheque, the entry's fields, the
// cheque's own data, currency, home-currency journal amount, and finally the lock date of the
// processing date. A false result asks for nothing; a UserError names the refused field.
bool IncomingChequeList::CheckDeposit(const DepositEntry& entry) {
  if (!CanDeposit()) return false;
  Connection& db = cash_.Db();
  IncomingCheque c;
  // Another workstation may have moved the cheque since the list was read.
  if (!ReadIncomingCheque(db, Current(IncomingTab::Outstanding)->nogiro, c) || c.status != cheque_status::kOutstanding) {
    Refresh();
    return false;
  }
  if (entry.tglsetor.IsNull()) throw UserError(kNoDepositDate);
  if (entry.tglcair.IsNull()) throw UserError(kNoProcessingDate);
  if (Trim(entry.bankid).empty()) throw UserError(kNoDepositBank);
  // Only a receipt date strictly after the processing date is refused. A cheque received on the
  // 10th may be processed on the 10th, but not on the 9th.
  if (c.tglgiro > entry.tglcair) throw UserError(kDateBeforeReceipt);
  if (Trim(c.nogiro).empty()) throw UserError(kNoChequeNumber);
  if (c.nilaigiro.Sign() <= 0) throw UserError(kNoChequeAmount);
  CheckDepositCurrency(db, entry.bankid, c.currency);
  CheckJournalAmount(ChequeHomeValue(cash_, c.currency, c.nilaigiro, c.rate));
  CheckLockDate(db, entry.tglcair);
  return true;
}

// Deposit repeats every check itself, so calling CheckDeposit beforehand is optional; when the
// checks answer false, nothing is written and nothing is reported.
void IncomingChequeList::Deposit(const DepositEntry& entry) {
  if (!CheckDeposit(entry)) return;
  Connection& db = cash_.Db();
  // The number is copied before writing because the pointer refers into rows_, which Refresh
  // replaces.
  const std::string nogiro = Current(IncomingTab::Outstanding)->nogiro;
  {
    // The stored dates and bank and the clearing by ClearIncomingCheque are committed together at
    // Commit.
    UnitOfWork work(db);
    db.Execute("update giroin set tglsetor=?, bankid=?, tglcair=? where nogiro=?",
               {entry.tglsetor, entry.bankid, entry.tglcair, nogiro});
    ClearIncomingCheque(cash_, nogiro);
    work.Commit();
  }
  Refresh();
}

// sourceid is lowercased before comparing, so `source` must be passed in lower case, as both
// callers do. Finding any single locked line is enough to refuse.
void CheckClearingUnlocked(Connection& db, const std::string& nogiro, const char* source) {
  const Result r = db.Query("select islocked from gljrl where nojurnal=? and lower(sourceid)=? and islocked<>0 limit 1",
                            {nogiro, std::string(source)});
  if (!r.Empty()) throw UserError(journal_message::kLockedJournal);
}

void IncomingChequeList::CheckCancelDeposit() const {
  if (const IncomingCheque* c = Current(IncomingTab::Deposited)) CheckClearingUnlocked(cash_.Db(), c->nogiro, "cash receipts");
}

// CheckCancelDeposit may throw after the null and read-only tests and before the question is
// asked.
bool IncomingChequeList::CancelDeposit() {
  const IncomingCheque* c = Current(IncomingTab::Deposited);
  if (c == nullptr || cash_.ReadOnly()) return false;
  // A reconciled deposit keeps its journal: removing it would change a reconciled bank book.
  CheckCancelDeposit();
  if (prompter_.Ask(kAskCancelDeposit, "retrieve", Buttons::YesNo, Answer::No) != Answer::Yes) return false;
  const std::string nogiro = c->nogiro;
  Connection& db = cash_.Db();
  {
    UnitOfWork work(db);
    cash_.Posting().DeleteJournal(nogiro, "cash receipts");
    // The status='C' guard makes only a cheque that is still cleared return to 'N'.
    db.Execute("update giroin set status='N' where nogiro=? and status='C'", {nogiro});
    work.Commit();
  }
  Refresh();
  return true;
}

// This is a single statement, so it needs no unit of work. Clearing isreplaced means a rejected
// cheque starts out unreplaced for ChequeReplacement.
bool IncomingChequeList::CancelCheque() {
  const IncomingCheque* c = Current(IncomingTab::Outstanding);
  if (c == nullptr || !rights_.tolak || cash_.ReadOnly()) return false;
  if (prompter_.Ask(kAskCancelCheque, "cancel cheque", Buttons::YesNo, Answer::No) != Answer::Yes) return false;
  // Only an outstanding cheque: one deposited meanwhile keeps its journal and its status.
  cash_.Db().Execute("update giroin set isreplaced=0, status='T', lastedit=null where nogiro=? and status='N'",
                     {c->nogiro});
  Refresh();
  return true;
}

}  // namespace tolvek
