#include "core/cash/CashOpeningBalance.h"

#include "core/base/Errors.h"
#include "core/db/Script.h"
#include "core/db/UnitOfWork.h"
#include "core/db/WorkstationKey.h"
#include "core/ledger/JournalPosting.h"

namespace tolvek {

// Edits the cash registers' opening balances in a scratch table whose fresh name the constructor
// takes before it loads. Load rebuilds that table from glacc and mirrors it in rows_. SetOpening
// writes each edit to the table and the mirror at once, Update copies the table back into glacc in
// one unit of work, and the destructor drops the table. While read-only, none of these writes
// glacc.
CashOpeningBalance::CashOpeningBalance(LedgerData& gl, const AppState& state, Prompter& prompter)
    : gl_(gl), state_(state), prompter_(prompter), table_(NewScratchTableName()) {
  Load();
}

CashOpeningBalance::~CashOpeningBalance() {
  try {
    // Errors are swallowed because a destructor must not throw.
    gl_.Db().Execute("drop table if exists ?", {Ident{table_}});
  } catch (...) {
    // A lost connection leaves the scratch table to the next start-up's cleanup.
  }
}

void CashOpeningBalance::Load() {
  Connection& db = gl_.Db();
  const Ident s{table_};
  StatementBatch batch;
  // Dropping first makes Cancel and Refresh rebuild from glacc, discarding edits not yet updated.
  batch.Add(db.Render("drop table if exists ?", {s}));
  // Reading the screen is not a change: in a past period the chart stays as it is.
  if (!ReadOnly()) {
    // Local-currency registers first take their register opening from the chart opening, so the
    // screen shows the chart value for them.
    batch.Add(db.Render(
        "update glacc set initrealvalue=initbal where currency=? and "
        "      (subtipeacc=10 or subtipeacc=20) and isgeneral=0",
        {gl_.LocalCurrency()}));
  }
  batch.Add(db.Render(
      "create table ? "
      "select acccode, accname, currency, initrealvalue as initbal "
      "from glacc "
      "where (subtipeacc=10 or subtipeacc=20) and isgeneral=0 "
      "order by acccode",
      {s}));
  // The key on acccode serves the per-account updates of SetOpening and the join in Update.
  batch.Add(db.Render("alter table ? add primary key (acccode)", {s}));
  batch.Run(db);
  rows_.clear();
  for (Row row : db.Query("select acccode, accname, currency, initbal from ? order by acccode", {s}))
    rows_.push_back({row.Text("acccode"), row.Text("accname"), row.Text("currency"), row.Dec("initbal")});
}

void CashOpeningBalance::SetOpening(size_t index, const Decimal& amount) {
  // A read-only screen or an out-of-range index is ignored without a message.
  if (ReadOnly() || index >= rows_.size()) return;
  CheckJournalAmount(amount);
  // The value is rounded to 4 places, so 1.23456 is stored as 1.2346, and the same value goes into
  // rows_ so the screen matches the table.
  const Decimal stored = amount.Round(4);
  gl_.Db().Execute("update ? set initbal=? where acccode=?", {Ident{table_}, stored, rows_[index].acccode});
  rows_[index].initbal = stored;
}

void CashOpeningBalance::Update() {
  if (ReadOnly()) return;
  Connection& db = gl_.Db();
  const Ident s{table_};
  {
    UnitOfWork work(db);
    StatementBatch batch;
    // Every register's opening in its own currency takes the scratch table's balance.
    batch.Add(db.Render("update glacc g, ? t set g.initrealvalue = t.initbal where g.acccode=t.acccode", {s}));
    // Only local-currency registers then copy it into the chart opening balance, keeping the two
    // equal; other currencies keep their chart value.
    batch.Add(db.Render(
        "update glacc set initbal=initrealvalue where currency=? and "
        "      (subtipeacc=10 or subtipeacc=20) and isgeneral=0",
        {gl_.LocalCurrency()}));
    batch.Run(db);
    work.Commit();
  }
  // The message follows the commit, so it is shown only once both updates are committed.
  prompter_.Inform(kCashOpeningUpdated);
}

}  // namespace tolvek
