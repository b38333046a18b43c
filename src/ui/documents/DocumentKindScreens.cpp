/*
 * Registers the factories for one document kind's list screen and entry screen on the main window,
 * and wires the two together. The list's "New" and "Edit" requests go through OpenEntry: a blank
 * record for "New", the row's record number for "Edit". A change saved on the entry screen queues
 * a refresh of the docked list. Both factories capture the window, session, prompter and kind by
 * reference, so those must outlive every screen the factories build.
 */
#include "ui/documents/DocumentKindScreens.h"

#include <optional>

#include "ui/documents/DocumentEntryWindow.h"
#include "ui/documents/DocumentListWindow.h"
#include "ui/forms/CommandGuard.h"
#include "ui/program/MainWindow.h"

namespace tolvek {

namespace {

// Opens the entry screen through the document area. A screen that is not a DockedScreen is left as
// it opened. A choice loads that record; without one the screen starts a new record.
void OpenEntry(TfMain& window, int screen, const std::optional<LookupChoice>& choice) {
  auto* docked = dynamic_cast<DockedScreen*>(window.Documents().OpenScreen(screen));
  if (docked == nullptr) return;
  if (choice) {
    docked->OpenRecord(*choice);
  } else {
    docked->StartNewRecord();
  }
}

}  // namespace

void RegisterDocumentKindScreens(TfMain& window, Session& session, Prompter& prompter, const DocumentKind& kind,
                                 int list_screen, int entry_screen) {
  window.RegisterScreen(list_screen, [&window, &session, &prompter, &kind, entry_screen]() -> QWidget* {
    auto* list = new TfDocumentList(kind, session, prompter);
    list->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(list, &TfListFrame::newRequested, &window, [&window, &prompter, entry_screen] {
      RunGuarded(prompter, [&] { OpenEntry(window, entry_screen, std::nullopt); });
    });
    // Only rows whose key is a number can be edited; any other row returns silently, without a
    // prompt.
    QObject::connect(list, &TfListFrame::editRequested, &window, [&window, &prompter, list, entry_screen](int row) {
      const std::optional<RecordKey> key = list->Model().RowKey(static_cast<size_t>(row));
      if (!key || !key->IsNumber()) return;
      LookupChoice choice;
      choice.becreff = key->Number();
      RunGuarded(prompter, [&] {
        // CheckEditable runs inside the guard before OpenEntry, so a refusal it raises is reported
        // by the prompter and the entry screen never opens.
        list->ListModel().CheckEditable(static_cast<size_t>(row));
        OpenEntry(window, entry_screen, choice);
      });
    });
    return list;
  });
  window.RegisterScreen(entry_screen, [&window, &session, &prompter, &kind, list_screen]() -> QWidget* {
    auto* entry = new TfDocument_In(kind, session, prompter);
    entry->setAttribute(Qt::WA_DeleteOnClose);
    // The connection is queued, so the refresh runs after the entry's own signal handling. The
    // list is looked up on each change, and a list that is not docked is skipped.
    QObject::connect(
        entry, &TfEntryFrame::recordChanged, &window,
        [&window, list_screen] {
          if (auto* list = qobject_cast<TfDocumentList*>(window.Documents().DockedInstance(list_screen)))
            list->RefreshClick();
        },
        Qt::QueuedConnection);
    return entry;
  });
}

}  // namespace tolvek
