/*
 * Works out the per-account figures of the financial statements from the trial balance, plus the
 * helpers that read a column from the previous period's archive database. `BalanceFigures` keeps
 * balance-sheet balances and folds the income-statement result into the net earnings account. It
 * refuses any result that has no account to go to. `MovementFigures` keeps each account's net
 * postings within the range. `DatabaseSwitch` changes the connection's default database for a
 * scope and restores the one it found.
 */
#include "core/statements/StatementFigures.h"

#include <cstdio>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/Identifier.h"
#include "core/ledger/TrialBalance.h"

namespace tolvek {

namespace {

// Income-statement accounts are those whose type starts with "I" in either case. An empty type is
// not one.
bool IsIncomeStatementType(const std::string& acctype) {
  return !acctype.empty() && (acctype[0] == 'I' || acctype[0] == 'i');
}

struct EarningsAccounts {
  std::string lrthn, lracc;
};

// Only the first `glsetup` row is read, and its codes are trimmed and upper-cased to match the
// figure keys. With no row, both codes are empty.
EarningsAccounts ReadEarningsAccounts(Connection& db) {
  Result r = db.Query("select lrthn, lracc from glsetup limit 1");
  if (r.Empty()) return {};
  return {ToUpper(Trim(r.First().Text("lrthn"))), ToUpper(Trim(r.First().Text("lracc")))};
}

// An empty code or a header account (`isgeneral` not 0) does not count.
bool IsDetailAccount(Connection& db, const std::string& acccode) {
  return !acccode.empty() &&
         !db.Query("select acccode from glacc where acccode=? and isgeneral=0", {acccode}).Empty();
}

void RequireRange(const DateRange& range) {
  if (range.start.IsNull() || range.end.IsNull()) throw UserError("please select the period !");
  if (range.end < range.start) throw UserError("the end date is before the start date !");
}

}  // namespace

// The code is normalised the same way as the keys, so differences in case and trailing blanks
// still match.
Decimal ColumnFigures::Get(const std::string& acccode) const {
  auto it = by_account.find(ToUpper(Trim(acccode)));
  return it == by_account.end() ? Decimal() : it->second;
}

ColumnFigures BalanceFigures(Connection& db, const DateRange& range) {
  RequireRange(range);
  const EarningsAccounts earnings = ReadEarningsAccounts(db);
  // The trial balance already carries the earlier result into the current-year earnings
  // account; what it cannot place is checked here so that no result disappears.
  const TrialBalance tb = ComputeTrialBalance(db, {"", "", range.start, range.end});
  ColumnFigures figures;
  Decimal carried, result;
  // Income-statement rows are summed into `result` and get no figure of their own, so `Get` reads
  // 0 for them.
  for (const TrialBalanceRow& row : tb.rows) {
    if (IsIncomeStatementType(row.acctype)) {
      result += row.curbal;
      continue;
    }
    figures.by_account[ToUpper(Trim(row.acccode))] = row.curbal;
  }
  if (!result.IsZero() && !IsDetailAccount(db, earnings.lracc))
    throw UserError("the net earnings account is not set or not found, please check the default accounts !");
  // An earlier result is only lost when the current-year earnings account is missing.
  if (!IsDetailAccount(db, earnings.lrthn)) {
    // Sums, for every income-statement detail account, its opening balance plus its lines dated
    // before the range start: the result that could not be carried.
    Result early = db.Query(
        "select ifnull(sum(ifnull(n.amtdb,0)-ifnull(n.amtcr,0)),0)+(select ifnull(sum(initbal),0) from glacc "
        "where isgeneral=0 and left(acctype,1)='I') as r "
        "from gltrn n join gljrl j on j.becreff=n.becreff join glacc g on g.acccode=n.acccode "
        "where j.tgljurnal<? and left(g.acctype,1)='I' and g.isgeneral=0",
        {range.start});
    if (!early.Empty() && !early.First().Dec("r").IsZero())
      throw UserError("the current year earnings account is not set or not found, please check the default accounts !");
  }
  // A non-zero result gets here only when `lracc` is a detail account. A result of zero may be
  // dropped when no code is set.
  if (!earnings.lracc.empty()) figures.by_account[earnings.lracc] = result;
  return figures;
}

ColumnFigures MovementFigures(Connection& db, const DateRange& range) {
  RequireRange(range);
  const TrialBalance tb = ComputeTrialBalance(db, {"", "", range.start, range.end});
  ColumnFigures figures;
  // Accounts with no postings in the range are left out, and they read as zero.
  for (const TrialBalanceRow& row : tb.rows)
    if (!row.postdb.IsZero() || !row.postcr.IsZero())
      figures.by_account[ToUpper(Trim(row.acccode))] = row.postdb - row.postcr;
  return figures;
}

std::string PreviousPeriodDatabase(const AppState& state) {
  // Period 1 or lower has no earlier archive. Otherwise, with `company_db` "Books_0003" and viewed
  // period 4, the base becomes "books" and the answer "books_0003".
  if (state.viewed_period <= 1) return {};
  std::string base = ToLower(state.company_db);
  const size_t archive = base.find("_0");
  if (archive != std::string::npos) base.resize(archive);
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d", state.viewed_period - 1);
  return base + "_" + digits;
}

bool DatabaseExists(Connection& db, const std::string& database) {
  return !db.Query("select schema_name from information_schema.schemata where schema_name=?", {database})
              .Empty();
}

DatabaseSwitch::DatabaseSwitch(Connection& db, const std::string& database) : db_(db) {
  // An empty name means no default database was set, and the destructor then leaves the switched
  // one in place.
  previous_ = db_.Query("select database() as d").First().Text("d");
  db_.Execute("use ?", {Ident{CheckIdentifier(database)}});
}

// Destructors must not throw, so a failure to switch back is swallowed here.
DatabaseSwitch::~DatabaseSwitch() {
  try {
    if (!previous_.empty()) db_.Execute("use ?", {Ident{previous_}});
  } catch (...) {
    // The connection is unusable then; its next statement reports the failure.
  }
}

}  // namespace tolvek
