/*
 * Wraps the opening-balance backup call and builds the restore dialog over an
 * OpeningBalanceRestore model. The dialog lists each item's display text, preselects the model's
 * selection when it is not negative, and passes later row changes to the model. OK and a double
 * click both go through OkClick, which restores and accepts only when the model allows a restore.
 */
#include "ui/ledger/OpeningBalanceBackupDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/base/QtText.h"

namespace tolvek {

bool RunBackupOpeningBalance(Connection& db, const AppState& state, Prompter& prompter) {
  // Only the state's `company_db` is passed on.
  return BackupOpeningBalance(db, state.company_db, prompter);
}

TfRestoreOpeningBalance::TfRestoreOpeningBalance(Connection& db, const AppState& state,
                                                 Prompter& prompter, QWidget* parent)
    : GuardedDialog(prompter, parent), model_(db, state, prompter) {
  setObjectName(QStringLiteral("TfRestoreOpeningBalance"));
  setWindowTitle(QString::fromLatin1(kRestoreOpeningCaption));
  auto* caption = new QLabel(QStringLiteral("Backup Date"), this);
  backups_ = new QListWidget(this);
  backups_->setObjectName(QStringLiteral("lstBackup"));
  caption->setBuddy(backups_);
  for (const OpeningBackupItem& item : model_.Items()) backups_->addItem(ToQString(item.display));
  // A negative selection leaves the list with no current row.
  if (model_.Selected() >= 0) backups_->setCurrentRow(model_.Selected());
  connect(backups_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row -1, which the list sends when it has no current item, is not passed to the model.
    if (row >= 0) Guard([&] { model_.Select(row); });
  });
  connect(backups_, &QListWidget::itemDoubleClicked, this, &TfRestoreOpeningBalance::OkClick);

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("btnOk"));
  // Set once, from the model, at construction; later selection changes do not update it.
  ok_->setEnabled(model_.CanRestore());
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  connect(ok_, &QPushButton::clicked, this, &TfRestoreOpeningBalance::OkClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caption);
  layout->addWidget(backups_, 1);
  layout->addLayout(buttons);
  resize(320, 300);
}

void TfRestoreOpeningBalance::OkClick() {
  // Checked again here because a double click reaches this slot whatever the OK button's state.
  if (!model_.CanRestore()) return;
  Guard([this] {
    model_.Restore();
    // accept follows Restore in the same guarded call, so if Restore throws, the dialog is not
    // accepted.
    accept();
  });
}

bool RunRestoreOpeningBalance(Connection& db, const AppState& state, Prompter& prompter,
                              QWidget* parent) {
  TfRestoreOpeningBalance dialog(db, state, prompter, parent);
  // Only an accepted dialog, reached after Restore returned, counts as restored.
  return dialog.ExecChecked() == QDialog::Accepted;
}

}  // namespace tolvek
