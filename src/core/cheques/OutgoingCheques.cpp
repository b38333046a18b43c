/*
 * Holds the outgoing cheques from `giroout` in the same pattern as the incoming list, but with two
 * tabs, outstanding and drawn, each with a current row kept by cheque number across reloads.
 * "Drawn" checks the entry, stores the bank and processing date, clears the cheque in one unit of
 * work and refreshes. Its cancellation removes the "cash payments" journal and makes the cheque
 * outstanding again. The deposit-currency, bank-register and lock checks, and most messages, are
 * shared with IncomingChequeList.
 */
#include "core/cheques/OutgoingCheques.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/cheques/ChequeJournals.h"
#include "core/db/UnitOfWork.h"
#include "core/ledger/LockDate.h"

namespace tolvek {

namespace {

// Unlike the incoming query there is no customer join and no deposit bank or deposit date; the
// supplier column is returned as stored.
constexpr const char* kListQuery =
    "select nogiro, bankgiro, nobukti, currency, suppid, kepada, keterangan, giroacccode, status, userid, lastedit, "
    "tglgiro, jatuhtmp, tglcair, nilaigiro, rate, becreff, lastprd from giroout ";

// As with incoming cheques, status is trimmed for comparison, and any nonzero lastprd counts as
// true.
OutgoingCheque FromRow(const Row& r) {
  OutgoingCheque c;
  c.nogiro = r.Text("nogiro");
  c.bankgiro = r.Text("bankgiro");
  c.nobukti = r.Text("nobukti");
  c.currency = r.Text("currency");
  c.suppid = r.Text("suppid");
  c.kepada = r.Text("kepada");
  c.keterangan = r.Text("keterangan");
  c.giroacccode = r.Text("giroacccode");
  c.status = Trim(r.Text("status"));
  c.userid = r.Text("userid");
  c.lastedit = r.Text("lastedit");
  c.tglgiro = r.DateValue("tglgiro");
  c.jatuhtmp = r.DateValue("jatuhtmp");
  c.tglcair = r.DateValue("tglcair");
  c.nilaigiro = r.Dec("nilaigiro");
  c.rate = r.Dec("rate");
  c.becreff = r.Int("becreff");
  c.lastprd = r.Int("lastprd") != 0;
  return c;
}

}  // namespace

bool ReadOutgoingCheque(Connection& db, const std::string& nogiro, OutgoingCheque& out) {
  Result r = db.Query(std::string(kListQuery) + "where nogiro=?", {nogiro});
  if (r.Empty()) return false;
  out = FromRow(r.First());
  return true;
}

OutgoingChequeList::OutgoingChequeList(CashData& cash, Prompter& prompter, ChequeRights rights)
    : cash_(cash), prompter_(prompter), rights_(rights) {
  Refresh();
}

// kStatus has one entry per OutgoingTab value, in enum order. The current row is restored by exact
// cheque number; when the cheque has left the tab, the row falls back to 0.
void OutgoingChequeList::Load(OutgoingTab tab) {
  static constexpr const char* kStatus[] = {cheque_status::kOutstanding, cheque_status::kCleared};
  const size_t i = Index(tab);
  const OutgoingCheque* before = Current(tab);
  const std::string keep = before ? before->nogiro : std::string();
  std::vector<OutgoingCheque> rows;
  for (Row r : cash_.Db().Query(std::string(kListQuery) + "where status=? order by nogiro", {kStatus[i]}))
    rows.push_back(FromRow(r));
  rows_[i] = std::move(rows);
  int found = 0;
  for (size_t k = 0; k < rows_[i].size(); ++k)
    if (rows_[i][k].nogiro == keep) found = static_cast<int>(k);
  current_[i] = found;
}

void OutgoingChequeList::Refresh() {
  Load(OutgoingTab::Outstanding);
  Load(OutgoingTab::Drawn);
}

// Out-of-range rows are ignored, which keeps Current's index valid.
void OutgoingChequeList::SetCurrent(OutgoingTab tab, int row) {
  const size_t i = Index(tab);
  if (row >= 0 && static_cast<size_t>(row) < rows_[i].size()) current_[i] = row;
}

const OutgoingCheque* OutgoingChequeList::Current(OutgoingTab tab) const {
  const size_t i = Index(tab);
  if (rows_[i].empty()) return nullptr;
  return &rows_[i][static_cast<size_t>(current_[i])];
}

bool OutgoingChequeList::PopupAvailable() const { return ChequeOpeningPeriod(cash_); }

std::string OutgoingChequeList::EditCaption() const {
  const OutgoingCheque* c = Current(OutgoingTab::Outstanding);
  return "edit cheque " + (c ? c->nogiro : std::string());
}

std::string OutgoingChequeList::DeleteCaption() const {
  const OutgoingCheque* c = Current(OutgoingTab::Outstanding);
  return "delete cheque " + (c ? c->nogiro : std::string());
}

// This is the same account filter as the incoming DepositBanks, with no currency filter;
// CheckDrawn refuses a mismatch.
std::vector<std::string> OutgoingChequeList::DrawnBanks() {
  std::vector<std::string> banks;
  for (Row r : cash_.Db().Query("select acccode from glacc where subtipeacc=20 and ischeque=0 and isgeneral=0 "
                                "order by acccode"))
    banks.push_back(r.Text("acccode"));
  return banks;
}

const OutgoingCheque& OutgoingChequeList::Listed(OutgoingTab tab) const {
  const OutgoingCheque* c = Current(tab);
  if (c == nullptr) throw UserError(kNoChequeInList);
  return *c;
}

// Listed throws kNoChequeInList first on an empty outstanding list; otherwise the currency must
// have at least one bank register.
void OutgoingChequeList::CheckDrawPossible() const {
  RequireBankRegisterIn(cash_.Db(), Listed(OutgoingTab::Outstanding).currency);
}

bool OutgoingChequeList::CanDraw() const {
  return rights_.outcair && !cash_.ReadOnly() && Current(OutgoingTab::Outstanding) != nullptr;
}

bool OutgoingChequeList::Select(OutgoingTab tab, const std::string& nogiro) {
  const std::vector<OutgoingCheque>& rows = rows_[Index(tab)];
  for (size_t k = 0; k < rows.size(); ++k) {
    if (!EqualsNoCase(Trim(rows[k].nogiro), Trim(nogiro))) continue;
    current_[Index(tab)] = static_cast<int>(k);
    return true;
  }
  return false;
}

// There is no deposit date here; entry.bankgiro is the bank the cheque is drawn from. The messages
// reused from incoming cheques speak of a receipt date, but the check compares tglgiro with the
// processing date, so a cheque dated the 10th may be drawn on the 10th, not on the 9th.
bool OutgoingChequeList::CheckDrawn(const DrawnEntry& entry) {
  if (!CanDraw()) return false;
  Connection& db = cash_.Db();
  OutgoingCheque c;
  if (!ReadOutgoingCheque(db, Current(OutgoingTab::Outstanding)->nogiro, c) || c.status != cheque_status::kOutstanding) {
    Refresh();
    return false;
  }
  if (entry.tglcair.IsNull()) throw UserError(IncomingChequeList::kNoProcessingDate);
  if (Trim(entry.bankgiro).empty()) throw UserError(kNoDrawnBank);
  if (c.tglgiro > entry.tglcair) throw UserError(IncomingChequeList::kDateBeforeReceipt);
  if (Trim(c.nogiro).empty()) throw UserError(IncomingChequeList::kNoChequeNumber);
  if (c.nilaigiro.Sign() <= 0) throw UserError(IncomingChequeList::kNoChequeAmount);
  // A bank of another currency would be credited with the cheque amount as its own.
  CheckDepositCurrency(db, entry.bankgiro, c.currency);
  CheckJournalAmount(ChequeHomeValue(cash_, c.currency, c.nilaigiro, c.rate));
  CheckLockDate(db, entry.tglcair);
  return true;
}

// As with Deposit, a false result writes nothing. The update replaces the cheque's stored bankgiro
// with the entry's bank before ClearOutgoingCheque runs, and both are committed together.
void OutgoingChequeList::Drawn(const DrawnEntry& entry) {
  if (!CheckDrawn(entry)) return;
  Connection& db = cash_.Db();
  const std::string nogiro = Current(OutgoingTab::Outstanding)->nogiro;
  {
    UnitOfWork work(db);
    db.Execute("update giroout set bankgiro=?, tglcair=? where nogiro=?", {entry.bankgiro, entry.tglcair, nogiro});
    ClearOutgoingCheque(cash_, nogiro);
    work.Commit();
  }
  Refresh();
}

void OutgoingChequeList::CheckCancelDrawn() const {
  if (const OutgoingCheque* c = Current(OutgoingTab::Drawn)) CheckClearingUnlocked(cash_.Db(), c->nogiro, "cash payments");
}

// The question and the caption are those of the incoming cancel deposit. Unlike that one, the
// update also resets lastedit. The status='C' guard leaves untouched any cheque that is no longer
// drawn.
bool OutgoingChequeList::CancelDrawn() {
  const OutgoingCheque* c = Current(OutgoingTab::Drawn);
  if (c == nullptr || cash_.ReadOnly()) return false;
  // A reconciled clearing keeps its journal.
  CheckCancelDrawn();
  if (prompter_.Ask(IncomingChequeList::kAskCancelDeposit, "retrieve", Buttons::YesNo, Answer::No) != Answer::Yes)
    return false;
  const std::string nogiro = c->nogiro;
  {
    UnitOfWork work(cash_.Db());
    cash_.Posting().DeleteJournal(nogiro, "cash payments");
    cash_.Db().Execute("update giroout set status='N', lastedit=null where nogiro=? and status='C'", {nogiro});
    work.Commit();
  }
  Refresh();
  return true;
}

}  // namespace tolvek
