#pragma once
// Printing a receipt or payment voucher with a template of its kind's print id: the template
// file, the reprint guard of property 1520 for the kind's module, the voucher's print data
// with the company, and the print mark.
#include <cstdint>
#include <functional>
#include <string>

#include "core/printing/PrintFlow.h"
#include "core/receipts/ReceiptKind.h"

namespace tolvek {

struct AppState;

// The voucher's print data as the template dialog and the print read it.
PrintDataSource ReceiptPrintData(Connection& db, const AppState& state, const ReceiptKind& kind, int64_t becreff,
                                 const std::function<std::string(const Decimal&)>& format_amount);

// Prints voucher R with the template of `title` ("template file not found !" when its file is
// missing). The guard runs for a voucher printed before, and for the other vouchers on every
// print; with property 1590 "NO" a guarded print is refused silently. Answers whether
// something was printed.
bool PrintReceiptVoucher(Connection& db, const AppState& state, const ReceiptKind& kind, const std::string& title,
                         int64_t becreff, SecurityCodeDialog& dialog, const UserRightCheck& user_has_right,
                         DocumentOutput& output);

}  // namespace tolvek
