#include "ui/payables/PayableToolScreens.h"

#include "ui/payables/VendorActivityWindow.h"
#include "ui/payables/VendorOpeningWindow.h"
#include "ui/program/MainWindow.h"

namespace tolvek {

void RegisterPayableToolScreens(TfMain& window, Session& session, Prompter& prompter) {
  window.RegisterScreen(kVendorActivityScreen, [&session, &prompter]() -> QWidget* {
    auto* screen = new TfVdrAct(session, prompter);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    return screen;
  });
  window.RegisterScreen(kVendorOpeningScreen, [&session, &prompter]() -> QWidget* {
    auto* screen = new TfInitVendor(session, prompter);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    return screen;
  });
}

}  // namespace tolvek
