/*
 * Keeps one process-wide connector for the transfer print commands. SetTransferPrintingConnector
 * replaces it, and ConnectTransferPrintCommands hands it all of its arguments. While no connector
 * is set, ConnectTransferPrintCommands disables both commands instead.
 */
#include "ui/cash/TransferPrintHook.h"

#include <QAction>
#include <utility>

namespace tolvek {

namespace {

// A function-local static, so the connector exists on first use whatever the order of static
// initialisation, and starts as an empty std::function.
TransferPrintingConnector& Installed() {
  static TransferPrintingConnector connector;
  return connector;
}

}  // namespace

void SetTransferPrintingConnector(TransferPrintingConnector connector) { Installed() = std::move(connector); }

void ConnectTransferPrintCommands(QAction* print_template, QMenu* print_menu, QWidget* owner, Session& session,
                                  Prompter& prompter, std::function<std::optional<int64_t>()> current,
                                  bool from_list, std::function<void()> printed) {
  if (!Installed()) {
    print_template->setEnabled(false);
    print_menu->setEnabled(false);
    return;
  }
  Installed()(print_template, print_menu, owner, session, prompter, std::move(current), from_list,
              std::move(printed));
}

}  // namespace tolvek
