/*
 * Installs an event filter, owned by the grid, that turns Space or Select on the grid into a
 * toggle of the tick item in the given column of the current row. Shortcut overrides for those
 * keys are accepted, so the press reaches the grid rather than a window shortcut.
 */
#include "ui/forms/SpaceTicks.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QTableWidget>

namespace tolvek {

namespace {

class SpaceTickFilter : public QObject {
 public:
  SpaceTickFilter(QTableWidget* grid, int column) : QObject(grid), grid_(grid), column_(column) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool press = event->type() == QEvent::KeyPress;
    // Only key presses and shortcut overrides aimed at the grid itself are handled.
    if (watched != grid_ || (!press && event->type() != QEvent::ShortcutOverride)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Space && key->key() != Qt::Key_Select) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
      return false;
    if (!press) {
      // No window shortcut takes the key from the grid.
      key->accept();
      return true;
    }
    int row = grid_->currentRow();
    // With no current row, the first row becomes current and is the one ticked.
    if (row < 0 && grid_->rowCount() > 0) {
      row = 0;
      grid_->setCurrentCell(row, column_);
    }
    QTableWidgetItem* item = row < 0 ? nullptr : grid_->item(row, column_);
    if (item == nullptr || !(item->flags() & Qt::ItemIsUserCheckable) || !(item->flags() & Qt::ItemIsEnabled) ||
        !grid_->isEnabled())
      return true;
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    return true;
  }

 private:
  QTableWidget* grid_;
  int column_;
};

}  // namespace

void TickRowsWithSpace(QTableWidget* grid, int tick_column) {
  grid->installEventFilter(new SpaceTickFilter(grid, tick_column));
}

}  // namespace tolvek
