#pragma once
// The lists of invoices and notes with what was paid on them up to an "As Of Date": the
// receivable list by customer (`TfPrARInv` "Receivable"), by salesman (`TfPrARInvSales`
// "Receivable - Sales Person") and by area (`TfPrARInvArea` "Receivable - Area"), and the
// payable list by vendor (`TfPrAPInv` "Payable"). "Status" keeps the outstanding, the fully
// paid or all documents; amounts of notes print negative. The lists show what was open when a
// document entered this company database (`jlhtotal` - `lastpaid`) and what was paid here.
#include <string>

#include "core/base/Date.h"
#include "core/db/Connection.h"
#include "core/partyreports/PartyReportRanges.h"
#include "core/partyreports/PartyReportSide.h"

namespace tolvek {

enum class ListGrouping { Party, Salesman, Area };

class PartyDocumentListDialog : public PartyReportModel {
 public:
  // Salesman and area lists exist on the receivable side only (std::invalid_argument).
  PartyDocumentListDialog(Connection& db, const AppState& state, NumberFormats formats, DocSide side,
                          ListGrouping grouping = ListGrouping::Party);
  ListGrouping Grouping() const { return grouping_; }
  // The dialog's form name and caption (also the report's title).
  const char* Form() const;
  const char* Title() const;

  ListStatus status = ListStatus::Outstanding;
  ListFilter filter = ListFilter::Both;
  TextSpan party;
  DateSpan due;
  DateSpan invoice;   // "From Invoice Date" (payables: "From Invoice#"), "To"
  TextSpan salesman;  // receivables only
  TextSpan area;      // the area list only
  Date as_of;          // required

  Report BuildReport();

 private:
  std::string RowsSql();
  std::vector<TableColumn> Columns() const;
  std::vector<ReportGroup> Groups(const std::vector<std::string>& totals) const;

  ListGrouping grouping_;
};

}  // namespace tolvek
