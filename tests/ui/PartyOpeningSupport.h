#pragma once
// Driving the opening-balance grids of either side: the "Type" drop-down and the keyboard walk
// through a row.
#include <QComboBox>

#include "LedgerScreensFixture.h"
#include "ui/forms/EntryGrid.h"

namespace tolvek::test {

// Chooses a "Type" entry as a user does: the cell's drop-down opens, the text is typed (the
// list jumps to the entry starting with it) and Enter hands it over.
inline void ChooseInCell(QAbstractItemView* grid, int row, int column, const QString& text) {
  const QModelIndex index = grid->model()->index(row, column);
  grid->setCurrentIndex(index);
  if (grid->indexWidget(index) == nullptr) grid->edit(index);
  auto* combo = qobject_cast<QComboBox*>(grid->indexWidget(index));
  ASSERT_NE(combo, nullptr) << "no drop-down at " << row << "," << column;
  TypeText(combo, text);
  PressKey(combo, Qt::Key_Return);
  QApplication::processEvents();
}

// Fills the cells of the current row from the keyboard alone: each text is typed into the cell
// whose editor is open, then `key` (Tab or Enter) hands it over and moves on. Answers the
// columns the cursor was on, one per text.
inline std::vector<int> WalkRow(EntryGrid* grid, const std::vector<QString>& texts, int key) {
  std::vector<int> visited;
  for (const QString& text : texts) {
    QWidget* editor = grid->OpenEditor();
    EXPECT_NE(editor, nullptr) << "no editor open after column " << (visited.empty() ? -1 : visited.back());
    if (editor == nullptr) break;
    visited.push_back(grid->currentIndex().column());
    QWidget* target = editor;
    if (qobject_cast<QLineEdit*>(editor) == nullptr)
      if (auto* inner = editor->findChild<QLineEdit*>()) target = inner;
    if (auto* line = qobject_cast<QLineEdit*>(target)) line->selectAll();
    if (!text.isEmpty()) TypeText(target, text);
    PressKey(target, key);
    QApplication::processEvents();
  }
  return visited;
}

}  // namespace tolvek::test
