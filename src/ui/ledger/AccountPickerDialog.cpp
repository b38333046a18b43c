/*
 * Shows the core AccountPicker's rows in a read-only two-column grid beside a search box, and
 * keeps the grid's current row and the model's position in step in both directions. Text typed in
 * the search box is upper-cased and handed to the model's Locate; on a hit, ShowPosition moves the
 * grid there with the grid's signals blocked, so the move is not echoed back into SetPosition.
 * Every way of choosing goes through btnSelectClick, which accepts only when the model's Select
 * answers a code; Choose wraps the whole modal run.
 */
#include "ui/ledger/AccountPickerDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/forms/FieldEditors.h"
#include "ui/base/QtText.h"

namespace tolvek {

namespace {

// Cells can be selected but never edited, so the grid cannot change the picker's rows.
QTableWidgetItem* ReadOnlyItem(const std::string& text) {
  auto* item = new QTableWidgetItem(ToQString(text));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

}  // namespace

TfGLACCLookUp::TfGLACCLookUp(Connection& db, const std::string& code, QWidget* parent)
    : QDialog(parent), model_(db) {
  setObjectName(QStringLiteral("TfGLACCLookUp"));
  setWindowTitle(QString::fromLatin1(AccountPicker::kCaption));
  // Open must run before the grid is built, because the grid's row count and the first position
  // both come from the rows it reads.
  model_.Open(code);

  search_ = new QLineEdit(ToQString(code), this);
  search_->setObjectName(QStringLiteral("mSearch"));
  ForceUpperCase(search_);
  auto* search_label = new QLabel(QString::fromLatin1(AccountPicker::kCodeCaption), this);
  search_label->setBuddy(search_);

  const auto& rows = model_.Rows();
  grid_ = new QTableWidget(static_cast<int>(rows.size()), 2, this);
  grid_->setObjectName(QStringLiteral("grdAccount"));
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(22);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setHorizontalHeaderLabels(
      {QString::fromLatin1(AccountPicker::kCodeCaption), QString::fromLatin1(AccountPicker::kNameCaption)});
  for (size_t r = 0; r < rows.size(); ++r) {
    grid_->setItem(static_cast<int>(r), 0, ReadOnlyItem(rows[r].acccode));
    grid_->setItem(static_cast<int>(r), 1, ReadOnlyItem(rows[r].accname));
  }
  grid_->setColumnWidth(0, 120);

  auto* select = new QPushButton(tr("Select"), this);
  select->setObjectName(QStringLiteral("btnSelect"));
  // Auto-default is off so that Enter is never taken by a button; the event filter turns Enter
  // into a selection instead.
  select->setAutoDefault(false);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  cancel->setAutoDefault(false);
  connect(select, &QPushButton::clicked, this, &TfGLACCLookUp::btnSelectClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // textEdited fires only on user edits. When Locate finds nothing, the grid stays where it was.
  connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (model_.Locate(ToStdString(text.toUpper()))) ShowPosition();
  });
  // The row is -1 while there is no current cell; that case is skipped so the model keeps its
  // position.
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (row >= 0) model_.SetPosition(static_cast<size_t>(row));
  });
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { btnSelectClick(); });
  search_->installEventFilter(this);
  grid_->installEventFilter(this);

  auto* top = new QHBoxLayout;
  top->addWidget(search_label);
  top->addWidget(search_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(select);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
  resize(520, 460);
  // Shows the row that Open positioned on for the code the picker was given.
  ShowPosition();
  // Typing replaces the code the picker was opened with.
  search_->selectAll();
  search_->setFocus();
}

// The picker lives on the stack, so Chosen is read before it is destroyed; a rejected dialog
// answers nullopt without asking the model.
std::optional<std::string> TfGLACCLookUp::Choose(Connection& db, const std::string& code, QWidget* parent) {
  TfGLACCLookUp picker(db, code, parent);
  if (picker.exec() != QDialog::Accepted) return std::nullopt;
  return picker.Chosen();
}

// When Select answers nothing, for example on an empty list, the dialog simply stays open.
void TfGLACCLookUp::btnSelectClick() {
  if (model_.Select()) accept();
}

void TfGLACCLookUp::ShowPosition() {
  const std::optional<size_t> position = model_.Position();
  if (!position) return;
  // Without the blocker, setCurrentCell would raise currentCellChanged and call SetPosition with
  // the same row again.
  const QSignalBlocker blocker(grid_);
  const int row = static_cast<int>(*position);
  grid_->setCurrentCell(row, 0);
  grid_->selectRow(row);
  grid_->scrollToItem(grid_->item(row, 0), QAbstractItemView::PositionAtCenter);
}

bool TfGLACCLookUp::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      btnSelectClick();
      return true;
    }
    // Up and down in the search box move through the list.
    if (watched == search_ && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
                               key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown)) {
      // The grid handles the key and moves its current row, which reaches the model through
      // currentCellChanged. Its own pass through this filter has watched == grid_, so the key is
      // not forwarded again.
      QApplication::sendEvent(grid_, event);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace tolvek
