/*
 * Registers a factory for each of the five cash and bank screens with the main window, each making
 * a screen that deletes itself on close. The two list screens are wired so that "new" and "edit"
 * requests open the matching entry screen. The two entry screens are wired so that a save reloads
 * their list, but only if that list is docked. Every factory captures the window, session and
 * prompter by reference, so these must outlive the registered screens.
 */
#include "ui/cash/CashScreens.h"

#include <optional>
#include <string>

#include "ui/base/QtText.h"
#include "ui/cash/CashListWindows.h"
#include "ui/cash/CashOpeningWindow.h"
#include "ui/cash/FundTransferWindow.h"
#include "ui/cash/RegisterEntryWindow.h"
#include "ui/forms/CommandGuard.h"
#include "ui/forms/DataGrid.h"
#include "ui/program/MainWindow.h"

namespace tolvek {

namespace {

// Docks (or activates) an entry screen and asks it for a new record or for one record.
void OpenEntry(TfMain& window, int screen, const std::optional<LookupChoice>& choice) {
  // If the screen cannot be opened, or is not a DockedScreen, the request is dropped without a
  // message.
  auto* docked = dynamic_cast<DockedScreen*>(window.Documents().OpenScreen(screen));
  if (docked == nullptr) return;
  if (choice) {
    // An existing record is opened from the choice; without a choice the screen starts a blank
    // record.
    docked->OpenRecord(*choice);
  } else {
    docked->StartNewRecord();
  }
}

// The list's rows open in the entry screen; a failure to open is shown, never left to the
// event loop.
void ConnectList(TfMain& window, Prompter& prompter, TfListFrame* list, int entry_screen) {
  QObject::connect(list, &TfListFrame::newRequested, &window, [&window, &prompter, entry_screen] {
    RunGuarded(prompter, [&] { OpenEntry(window, entry_screen, std::nullopt); });
  });
  QObject::connect(list, &TfListFrame::editRequested, &window, [&window, &prompter, list, entry_screen](int row) {
    // A row with no key, such as an out-of-range row, opens nothing.
    const std::optional<RecordKey> key = list->Model().RowKey(static_cast<size_t>(row));
    if (!key) return;
    LookupChoice choice;
    // A numeric key goes in becreff and a code key goes in data1, so the entry screen can find
    // either kind of record.
    if (key->IsNumber()) {
      choice.becreff = key->Number();
    } else {
      choice.data1 = key->Code();
    }
    // The choice is captured by reference, which holds because RunGuarded runs the lambda before
    // this handler returns.
    RunGuarded(prompter, [&] { OpenEntry(window, entry_screen, choice); });
  });
}

template <class List>
void ReloadDocked(TfMain& window, int screen) {
  // qobject_cast yields null when the list is not docked or is of another type, and then no reload
  // happens.
  if (auto* list = qobject_cast<List*>(window.Documents().DockedInstance(screen))) list->RefreshClick();
}

}  // namespace

void RegisterCashScreens(TfMain& window, Session& session, Prompter& prompter) {
  window.RegisterScreen(kRegisterListScreen, [&window, &session, &prompter]() -> QWidget* {
    auto* list = new TfJenis(session, prompter);
    list->setAttribute(Qt::WA_DeleteOnClose);
    ConnectList(window, prompter, list, kRegisterEntryScreen);
    return list;
  });
  window.RegisterScreen(kRegisterEntryScreen, [&window, &session, &prompter]() -> QWidget* {
    auto* entry = new TfJenis_In(session, prompter);
    entry->setAttribute(Qt::WA_DeleteOnClose);
    // The queued connection makes the list reload from the event loop only after the entry's save
    // handling has returned.
    QObject::connect(
        entry, &TfJenis_In::registersChanged, &window, [&window] { ReloadDocked<TfJenis>(window, kRegisterListScreen); },
        Qt::QueuedConnection);
    return entry;
  });
  // The opening balance screen has no list and no signals to wire, so it does not capture the
  // window.
  window.RegisterScreen(kCashOpeningScreen, [&session, &prompter]() -> QWidget* {
    auto* screen = new TfInitCash(session, prompter);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    return screen;
  });
  window.RegisterScreen(kFundTransferListScreen, [&window, &session, &prompter]() -> QWidget* {
    auto* list = new TfFundTransfer(session, prompter);
    list->setAttribute(Qt::WA_DeleteOnClose);
    ConnectList(window, prompter, list, kFundTransferScreen);
    return list;
  });
  window.RegisterScreen(kFundTransferScreen, [&window, &session, &prompter]() -> QWidget* {
    auto* entry = new TfShortCutCB(session, prompter);
    entry->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(
        entry, &TfEntryFrame::recordChanged, &window,
        [&window] { ReloadDocked<TfFundTransfer>(window, kFundTransferListScreen); }, Qt::QueuedConnection);
    return entry;
  });
}

}  // namespace tolvek
