#pragma once
// Attaches the chart of accounts and the ledger's balance reports to the main window: the
// account list (screen 100), the account entry (screen 23, also behind the "New Account" and
// "Edit Account" shortcuts) and the dialogs of "Trial Balance", "Account List" and "Cash Book
// Balance".
#include "core/base/Prompter.h"
#include "core/program/Session.h"
#include "ui/program/MainWindow.h"

namespace tolvek {

inline constexpr int kAccountEntryScreen = 23;
inline constexpr int kChartOfAccountsScreen = 100;

void RegisterAccountScreens(TfMain& window, Session& session, Prompter& prompter);

}  // namespace tolvek
