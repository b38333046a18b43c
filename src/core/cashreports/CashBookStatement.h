#pragma once
// The cash book statement `TfPrCBFlow` ("Cash Book Statement", report form `TfRptCBFlow`): per
// register of a code range, its opening balance in its own currency, every journal line on it
// with the running balance and the sums of debits and credits. "Daily" takes the lines of a
// date range and opens with the balance before it; "All Transaction" opens with the
// register's opening balance and lists every line. A register without lines is listed only
// when its opening balance is not zero.
#include <string>

#include "core/base/Date.h"
#include "core/db/Connection.h"
#include "core/formats/NumberFormats.h"
#include "core/report/Report.h"
#include "core/state/AppState.h"

namespace tolvek {

class CashBookStatementDialog {
 public:
  CashBookStatementDialog(Connection& db, const AppState& state, NumberFormats formats);
  static constexpr const char* kCaption = "Cash Book Statement";

  std::string bank_from;  // "Cash/Bank Book" (mBank)
  std::string bank_to;    // "To" (mBank2); empty: no upper bound
  bool daily = true;      // "Daily" (mHarian) or "All Transaction" (mSeluruh)
  Date from, to;          // mTgl1, mTgl2: the working period by default

  // "Print" also needs the first register ("please enter cash/bank book id !").
  void CheckPrint() const;
  Report BuildReport();

 private:
  Connection& db_;
  const AppState& state_;
  NumberFormats formats_;
};

}  // namespace tolvek
