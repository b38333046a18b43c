/*
 * Shows the default charts offered by DefaultChartImport and imports the current one on "Import"
 * or on a double click. The list rows and entries_ share the same order, so a row number indexes
 * the entry directly. The work runs inside Guard. Only when Import answers true does the dialog
 * set imported_ and accept, so a refused or failed import leaves the dialog open.
 */
#include "ui/ledger/AccountImportDialog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/base/QtText.h"
#include "ui/ledger/AccountViewSupport.h"

namespace tolvek {

TfGenerateDefAcc::TfGenerateDefAcc(Connection& db, const std::string& app_folder, Prompter& prompter,
                                   QWidget* parent)
    : GuardedDialog(prompter, parent), model_(db, app_folder, prompter) {
  setObjectName(QStringLiteral("TfGenerateDefAcc"));
  setWindowTitle(tr("Import Default Account"));
  entries_ = model_.Entries();
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("lstChart"));
  for (const DefaultChartEntry& entry : entries_) list_->addItem(ToQString(entry.name));
  // The first chart is preselected so "Import" works without a click; with no charts the button is
  // disabled.
  if (!entries_.empty()) list_->setCurrentRow(0);
  QPushButton* import = NamedButton(tr("Import"), "btnImport", this);
  QPushButton* cancel = NamedButton(tr("Cancel"), "btnCancel", this);
  import->setEnabled(!entries_.empty());
  connect(import, &QPushButton::clicked, this, &TfGenerateDefAcc::btnImportClick);
  connect(list_, &QListWidget::itemDoubleClicked, this, &TfGenerateDefAcc::btnImportClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(import);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  resize(360, 300);
}

void TfGenerateDefAcc::btnImportClick() {
  const int row = list_->currentRow();
  // Also covers row -1, when nothing is selected, for example a double click with an empty list.
  if (row < 0 || static_cast<size_t>(row) >= entries_.size()) return;
  Guard([&] {
    if (model_.Import(entries_[static_cast<size_t>(row)])) {
      imported_ = true;
      accept();
    }
  });
}

}  // namespace tolvek
