/*
 * Edits account opening balances through a scratch table that belongs to this workstation. Rebuild
 * copies the detail balance-sheet accounts from glacc into the table, splitting initbal into a
 * debit column and a credit column, and LoadRows mirrors the table into rows_. SetDebit and
 * SetCredit write each edit to the table and then to rows_. Update writes the table back into
 * glacc. Close drops the table and is also called by the destructor.
 */
#include "core/ledger/OpeningBalances.h"

#include <stdexcept>

#include "core/db/Script.h"
#include "core/db/WorkstationKey.h"
#include "core/ledger/LineAmounts.h"
#include "core/ledger/PeriodLock.h"

namespace tolvek {

OpeningBalances::OpeningBalances(LedgerData& gl, const AppState& state, Prompter& prompter)
    : gl_(gl), state_(state), prompter_(prompter), table_(NewScratchTableName()) {
  Rebuild();
}

OpeningBalances::~OpeningBalances() {
  // A destructor must not throw, so any exception from dropping the table is swallowed.
  try {
    Close();
  } catch (const std::exception&) {
    // A table left behind is dropped with the workstation's scratch tables at logout.
  }
}

const std::vector<std::string>& OpeningBalances::ColumnCaptions() {
  static const std::vector<std::string> captions{"Account No.", "Account Name", "Debit", "Credit"};
  return captions;
}

bool OpeningBalances::ReadOnly() const { return IsPastPeriod(state_); }

void OpeningBalances::Rebuild() {
  Connection& db = gl_.Db();
  // After Close has cleared table_, Cancel or Refresh gets a fresh scratch name, so the object can
  // be used again.
  if (table_.empty()) table_ = NewScratchTableName();
  StatementBatch batch;
  batch.Add(db.Render("drop table if exists ?", {Ident{table_}}));
  // A positive initbal goes to postdb and a negative one goes, made positive, to postcr. For
  // example, -150 gives postdb 0 and postcr 150, and 0 gives 0 on both sides. The primary key on
  // acccode lets SetSide update one row by its code.
  batch.Add(
      db.Render("create table ? (primary key (acccode)) "
                "select acccode, accname, if(initbal >= 0,initbal,0) as postdb, if(initbal <= "
                "0,abs(initbal),0) as postcr "
                "from glacc where isgeneral=0 and acctype=\"Balance Sheet\"",
                {Ident{table_}}));
  batch.Run(db);
  LoadRows();
}

void OpeningBalances::LoadRows() {
  rows_.clear();
  for (Row r : gl_.Db().Query("select acccode, accname, postdb, postcr from ? order by acccode",
                              {Ident{table_}}))
    rows_.push_back({r.Text("acccode"), r.Text("accname"), r.Dec("postdb"), r.Dec("postcr")});
}

void OpeningBalances::SetDebit(size_t index, const Decimal& amount) { SetSide(index, amount, true); }

void OpeningBalances::SetCredit(size_t index, const Decimal& amount) { SetSide(index, amount, false); }

void OpeningBalances::SetSide(size_t index, const Decimal& amount, bool on_debit) {
  if (ReadOnly()) throw std::logic_error("opening balances are read-only in a past period");
  if (index >= rows_.size()) throw std::out_of_range("opening balance row");
  // The edit is made on a copy and written to the table. rows_ is assigned only after Execute
  // returns.
  OpeningBalanceRow row = rows_[index];
  SetLineSide(row.postdb, row.postcr, amount, on_debit);
  gl_.Db().Execute("update ? set postdb=?, postcr=? where acccode=?",
                   {Ident{table_}, row.postdb, row.postcr, row.acccode});
  rows_[index] = row;
}

void OpeningBalances::Update() {
  if (ReadOnly()) throw std::logic_error("opening balances are read-only in a past period");
  Connection& db = gl_.Db();
  StatementBatch batch;
  // Zeroing first also sets initbal to 0 for accounts outside the scratch table, such as general
  // accounts or accounts of other types.
  batch.Add("update glacc set initbal=0");
  batch.Add(db.Render(
      "update glacc g, ? t set g.initbal = if(t.postdb>0, t.postdb, if(t.postcr>0,- t.postcr,0) ) "
      "where g.acccode=t.acccode",
      {Ident{table_}}));
  // This runs after the initbal update, so initrealvalue takes the new value. Only detail accounts
  // with subtipeacc 10 or 20 in the ledger's local currency are affected.
  batch.Add(
      db.Render("update glacc set initrealvalue=initbal where isgeneral=0 and (subtipeacc=10 or "
                "subtipeacc=20) "
                "and currency=?",
                {gl_.LocalCurrency()}));
  batch.Run(db);
  prompter_.Inform(kOpeningBalanceUpdated);
}

void OpeningBalances::Close() {
  // An empty table_ means the table is already dropped, so a second Close does nothing.
  if (table_.empty()) return;
  gl_.Db().Execute("drop table if exists ?", {Ident{table_}});
  table_.clear();
  rows_.clear();
}

}  // namespace tolvek
