/*
 * A picker over PartyPicker. The constructor loads the picker's table into the grid, puts the
 * cursor on the row for start_id or on row 0, and routes "Select", row activation and Enter in the
 * grid view to SelectClick. SelectClick keeps the row's id in chosen_ and accepts only when that
 * id exists. Run executes the dialog and answers chosen_ only on acceptance.
 */
#include "ui/documents/PartyLookupDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/forms/DataGrid.h"
#include "ui/ledger/AccountViewSupport.h"

namespace tolvek {

TfPartyLookUp::TfPartyLookUp(const PartyInfo& info, Connection& db, Prompter& prompter,
                             const std::string& start_id, QWidget* parent)
    : GuardedDialog(prompter, parent), model_(info, db) {
  setObjectName(QString::fromLatin1(info.picker_form));
  setWindowTitle(QString::fromLatin1(info.picker_caption));
  grid_ = new DataGrid(this);
  // The grid's object name follows the side: receivable gets the customer name, every other side
  // the vendor name.
  grid_->setObjectName(info.side == DocSide::Receivable ? QStringLiteral("grdCustomer")
                                                        : QStringLiteral("grdVendor"));
  grid_->SetTable(model_.Load());
  grid_->View()->installEventFilter(this);
  // The row is set only when the table has rows; a start_id with no match falls back to row 0.
  if (!model_.Table().rows.empty()) grid_->SetCurrentRow(model_.Position(start_id).value_or(0));
  connect(grid_, &DataGrid::rowActivated, this, [this](int) { SelectClick(); });
  QPushButton* select = NamedButton(QStringLiteral("Select"), "btnSelect", this);
  select->setDefault(true);
  QPushButton* cancel = NamedButton(QStringLiteral("Cancel"), "btnCancel", this);
  connect(select, &QPushButton::clicked, this, &TfPartyLookUp::SelectClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(select);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
  // Focus starts in the view, where the event filter catches Enter.
  grid_->View()->setFocus();
  resize(820, 460);
}

void TfPartyLookUp::SelectClick() {
  const std::optional<size_t> row = grid_->CurrentRow();
  if (!row) return;
  chosen_ = model_.IdAt(*row);
  // A row without an id leaves the dialog open, with chosen_ reset to nullopt.
  if (chosen_) accept();
}

bool TfPartyLookUp::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_->View() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      SelectClick();
      // Returning true consumes the key, so the view does not also act on Return or Enter.
      return true;
    }
  }
  return GuardedDialog::eventFilter(watched, event);
}

std::optional<std::string> TfPartyLookUp::Run(TfPartyLookUp& dialog) {
  // Cancel or close answers nullopt, whatever chosen_ holds.
  if (dialog.ExecChecked() != QDialog::Accepted) return std::nullopt;
  return dialog.Chosen();
}

}  // namespace tolvek
