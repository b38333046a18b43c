/*
 * Builds the customer activity window on the shared party activity window, giving it a
 * CustomerActivity over the document database and a callback that opens the chosen customer's
 * transaction tracing dialog.
 */
#include "ui/receivables/CustomerActivityWindow.h"

#include "core/receivables/CustomerActivity.h"
#include "ui/receivables/CustomerTracingWindows.h"

namespace tolvek {

TfCustAct::TfCustAct(Session& session, Prompter& prompter, QWidget* parent)
    : PartyActivityWindow(
          session, prompter, std::make_unique<CustomerActivity>(session.Documents().Db()), "TfCustAct", "grdCustAct",
          [&session, &prompter](QWidget* over, const std::string& id, const std::string& name,
                                const std::string& currency) {
            TfCustHist dialog(session, prompter, id, name, currency, over);
            dialog.ExecChecked();
          },
          parent) {}

}  // namespace tolvek
