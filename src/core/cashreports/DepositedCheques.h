#pragma once
// The deposited and drawn cheques `TfPrGiroCair` ("Deposited Cheques"): the cleared cheques
// (`status` "C") of a processing-date or due-date range, either of one kind (`TfRptGiroSgl`:
// received or issued cheques with totals per currency at the end) or of both (`TfRptGiroCair`:
// received cheques in the debit column, issued ones in the credit column, in runs of one
// currency each closed by its sums).
#include "core/base/Date.h"
#include "core/db/Connection.h"
#include "core/formats/NumberFormats.h"
#include "core/report/Report.h"
#include "core/state/AppState.h"

namespace tolvek {

enum class DepositedChoice { All, Received, Issued };

class DepositedChequesDialog {
 public:
  DepositedChequesDialog(Connection& db, const AppState& state, NumberFormats formats);
  static constexpr const char* kCaption = "Deposited Cheques";

  bool by_processing_date = true;  // "Bank Processing Date" or "DueDate"
  Date cair_from, cair_to;         // mTglCair1, mTglCair2
  Date due_from, due_to;           // mTglJth1, mTglJth2
  DepositedChoice print_by = DepositedChoice::All;  // "Print By"

  Report BuildReport();

 private:
  Report BuildOneKind(Report report, bool received);
  Report BuildBothKinds(Report report);
  std::string Condition(std::vector<SqlArg>& args) const;

  Connection& db_;
  const AppState& state_;
  NumberFormats formats_;
};

}  // namespace tolvek
