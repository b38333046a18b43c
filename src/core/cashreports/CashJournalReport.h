#pragma once
// The cash receipts journal `TfPrCbRcp` ("Cash Receipts Journals", form `TfRptCBRcp`) and the
// cash disbursement journal `TfPrCbDisb` ("Cash Disbursement Journals", `TfRptCBDisb`): the
// journals of a date range whose source is "cash receipts" or "cash payments", each with its
// lines in the home currency, its sums and a grand total.
#include "core/base/Date.h"
#include "core/cashreports/CashVoucherReport.h"
#include "core/db/Connection.h"
#include "core/formats/NumberFormats.h"
#include "core/report/Report.h"
#include "core/state/AppState.h"

namespace tolvek {

struct CashJournalSide {
  CashSide side;
  const char* dialog;
  const char* caption;
  const char* source;       // the journals' source id
  const char* date_label;   // caption of the first date box
  const char* joiner;       // between the two dates of the period line
};
const CashJournalSide& CashJournalSideOf(CashSide side);

class CashJournalReportDialog {
 public:
  CashJournalReportDialog(Connection& db, const AppState& state, NumberFormats formats, CashSide side);

  Date from, to;  // Date1, Date2: the working period by default

  const CashJournalSide& Side() const { return side_; }
  Report BuildReport();

 private:
  Connection& db_;
  const AppState& state_;
  NumberFormats formats_;
  const CashJournalSide& side_;
};

}  // namespace tolvek
