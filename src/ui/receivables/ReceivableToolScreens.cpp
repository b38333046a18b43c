/*
 * Registers factories for the customer activity and customer opening-balance windows; each call
 * builds a fresh window.
 */
#include "ui/receivables/ReceivableToolScreens.h"

#include "ui/program/MainWindow.h"
#include "ui/receivables/CustomerActivityWindow.h"
#include "ui/receivables/CustomerOpeningWindow.h"

namespace tolvek {

void RegisterReceivableToolScreens(TfMain& window, Session& session, Prompter& prompter) {
  window.RegisterScreen(kCustomerActivityScreen, [&session, &prompter]() -> QWidget* {
    auto* screen = new TfCustAct(session, prompter);
    // The window is deleted when it closes, so every open builds a new one.
    screen->setAttribute(Qt::WA_DeleteOnClose);
    return screen;
  });
  window.RegisterScreen(kCustomerOpeningScreen, [&session, &prompter]() -> QWidget* {
    auto* screen = new TfInitCustomer(session, prompter);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    return screen;
  });
}

}  // namespace tolvek
