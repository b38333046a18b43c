#include "ui/receivables/CustomerScreens.h"

#include <optional>

#include "ui/forms/CommandGuard.h"
#include "ui/program/MainWindow.h"
#include "ui/receivables/CustomerEntryWindow.h"
#include "ui/receivables/CustomerListWindow.h"

namespace tolvek {

namespace {

// Docks (or activates) the entry screen and asks it for a new customer or for one customer.
void OpenEntry(TfMain& window, const std::optional<std::string>& id) {
  auto* docked = dynamic_cast<DockedScreen*>(window.Documents().OpenScreen(kCustomerEntryScreen));
  if (docked == nullptr) return;
  if (id) {
    LookupChoice choice;
    choice.data1 = *id;
    docked->OpenRecord(choice);
  } else {
    docked->StartNewRecord();
  }
}

void ReloadList(TfMain& window) {
  if (auto* list = qobject_cast<TfCustomer*>(window.Documents().DockedInstance(kCustomerListScreen))) {
    list->RefreshClick();
    list->UpdateImportExport();
  }
}

}  // namespace

void RegisterCustomerScreens(TfMain& window, Session& session, Prompter& prompter) {
  window.RegisterScreen(kCustomerListScreen, [&window, &session, &prompter]() -> QWidget* {
    auto* list = new TfCustomer(session, prompter);
    list->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(list, &TfListFrame::newRequested, &window,
                     [&window, &prompter] { RunGuarded(prompter, [&] { OpenEntry(window, std::nullopt); }); });
    QObject::connect(list, &TfListFrame::editRequested, &window, [&window, &prompter, list](int row) {
      const std::optional<RecordKey> key = list->Model().RowKey(static_cast<size_t>(row));
      if (!key) return;
      RunGuarded(prompter, [&] { OpenEntry(window, key->Code()); });
    });
    return list;
  });
  window.RegisterScreen(kCustomerEntryScreen, [&window, &session, &prompter]() -> QWidget* {
    auto* entry = new TfCust_In(session, prompter);
    entry->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(
        entry, &TfCust_In::customersChanged, &window, [&window] { ReloadList(window); }, Qt::QueuedConnection);
    return entry;
  });
}

}  // namespace tolvek
