/*
 * Turns a window into one random gesture: it gathers the visible, enabled widgets of that window,
 * rolls which kind of input to make, and returns a Gesture whose description is written now and
 * whose input runs later from the event loop. Every choice draws from the Dice, so one seed yields
 * the same gestures on the same widgets. Each perform lambda holds QPointers and checks them
 * again, because the widget may be gone or hidden by then.
 */
#include "ui/tools/MonkeyInput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>
#include <vector>

namespace tolvek::monkey {

namespace {

// What users type into fields: codes, amounts far too large, dates that do not exist,
// quotes, SQL-looking text and letters beyond ASCII.
const char* const kTexts[] = {
    "O'Brien",
    "\"quoted\" text",
    "Çağrı Şükür",
    "Zoë Müller-Straße",
    "日本語",
    "100000",
    "-2500",
    "0",
    "12.345,67",
    "20000000000000000",
    "11210",
    "31100",
    "3",
    "1",
    "abc",
    "2026/12/31",
    "31/02/2026",
    "'; drop table glacc; --",
    "%_\\",
    "   ",
    "€ 1.000,50",
    "ÄÖÜ äöü ß",
    "Ñandú",
    "x",
    "9999999999999999999999",
};

// Tab, Return, Down and Insert are listed twice, so of the 24 entries each of them is drawn with
// chance 2/24 and every other key with 1/24.
const Qt::Key kKeys[] = {Qt::Key_Tab,    Qt::Key_Backtab,  Qt::Key_Return, Qt::Key_Enter,
                         Qt::Key_Escape, Qt::Key_Insert,   Qt::Key_Delete, Qt::Key_Up,
                         Qt::Key_Down,   Qt::Key_Left,     Qt::Key_Right,  Qt::Key_F2,
                         Qt::Key_F3,     Qt::Key_F4,       Qt::Key_Home,   Qt::Key_End,
                         Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Space,  Qt::Key_Backspace,
                         Qt::Key_Tab,    Qt::Key_Return,   Qt::Key_Down,   Qt::Key_Insert};

// Buttons that apply, cancel or otherwise finish what a window is doing.
const QRegularExpression kCommandButton(
    "apply|cancel|save|ok|close|delete|new|select|refresh|print|preview|update|add|insert|"
    "yes|no|proses|process|simpan|batal|post|lock|edit",
    QRegularExpression::CaseInsensitiveOption);

// The visible, enabled widgets of the window `root` (root included), those a user can reach.
std::vector<QWidget*> Reachable(QWidget* root) {
  std::vector<QWidget*> found;
  // Only widgets of root's own window are kept, so a popup or child dialog is not mixed in; menus
  // and widgets whose visible region is empty (clipped or covered) are skipped too.
  QList<QWidget*> all = root->findChildren<QWidget*>();
  all.prepend(root);
  for (QWidget* w : all) {
    if (!w->isVisible() || !w->isEnabled() || w->window() != root->window()) continue;
    if (qobject_cast<QMenu*>(w) || w->visibleRegion().isEmpty()) continue;
    found.push_back(w);
  }
  return found;
}

std::string Text(const QWidget* w) {
  if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text().toStdString();
  if (auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->text().left(30).toStdString();
  if (w->isWindow()) return w->windowTitle().toStdString();
  return {};
}

// A click (or double click) at a point of a widget, in its window's coordinates.
void ClickAt(QWidget* widget, QPoint local, bool twice) {
  QPointer<QWidget> guard(widget);
  QWidget* top = widget->window();
  QWindow* handle = top->windowHandle();
  // A window without a native handle cannot receive window-system input, so the click is dropped.
  if (handle == nullptr) return;
  const QPoint at = widget->mapTo(top, local);
  // A control scrolled or laid out beyond its window is out of the user's reach.
  if (!top->rect().contains(at)) return;
  if (twice) {
    QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, at);
  } else {
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, at);
  }
}

Gesture ClickOn(QWidget* w, Dice& dice) {
  const bool twice = dice.Chance(15);
  // The random point is drawn for every widget, buttons too, so each ClickOn takes the same three
  // draws from the dice; max(1, ...) keeps Below's argument positive, so a zero-width widget gives
  // coordinate 0.
  const QPoint at(dice.Below(std::max(1, w->width())), dice.Below(std::max(1, w->height())));
  const QPoint middle = w->rect().center();
  // Buttons are clicked in their middle; other controls anywhere inside.
  const QPoint local = qobject_cast<QAbstractButton*>(w) ? middle : at;
  return {std::string(twice ? "double-click " : "click ") + Describe(w),
          [w = QPointer<QWidget>(w), local, twice] {
            if (w && w->isVisible()) ClickAt(w, local, twice);
          }};
}

// A click or double click on a random cell of a grid or list.
Gesture ClickCell(QAbstractItemView* view, Dice& dice) {
  QAbstractItemModel* model = view->model();
  // A grid without a model, rows or columns gets a plain click on its viewport instead.
  if (model == nullptr || model->rowCount() == 0 || model->columnCount() == 0)
    return ClickOn(view->viewport(), dice);
  const int row = dice.Below(model->rowCount());
  const int column = dice.Below(model->columnCount());
  const bool twice = dice.Chance(40);
  return {std::string(twice ? "double-click cell " : "click cell ") + std::to_string(row) + "," +
              std::to_string(column) + " of " + Describe(view),
          [view = QPointer<QAbstractItemView>(view), row, column, twice] {
            // Row and column were drawn from the counts at build time; the model may have shrunk
            // or been replaced since, so they are checked again.
            if (!view || !view->model() || row >= view->model()->rowCount() ||
                column >= view->model()->columnCount())
              return;
            const QModelIndex index = view->model()->index(row, column);
            // A cell that is still outside the viewport after scrolling, or has an empty
            // rectangle, gets no click.
            view->scrollTo(index);
            const QRect cell = view->visualRect(index);
            if (cell.isEmpty() || !view->viewport()->rect().intersects(cell)) return;
            ClickAt(view->viewport(), cell.center(), twice);
          }};
}

// Puts the keyboard focus into the window first when it sits elsewhere, as a click would.
void FocusInto(QWidget* root, Dice& dice) {
  QWidget* focus = root->window()->focusWidget();
  if (focus != nullptr && (focus == root || root->isAncestorOf(focus))) return;
  std::vector<QWidget*> focusable;
  for (QWidget* w : Reachable(root))
    if (w->focusPolicy() & Qt::ClickFocus) focusable.push_back(w);
  // When the focus is outside root, a random widget that accepts click focus gets it; when none
  // does, focus stays where it was.
  if (!focusable.empty()) dice.PickFrom(focusable)->setFocus(Qt::MouseFocusReason);
}

void TypeInto(QWidget* root, const QString& text) {
  QWindow* handle = root->window()->windowHandle();
  QPointer<QWindow> guard(handle);
  for (QChar c : text) {
    if (!guard) return;
    // Qt key codes for letters and digits are their upper-case Unicode values, so 'a' is sent as
    // Key_A with text "a". The guard stops typing when a key has closed the window.
    const int code = c.isLetterOrNumber() ? c.toUpper().unicode() : c.unicode();
    QTest::sendKeyEvent(QTest::Click, handle, static_cast<Qt::Key>(code), QString(c),
                        Qt::NoModifier);
  }
}

Gesture TextGesture(QWidget* root, Dice& dice) {
  // FocusInto runs while the gesture is built, not when it is performed, so the focus widget named
  // in the description is the one the text is meant for.
  FocusInto(root, dice);
  const QString text = QString::fromUtf8(dice.PickFrom(kTexts));
  return {"type \"" + text.toStdString() + "\" into " + Describe(root->window()->focusWidget()),
          [root = QPointer<QWidget>(root), text] {
            if (root && root->isVisible()) TypeInto(root, text);
          }};
}

}  // namespace

std::string Describe(const QWidget* widget) {
  if (widget == nullptr) return "(nothing)";
  std::string text = widget->metaObject()->className();
  // A button named btnSave showing Save is described as QPushButton#btnSave "Save".
  if (!widget->objectName().isEmpty()) text += "#" + widget->objectName().toStdString();
  const std::string shown = Text(widget);
  if (!shown.empty()) text += " \"" + shown + "\"";
  return text;
}

Gesture KeyGesture(QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
  const std::string name = QKeySequence(key | modifiers).toString().toStdString();
  return {"key " + name + " on " + Describe(widget->window()->focusWidget()),
          [w = QPointer<QWidget>(widget), key, modifiers] {
            if (!w || !w->isVisible() || !w->window()->windowHandle()) return;
            QTest::keyClick(w->window()->windowHandle(), static_cast<Qt::Key>(key), modifiers);
          }};
}

Gesture ClickGesture(QWidget* widget) {
  return {"click " + Describe(widget), [w = QPointer<QWidget>(widget)] {
            if (w && w->isVisible()) ClickAt(w, w->rect().center(), false);
          }};
}

Gesture RandomGesture(QWidget* root, Dice& dice) {
  const std::vector<QWidget*> reachable = Reachable(root);
  // An empty what tells the caller the window has nothing to act on.
  if (reachable.empty()) return {};
  std::vector<QWidget*> views, pickers, commands;
  for (QWidget* w : reachable) {
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) views.push_back(view);
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      if (button->text() == "...") pickers.push_back(w);
      // The pattern is unanchored and case-insensitive and is matched against objectName and text
      // together, so a name like btnSave counts; a button can land in both lists.
      if (kCommandButton.match(button->objectName() + " " + button->text()).hasMatch())
        commands.push_back(w);
    }
  }
  // Below 30 a click anywhere, 30-44 a cell, 45-51 a picker, 52-59 a command button, 60-77 typed
  // text, the rest a key. An empty category passes its roll on: roll 40 with no grids clicks a
  // picker if one exists, else a command button, else types text.
  const int roll = dice.Below(100);
  if (roll < 30) return ClickOn(dice.PickFrom(reachable), dice);
  if (roll < 45 && !views.empty())
    return ClickCell(qobject_cast<QAbstractItemView*>(dice.PickFrom(views)), dice);
  if (roll < 52 && !pickers.empty()) return ClickGesture(dice.PickFrom(pickers));
  if (roll < 60 && !commands.empty()) return ClickGesture(dice.PickFrom(commands));
  if (roll < 78) return TextGesture(root, dice);
  FocusInto(root, dice);
  const Qt::Key key = dice.PickFrom(kKeys);
  const Qt::KeyboardModifiers modifiers = dice.Chance(5) ? Qt::ControlModifier : Qt::NoModifier;
  return KeyGesture(root, key, modifiers);
}

}  // namespace tolvek::monkey
