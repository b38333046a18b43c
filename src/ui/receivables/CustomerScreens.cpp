/*
 * Registers the customer list and entry screens through the shared party registration, with a
 * factory that creates a new customer entry screen on each call.
 */
#include "ui/receivables/CustomerScreens.h"

#include "core/receivables/CustomerEntry.h"
#include "ui/documents/PartyScreens.h"
#include "ui/receivables/CustomerEntryWindow.h"

namespace tolvek {

void RegisterCustomerScreens(TfMain& window, Session& session, Prompter& prompter) {
  RegisterPartyScreens(
      window, session, prompter, CustomerParty(), {kCustomerListScreen, kCustomerEntryScreen},
      [&session, &prompter]() -> TfPartyEntry* { return new TfCust_In(session, prompter); });
}

}  // namespace tolvek
