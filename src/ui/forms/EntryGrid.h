#pragma once
// The editable grid of entry screens (journal lines, opening balances, later every document
// grid), filled from the keyboard alone:
//   typing in a cell      starts editing it (the typed text replaces the cell)
//   Tab or Enter          hands the cell over and moves to the next editable cell; from the
//                         last cell of the last row a new row is appended (AppendRow)
//   Shift+Tab             moves to the previous editable cell
//   F2                    opens the cell's picker (account, cost centre ...); on a cell
//                         without one, edits the cell
//   Escape                drops the edit of the cell
// Cells are edited through GridDelegates (a plain one unless a column sets its own), so
// editors are committed and closed only through the view.
#include <QTableView>

namespace tolvek {

class EntryGrid : public QTableView {
  Q_OBJECT
 public:
  explicit EntryGrid(QWidget* parent = nullptr);

  // Appends a row to move on to, past the last cell; answers whether one was appended (the
  // grid then edits the new row's first editable cell). A grid without rows to append
  // answers false.
  virtual bool AppendRow() { return false; }

  // The editor open on the current cell, if any.
  QWidget* OpenEditor() const;
  // Hands the open editor's value over and closes it (before a command such as Save);
  // answers whether the value was taken (true with no editor open).
  bool CommitOpenEditor();

  // The next (step +1) or previous (step -1) editable, shown cell of any view; invalid past
  // the end.
  static QModelIndex NextEditableCell(const QAbstractItemView* view, const QModelIndex& from,
                                      int step);
  // Moves the cursor of any view there and opens its editor; past the last cell an
  // EntryGrid appends a row. Answers whether an editor was opened.
  static bool MoveFrom(QAbstractItemView* view, const QModelIndex& from, int step);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tolvek
