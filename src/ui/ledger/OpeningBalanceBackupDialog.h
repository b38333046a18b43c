#pragma once
// "Backup Opening Balance" and "Restore Opening Balance" of the main window: the backup's
// question and copy, and the restore dialog `TfRestoreOpeningBalance` listing the company's
// opening-balance backups by date (the first one preselected) over OpeningBalanceRestore.
#include "core/ledger/OpeningBalanceBackup.h"
#include "ui/forms/GuardedDialog.h"

class QListWidget;
class QPushButton;

namespace tolvek {

// Asks "Backup opening balance now ?" and copies the opening balances; true when done.
bool RunBackupOpeningBalance(Connection& db, const AppState& state, Prompter& prompter);

class TfRestoreOpeningBalance : public GuardedDialog {
  Q_OBJECT
 public:
  TfRestoreOpeningBalance(Connection& db, const AppState& state, Prompter& prompter,
                          QWidget* parent = nullptr);
  OpeningBalanceRestore& Model() { return model_; }

 public slots:
  // OK: the chosen backup replaces the opening balances, bills and invoices.
  void OkClick();

 private:
  OpeningBalanceRestore model_;
  QListWidget* backups_;
  QPushButton* ok_;
};

// Shows the restore dialog; true when a backup was restored.
bool RunRestoreOpeningBalance(Connection& db, const AppState& state, Prompter& prompter,
                              QWidget* parent);

}  // namespace tolvek
