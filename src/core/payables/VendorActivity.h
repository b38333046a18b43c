#pragma once
// "Vendor Activity" `TfVdrAct`: the party activity of the vendors. Payments count from bill
// payments (vouchers of kind "2") only; vendors have no area.
#include "core/documents/PartyActivity.h"

namespace tolvek {

// The payable side's table of differences.
const ActivitySide& VendorActivitySide();

class VendorActivity : public PartyActivity {
 public:
  // Builds at once.
  explicit VendorActivity(Connection& db) : PartyActivity(db, VendorActivitySide()) {}
  static constexpr const char* kCaption = "Vendor Activity";
};

}  // namespace tolvek
