#pragma once
// The print commands of the fund transfer screens ("Print Template" and the "Print" menu)
// belong to the printing views, which sit above cash. They install their connector here at
// start-up (ui/printing/TransferPrinting.h, InstallTransferPrinting); the cash screens call
// it when they build their menus. Without a connector both commands stay disabled.
#include <QMenu>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/base/Prompter.h"

class QAction;

namespace tolvek {

class Session;

// `current` answers the transfer to print (nullopt: none); `printed` runs after a print;
// `from_list` chooses the list's reprint rule.
using TransferPrintingConnector =
    std::function<void(QAction* print_template, QMenu* print_menu, QWidget* owner, Session& session,
                       Prompter& prompter, std::function<std::optional<int64_t>()> current, bool from_list,
                       std::function<void()> printed)>;

void SetTransferPrintingConnector(TransferPrintingConnector connector);

// Connects the two commands through the installed connector, or disables them.
void ConnectTransferPrintCommands(QAction* print_template, QMenu* print_menu, QWidget* owner, Session& session,
                                  Prompter& prompter, std::function<std::optional<int64_t>()> current,
                                  bool from_list, std::function<void()> printed);

}  // namespace tolvek
