/*
 * Registers the vendor activity and vendor opening balance screens on the main window. Each
 * factory builds a new window that deletes itself when closed, so every opening gets a fresh
 * window.
 */
#include "ui/payables/PayableToolScreens.h"

#include "ui/payables/VendorActivityWindow.h"
#include "ui/payables/VendorOpeningWindow.h"
#include "ui/payables/VendorTracingWindows.h"
#include "ui/program/MainWindow.h"

namespace tolvek {

void RegisterPayableToolScreens(TfMain& window, Session& session, Prompter& prompter) {
  // The session and the prompter are held by reference, so they must outlive every registered
  // factory and each window those factories create.
  window.RegisterScreen(kVendorActivityScreen, [&session, &prompter]() -> QWidget* {
    // "History" opens the vendor's transaction tracing.
    auto* screen = new TfVdrAct(session, prompter,
                                [&session, &prompter](QWidget* over, const std::string& id, const std::string& name,
                                                      const std::string& currency) {
                                  // A new modal tracing dialog for the chosen vendor is built over
                                  // the window passed in on each "History" request.
                                  TfVendorHist dialog(session, prompter, id, name, currency, over);
                                  dialog.ExecChecked();
                                });
    // The main window gets only a pointer back; closing the window frees it.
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
