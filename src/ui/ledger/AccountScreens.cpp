#include "ui/ledger/AccountScreens.h"

#include "ui/base/QtText.h"
#include "ui/forms/CommandGuard.h"
#include "ui/ledger/AccountEntryWindow.h"
#include "ui/ledger/AccountListWindow.h"
#include "ui/ledger/LedgerReportDialogs.h"

namespace tolvek {

namespace {

// The account entry docked (or activated) and asked for a new account or for one account.
void OpenAccountEntry(TfMain& window, const std::optional<std::string>& acccode) {
  auto* docked = dynamic_cast<DockedScreen*>(window.Documents().OpenScreen(kAccountEntryScreen));
  if (docked == nullptr) return;
  if (acccode) {
    docked->OpenRecord({0, *acccode, {}, {}});
  } else {
    docked->StartNewRecord();
  }
}

template <class Dialog>
void AttachReport(TfMain& window, Session& session, Prompter& prompter, const char* command) {
  window.RegisterReport(command, [&window, &session, &prompter](const ReportPreset&) {
    Dialog dialog(session, prompter, &window);
    dialog.ExecChecked();
  });
}

}  // namespace

void RegisterAccountScreens(TfMain& window, Session& session, Prompter& prompter) {
  window.RegisterScreen(kChartOfAccountsScreen, [&window, &session, &prompter]() -> QWidget* {
    auto* list = new TfGLACC(session, prompter);
    list->setAttribute(Qt::WA_DeleteOnClose);
    // Opening the entry reads the server: a failure is shown, never left to the event loop.
    QObject::connect(list, &TfGLACC::newRequested, &window, [&window, &prompter] {
      RunGuarded(prompter, [&window] { OpenAccountEntry(window, std::nullopt); });
    });
    QObject::connect(list, &TfGLACC::editRequested, &window, [&window, &prompter](const QString& acccode) {
      RunGuarded(prompter, [&window, &acccode] { OpenAccountEntry(window, ToStdString(acccode)); });
    });
    return list;
  });
  window.RegisterScreen(kAccountEntryScreen, [&window, &session, &prompter]() -> QWidget* {
    auto* entry = new TfGLACC_In(session, prompter);
    entry->setAttribute(Qt::WA_DeleteOnClose);
    // The list reads the chart again once the entry's command has finished.
    QObject::connect(
        entry, &TfGLACC_In::accountsChanged, &window,
        [&window] {
          if (auto* list = qobject_cast<TfGLACC*>(window.Documents().DockedInstance(kChartOfAccountsScreen)))
            list->RefreshClick();
        },
        Qt::QueuedConnection);
    return entry;
  });
  AttachReport<TfPrNSaldo>(window, session, prompter, "NeracaSaldo1");
  AttachReport<TfPrAcc>(window, session, prompter, "DaftarPerkiraan1");
  AttachReport<TfPrSaldo>(window, session, prompter, "SaldoKasBank1");
}

}  // namespace tolvek
