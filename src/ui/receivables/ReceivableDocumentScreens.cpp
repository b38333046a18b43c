#include "ui/receivables/ReceivableDocumentScreens.h"

#include <optional>

#include "ui/forms/CommandGuard.h"
#include "ui/program/MainWindow.h"
#include "ui/receivables/ReceivableDocumentList.h"
#include "ui/receivables/ReceivableDocumentWindow.h"

namespace tolvek {

namespace {

void OpenEntry(TfMain& window, int screen, const std::optional<LookupChoice>& choice) {
  auto* docked = dynamic_cast<DockedScreen*>(window.Documents().OpenScreen(screen));
  if (docked == nullptr) return;
  if (choice) {
    docked->OpenRecord(*choice);
  } else {
    docked->StartNewRecord();
  }
}

void RegisterKind(TfMain& window, Session& session, Prompter& prompter, const DocumentKind& kind, int list_screen,
                  int entry_screen) {
  window.RegisterScreen(list_screen, [&window, &session, &prompter, &kind, entry_screen]() -> QWidget* {
    auto* list = new TfReceivableDocumentList(kind, session, prompter);
    list->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(list, &TfListFrame::newRequested, &window, [&window, &prompter, entry_screen] {
      RunGuarded(prompter, [&] { OpenEntry(window, entry_screen, std::nullopt); });
    });
    QObject::connect(list, &TfListFrame::editRequested, &window, [&window, &prompter, list, entry_screen](int row) {
      const std::optional<RecordKey> key = list->Model().RowKey(static_cast<size_t>(row));
      if (!key || !key->IsNumber()) return;
      LookupChoice choice;
      choice.becreff = key->Number();
      RunGuarded(prompter, [&] { OpenEntry(window, entry_screen, choice); });
    });
    return list;
  });
  window.RegisterScreen(entry_screen, [&window, &session, &prompter, &kind, list_screen]() -> QWidget* {
    auto* entry = new TfReceivableDocument_In(kind, session, prompter);
    entry->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(
        entry, &TfEntryFrame::recordChanged, &window,
        [&window, list_screen] {
          if (auto* list = qobject_cast<TfReceivableDocumentList*>(window.Documents().DockedInstance(list_screen)))
            list->RefreshClick();
        },
        Qt::QueuedConnection);
    return entry;
  });
}

}  // namespace

void RegisterReceivableDocumentScreens(TfMain& window, Session& session, Prompter& prompter) {
  RegisterKind(window, session, prompter, InvoiceKind(), kInvoiceListScreen, kInvoiceEntryScreen);
  RegisterKind(window, session, prompter, CreditNoteKind(), kCreditNoteListScreen, kCreditNoteEntryScreen);
}

}  // namespace tolvek
