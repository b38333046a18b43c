/*
 * Both tracing dialogs are the shared party dialogs set to the customer side; only the transaction
 * tracing dialog also takes the customer's currency.
 */
#include "ui/receivables/CustomerTracingWindows.h"

namespace tolvek {

TfCustHist::TfCustHist(Session& session, Prompter& prompter, const std::string& id,
                       const std::string& name, const std::string& currency, QWidget* parent)
    : TfPartyHist(CustomerParty(), session, prompter, id, name, currency, parent) {}

TfCustDPHist::TfCustDPHist(Session& session, Prompter& prompter, const std::string& id,
                           const std::string& name, QWidget* parent)
    : TfPartyDPHist(CustomerParty(), session, prompter, id, name, parent) {}

}  // namespace tolvek
