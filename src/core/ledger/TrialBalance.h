#pragma once
// The trial balance: per detail account of a code range, the opening balance at the start of
// a date range, the movements within it and the ending balance, with the result of the
// earlier months carried into the current-year earnings account; and its parameter dialog
// `TfPrNSaldo` ("Trial Balance") with the period list (the whole working period and its
// twelve months).
//
// A line's date is its journal header's date (`gljrl`.`tgljurnal`). The sums of all lines are
// taken in one pass over `gltrn`, each line finding its journal's date class (before the range
// or within it) in a session-private in-memory table keyed by record number; lines of
// journals after the range, and lines whose journal is missing, count nowhere.
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/db/Connection.h"
#include "core/state/AppState.h"
#include "core/formats/NumberFormats.h"
#include "core/report/Report.h"

namespace tolvek {

struct TrialBalanceRange {
  std::string from_account;  // empty: from the lowest code
  std::string to_account;    // empty: no upper bound
  Date start, end;
};

struct TrialBalanceRow {
  std::string acccode, accname, acctype;
  Decimal initbal, postdb, postcr, curbal;  // debit-positive

  // The opening and ending balance split into the report's Debit and Credit columns.
  Decimal InitDebit() const { return initbal.Sign() > 0 ? initbal : Decimal(); }
  Decimal InitCredit() const { return initbal.Sign() < 0 ? initbal.Abs() : Decimal(); }
  Decimal EndDebit() const { return curbal.Sign() > 0 ? curbal : Decimal(); }
  Decimal EndCredit() const { return curbal.Sign() < 0 ? curbal.Abs() : Decimal(); }
};

struct TrialBalanceTotals {
  Decimal init_debit, init_credit, debit, credit, end_debit, end_credit;
};

struct TrialBalance {
  std::vector<TrialBalanceRow> rows;  // accounts with any figure not zero, in code order
  TrialBalanceTotals totals;
};

// The figures of the trial balance for the range.
TrialBalance ComputeTrialBalance(Connection& db, const TrialBalanceRange& range);

// The report of a computed trial balance: title "Trial Balance", the company, the period text.
Report TrialBalanceReport(const TrialBalance& data, const AppState& state, const NumberFormats& formats,
                          const std::string& period_text);

// The parameter dialog `TfPrNSaldo`.
class TrialBalanceDialog {
 public:
  TrialBalanceDialog(Connection& db, const AppState& state, NumberFormats formats);

  static constexpr const char* kCaption = "Trial Balance";

  // Item 0: the working period as its start and end date in the company's date format
  // joined by " - "; items 1 to 12: its monthly ranges.
  const std::vector<std::string>& PeriodItems() const { return period_items_; }
  int PeriodIndex() const { return period_index_; }
  void SetPeriodIndex(int index);

  const std::string& FromAccount() const { return from_; }
  const std::string& ToAccount() const { return to_; }
  // Leaving "From Account" with a code above "To" copies it into "To" (an empty "To" means no
  // upper bound and stays empty).
  void SetFromAccount(const std::string& code);
  void SetToAccount(const std::string& code);

  TrialBalanceRange Range() const;
  // "Preview" / "Print": the figures as a report.
  Report BuildReport();

 private:
  Connection& db_;
  const AppState& state_;
  NumberFormats formats_;
  std::vector<std::string> period_items_;
  std::vector<std::pair<Date, Date>> period_ranges_;
  int period_index_ = 0;
  std::string from_, to_;
};

}  // namespace tolvek
