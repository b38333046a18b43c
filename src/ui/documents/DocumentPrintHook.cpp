/*
 * Keeps one process-wide printing connector in a function-local static.
 * SetDocumentPrintingConnector replaces it, and ConnectDocumentPrintCommands hands each screen's
 * commands to it.
 */
#include "ui/documents/DocumentPrintHook.h"

#include <QAction>
#include <utility>

namespace tolvek {

namespace {

// Built on first use; it stays an empty function until a connector is set.
DocumentPrintingConnector& Installed() {
  static DocumentPrintingConnector connector;
  return connector;
}

}  // namespace

void SetDocumentPrintingConnector(DocumentPrintingConnector connector) { Installed() = std::move(connector); }

void ConnectDocumentPrintCommands(const std::string& template_id, const DocumentPrintCommands& commands,
                                  QWidget* owner, Session& session, Prompter& prompter, DocumentPrintScreen screen) {
  // With no connector, the actions and menu that were given are disabled and null ones are
  // skipped.
  if (!Installed()) {
    for (QAction* action : {commands.print_template, commands.print_batch})
      if (action != nullptr) action->setEnabled(false);
    if (commands.print_menu != nullptr) commands.print_menu->setEnabled(false);
    return;
  }
  Installed()(template_id, commands, owner, session, prompter, std::move(screen));
}

}  // namespace tolvek
