/*
 * Keyboard navigation for entry grids. Static helpers find the next editable, shown cell of any
 * item view and open an editor there, appending a row through the virtual AppendRow when an
 * EntryGrid moves forward past its last cell. keyPressEvent maps Enter, Tab, Shift+Tab and F2 onto
 * these helpers whenever no editor is open. CommitOpenEditor hands an open editor's value to the
 * model before commands such as Apply or closing.
 */
#include "ui/forms/EntryGrid.h"

#include <QKeyEvent>

#include "ui/forms/GridCells.h"

namespace tolvek {

namespace {

// A cell counts only when it is valid and flagged editable, and, in a table view, when neither its
// column nor its row is hidden.
bool Editable(const QAbstractItemView* view, const QModelIndex& index) {
  if (!index.isValid() || !(index.flags() & Qt::ItemIsEditable)) return false;
  if (auto* table = qobject_cast<const QTableView*>(view))
    return !table->isColumnHidden(index.column()) && !table->isRowHidden(index.row());
  return true;
}

QModelIndex FirstEditableInRow(const QAbstractItemView* view, int row) {
  const QAbstractItemModel* model = view->model();
  for (int column = 0; column < model->columnCount(); ++column) {
    const QModelIndex index = model->index(row, column);
    if (Editable(view, index)) return index;
  }
  return {};
}

}  // namespace

EntryGrid::EntryGrid(QWidget* parent) : QTableView(parent) {
  setItemDelegate(new GridDelegate(this));
  setTabKeyNavigation(true);
}

// Only the sign of step is used. The walk is row by row and wraps across row ends: with 3 columns,
// from (0,2) at +1 it reaches (1,0), and from (1,0) at -1 it reaches (0,2). It stops with an
// invalid index once the row leaves the model, so it ends even when no cell is editable.
QModelIndex EntryGrid::NextEditableCell(const QAbstractItemView* view, const QModelIndex& from,
                                        int step) {
  const QAbstractItemModel* model = view->model();
  if (model == nullptr || !from.isValid() || step == 0) return {};
  const int rows = model->rowCount(), columns = model->columnCount();
  int row = from.row(), column = from.column();
  for (;;) {
    column += step > 0 ? 1 : -1;
    if (column >= columns) {
      column = 0;
      ++row;
    } else if (column < 0) {
      column = columns - 1;
      --row;
    }
    if (row < 0 || row >= rows) return {};
    const QModelIndex index = model->index(row, column);
    if (Editable(view, index)) return index;
  }
}

// A view without edit triggers counts as read-only and is never moved. A row is appended only when
// moving forward and only by an EntryGrid.
bool EntryGrid::MoveFrom(QAbstractItemView* view, const QModelIndex& from, int step) {
  if (view == nullptr || view->model() == nullptr ||
      view->editTriggers() == QAbstractItemView::NoEditTriggers)
    return false;
  QModelIndex next = NextEditableCell(view, from, step);
  if (!next.isValid()) {
    auto* grid = qobject_cast<EntryGrid*>(view);
    if (step <= 0 || grid == nullptr || !grid->AppendRow()) return false;
    next = FirstEditableInRow(view, view->model()->rowCount() - 1);
    if (!next.isValid()) return false;
  }
  view->setCurrentIndex(next);
  view->scrollTo(next);
  // Leaving the row may have been refused (the cursor is then taken back).
  if (view->currentIndex() != next) return false;
  view->edit(next);
  // edit() can decline to open an editor, so success means that an editor widget now sits on the
  // cell.
  return view->indexWidget(next) != nullptr;
}

QWidget* EntryGrid::OpenEditor() const {
  return state() == QAbstractItemView::EditingState ? indexWidget(currentIndex()) : nullptr;
}

bool EntryGrid::CommitOpenEditor() {
  QWidget* editor = OpenEditor();
  if (editor == nullptr) return true;
  // A GridDelegate decides through FinishEdit whether the value is taken. Under any other delegate
  // the value is always committed and the editor closed.
  if (auto* delegate = qobject_cast<GridDelegate*>(itemDelegateForIndex(currentIndex())))
    return delegate->FinishEdit(editor, 0);
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
  return true;
}

void EntryGrid::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  // While a cell is being edited, in a grid without edit triggers, or with Ctrl or Alt held, the
  // key gets the table's default handling.
  if (state() == QAbstractItemView::EditingState || editTriggers() == NoEditTriggers ||
      (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)) {
    QTableView::keyPressEvent(event);
    return;
  }
  const QModelIndex current = currentIndex();
  const bool shift = modifiers == Qt::ShiftModifier;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (shift) break;
      // With no current cell or no rows, Enter appends the first row and opens its first editable
      // cell.
      if (!current.isValid() || model()->rowCount() == 0) {
        if (AppendRow()) {
          const QModelIndex first = FirstEditableInRow(this, model()->rowCount() - 1);
          setCurrentIndex(first);
          edit(first);
        }
      } else {
        MoveFrom(this, current, 1);
      }
      return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      // At either end the focus leaves the grid.
      if (!current.isValid() || !MoveFrom(this, current, (shift || event->key() == Qt::Key_Backtab) ? -1 : 1))
        event->ignore();
      return;
    case Qt::Key_F2:
      // F2 opens the picker only on an editable cell whose delegate has one; otherwise the table's
      // default handling takes the key.
      if (shift || !current.isValid()) break;
      if (auto* delegate = qobject_cast<GridDelegate*>(itemDelegateForIndex(current));
          delegate != nullptr && delegate->HasPicker() && Editable(this, current)) {
        GridDelegate::PickInto(this, current, {});
        return;
      }
      break;
    default:
      break;
  }
  QTableView::keyPressEvent(event);
}

}  // namespace tolvek
