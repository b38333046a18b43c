#pragma once
// Space as a real keyboard delivers it: a shortcut check first (a window shortcut may take the
// key), then the press with its text.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tolvek::test {

inline void PressSpace(QWidget* widget) {
  QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  shortcut.ignore();
  QApplication::sendEvent(widget, &shortcut);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QApplication::sendEvent(widget, &press);
  QApplication::sendEvent(widget, &release);
}

}  // namespace tolvek::test
