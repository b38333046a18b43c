// The progress window of long operations stays until the work is done.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>

#include "UiTestSupport.h"
#include "ui/base/QtPrompter.h"

namespace tolvek {
namespace {

QDialog* ShownProgressWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "TfLibProgress" && w->isVisible()) return qobject_cast<QDialog*>(w);
  return nullptr;
}

// Closed by Escape during Optimizing All Datas, it let the ribbon's commands run inside the
// optimization while the data modules were disconnected ("MySQL server has gone away").
TEST(ProgressWindowTest, EscapeAndTheCloseBoxDoNotCloseItWhileTheWorkRuns) {
  QtProgress progress;
  progress.Start("data optimizer", "optimize table", 3);
  QDialog* window = ShownProgressWindow();
  ASSERT_NE(window, nullptr);
  test::PressKey(window, Qt::Key_Escape);
  window->close();
  window->reject();
  progress.Step("glacc", 1);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(ShownProgressWindow(), window);
  progress.Finish();
  EXPECT_EQ(ShownProgressWindow(), nullptr);
}

// The backup command keeps its progress over the main window until the program ends; the
// main window went first at exit and took the progress window with it, and the progress then
// deleted it a second time.
TEST(ProgressWindowTest, OutlivingItsParentWindowIsSafe) {
  auto* parent = new QWidget;
  {
    QtProgress progress(parent);
    progress.Start("Backup", "Backup database `shots`", 2);
    progress.Finish();
    delete parent;
    progress.Start("Backup", "again, without the parent", 1);  // a new window, no parent
    EXPECT_NE(ShownProgressWindow(), nullptr);
  }
  EXPECT_EQ(ShownProgressWindow(), nullptr);
}

}  // namespace
}  // namespace tolvek
