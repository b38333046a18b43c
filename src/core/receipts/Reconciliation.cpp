/*
 * Builds the reconciliation screen of one cash or bank register. Load reads the account row, its
 * journal lines in the chosen range and the opening balance, then fills the book balance, while
 * Recompute derives the reconciled balance from the ticked rows only. SetChecked and
 * ChangeTransactionDate write a batch to the journal and, through SourceOf, to the source document
 * of the row's kind, and only then update the cached row. A range must be set, or Load falls back
 * to today's month.
 */
#include "core/receipts/Reconciliation.h"

#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/Script.h"
#include "core/ledger/LockDate.h"

namespace tolvek {

// Case is folded first, so "Bank Transfer" becomes "bank transfer", whose first four letters give
// kind 1. "general" is tested before the prefixes. Any id beginning with "cash", "bank" or "fund"
// counts as 1 before the exact names are compared.
int SourceKindOf(const std::string& sourceid) {
  const std::string s = ToLower(sourceid);
  if (s == "general") return 0;
  const std::string head = s.substr(0, 4);
  if (head == "cash" || head == "bank" || head == "fund") return 1;
  if (s == "purchase" || s == "purch return" || s == "payable" || s == "debit note") return 2;
  if (s == "sales" || s == "sales return" || s == "receivable" || s == "credit note") return 3;
  if (s == "usage" || s == "adjustment" || s == "manufacturing") return 4;
  if (s == "fixed asset") return 5;
  return 0;
}

namespace {

// The source document of a journal by kind: its table, number and date columns; none for
// journals without one.
struct SourceDocument {
  const char* table = nullptr;
  const char* number = nullptr;
  const char* date = nullptr;
};

// Kinds 2 and 5 share the purchase table. Kinds 0 and 4, and any other value, return all-null
// columns, so callers update the journal alone.
SourceDocument SourceOf(int tipe) {
  switch (tipe) {
    case 1: return {"kasbank", "nobukti", "tglbukti"};
    case 2:
    case 5: return {"icbym", "nofaktur", "tglfaktur"};
    case 3: return {"icslm", "nofaktur", "tglfaktur"};
    default: return {};
  }
}

}  // namespace

void Reconciliation::SetCurrentPeriod() {
  const Date today = Clock::Today();
  current_period_ = true;
  from_ = today.FirstDayOfMonth();
  to_ = today.LastDayOfMonth();
}

void Reconciliation::SetRange(const Date& from, const Date& to) {
  current_period_ = false;
  from_ = from;
  to_ = to;
}

// Every field is reset before anything is read, so an empty or unknown register returns with no
// rows, zero balances and kind 1.
void Reconciliation::Load() {
  rows_.clear();
  name_.clear();
  currency_.clear();
  kind_ = 1;
  book_ = reconciled_ = {};
  if (from_.IsNull() || to_.IsNull()) SetCurrentPeriod();
  Connection& db = cash_.Db();
  const Result account =
      db.Query("select acccode,accname,currency,initrealvalue,subtipeacc,ischeque from glacc where acccode=?",
               {account_});
  if (account_.empty() || account.Empty()) return;
  const Row a = account.First();
  name_ = a.Text("accname");
  currency_ = a.Text("currency");
  // `subtipeacc` 10 wins over `ischeque`: a cash account marked as cheque still gets kind 0.
  kind_ = a.Int("subtipeacc") == 10 ? 0 : (a.Int("ischeque") != 0 ? 2 : 1);
  // The register's own currency throughout: the real values of its lines and its opening.
  const Result lines = db.Query(
      "select n.becreff, j.nojurnal, j.tgljurnal, j.uraian, lower(j.sourceid) as sourceid, j.islocked,        "
      "n.dbrealvalue as amtdb, n.crrealvalue as amtcr from gltrn n left join gljrl j on n.becreff=j.becreff "
      "where n.acccode=? and       j.tgljurnal between ? and ? order by j.tgljurnal, j.nojurnal, n.nourut",
      {account_, from_, to_});
  for (Row line : lines) {
    rows_.push_back({line.Int("becreff"), line.Text("nojurnal"), line.DateValue("tgljurnal"), line.Text("uraian"),
                     line.Dec("amtdb"), line.Dec("amtcr"), line.Int("islocked") == 1,
                     SourceKindOf(line.Text("sourceid"))});
  }
  const Result before = db.Query(
      "select sum(ifnull(n.dbrealvalue,0)-ifnull(n.crrealvalue,0)) as amt from gltrn n left join gljrl j "
      "on n.becreff=j.becreff where n.acccode=? and j.tgljurnal<?",
      {account_, from_});
  // The opening balance is the account's initial value plus the net of every line dated before the
  // range. For example, 100 initial and 80 debit less 30 credit earlier gives 150.
  const Decimal initial = a.Dec("initrealvalue") + (before.Empty() ? Decimal() : before.First().Dec("amt"));
  // Both balances start from the same opening, so an untouched screen shows reconciled ending
  // equal to initial.
  book_.initial = reconciled_.initial = initial;
  for (const ReconciliationRow& row : rows_) {
    book_.debit += row.debet;
    book_.credit += row.kredit;
  }
  // Continuing the example, 40 debit and 10 credit in the range give 150 + 40 − 10 = 180.
  book_.ending = initial + book_.debit - book_.credit;
  Recompute();
}

// Only ticked rows count. With rows of 40 debit (ticked) and 10 credit (unticked), the reconciled
// ending is 150 + 40 = 190.
void Reconciliation::Recompute() {
  reconciled_.debit = reconciled_.credit = Decimal();
  for (const ReconciliationRow& row : rows_) {
    if (!row.ischeck) continue;
    reconciled_.debit += row.debet;
    reconciled_.credit += row.kredit;
  }
  reconciled_.ending = reconciled_.initial + reconciled_.debit - reconciled_.credit;
}

void Reconciliation::SetChecked(size_t row, bool checked) {
  // A row index past the end is ignored without error.
  if (row >= rows_.size()) return;
  cash_.CheckWritable();
  ReconciliationRow& r = rows_[row];
  Connection& db = cash_.Db();
  const int v = checked ? 1 : 0;
  StatementBatch batch;
  // Journal and source document are written in one batch, matched by the journal's number. The
  // cached tick changes only after Run returns.
  batch.Add(db.Render("update gljrl set islocked=? where becreff=?", {v, r.becreff}));
  const SourceDocument doc = SourceOf(r.tipe);
  if (doc.table != nullptr) {
    batch.Add(db.Render("update ? set islocked=? where ?=?", {Ident{doc.table}, v, Ident{doc.number}, r.nobukti}));
  }
  batch.Run(db);
  r.ischeck = checked;
  Recompute();
}

void Reconciliation::ChangeTransactionDate(size_t row, const Date& date) {
  if (row >= rows_.size()) return;
  cash_.CheckWritable();
  // Checks run in order: missing date, then each set bound of the working period, then the lock
  // date of the old and of the new date.
  if (date.IsNull()) throw UserError(reconciliation_message::kNoDate);
  const AppState& state = cash_.State();
  if ((!state.period_start.IsNull() && date < state.period_start) ||
      (!state.period_end.IsNull() && date > state.period_end))
    throw UserError(reconciliation_message::kDateOutsidePeriod);
  ReconciliationRow& r = rows_[row];
  Connection& db = cash_.Db();
  CheckLockDate(db, r.tglbukti);
  CheckLockDate(db, date);
  StatementBatch batch;
  batch.Add(db.Render("update gljrl set tgljurnal=? where becreff=?", {date, r.becreff}));
  const SourceDocument doc = SourceOf(r.tipe);
  if (doc.table != nullptr) {
    batch.Add(db.Render("update ? set ?=? where ?=?",
                        {Ident{doc.table}, Ident{doc.date}, date, Ident{doc.number}, r.nobukti}));
  }
  // Only kind 1 journals can clear a cheque; both incoming and outgoing cheques with status C and
  // the journal's number are moved.
  if (r.tipe == 1) {
    // A cheque clearing journal is numbered with the cheque.
    batch.Add(db.Render("update giroin set tglcair=? where status=\"C\" and nogiro=?", {date, r.nobukti}));
    batch.Add(db.Render("update giroout set tglcair=? where status=\"C\" and nogiro=?", {date, r.nobukti}));
  }
  batch.Run(db);
  // The cached row takes the new date, but rows keep their loaded order until the next Load.
  r.tglbukti = date;
}

}  // namespace tolvek
