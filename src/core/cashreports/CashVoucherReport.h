#pragma once
// The cash receipts `TfPrCBIn` ("Cash Receipts"; forms `TfRptCBIn` summary, `TfRptCBInDtl`
// detail) and cash payments `TfPrCBOut` ("Cash Payments"; `TfRptCBOut`, `TfRptCBOutDtl`):
// the receiving (`transtype` "1") or paying (`transtype` "2") vouchers of a register range,
// per register in the register's currency. The summary lists each voucher's amount as a party
// payment or another one; the detail lists under each voucher the documents it settled and
// its income or expense lines. One model serves both sides through their table of
// differences.
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/db/Connection.h"
#include "core/formats/NumberFormats.h"
#include "core/report/Report.h"
#include "core/state/AppState.h"

namespace tolvek {

enum class CashSide { Receipts, Payments };

struct CashVoucherSide {
  CashSide side;
  const char* dialog;        // form name of the dialog
  const char* caption;       // dialog caption and report title
  const char* transtype;
  const char* filters[3];    // " Filter By " choices: party payments, others, all
  const char* conditions[3];
  const char* party_documents;  // join of the settled documents' party
  const char* line_sign;        // avncost status counted positive
  const char* party_word;       // description word of a party payment
  const char* other_word;       // description word of another voucher
  const char* party_column;     // summary column captions
  const char* other_column;
  const char* summary_heading;
  const char* detail_form;
  const char* summary_form;
};
const CashVoucherSide& CashVoucherSideOf(CashSide side);

class CashVoucherReportDialog {
 public:
  CashVoucherReportDialog(Connection& db, const AppState& state, NumberFormats formats, CashSide side);

  std::string bank_from;  // "Cash Book" (mBank1)
  std::string bank_to;    // "To" (mBank2); empty: no upper bound
  bool daily = true;      // "Daily" or "All Transaction"
  Date from, to;
  bool detail = true;     // " Show In ": "Detail" or "Summary"
  int filter = 2;         // " Filter By ": index into the side's filters (all by default)

  const CashVoucherSide& Side() const { return side_; }
  Report BuildReport();

 private:
  void Check() const;
  // The voucher conditions after "where" and their arguments.
  std::string Conditions(std::vector<SqlArg>& args) const;
  Report BuildSummary(Report report);
  Report BuildDetail(Report report);

  Connection& db_;
  const AppState& state_;
  NumberFormats formats_;
  const CashVoucherSide& side_;
};

}  // namespace tolvek
