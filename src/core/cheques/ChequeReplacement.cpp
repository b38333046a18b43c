/*
 * Replaces a rejected incoming cheque with new cheques and, optionally, a cash receipt that
 * together must equal its amount. The constructor loads the rejected cheque and refuses one that
 * is not status 'T' or is already replaced. Replacements are kept in memory, each validated as it
 * is added or edited. Check and Ok run the entry checks, then re-run the database checks just
 * before writing. Ok then inserts the new cheques, saves the cash voucher when there is cash, and
 * flags the rejected cheque replaced, all in one unit of work.
 */
#include "core/cheques/ChequeReplacement.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/cash/VoucherSave.h"
#include "core/cheques/ChequeJournals.h"
#include "core/db/UnitOfWork.h"
#include "core/ledger/LockDate.h"
#include "core/ledger/RecordNumbers.h"

namespace tolvek {

ChequeReplacement::ChequeReplacement(CashData& cash, Prompter& prompter, const std::string& rejected,
                                     const Date& today)
    : cash_(cash), prompter_(prompter), today_(today) {
  // A missing cheque and one of another status give the same message. rejected_ is filled by the
  // read and feeds every later default and check.
  if (!ReadIncomingCheque(cash_.Db(), rejected, rejected_) || rejected_.status != cheque_status::kRejected)
    throw UserError("cheque " + rejected + " is not a canceled cheque !");
  // Checked only once the status is known to be rejected.
  if (rejected_.isreplaced) throw UserError(kAlreadyReplaced);
  reason = rejected_.kettolak;
  cash_entry.date = today;
}

std::vector<std::string> ChequeReplacement::CashAccounts() {
  std::vector<std::string> accounts;
  for (Row r : cash_.Db().Query("select acccode from glacc where subtipeacc=10 and isgeneral=0 order by acccode"))
    accounts.push_back(r.Text("acccode"));
  return accounts;
}

ReplacementCheque ChequeReplacement::NewReplacement() const {
  // A replacement starts with the rejected cheque's due date, full amount, description and bank,
  // received today, with no number.
  return ReplacementCheque{"", rejected_.jatuhtmp, rejected_.nilaigiro, rejected_.keterangan, today_,
                           rejected_.bankgiro};
}

void ChequeReplacement::CheckReplacement(const ReplacementCheque& c, const std::string& previous) const {
  const std::string number = Trim(c.nogiro);
  if (number.empty()) throw UserError(kNoNumber);
  if (c.jatuhtmp.IsNull()) throw UserError(kNoDueDate);
  if (c.nilaigiro.Sign() <= 0) throw UserError(kNoAmount);
  if (Trim(c.keterangan).empty()) throw UserError(kNoNote);
  // The amount is measured at the rejected cheque's currency and rate, because the new cheque
  // inherits both when it is written.
  CheckJournalAmount(ChequeHomeValue(cash_, rejected_.currency, c.nilaigiro, rejected_.rate));
  if (number.size() > 30) throw UserError("cheque no. is too long (at most 30 characters) !");
  // previous is the number of the cheque being edited, so keeping that number does not clash with
  // the cheque's own entry in the list.
  for (const ReplacementCheque& other : replacements_)
    if (EqualsNoCase(Trim(other.nogiro), number) && !EqualsNoCase(number, previous)) throw UserError(kDuplicate);
  // The number must also be new in giroin, rejected cheques included.
  if (!cash_.Db().Query("select nogiro from giroin where nogiro=? limit 1", {number}).Empty())
    throw UserError(kDuplicate);
}

void ChequeReplacement::AddReplacement(const ReplacementCheque& cheque) {
  CheckReplacement(cheque, "");
  replacements_.push_back(cheque);
  replacements_.back().nogiro = Trim(cheque.nogiro);
}

void ChequeReplacement::EditReplacement(size_t index, const ReplacementCheque& cheque) {
  if (index >= replacements_.size()) return;
  CheckReplacement(cheque, Trim(replacements_[index].nogiro));
  replacements_[index] = cheque;
  replacements_[index].nogiro = Trim(cheque.nogiro);
}

bool ChequeReplacement::DeleteReplacement(size_t index) {
  if (index >= replacements_.size()) return false;
  if (prompter_.Ask(kAskDelete, "delete", Buttons::YesNo, Answer::No) != Answer::Yes) return false;
  replacements_.erase(replacements_.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

Decimal ChequeReplacement::ReplacedTotal() const {
  // For example, a rejected cheque of 1000 is covered by a cash amount of 400 plus two cheques of
  // 300 each.
  Decimal total = cash_entry.amount;
  for (const ReplacementCheque& c : replacements_) total += c.nilaigiro;
  return total;
}

void ChequeReplacement::CheckCash() {
  // With no cash amount no voucher is written, so none of its fields are required.
  if (cash_entry.amount.IsZero()) return;
  if (Trim(cash_entry.account).empty()) throw UserError(kNoCashAccount);
  Result r = cash_.Db().Query("select currency from glacc where acccode=?", {cash_entry.account});
  // An account that is not found counts as having an empty currency.
  const std::string currency = r.Empty() ? std::string() : Trim(r.First().Text("currency"));
  if (!EqualsNoCase(currency, Trim(rejected_.currency))) throw UserError(kCashCurrency);
  if (Trim(cash_entry.nobukti).empty()) throw UserError(kNoVoucherNumber);
  if (Trim(cash_entry.keterangan).empty()) throw UserError(kNoCashNote);
}

namespace {

// The cash replacement voucher: a receipt of transtype "7" debiting the cash account and
// crediting the rejected cheque's account. It keeps the cheque's rate so that posting it
// again gives the same journal.
VoucherDocument CashVoucher(const CashData& cash, const CashReplacement& c, const IncomingCheque& rejected) {
  VoucherDocument v;
  v.transtype = "7";
  v.type = "4";
  v.nobukti = Trim(c.nobukti);
  v.jenis = c.account;
  v.jumlah = c.amount;
  // A local-currency rejected cheque gets rate 1 whatever its stored rate is.
  v.rate = EqualsNoCase(Trim(rejected.currency), cash.LocalCurrency()) ? Decimal::FromInt(1) : rejected.rate;
  v.tglbukti = c.date;
  v.keterangan = c.keterangan;
  VoucherLine line;
  line.acccode = rejected.giroacccode;
  line.jumlah = c.amount;
  line.status = "CR";
  line.keterangan = c.keterangan;
  v.lines = {line};
  return v;
}

}  // namespace

void ChequeReplacement::WriteReplacementCheques() {
  Connection& db = cash_.Db();
  const std::string user = cash_.Posting().Settings().user_id;
  for (const ReplacementCheque& c : replacements_) {
    const int64_t becreff = NextRecordNumber(db, "kasbank", "invoice", "newcashbank");
    // The insert copies inkaso, custid, rate, currency, giroacccode and pemilik from the rejected
    // row, and records its number in nogirolama. Status 'N' with islastprd 0 makes each one an
    // ordinary outstanding cheque.
    db.Execute(
        "insert into giroin(nogiro,nobukti,nogirolama,bankgiro,inkaso,nilaigiro,jatuhtmp,custid,keterangan,rate,"
        "currency,giroacccode,pemilik,tglgiro,ischeque,status,userid,becreff,islastprd) "
        "select ?,?,nogiro,?,inkaso,?,?,custid,?,rate,currency,giroacccode,pemilik,?,0,'N',?,?,0 "
        "from giroin where nogiro=?",
        {c.nogiro, c.nogiro, c.bankgiro, c.nilaigiro, c.jatuhtmp, c.keterangan, c.tglgiro, user, becreff,
         rejected_.nogiro});
  }
}

bool ChequeReplacement::CheckEntries() {
  if (Trim(reason).empty()) throw UserError(kNoReason);
  if (reason.size() > 200) throw UserError("reason is too long (at most 200 characters) !");
  CheckCash();
  // The totals must match exactly. A mismatch shows an error box and answers false instead of
  // throwing.
  if (ReplacedTotal() != rejected_.nilaigiro) {
    prompter_.Error(kAmountNotEqual, "cheque amount");
    return false;
  }
  return true;
}

// Every check before the first write: the voucher's own, the numbers again, the rejected
// cheque still waiting for its replacement.
void ChequeReplacement::CheckBeforeWrite() {
  if (!cash_entry.amount.IsZero()) {
    CheckVoucher(cash_, CashVoucher(cash_, cash_entry, rejected_));
    CheckLockDate(cash_.Db(), cash_entry.date);
  }
  // The list was checked when entered, but another workstation may have used a number since, so
  // each number is looked up again.
  for (const ReplacementCheque& c : replacements_)
    if (!cash_.Db().Query("select nogiro from giroin where nogiro=? limit 1", {c.nogiro}).Empty())
      throw UserError(kDuplicate);
  IncomingCheque now;
  // The cheque is re-read instead of trusting rejected_, so a replacement made elsewhere after the
  // constructor is caught.
  if (!ReadIncomingCheque(cash_.Db(), rejected_.nogiro, now) || now.isreplaced) throw UserError(kAlreadyReplaced);
}

bool ChequeReplacement::Check() {
  if (cash_.ReadOnly() || !CheckEntries()) return false;
  // Check runs the same checks as Ok but writes nothing.
  CheckBeforeWrite();
  return true;
}

bool ChequeReplacement::Ok() {
  if (cash_.ReadOnly() || !CheckEntries()) return false;
  // The question comes after the entry checks and defaults to No. The checks against the database
  // follow it, so they hold at the moment of writing.
  if (prompter_.Ask(kAskCommit, "save", Buttons::YesNo, Answer::No) != Answer::Yes) return false;
  CheckBeforeWrite();
  const bool with_cash = !cash_entry.amount.IsZero();
  Connection& db = cash_.Db();
  // The new cheques, the voucher and the replaced flag share this one unit of work, which is
  // committed only after all three.
  UnitOfWork work(db);
  WriteReplacementCheques();
  if (with_cash) SaveVoucher(cash_, CashVoucher(cash_, cash_entry, rejected_));
  db.Execute("update giroin set isreplaced=1, kettolak=?, lastedit=null where nogiro=?", {reason, rejected_.nogiro});
  work.Commit();
  return true;
}

}  // namespace tolvek
