#pragma once
// Cell editing shared by every editable grid (a GridDelegate alone edits plain text cells). An editor is opened, committed and closed only
// through its view: a GridDelegate hands the editor's value to the model, closes the editor
// with the view's closeEditor (the view deletes it later), and never runs a dialog while an
// editor is open. A cell's picker runs once its editor is closed, from the view.
//
// Keys inside a cell editor: Tab or Enter hands the value over and moves to the next
// editable cell (past the last cell of the last row an EntryGrid appends a row), Shift+Tab
// moves back, Escape drops the edit, F2 opens the cell's picker. A refused value keeps the
// editor open on the cell. The focus leaving the editor hands the value over and closes it.
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "core/formats/NumberFormats.h"

class QAbstractItemView;
class QLineEdit;
class QToolButton;

namespace tolvek {

class GridDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit GridDelegate(QObject* parent);

  // Creates the editor through CreateCellEditor and watches it and its inner fields.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const final;
  // Hands EditorValue to the model and remembers whether the model took it.
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const final;

  // Whether the cells have a picker; Pick runs it (modal) from the typed text and answers
  // the chosen value, nullopt on Cancel.
  virtual bool HasPicker() const { return false; }
  virtual std::optional<QString> Pick(const QString& typed) const;

  // Hands the editor's value over and closes it; `move` then moves the cursor (+1 next
  // editable cell, -1 previous, 0 stay). Answers whether the model took the value (a
  // refused value keeps the editor open when the cursor was to move).
  bool FinishEdit(QWidget* editor, int move);
  // Closes the editor without handing its value over.
  void CancelEdit(QWidget* editor);
  // Asks for the cell's picker: the editor is closed first, and the picker runs from the
  // view once control is back in its event loop.
  void RequestPick(QWidget* editor);
  // Runs the picker of a cell that has no editor open; a chosen value goes to the model and
  // the cursor moves on to the next editable cell. Cancel goes back to editing the cell.
  static void PickInto(QAbstractItemView* view, const QModelIndex& index, const QString& typed);

  // The open editor's cell, and its text as typed.
  static QPersistentModelIndex EditedIndex(const QWidget* editor);
  static QString EditorText(QWidget* editor);

 signals:
  // The text of an open editor changed while the user types (before it is handed over).
  void editorTextEdited(const QModelIndex& index, const QString& text);

 protected:
  virtual QWidget* CreateCellEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const;
  // The value the editor hands to the model (EditRole); by default its user property.
  virtual QVariant EditorValue(QWidget* editor) const;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* EditorOf(QObject* watched) const;
  bool EditorKey(QWidget* editor, int key, Qt::KeyboardModifiers modifiers);

  mutable bool taken_ = true;
  int committing_ = 0;
  int picking_ = 0;
};

// Edits the amount cells of a grid (model EditRole: the plain decimal text) in a DecimalEdit
// with the company's amount picture; a cell holding plain decimal text shows through the
// picture too.
class AmountDelegate : public GridDelegate {
  Q_OBJECT
 public:
  AmountDelegate(const NumberFormats& formats, QObject* parent);
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  QString displayText(const QVariant& value, const QLocale& locale) const override;

 protected:
  QWidget* CreateCellEditor(QWidget* parent, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;
  QVariant EditorValue(QWidget* editor) const override;

 private:
  NumberFormats formats_;
};

// A code field with a lookup button beside it ("..."); the button asks for the picker.
class LookupEdit : public QWidget {
  Q_OBJECT
 public:
  explicit LookupEdit(QWidget* parent);
  QLineEdit* Edit() const { return edit_; }
  QToolButton* Button() const { return button_; }
  QString Text() const;
  void SetText(const QString& text);

 signals:
  void pickRequested();

 private:
  QLineEdit* edit_;
  QToolButton* button_;
};

// Edits a code cell in a LookupEdit (upper case); the button or F2 opens `lookup`, which
// answers a code starting from the typed text.
class LookupDelegate : public GridDelegate {
  Q_OBJECT
 public:
  using Lookup = std::function<std::optional<std::string>(const std::string& typed)>;
  LookupDelegate(Lookup lookup, QObject* parent);
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  bool HasPicker() const override { return static_cast<bool>(lookup_); }
  std::optional<QString> Pick(const QString& typed) const override;

 protected:
  QWidget* CreateCellEditor(QWidget* parent, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;
  QVariant EditorValue(QWidget* editor) const override;

 private:
  Lookup lookup_;
};

}  // namespace tolvek
