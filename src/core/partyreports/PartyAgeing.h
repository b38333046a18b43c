#pragma once
// The ageing of open invoices or bills (`TfPrARAge` "Receivable Aging", `TfPrAPAge` "Payable
// Aging"): each open document of the chosen ranges with its open amount spread over "Due"
// and four day columns as of today, subtotals per party and totals per currency. "Will Due"
// spreads what falls due later by the days left; "Already Dued" spreads what is due by the
// days it is late (so a due amount shows under "Due" and under its late column).
#include <string>

#include "core/base/Date.h"
#include "core/db/Connection.h"
#include "core/partyreports/PartyReportRanges.h"
#include "core/partyreports/PartyReportSide.h"
#include "core/report/RowSource.h"

namespace tolvek {

enum class AgeingMode { WillDue, AlreadyDued };

// The day column (0 "<= 30 Days" ... 3 "> 90 Days") a document due on `due` fills at
// `today` in the mode, or -1 when it fills none.
int AgeingBucket(AgeingMode mode, const Date& due, const Date& today);

class PartyAgeingDialog : public PartyReportModel {
 public:
  PartyAgeingDialog(Connection& db, const AppState& state, NumberFormats formats, DocSide side);

  TextSpan party;     // "From Customer" / "From Vendor", "To"
  DateSpan due;       // "From DueDate", "To" (both required)
  DateSpan invoice;   // "From Invoice Date", "To"
  TextSpan salesman;  // "From Sales Person", "To" (receivables only)
  AgeingMode mode = AgeingMode::WillDue;  // "Analyze By"

  // Checks the fields and builds the report as of Clock::Today().
  Report BuildReport();
  // The same report with its open documents held compactly and each row made as it is read
  // (the preview of every document, its files). Checks the fields as BuildReport.
  PagedReport BuildPagedReport();

 private:
  // The documents of the ranges with what is left after `lastpaid` (paid sums come apart).
  std::string DocumentsSql();
};

}  // namespace tolvek
