#include "ui/tools/Monkey.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <iostream>

#include "core/program/CommandMap.h"
#include "ui/program/DocumentArea.h"
#include "ui/program/MainWindow.h"

namespace tolvek::monkey {

namespace {

constexpr size_t kLastActions = 60;

// Windows that reach outside the run (files, printers): cancelled as soon as they show.
bool LeadsOutside(QWidget* modal) {
  return qobject_cast<QFileDialog*>(modal) || qobject_cast<QPrintDialog*>(modal) ||
         qobject_cast<QPageSetupDialog*>(modal) || qobject_cast<QPrintPreviewDialog*>(modal) ||
         qobject_cast<QColorDialog*>(modal) || qobject_cast<QFontDialog*>(modal);
}

std::string WindowName(const QWidget* w) {
  std::string name = w->objectName().toStdString();
  return name.empty() ? w->metaObject()->className() : name;
}

}  // namespace

void ActionLog::Add(const std::string& what, bool echo) {
  ++count_;
  last_.push_back("#" + std::to_string(count_) + " " + what);
  if (last_.size() > kLastActions) last_.pop_front();
  if (echo) std::cout << last_.back() << '\n' << std::flush;
}

void ActionLog::Dump(std::FILE* out) const {
  std::fprintf(out, "monkey: seed %llu, %ld actions; replay with:\n  %s --actions %ld\n",
               static_cast<unsigned long long>(seed_), count_, replay_.c_str(), count_);
  std::fprintf(out, "monkey: the last %zu actions:\n", last_.size());
  for (const std::string& line : last_) std::fprintf(out, "  %s\n", line.c_str());
  std::fflush(out);
}

ActionLog& Log() {
  static ActionLog log;
  return log;
}

bool EndsProgram(const std::string& command) {
  return command == "KeluarDariAplikasi1" || command == "EmptyAllTables1" ||
         command == "DeleteAllUsers1" || command == "ClosePeriod1" || command == "RestoreData1";
}

Monkey::Monkey(Stage stage, Dice& dice, const Budget& budget, Coverage& coverage, bool echo)
    : stage_(std::move(stage)), dice_(dice), budget_(budget), coverage_(coverage), echo_(echo) {
  connect(&timer_, &QTimer::timeout, this, &Monkey::Tick);
}

bool Monkey::Run() {
  BuildTurn();
  timer_.start(2);
  QApplication::exec();
  timer_.stop();
  return budget_spent_;
}

// Every command the window can run, shuffled, those that end the program last.
void Monkey::BuildTurn() {
  turn_.clear();
  std::vector<std::string> ending;
  for (const CommandEntry* command : CommandMap::Standard().Commands()) {
    if (!stage_.window->IsAvailable(command->name)) continue;
    if (std::find(turn_.begin(), turn_.end(), command->name) != turn_.end()) continue;
    (EndsProgram(command->name) ? ending : turn_).push_back(command->name);
  }
  for (size_t i = turn_.size(); i > 1; --i)
    std::swap(turn_[i - 1], turn_[static_cast<size_t>(dice_.Below(static_cast<int>(i)))]);
  turn_.insert(turn_.end(), ending.begin(), ending.end());
  next_ = 0;
  coverage_.turn.insert(turn_.begin(), turn_.end());
  Note("a turn over " + std::to_string(turn_.size()) + " commands");
}

void Monkey::Perform(Gesture gesture) {
  if (gesture.what.empty()) return;
  Note(gesture.what);
  Post(std::move(gesture.perform));
}

// Runs the action from the event loop once the tick has returned. While it runs, the monkey
// acts only on a modal window or popup it opened (as a user can): the event processing that
// follows an input inside the action is not a moment at which a user could act.
void Monkey::Post(std::function<void()> action) {
  ++pending_;
  QTimer::singleShot(0, this, [this, action = std::move(action)] {
    --pending_;
    ++running_;
    action();
    --running_;
  });
}

void Monkey::Tick() {
  if (!unwinding_ && budget_.Spent()) {
    budget_spent_ = true;
    unwinding_ = true;
  }
  if (pending_ > 0) return;
  QWidget* modal = QApplication::activeModalWidget();
  const bool in_front = QApplication::activePopupWidget() || (modal && modal->isVisible());
  // At the end an action that never comes back (a loop of its own) is left by ending the loop.
  if (running_ > 0 && !in_front && !(unwinding_ && ++unwind_ticks_ > 2000)) return;
  if (unwinding_) {
    Unwind();
    return;
  }
  if (!stage_.window->isVisible() || stage_.window->Ending()) {
    Note("the program has ended");
    unwinding_ = true;
    return;
  }
  if (QWidget* popup = QApplication::activePopupWidget()) {
    ActOnPopup(popup);
    return;
  }
  if (modal && modal->isVisible()) {
    ActOnModal(modal);
    return;
  }
  switch (phase_) {
    case Phase::NextCommand:
      StartNextCommand();
      return;
    case Phase::Drive:
      DriveScreen();
      return;
    case Phase::CloseScreens:
      CloseScreens();
      return;
  }
}

void Monkey::StartNextCommand() {
  if (!stage_.logged_in()) {
    if (++relogins_ > 3) {
      Note("nobody can log in any more; the round ends");
      unwinding_ = true;
      return;
    }
    Note("log in again as the first user");
    Post([this] { stage_.relogin(); });
    return;
  }
  relogins_ = 0;
  if (next_ >= turn_.size()) BuildTurn();
  const std::string command = turn_[next_++];
  QAction* action = stage_.window->CommandAction(command);
  if (action == nullptr || !action->isEnabled()) return;  // not for this user or period now
  coverage_.commands.insert(command);
  Note("command " + command + " \"" + action->text().toStdString() + "\"");
  Post([this, command] { stage_.window->RunCommand(command); });
  phase_ = Phase::Drive;
  drive_left_ = 10 + dice_.Below(50);
  close_attempts_ = 0;
}

void Monkey::DriveScreen() {
  QWidget* screen = stage_.window->Documents().currentWidget();
  if (screen == nullptr || drive_left_-- <= 0) {
    phase_ = Phase::CloseScreens;
    return;
  }
  coverage_.windows.insert(WindowName(screen));
  Perform(RandomGesture(screen, dice_));
}

// Closes the docked screens through their tabs' close buttons; a screen that keeps refusing
// (its save question answered Cancel each time) is freed as Logout frees it.
void Monkey::CloseScreens() {
  DocumentArea& documents = stage_.window->Documents();
  if (documents.count() == 0) {
    phase_ = Phase::NextCommand;
    return;
  }
  if (++close_attempts_ > 4) {
    Note("free every docked screen");
    Post([documents = QPointer<DocumentArea>(&documents)] {
      if (documents) documents->Reset();
    });
    return;
  }
  const int index = documents.currentIndex();
  Note("close the tab of " + Describe(documents.widget(index)));
  Post([documents = QPointer<DocumentArea>(&documents), index] {
    if (documents && index < documents->count()) emit documents->tabCloseRequested(index);
  });
}

void Monkey::ActOnPopup(QWidget* popup) {
  QWindow* handle = popup->windowHandle();
  if (handle == nullptr || dice_.Chance(30)) {
    Note("close popup " + Describe(popup));
    popup->close();
    return;
  }
  const int steps = dice_.Below(4);
  Note("choose entry " + std::to_string(steps + 1) + " of popup " + Describe(popup));
  Post([popup = QPointer<QWidget>(popup), steps] {
    for (int i = 0; i <= steps && popup && popup->windowHandle(); ++i)
      QTest::keyClick(popup->windowHandle(), Qt::Key_Down);
    if (popup && popup->windowHandle()) QTest::keyClick(popup->windowHandle(), Qt::Key_Return);
  });
}

void Monkey::ActOnModal(QWidget* modal) {
  if (modal != modal_) {
    modal_ = modal;
    modal_left_ = 3 + dice_.Below(30);
    modal_closes_ = 0;
    coverage_.windows.insert(WindowName(modal));
    Note("window " + Describe(modal));
  }
  if (LeadsOutside(modal)) {
    Note("cancel " + Describe(modal) + " (nothing leaves the run)");
    qobject_cast<QDialog*>(modal)->reject();
    return;
  }
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    QList<QAbstractButton*> buttons = box->buttons();
    if (!buttons.isEmpty()) {
      QAbstractButton* button = dice_.PickFrom(buttons);
      Note("answer \"" + box->text().left(80).toStdString() + "\"");
      Perform(ClickGesture(button));
      return;
    }
  }
  if (modal_left_-- > 0) {
    Perform(RandomGesture(modal, dice_));
    return;
  }
  CloseModal(modal);
}

// As a user closes a window: Escape, then its Cancel or Close button, then the window's
// close box.
void Monkey::CloseModal(QWidget* modal) {
  ++modal_closes_;
  if (modal_closes_ <= 2) {
    Perform(KeyGesture(modal, Qt::Key_Escape));
    return;
  }
  if (modal_closes_ == 3) {
    for (auto* button : modal->findChildren<QAbstractButton*>()) {
      const QString text = button->text().toLower() + " " + button->objectName().toLower();
      if (button->isVisible() && button->isEnabled() &&
          (text.contains("cancel") || text.contains("close") || text.contains("batal"))) {
        Perform(ClickGesture(button));
        return;
      }
    }
  }
  Note("close " + Describe(modal) + " with its close box");
  if (auto* dialog = qobject_cast<QDialog*>(modal)) {
    dialog->reject();
  } else {
    modal->close();
  }
}

// The budget is spent or the program ended: every window in front closed, then the round's
// message loop ends.
void Monkey::Unwind() {
  if (++unwind_ticks_ < 500) {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      popup->close();
      return;
    }
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
      if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
      } else {
        modal->close();
      }
      return;
    }
  }
  timer_.stop();
  // exit(), not quit(): quit() would close the main window and run its exit sequence.
  QCoreApplication::exit(0);
}

}  // namespace tolvek::monkey
