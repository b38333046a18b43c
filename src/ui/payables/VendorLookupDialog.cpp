/*
 * Binds the shared party picker to the vendor side. Choose builds the dialog on the stack and
 * hands it to Run, which shows it and answers the chosen id or nullopt.
 */
#include "ui/payables/VendorLookupDialog.h"

namespace tolvek {

TfVendorLookUp::TfVendorLookUp(Connection& db, Prompter& prompter, const std::string& start_id,
                               QWidget* parent)
    : TfPartyLookUp(VendorParty(), db, prompter, start_id, parent) {}

std::optional<std::string> TfVendorLookUp::Choose(Connection& db, Prompter& prompter,
                                                  const std::string& start_id, QWidget* parent) {
  TfVendorLookUp dialog(db, prompter, start_id, parent);
  return Run(dialog);
}

}  // namespace tolvek
