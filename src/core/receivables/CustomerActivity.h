#pragma once
// "Customer Activity" `TfCustAct`: the party activity of the customers. Payments count from
// customer receipts and cheque clearings only; the customer's area is shown.
#include "core/documents/PartyActivity.h"

namespace tolvek {

// The receivable side's table of differences.
const ActivitySide& CustomerActivitySide();

class CustomerActivity : public PartyActivity {
 public:
  // Builds at once.
  explicit CustomerActivity(Connection& db) : PartyActivity(db, CustomerActivitySide()) {}
  static constexpr const char* kCaption = "Customer Activity";
};

}  // namespace tolvek
