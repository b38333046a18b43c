/*
 * Registers the master lists screen's factory and gives the session a home-currency chooser that
 * shows TfChooseCurrency over the main window, which must outlive the session's use of it.
 */
#include "ui/documents/DocumentScreens.h"

#include "core/program/Session.h"
#include "ui/documents/InventoryDefaultWindow.h"
#include "ui/documents/ReferenceDialogs.h"
#include "ui/program/MainWindow.h"

namespace tolvek {

void RegisterDocumentScreens(TfMain& window, Session& session, Prompter& prompter) {
  window.RegisterScreen(kMasterListsScreen, [&session, &prompter]() -> QWidget* {
    auto* screen = new TfInventoryDefault(session, prompter);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    return screen;
  });
  session.SetHomeCurrencyChooser([&window](const std::vector<std::string>& codes) {
    return TfChooseCurrency::Choose(codes, &window);
  });
}

}  // namespace tolvek
