/*
 * Wires the print commands of screens whose template id matches the credit note, bill or debit
 * note kind. Print Template opens the template dialog over the shown document, Print Batch opens
 * the batch for kinds that have a batch property, and the Print menu prints the current document
 * under a chosen title. Screens with any other id are left untouched. InstallPartyDocumentPrinting
 * registers this as the connector.
 */
#include "ui/printing/PartyDocumentPrinting.h"

#include <QAction>

#include "core/printing/PartyDocumentPrint.h"
#include "core/program/Session.h"
#include "ui/forms/CommandGuard.h"
#include "ui/printing/DocumentPrinting.h"
#include "ui/printing/PrintBatchWindow.h"

namespace tolvek {

namespace {

const PartyDocumentPrintKind* KindOf(const std::string& template_id) {
  for (const PartyDocumentPrintKind* kind : {&CreditNotePrintKind(), &BillPrintKind(), &DebitNotePrintKind()})
    if (kind->template_id == template_id) return kind;
  return nullptr;
}

}  // namespace

void ConnectPartyDocumentPrinting(const std::string& template_id, const DocumentPrintCommands& commands,
                                  QWidget* owner, Session& session, Prompter& prompter, DocumentPrintScreen screen) {
  const PartyDocumentPrintKind* kind = KindOf(template_id);
  if (kind == nullptr) return;
  // Loads the shown document's data for previews; with no current document, record id 0 is loaded.
  // The session is held by reference and must outlive the actions.
  auto data_of = [&session, kind, current = screen.current] {
    const std::optional<int64_t> r = current ? current() : std::nullopt;
    const AppState& state = session.Main().State();
    return LoadPartyDocumentPrint(session.Ledger().Db(), *kind, r.value_or(0), state.user_id, state.report_english);
  };
  if (commands.print_template != nullptr) {
    commands.print_template->setEnabled(true);
    QObject::connect(commands.print_template, &QAction::triggered, owner, [&session, &prompter, owner, kind, data_of] {
      RunGuarded(prompter, [&] {
        ShowTemplateSetup(session.Ledger().Db(), session.Main().State().app_folder, kind->template_id, data_of,
                          prompter, owner);
      });
    });
  }
  if (commands.print_batch != nullptr) {
    // Enabled only for kinds with a batch property; the handler checks this again.
    commands.print_batch->setEnabled(kind->batch_property != 0);
    QObject::connect(commands.print_batch, &QAction::triggered, owner, [&session, &prompter, owner, kind] {
      if (kind->batch_property == 0) return;
      RunGuarded(prompter, [&] {
        ShowPrintBatch(session, kind->batch_kind, kind->batch_property, kind->module, "print", prompter, owner);
      });
    });
  }
  if (commands.print_menu == nullptr) return;
  // Saves any pending edit first and stops if that is refused or no document is current; printed
  // runs only when something was printed.
  auto print = [&session, &prompter, owner, kind, screen](const std::string& title) {
    if (screen.save_pending && !screen.save_pending()) return;
    const std::optional<int64_t> r = screen.current ? screen.current() : std::nullopt;
    if (!r) return;
    const bool done = RunDocumentPrint(session, prompter, owner, [&](SecurityCodeDialog& codes,
                                                                      const UserRightCheck& rights,
                                                                      DocumentOutput& output) {
      return PrintPartyDocument(session.Ledger(), session.Main().State(), *kind, title, *r, codes, rights, output);
    });
    if (done && screen.printed) screen.printed();
  };
  QMenu* menu = commands.print_menu;
  menu->setEnabled(true);
  // The menu is refilled each time it opens, so its titles follow template changes.
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, &session, kind, print] {
    FillPrintMenu(menu, session.Ledger().Db(), kind->template_id, print);
  });
  // Filled once now so that the titles are there before the menu first opens (keyboard, tests).
  FillPrintMenu(menu, session.Ledger().Db(), kind->template_id, print);
}

void InstallPartyDocumentPrinting() { SetDocumentPrintingConnector(ConnectPartyDocumentPrinting); }

}  // namespace tolvek
