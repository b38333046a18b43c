#pragma once
// The voucher entry screens that meet documents with money, attached to the main window:
// "Receive Payment" `TfKasMsk_In`, "Pay Bills" `TfKasKlr_In`, "Other Receipt"
// `TfOtherReceipt_In` and "Other Payment" `TfOtherPayment_In`.
#include <cstdint>

#include "core/receipts/ReceiptKind.h"

namespace tolvek {

class Prompter;
class Session;
class TfMain;

inline constexpr int kCustomerReceiptScreen = 25;
inline constexpr int kBillPaymentScreen = 26;
inline constexpr int kOtherReceiptScreen = 27;
inline constexpr int kOtherPaymentScreen = 28;

void RegisterReceiptScreens(TfMain& window, Session& session, Prompter& prompter);

// Opens (or activates) the entry screen of `kind` and shows voucher `becreff`, or starts a
// new voucher for becreff 0. The voucher lists open their rows through it.
void OpenVoucherEntry(TfMain& window, ReceiptKindId kind, int64_t becreff);

}  // namespace tolvek
