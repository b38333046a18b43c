#pragma once
// One balance line per party as of a date (`TfPrARCust` "Receivable Balance", `TfPrAPVendor`
// "Payable Balance"): in summary the signed open amount with the party's account; in detail
// the opening balance, the invoices (bills) and notes of the period, the payments and the
// ending balance. Only documents dated up to the as-of date and payments dated up to it count.
#include <string>

#include "core/base/Date.h"
#include "core/db/Connection.h"
#include "core/partyreports/PartyReportRanges.h"
#include "core/partyreports/PartyReportSide.h"

namespace tolvek {

class PartyBalanceDialog : public PartyReportModel {
 public:
  PartyBalanceDialog(Connection& db, const AppState& state, NumberFormats formats, DocSide side);

  TextSpan party;
  Date as_of;            // "As Of Date"; empty: every document and payment
  bool summary = false;  // "Print Summary"

  Report BuildReport();

 private:
  std::string RowsSql();

};

}  // namespace tolvek
