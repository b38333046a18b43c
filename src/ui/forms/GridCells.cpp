/*
 * Cell editing for grids: GridDelegate builds each editor through the virtual CreateCellEditor,
 * stamps it with its cell as a persistent index and filters events of the editor and its inner
 * fields, turning Tab, Enter, Escape, F2 and focus loss into FinishEdit, CancelEdit or
 * RequestPick. FinishEdit commits through commitData, which reaches setModelData and records in
 * taken_ whether the model accepted. The counters committing_ and picking_ stop the focus-out
 * handler from committing again while a commit or picker is under way. AmountDelegate and
 * LookupDelegate supply their own editors and value conversions.
 */
#include "ui/forms/GridCells.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QTimer>
#include <QToolButton>

#include "ui/base/QtText.h"
#include "ui/forms/EntryGrid.h"
#include "ui/forms/FieldEditors.h"

namespace tolvek {

namespace {

// The property on an open editor that names its cell.
constexpr const char* kCellProperty = "tolvekGridCell";
// Set on an editor whose picker was asked for with F2.
constexpr const char* kPickByKeyProperty = "tolvekPickByKey";

// Starts at the parent, so the editor itself is not returned; the nearest item view above it owns
// the cell.
QAbstractItemView* ViewOf(const QWidget* editor) {
  for (QWidget* w = editor != nullptr ? editor->parentWidget() : nullptr; w != nullptr;
       w = w->parentWidget()) {
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) return view;
  }
  return nullptr;
}

// A LookupEdit answers its own line edit; other composite editors fall back to the first QLineEdit
// among their children.
QLineEdit* LineOf(QWidget* editor) {
  if (auto* line = qobject_cast<QLineEdit*>(editor)) return line;
  if (auto* lookup = qobject_cast<LookupEdit*>(editor)) return lookup->Edit();
  return editor != nullptr ? editor->findChild<QLineEdit*>() : nullptr;
}

void SetEditorText(QWidget* editor, const QString& text) {
  if (QLineEdit* line = LineOf(editor)) {
    line->setText(text);
    line->selectAll();
  }
}

// An editor counts as open only while the view still shows this very widget at this cell; after a
// reset or close the index is invalid or indexWidget differs.
bool IsOpenEditor(const QAbstractItemView* view, const QPersistentModelIndex& at,
                  const QWidget* editor) {
  return view != nullptr && editor != nullptr && at.isValid() && view->indexWidget(at) == editor;
}

}  // namespace

GridDelegate::GridDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  QWidget* editor = CreateCellEditor(parent, option, index);
  if (editor == nullptr) return nullptr;
  const QPersistentModelIndex at(index);
  // A persistent index follows row moves and turns invalid when the row is removed, which the
  // later checks rely on.
  editor->setProperty(kCellProperty, QVariant::fromValue(at));
  // createEditor is const, but the event filter and signal receiver need a non-const object.
  auto* self = const_cast<GridDelegate*>(this);
  // Keys and the focus reach an editor's inner fields first: watch them too.
  for (QWidget* child : editor->findChildren<QWidget*>()) child->installEventFilter(self);
  // textEdited fires on typing, not on setText, so setEditorData does not emit editorTextEdited.
  if (QLineEdit* line = LineOf(editor)) {
    connect(line, &QLineEdit::textEdited, self,
            [self, at](const QString& text) { emit self->editorTextEdited(at, text); });
  }
  return editor;
}

QWidget* GridDelegate::CreateCellEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
  return QStyledItemDelegate::createEditor(parent, option, index);
}

QVariant GridDelegate::EditorValue(QWidget* editor) const {
  // An editor class with no USER property gives an invalid QVariant.
  const QByteArray name = editor->metaObject()->userProperty().name();
  return name.isEmpty() ? QVariant() : editor->property(name.constData());
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
  // Mutable because setModelData is const; FinishEdit reads it right after commitData.
  taken_ = model->setData(index, EditorValue(editor), Qt::EditRole);
}

std::optional<QString> GridDelegate::Pick(const QString&) const { return std::nullopt; }

QPersistentModelIndex GridDelegate::EditedIndex(const QWidget* editor) {
  return editor == nullptr ? QPersistentModelIndex()
                           : editor->property(kCellProperty).value<QPersistentModelIndex>();
}

QString GridDelegate::EditorText(QWidget* editor) {
  QLineEdit* line = LineOf(editor);
  return line != nullptr ? line->text() : QString();
}

// Climbs at most four levels and stops at an item view, so inner fields map to their editor and
// widgets outside an editor give null.
QWidget* GridDelegate::EditorOf(QObject* watched) const {
  auto* widget = qobject_cast<QWidget*>(watched);
  for (int depth = 0; widget != nullptr && depth < 4; ++depth, widget = widget->parentWidget()) {
    if (widget->property(kCellProperty).isValid()) return widget;
    if (qobject_cast<QAbstractItemView*>(widget) != nullptr) break;
  }
  return nullptr;
}

bool GridDelegate::FinishEdit(QWidget* editor, int move) {
  // Committing can reset the model and delete the editor, so editor and view are held by QPointer
  // and checked again afterwards.
  QPointer<QWidget> alive(editor);
  QPointer<QAbstractItemView> view(ViewOf(editor));
  const QPersistentModelIndex at = EditedIndex(editor);
  if (!IsOpenEditor(view, at, editor)) return true;
  // Starts true so a commit that never reaches setModelData counts as accepted.
  taken_ = true;
  ++committing_;
  emit commitData(editor);
  --committing_;
  const bool taken = taken_;
  if (!view) return taken;
  if (!IsOpenEditor(view, at, alive)) {
    // The model was reset while the value was handed over: the view closed the editor.
    if (taken && move != 0 && at.isValid()) EntryGrid::MoveFrom(view, at, move);
    return taken;
  }
  if (!taken && move != 0) {
    // A refused value (the message was shown): the cell stays in edit to be typed again.
    if (QLineEdit* line = LineOf(alive)) line->selectAll();
    alive->setFocus();
    return false;
  }
  // The editor is closed before MoveFrom so the cursor moves from a cell no longer in edit.
  emit closeEditor(alive, QAbstractItemDelegate::NoHint);
  if (move != 0 && at.isValid()) EntryGrid::MoveFrom(view, at, move);
  return taken;
}

void GridDelegate::CancelEdit(QWidget* editor) {
  const QAbstractItemView* view = ViewOf(editor);
  // RevertModelCache closes without setModelData, so the model keeps its old value.
  if (IsOpenEditor(view, EditedIndex(editor), editor))
    emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void GridDelegate::RequestPick(QWidget* editor) {
  QAbstractItemView* view = ViewOf(editor);
  const QPersistentModelIndex at = EditedIndex(editor);
  // The typed text is read now, because the editor is closed before the picker runs.
  if (view == nullptr || !at.isValid() || !HasPicker()) return;
  const QString typed = EditorText(editor);
  // F2 picks and goes on like Enter; the "..." button only fills its own cell, so that the Tab
  // that follows a click goes to the next cell rather than past it.
  const bool moves_on = editor->property(kPickByKeyProperty).toBool();
  QPointer<QWidget> alive(editor);
  QPointer<QAbstractItemView> guarded(view);
  // Not from inside the editor's own signal: the editor goes first, then the picker runs.
  QTimer::singleShot(0, view, [alive, guarded, at, typed, moves_on] {
    if (!guarded || !at.isValid()) return;
    auto* delegate = qobject_cast<GridDelegate*>(guarded->itemDelegateForIndex(at));
    if (delegate != nullptr && alive) delegate->CancelEdit(alive);
    // A changed row count afterwards shows PickInto moved on into an appended row, which is then
    // left alone.
    const int rows = guarded->model()->rowCount();
    PickInto(guarded, at, typed);
    // Button path: when the pick moved the cursor from, say, column 2 to column 3, the editor
    // opened there is cancelled and the cursor returns to column 2.
    if (moves_on || !guarded || !at.isValid() || guarded->currentIndex() == at) return;
    if (guarded->model()->rowCount() != rows) return;  // moved on into a new row
    const QModelIndex next = guarded->currentIndex();
    if (QWidget* next_editor = guarded->indexWidget(next)) {
      if (auto* next_delegate = qobject_cast<GridDelegate*>(guarded->itemDelegateForIndex(next)))
        next_delegate->CancelEdit(next_editor);
    }
    guarded->setCurrentIndex(at);
    guarded->setFocus();
  });
}

void GridDelegate::PickInto(QAbstractItemView* view, const QModelIndex& index, const QString& typed) {
  auto* delegate = qobject_cast<GridDelegate*>(view->itemDelegateForIndex(index));
  if (delegate == nullptr || !delegate->HasPicker()) return;
  QPointer<QAbstractItemView> guarded(view);
  QPointer<GridDelegate> picker(delegate);
  const QPersistentModelIndex at(index);
  view->setCurrentIndex(at);
  // picking_ stays raised across the modal Pick so focus moving to the dialog does not commit; it
  // is lowered through the QPointer in case the delegate was deleted meanwhile.
  ++delegate->picking_;
  const std::optional<QString> chosen = delegate->Pick(typed);
  if (picker) --picker->picking_;
  if (!guarded || !at.isValid()) return;
  if (!chosen) {
    // Cancelled: back to the cell, with what had been typed.
    guarded->edit(at);
    // The reopened editor shows what had been typed, selected, instead of the model value.
    if (!typed.isEmpty()) SetEditorText(guarded->indexWidget(at), typed);
    return;
  }
  // An accepted pick moves on like Enter; a refused one reopens the cell without the typed text.
  if (guarded->model()->setData(at, *chosen, Qt::EditRole)) {
    if (guarded && at.isValid()) EntryGrid::MoveFrom(guarded, at, 1);
  } else if (guarded && at.isValid()) {
    guarded->edit(at);
  }
}

bool GridDelegate::EditorKey(QWidget* editor, int key, Qt::KeyboardModifiers modifiers) {
  // Keypad keys count as plain, so keypad Enter acts like Return; any modifier besides Shift
  // leaves the key to the editor.
  modifiers &= ~Qt::KeypadModifier;
  const bool shift = modifiers == Qt::ShiftModifier;
  if (modifiers != Qt::NoModifier && !shift) return false;
  switch (key) {
    // The key is consumed even when FinishEdit refuses the value, since the editor then stays
    // open.
    case Qt::Key_Tab:
      FinishEdit(editor, shift ? -1 : 1);
      return true;
    case Qt::Key_Backtab:
      FinishEdit(editor, -1);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (shift) return false;
      FinishEdit(editor, 1);
      return true;
    case Qt::Key_Escape:
      if (shift) return false;
      CancelEdit(editor);
      return true;
    case Qt::Key_F2:
      // Without a picker F2 is left to the editor; the property makes RequestPick move on
      // afterwards.
      if (shift || !HasPicker()) return false;
      editor->setProperty(kPickByKeyProperty, true);
      RequestPick(editor);
      return true;
    default:
      return false;
  }
}

bool GridDelegate::eventFilter(QObject* watched, QEvent* event) {
  QWidget* editor = EditorOf(watched);
  if (editor == nullptr) return QStyledItemDelegate::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::ShortcutOverride: {
      // The grid's keys stay with the editor, not with the window's shortcuts.
      const auto* shortcut = static_cast<QKeyEvent*>(event);
      const int key = shortcut->key();
      // Only unmodified Escape, Return, Enter and F2 (with a picker) are claimed from window
      // shortcuts; they then arrive as KeyPress.
      const bool plain = (shortcut->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
      if (plain && (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter ||
                    (key == Qt::Key_F2 && HasPicker()))) {
        event->accept();
        return true;
      }
      return false;
    }
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      return EditorKey(editor, key->key(), key->modifiers());
    }
    case QEvent::FocusOut: {
      // Focus moving during a commit or a picker belongs to those steps and must not trigger a
      // second commit.
      if (committing_ > 0 || picking_ > 0) return false;
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // The window losing the focus, a popup or a message box over the grid: the edit goes on.
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
      if (QApplication::activePopupWidget() != nullptr) return false;
      QWidget* modal = QApplication::activeModalWidget();
      // A modal dialog of another window took the focus, so the edit stays open; a modal that is
      // the editor's own window does not stop the commit.
      if (modal != nullptr && modal != editor->window()) return false;
      QWidget* now = QApplication::focusWidget();
      // Focus passing between the editor's own inner widgets is not leaving it.
      if (now != nullptr && (now == editor || editor->isAncestorOf(now))) return false;
      // Commits in place; returning false lets the editor still see its focus-out.
      FinishEdit(editor, 0);
      return false;
    }
    default:
      return false;
  }
}

// ---- amounts ----

AmountDelegate::AmountDelegate(const NumberFormats& formats, QObject* parent)
    : GridDelegate(parent), formats_(formats) {}

QWidget* AmountDelegate::CreateCellEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex&) const {
  auto* edit = new DecimalEdit(parent);
  edit->setObjectName(QStringLiteral("edtAmount"));
  // The amount picture uses the decimals for tag 0 for every cell, whatever the index.
  edit->SetPicture(formats_.amount_format, formats_.DecimalsForTag(0));
  edit->setFrame(false);
  return edit;
}

void AmountDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* edit = static_cast<DecimalEdit*>(editor);
  // Cell text that is not a decimal opens the editor at zero.
  edit->SetValue(Decimal::ParseOrZero(ToStdString(index.data(Qt::EditRole).toString())));
  edit->selectAll();
}

QVariant AmountDelegate::EditorValue(QWidget* editor) const {
  auto* edit = static_cast<DecimalEdit*>(editor);
  // Text that does not read as a number keeps the last value, as the field itself does.
  const std::optional<Decimal> typed = DecimalEdit::ParseTyped(edit->text());
  // The model receives plain decimal text, the same form setEditorData and displayText parse.
  return ToQString((typed ? *typed : edit->Value()).ToString());
}

QString AmountDelegate::displayText(const QVariant& value, const QLocale& locale) const {
  const QString text = value.toString();
  // Only text parsing as a plain decimal is reformatted; empty or other text shows through the
  // base class.
  if (const std::optional<Decimal> plain = Decimal::TryParse(ToStdString(text)))
    return ToQString(formats_.FormatAmount(*plain));
  return QStyledItemDelegate::displayText(value, locale);
}

// ---- code cells with a lookup button ----

LookupEdit::LookupEdit(QWidget* parent) : QWidget(parent) {
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("edtCode"));
  edit_->setFrame(false);
  ForceUpperCase(edit_);
  button_ = new QToolButton(this);
  button_->setObjectName(QStringLiteral("btnLookup"));
  button_->setText(QStringLiteral("..."));
  button_->setToolTip(tr("Pick from the list (F2)"));
  // A button without focus does not take it from the line edit, so a click does not raise FocusOut
  // and commit the cell.
  button_->setFocusPolicy(Qt::NoFocus);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(edit_, 1);
  layout->addWidget(button_);
  // The view focuses the LookupEdit; the proxy forwards focus and typing to the line edit.
  setFocusProxy(edit_);
  connect(button_, &QToolButton::clicked, this, &LookupEdit::pickRequested);
}

QString LookupEdit::Text() const { return edit_->text(); }
void LookupEdit::SetText(const QString& text) { edit_->setText(text); }

LookupDelegate::LookupDelegate(Lookup lookup, QObject* parent)
    : GridDelegate(parent), lookup_(std::move(lookup)) {}

QWidget* LookupDelegate::CreateCellEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex&) const {
  auto* editor = new LookupEdit(parent);
  auto* self = const_cast<LookupDelegate*>(this);
  // The button path leaves the by-key property unset, so after the pick the cursor stays on the
  // cell.
  connect(editor, &LookupEdit::pickRequested, self, [self, editor] { self->RequestPick(editor); });
  return editor;
}

void LookupDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* edit = static_cast<LookupEdit*>(editor);
  edit->SetText(index.data(Qt::EditRole).toString());
  edit->Edit()->selectAll();
}

QVariant LookupDelegate::EditorValue(QWidget* editor) const {
  return static_cast<LookupEdit*>(editor)->Text();
}

std::optional<QString> LookupDelegate::Pick(const QString& typed) const {
  // An empty lookup function and a nullopt answer both count as Cancel.
  if (!lookup_) return std::nullopt;
  const std::optional<std::string> code = lookup_(ToStdString(typed));
  if (!code) return std::nullopt;
  return ToQString(*code);
}

}  // namespace tolvek
