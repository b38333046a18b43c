#pragma once
// The vendor picker `TfVendorLookUp` ("Vendor LookUp") that the bill and payment screens
// open: every vendor's name, address and id; "Select", a double click or Enter answers the
// current row's id.
#include "core/payables/VendorParty.h"
#include "ui/documents/PartyLookupDialog.h"

namespace tolvek {

class TfVendorLookUp : public TfPartyLookUp {
  Q_OBJECT
 public:
  // Positioned on the first vendor whose id starts with `start_id` (none: the first row).
  TfVendorLookUp(Connection& db, Prompter& prompter, const std::string& start_id,
                 QWidget* parent = nullptr);

  // Shows the picker; answers the chosen id, nullopt when closed without a choice.
  static std::optional<std::string> Choose(Connection& db, Prompter& prompter,
                                           const std::string& start_id, QWidget* parent);
};

}  // namespace tolvek
