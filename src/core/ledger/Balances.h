#pragma once
// Account balances as every ledger screen shows them. Nothing is stored: a detail account's
// balance is its opening balance plus the debits minus the credits of all its journal lines;
// the net earnings account (glsetup.lracc) shows the period result (every income-statement
// account together); a header account shows the sum of the accounts below it, through
// intermediate headers, as written to `gl_generalbalance`. Balances are debit-positive; a
// screen shows them negated for Credit-normal accounts.
#include <optional>
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/db/Connection.h"

namespace tolvek {

// Header totals only take in accounts of levels 1 to this one.
inline constexpr int kDeepestSummedLevel = 20;

// The balance as a screen shows it: unchanged for Debit-normal accounts, negated for Credit.
Decimal ShownBalance(const Decimal& balance, bool debit_normal);

// One account of the chart with its ledger figures.
struct AccountBalanceRow {
  std::string acccode, accname, acctype, userid;
  int accdb = 1;       // 1 Debit, 0 Credit
  int isgeneral = 0;   // 1 header
  int poslevel = 1;
  int subtipeacc = 0;
  int tipeacc = 1;
  bool income_statement = false;  // acctype is "Income Statement" (server comparison)
  // Detail accounts: the figures of view gl_balance (opening, all debits, all credits,
  // opening + debits - credits). Header accounts: zeros.
  Decimal initbal, postdb, postcr, curbal;
  // Header accounts: the sum of the accounts below them (gl_generalbalance). Zero otherwise.
  Decimal header_total;
  std::optional<size_t> parent;  // index of the header the account belongs to

  bool IsHeader() const { return isgeneral != 0; }
  bool DebitNormal() const { return accdb == 1; }
};

// The period result: debits, credits and balance of every income-statement detail account
// (view gl_profitloss); a profit is negative.
struct ProfitLoss {
  Decimal postdb, postcr, curbal;
};

// One row of `gl_generalbalance`: the total of the accounts of one level under one header.
struct GeneralBalanceRow {
  std::string uplevel;
  int poslevel = 0;
  Decimal totcurbal;
};

struct ChartBalances {
  std::vector<AccountBalanceRow> accounts;  // every account, in code order
  ProfitLoss profit_loss;
  std::string net_earnings;                 // glsetup.lracc
  std::vector<GeneralBalanceRow> general;   // as written to gl_generalbalance

  bool IsNetEarnings(const AccountBalanceRow& row) const;
  // The balance rule: header → header total, net earnings account → period result,
  // detail → curbal. Debit-positive.
  Decimal Balance(size_t index) const;
};

// Compares two account codes the way the server's key does (case and trailing blanks ignored).
bool SameAccount(const std::string& a, const std::string& b);

// The header each account belongs to: the nearest header before it in code order whose level
// is below its own; none for level 1 and for accounts without such a header.
void AssignParents(std::vector<AccountBalanceRow>& accounts);
// The rows of `gl_generalbalance` for accounts with parents assigned, and each header's total:
// detail accounts of level 20, then of levels 19 down to 1, summed per parent; then headers of
// levels 19 down to 1 (each header's own rows complete first), summed per parent.
std::vector<GeneralBalanceRow> BuildGeneralBalance(std::vector<AccountBalanceRow>& accounts);

// Reads the whole chart in code order with the figures of gl_balance and gl_profitloss
// (no hierarchy: parents and header totals stay empty).
ChartBalances ReadChartFigures(Connection& db);
// Reads the whole chart with its figures, computes the hierarchy and header totals, and
// rewrites `gl_generalbalance` (under a table lock, so that two workstations rebuilding it at
// the same time never mix their rows).
ChartBalances LoadChartBalances(Connection& db);

// The figures of one account as the account entry screen shows them (debit-positive).
struct AccountFigures {
  Decimal opening, debit, credit, ending;
};
// Detail account: opening balance, the sums of its lines, opening + debits - credits. The net
// earnings account: the debits and credits of every line on an income-statement account and
// ending = debits - credits. Header accounts: zeros. Unknown accounts: zeros.
AccountFigures EntryFigures(Connection& db, const std::string& acccode);

// The account history of the entry screen.
struct HistoryRow {
  Date date;
  std::string description;
  Decimal debit, credit, balance;
  std::string voucher, source;
  bool opening = false;  // the "begining balance" row
};
struct AccountHistory {
  std::vector<HistoryRow> rows;  // the opening row first, then the lines with running balance
  Decimal total_debit, total_credit;
};
inline constexpr const char* kOpeningHistoryText = "begining balance";
// Opening = opening balance + (debits - credits) of the account's lines dated (journal date)
// before `from`; then every line dated from `from` to `to`, by date, journal number and line.
AccountHistory ReadAccountHistory(Connection& db, const std::string& acccode, const Date& from, const Date& to);

}  // namespace tolvek
