#pragma once
// Walking a form with the Tab key as a user does: the names of the controls the focus lands
// on, each named by its nearest named ancestor (an editable combo box's own line edit counts
// as the combo box).
#include <QApplication>
#include <QWidget>
#include <string>
#include <vector>

#include "UiTestSupport.h"

namespace tolvek::test {

inline std::string NamedFocus(QWidget* window) {
  for (QWidget* w = window->focusWidget(); w != nullptr; w = w->parentWidget()) {
    if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
      return w->objectName().toStdString();
  }
  return {};
}

// Focuses `start`, then presses Tab `presses` times; answers `start` and where each press led.
inline std::vector<std::string> TabWalk(QWidget* start, int presses) {
  start->window()->activateWindow();
  start->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  std::vector<std::string> names{NamedFocus(start->window())};
  for (int i = 0; i < presses; ++i) {
    PressKey(start->window()->focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    names.push_back(NamedFocus(start->window()));
  }
  return names;
}

}  // namespace tolvek::test
