#pragma once
// The print commands of the fund transfer screens: "Print Template" (the template dialog of
// "TRFUND_" over the chosen transfer) and the "Print" menu of template titles, printing the
// transfer at once.
#include <QMenu>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/base/Prompter.h"

class QAction;

namespace tolvek {

class Session;

// `current` answers the transfer to print (nullopt: none); `printed` runs after a print.
// `from_list` chooses the list's reprint rule (only a printed transfer is guarded).
void ConnectTransferPrinting(QAction* print_template, QMenu* print_menu, QWidget* owner, Session& session,
                             Prompter& prompter, std::function<std::optional<int64_t>()> current, bool from_list,
                             std::function<void()> printed);

// Installs ConnectTransferPrinting as the fund transfer screens' print connector
// (ui/cash/TransferPrintHook.h).
void InstallTransferPrinting();

}  // namespace tolvek
