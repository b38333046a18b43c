/*
 * Registers two screen factories with the main window under the given ids. The list screen's "New"
 * and "Edit" requests dock the entry screen and start a new record or open the clicked row's code.
 * The entry screen is built by the caller's `make_entry`, and each `partiesChanged` from it
 * reloads the docked list. Both widgets delete themselves when closed, and the factories capture
 * the window, session, prompter and info by reference, so these must outlive every screen built.
 */
#include "ui/documents/PartyScreens.h"

#include <optional>

#include "ui/documents/PartyEntryWindow.h"
#include "ui/documents/PartyListWindow.h"
#include "ui/forms/CommandGuard.h"
#include "ui/program/MainWindow.h"

namespace tolvek {

namespace {

// Docks (or activates) the entry screen and asks it for a new party or for one party.
void OpenEntry(TfMain& window, int entry_id, const std::optional<std::string>& id) {
  // When the opened screen is not a DockedScreen, or none comes back, nothing more is asked of it.
  auto* docked = dynamic_cast<DockedScreen*>(window.Documents().OpenScreen(entry_id));
  if (docked == nullptr) return;
  // A code goes into the choice's data1 and opens that record; without one a blank record is
  // started.
  if (id) {
    LookupChoice choice;
    choice.data1 = *id;
    docked->OpenRecord(choice);
  } else {
    docked->StartNewRecord();
  }
}

void ReloadList(TfMain& window, int list_id) {
  // Only a list that is already docked is refreshed; when there is none the cast yields null and
  // no list is opened.
  if (auto* list = qobject_cast<TfPartyList*>(window.Documents().DockedInstance(list_id))) {
    list->RefreshClick();
    list->UpdateImportExport();
  }
}

}  // namespace

void RegisterPartyScreens(TfMain& window, Session& session, Prompter& prompter,
                          const PartyInfo& info, PartyScreenIds ids,
                          std::function<TfPartyEntry*()> make_entry) {
  window.RegisterScreen(ids.list, [&window, &session, &prompter, &info, ids]() -> QWidget* {
    auto* list = new TfPartyList(info, session, prompter);
    list->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(list, &TfListFrame::newRequested, &window, [&window, &prompter, ids] {
      RunGuarded(prompter, [&] { OpenEntry(window, ids.entry, std::nullopt); });
    });
    QObject::connect(
        list, &TfListFrame::editRequested, &window, [&window, &prompter, list, ids](int row) {
          // A row without a key ignores the edit request.
          const std::optional<RecordKey> key = list->Model().RowKey(static_cast<size_t>(row));
          if (!key) return;
          RunGuarded(prompter, [&] { OpenEntry(window, ids.entry, key->Code()); });
        });
    return list;
  });
  window.RegisterScreen(
      ids.entry, [&window, ids, make_entry = std::move(make_entry)]() -> QWidget* {
        TfPartyEntry* entry = make_entry();
        entry->setAttribute(Qt::WA_DeleteOnClose);
        // Queued, so the list reloads once control is back in the event loop and not inside the
        // entry screen's save or delete handler.
        QObject::connect(
            entry, &TfPartyEntry::partiesChanged, &window,
            [&window, ids] { ReloadList(window, ids.list); }, Qt::QueuedConnection);
        return entry;
      });
}

}  // namespace tolvek
