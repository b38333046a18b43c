#pragma once
// The worksheet `TfPrLajur` ("Worksheet"): per account its trial balance (opening balance plus
// the movements of the range other than adjusting entries), the adjusting entries (journals
// numbered "ADJ..."), and the sum of both split into the profit and loss (income-statement
// accounts) and the balance sheet (balance-sheet accounts), each as Debit and Credit.
#include <string>
#include <vector>

#include "core/base/Decimal.h"
#include "core/db/Connection.h"
#include "core/formats/NumberFormats.h"
#include "core/report/Report.h"
#include "core/state/AppState.h"
#include "core/statements/StatementPeriods.h"

namespace tolvek {

struct WorksheetRow {
  std::string acccode, accname, acctype;
  Decimal initbal, trial, adjust;  // debit-positive
  Decimal TrialBalance() const { return initbal + trial; }
  Decimal Final() const { return initbal + trial + adjust; }
  bool IncomeStatement() const { return !acctype.empty() && (acctype[0] == 'I' || acctype[0] == 'i'); }
};

// The printed rows, in code order: the net earnings account and all-zero rows left out.
std::vector<WorksheetRow> ComputeWorksheet(Connection& db, const DateRange& range);

class WorksheetDialog {
 public:
  WorksheetDialog(Connection& db, const AppState& state, NumberFormats formats);
  static constexpr const char* kCaption = "Worksheet";

  const std::vector<std::string>& PeriodItems() const { return periods_.Items(); }
  int PeriodIndex() const { return period_index_; }
  void SetPeriodIndex(int index);

  Report BuildReport();

 private:
  Connection& db_;
  const AppState& state_;
  NumberFormats formats_;
  StatementPeriods periods_;
  int period_index_ = 0;
};

}  // namespace tolvek
