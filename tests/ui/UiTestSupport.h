#pragma once
// Driving real widgets in the ui tests: finding controls by their names, typing, clicking
// grid rows. The QApplication itself comes from the test environment (QtTestEnvironment.cpp).
#include <gtest/gtest.h>

#include <QString>
#include <QWidget>

class QTableWidget;

namespace tolvek::test {

// The named child control; fails the test when it is missing.
template <class T>
T* Control(QWidget* form, const char* name) {
  T* found = form->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << "no control " << name << " on " << form->objectName().toStdString();
  return found;
}

// Sends a key press and release per character, as typing does.
void TypeText(QWidget* widget, const QString& text);
void PressKey(QWidget* widget, int key);
// Press, release and double click on the row's first cell (the grid must be shown).
void DoubleClickRow(QTableWidget* grid, int row);

}  // namespace tolvek::test
