// One QApplication for the whole ui test program, on the offscreen platform unless the
// environment chooses another.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>
#include <memory>

#include "UiTestSupport.h"

namespace tolvek::test {
namespace {

// Google Test runs SetUp before the first test and TearDown after the last, so every test shares
// one QApplication.
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // The offscreen default applies only when the variable is unset or empty. It is set before the
    // QApplication exists, since the platform is picked at construction.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // argc_ and argv_ are members because QApplication keeps references to them for its whole
    // lifetime.
    app_ = std::make_unique<QApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  // Eight bytes hold the seven letters and the terminating NUL.
  char name_[8] = "test_ui";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

// Registered during static initialisation, and Google Test takes ownership of the environment.
[[maybe_unused]] ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

void TypeText(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    // The key code is the upper-case character's code and the event text is the character itself,
    // so 'b' is sent as key B with text "b".
    const int key = c.toUpper().unicode();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

void PressKey(QWidget* widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QApplication::sendEvent(widget, &release);
}

// Sends press, release and double-click at the centre of the row's first cell, in viewport
// coordinates. The release carries no held buttons.
void DoubleClickRow(QTableWidget* grid, int row) {
  QWidget* viewport = grid->viewport();
  const QPointF at = grid->visualRect(grid->model()->index(row, 0)).center();
  const QPointF global = viewport->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QMouseEvent twice(QEvent::MouseButtonDblClick, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &press);
  QApplication::sendEvent(viewport, &release);
  QApplication::sendEvent(viewport, &twice);
}

}  // namespace tolvek::test
