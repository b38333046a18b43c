/*
 * Registers the vendor list and entry screens through the shared party registration. The factory
 * creates a fresh TfVendor_In on each call; it captures `session` and `prompter` by reference, so
 * both must outlive the registration.
 */
#include "ui/payables/VendorScreens.h"

#include "core/payables/VendorParty.h"
#include "ui/documents/PartyScreens.h"
#include "ui/payables/VendorEntryWindow.h"

namespace tolvek {

void RegisterVendorScreens(TfMain& window, Session& session, Prompter& prompter) {
  RegisterPartyScreens(
      window, session, prompter, VendorParty(), {kVendorListScreen, kVendorEntryScreen},
      [&session, &prompter]() -> TfPartyEntry* { return new TfVendor_In(session, prompter); });
}

}  // namespace tolvek
