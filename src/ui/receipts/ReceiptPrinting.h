#pragma once
// The print commands of the receipt and payment screens: "Print Template" (the template
// dialog of the kind's print id over the current voucher), the "Print" menu of template
// titles printing the voucher at once, and "Print Batch" with the kind's parameters.
#include <QMenu>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/base/Prompter.h"
#include "core/cash/CashData.h"
#include "core/receipts/ReceiptKind.h"

class QAction;

namespace tolvek {

class Session;

// `current` saves pending edits and answers the voucher to print (nullopt: none).
void ConnectReceiptPrinting(QAction* print_template, QMenu* print_menu, QAction* print_batch, QWidget* owner,
                            Session& session, Prompter& prompter, const ReceiptKind& kind, CashData& cash,
                            std::function<std::optional<int64_t>()> current);

}  // namespace tolvek
