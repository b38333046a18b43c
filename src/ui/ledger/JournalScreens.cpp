#include "ui/ledger/JournalScreens.h"

#include <QCoreApplication>
#include <QThread>
#include <exception>

#include "core/forms/FormCustomization.h"
#include "ui/forms/FormCustomizer.h"
#include "ui/ledger/JournalEntryWindow.h"
#include "ui/ledger/JournalListWindow.h"
#include "ui/ledger/JournalWidgets.h"
#include "ui/ledger/OpeningBalanceBackupDialog.h"
#include "ui/ledger/OpeningBalanceWindow.h"
#include "ui/ledger/PeriodClosingWindow.h"

namespace tolvek {

namespace {

constexpr int kJournalEntryScreen = 22;
constexpr int kJournalListScreen = 500;
constexpr int kOpeningBalanceScreen = 201;

// The house style and the caption overrides of a new screen.
QWidget* Customized(QWidget* screen, Session& session) {
  MainModule& main = session.Main();
  try {
    FormCustomization store(main.Db(), main.State(), session.Formats(),
                            [&session] { return session.Users().IsServiceLogin(); });
    ApplyFormDefaults(screen, store);
  } catch (const std::exception&) {
    // A screen without its customized captions is still fully usable.
  }
  return screen;
}

// The ledger module's connection while it is connected, else the main connection.
Connection& LedgerConnection(Session& session) {
  return session.DataModulesConnected() ? session.Ledger().Db() : session.Main().Db();
}

// Ends the program without the exit sequence: its message loop returns once the running
// command is done. Without a running loop there is nothing to end (and nothing may be left
// behind that would stop a later loop).
void EndMessageLoop() {
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

}  // namespace

void RegisterJournalScreens(TfMain& window, Session& session, Prompter& prompter) {
  const AppState& state = session.Main().State();
  auto open_entry = [&window](std::optional<int64_t> becreff) {
    auto* entry = dynamic_cast<DockedScreen*>(window.Documents().OpenScreen(kJournalEntryScreen));
    if (!entry) return;
    if (becreff)
      entry->OpenRecord({*becreff, {}, {}, {}});
    else
      entry->StartNewRecord();
  };
  window.RegisterScreen(kJournalListScreen, [&session, &prompter, &state, open_entry] {
    return Customized(new TfGLJRL(session.Ledger(), state, prompter, CachedRights(session.Users()),
                                  session.Formats(), open_entry),
                      session);
  });
  window.RegisterScreen(kJournalEntryScreen, [&session, &prompter, &state] {
    return Customized(new TfGLJRL_In(session.Ledger(), state, prompter,
                                     CachedRights(session.Users()), session.Formats()),
                      session);
  });
  window.RegisterScreen(kOpeningBalanceScreen, [&session, &prompter, &state] {
    return Customized(new TfInitBal(session.Ledger(), state, prompter, session.Formats()), session);
  });
  window.SetCommandHandler("BackupInitialBalance1", [&session, &prompter, &state] {
    RunBackupOpeningBalance(LedgerConnection(session), state, prompter);
  });
  window.SetCommandHandler("RestoreInitialBalance1", [&window, &session, &prompter, &state] {
    RunRestoreOpeningBalance(LedgerConnection(session), state, prompter, &window);
  });
  window.SetCommandHandler("ClosePeriod1", [&window, &session] {
    RunClosingPeriod(session, window.Documents(), &window, EndMessageLoop);
  });
}

}  // namespace tolvek
