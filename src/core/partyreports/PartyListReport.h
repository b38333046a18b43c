#pragma once
// The master list of customers (`TfPrCustList` "Customers List") or vendors (`TfPrVdrList`
// "Vendor List") whose names lie in a range, ordered by name and grouped by its first
// character.
#include "core/db/Connection.h"
#include "core/partyreports/PartyReportRanges.h"
#include "core/partyreports/PartyReportSide.h"

namespace tolvek {

class PartyListDialog : public PartyReportModel {
 public:
  PartyListDialog(Connection& db, const AppState& state, NumberFormats formats, DocSide side);

  TextSpan name;  // "From Customer Name" / "From Vendor Name", "To"

  Report BuildReport();

};

}  // namespace tolvek
