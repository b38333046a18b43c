#pragma once
// The customer picker `TfCustLookUp` ("Lookup Customer") that the document and receipt
// screens open: every customer with area and salesman; "Select", a double click or Enter
// answers the current row's id.
#include "core/receivables/CustomerEntry.h"
#include "ui/documents/PartyLookupDialog.h"

namespace tolvek {

class TfCustLookUp : public TfPartyLookUp {
  Q_OBJECT
 public:
  // Positioned on the first customer whose id starts with `start_id` (none: the first row).
  TfCustLookUp(Connection& db, Prompter& prompter, const std::string& start_id,
               QWidget* parent = nullptr);

  // Shows the picker; answers the chosen id, nullopt when closed without a choice.
  static std::optional<std::string> Choose(Connection& db, Prompter& prompter,
                                           const std::string& start_id, QWidget* parent);
};

}  // namespace tolvek
