/*
 * Sets the shared party picker to the customer side; Choose builds the dialog on the stack and
 * returns Run's answer, so the dialog lives only for that call.
 */
#include "ui/receivables/CustomerLookupDialog.h"

namespace tolvek {

TfCustLookUp::TfCustLookUp(Connection& db, Prompter& prompter, const std::string& start_id,
                           QWidget* parent)
    : TfPartyLookUp(CustomerParty(), db, prompter, start_id, parent) {}

std::optional<std::string> TfCustLookUp::Choose(Connection& db, Prompter& prompter,
                                                const std::string& start_id, QWidget* parent) {
  TfCustLookUp dialog(db, prompter, start_id, parent);
  return Run(dialog);
}

}  // namespace tolvek
