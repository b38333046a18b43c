/*
 * Registers the two cheque list screens on the main window; each factory builds a new list window
 * that deletes itself on close. The lambdas hold session and prompter by reference.
 */
#include "ui/cheques/ChequeScreens.h"

#include "ui/cheques/IncomingChequeWindow.h"
#include "ui/cheques/OutgoingChequeWindow.h"
#include "ui/program/MainWindow.h"

namespace tolvek {

void RegisterChequeScreens(TfMain& window, Session& session, Prompter& prompter) {
  window.RegisterScreen(kChequeReceiptScreen, [&session, &prompter]() -> QWidget* {
    auto* list = new TfGiroIn_List(session, prompter);
    list->setAttribute(Qt::WA_DeleteOnClose);
    return list;
  });
  window.RegisterScreen(kChequeIssuedScreen, [&session, &prompter]() -> QWidget* {
    auto* list = new TfGiroOut_List(session, prompter);
    list->setAttribute(Qt::WA_DeleteOnClose);
    return list;
  });
}

}  // namespace tolvek
