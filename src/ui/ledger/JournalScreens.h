#pragma once
// The ledger screens and commands of this folder attached to the main window: the journal
// list (screen 500), the journal entry (screen 22, behind "New Journal" and the list), the
// account opening balances (screen 201), "Backup Opening Balance", "Restore Opening
// Balance" and "Closing Period".
#include "core/base/Prompter.h"
#include "core/program/Session.h"
#include "ui/program/MainWindow.h"

namespace tolvek {

void RegisterJournalScreens(TfMain& window, Session& session, Prompter& prompter);

}  // namespace tolvek
