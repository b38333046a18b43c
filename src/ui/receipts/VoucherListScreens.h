#pragma once
// The four cash voucher lists and "Account Reconciliation" attached to the main window. The
// lists open their vouchers in the entry screens of customer payments (25), bill payments
// (26), other receipts (27) and other payments (28); the reconciliation enters new income
// receipts and expense payments there too.
#include <cstdint>
#include <optional>
#include <string>

#include "core/receipts/VoucherList.h"

namespace tolvek {

class Prompter;
class Session;
class TfMain;

inline constexpr int kCustomerPaymentListScreen = 160;
inline constexpr int kOtherReceiptListScreen = 161;
inline constexpr int kPayBillListScreen = 162;
inline constexpr int kOtherPaymentListScreen = 163;
inline constexpr int kReconciliationScreen = 168;

// The list screen of a kind and the entry screen its vouchers open in.
int VoucherListScreen(VoucherListKind kind);
int VoucherEntryScreenOf(VoucherListKind kind);

// Opens (or brings forward) the kind's entry screen and starts a new voucher there, or shows
// voucher `becreff`. A screen created here takes the list's caption for new entry screens.
void OpenListVoucherEntry(TfMain& window, VoucherListKind kind, std::optional<int64_t> becreff);

void RegisterVoucherListScreens(TfMain& window, Session& session, Prompter& prompter);

}  // namespace tolvek
