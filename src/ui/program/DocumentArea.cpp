#include "ui/program/DocumentArea.h"

#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <memory>

#include "ui/program/MenuMnemonics.h"

namespace tolvek {
namespace {
constexpr const char* kScreenIdProperty = "screenId";
}

DocumentArea::DocumentArea(QWidget* parent) : QTabWidget(parent) {
  setObjectName("DockSite1");
  setTabPosition(QTabWidget::North);
  setTabsClosable(true);
  setMovable(true);
  setDocumentMode(true);
  setElideMode(Qt::ElideRight);
  connect(this, &QTabWidget::tabCloseRequested, this, &DocumentArea::CloseTab);
}

void DocumentArea::RegisterScreen(int id, Factory factory) { factories_[id] = std::move(factory); }

QWidget* DocumentArea::DockedInstance(int id) const {
  for (int i = 0; i < count(); ++i)
    if (ScreenIdAt(i) == id) return widget(i);
  return nullptr;
}

int DocumentArea::ScreenIdAt(int index) const {
  QWidget* page = widget(index);
  return page ? page->property(kScreenIdProperty).toInt() : 0;
}

QWidget* DocumentArea::OpenScreen(int id) {
  if (QWidget* docked = DockedInstance(id)) {
    setCurrentWidget(docked);
    return docked;
  }
  auto factory = factories_.find(id);
  if (factory == factories_.end() || count() >= kSlots) return nullptr;
  std::unique_ptr<QWidget> screen(factory->second());
  if (!screen) return nullptr;
  screen->setProperty(kScreenIdProperty, id);
  QWidget* page = screen.release();
  const int index = addTab(page, page->windowTitle());
  setCurrentIndex(index);
  page->show();
  return page;
}

void DocumentArea::CloseTab(int index) {
  QPointer<QWidget> page = widget(index);
  if (!page) return;
  // The screen decides first: an entry screen with unsaved edits asks whether to save them
  // and stays open when the save is refused.
  if (!page->close()) return;
  if (!page) return;  // a screen that deletes itself on close has left its tab already
  const int at = indexOf(page);
  if (at >= 0) removeTab(at);
  page->deleteLater();
}

void DocumentArea::tabInserted(int index) {
  QTabWidget::tabInserted(index);
  // A screen's menus answer Alt beside the main window's own.
  const QMenuBar* main_menu =
      window()->findChild<QMenuBar*>(QStringLiteral("MainMenu"), Qt::FindDirectChildrenOnly);
  for (QMenuBar* bar : widget(index)->findChildren<QMenuBar*>())
    AssignMenuMnemonics(bar, main_menu);
  emit ScreenCountChanged(count());
}

void DocumentArea::tabRemoved(int index) {
  QTabWidget::tabRemoved(index);
  emit ScreenCountChanged(count());
}

bool DocumentArea::CloseAll() {
  while (count() > 0) {
    QPointer<QWidget> page = currentWidget();
    if (!page) page = widget(0);
    // The screen that asks is the one the user sees.
    setCurrentWidget(page);
    if (!page->close()) return false;
    if (!page) continue;  // deleted itself on close and left its tab already
    const int at = indexOf(page);
    if (at >= 0) removeTab(at);
    // Freed now, not later: the command that closes the screens goes on to disconnect what
    // they use.
    delete page.data();
  }
  return true;
}

void DocumentArea::Reset() {
  while (count() > 0) {
    QWidget* page = widget(0);
    removeTab(0);
    delete page;
  }
}

}  // namespace tolvek
