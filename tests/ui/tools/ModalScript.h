#pragma once
// Driving modal windows that a blocking call opens (dialog exec(), start-up steps): each
// expected window is recognised by its objectName when it becomes the active modal widget,
// and its step runs then, from the window's own event loop. A step that presses a button
// which opens a further modal window must press it through Later(): the script's timer
// does not fire again while one of its steps is still running.
//
//   ModalScript script;
//   script.On("TfmyLogin", [](QWidget* login) { ...; Later([login] { Button(login,
//   "btnLogin")->click(); }); }); window.RunCommand("Login1"); EXPECT_TRUE(script.Finished()) <<
//   script.Problems();
//
// A modal window that is not the next expected one is closed (rejected) after the timeout
// and reported, so a test never hangs on a window nobody answers.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <string>

namespace tolvek::test {

// Runs a function from the event loop as soon as the current step has returned.
inline void Later(std::function<void()> action) { QTimer::singleShot(0, qApp, std::move(action)); }

// The named child; nullptr when there is none.
template <class T = QWidget>
T* Child(QWidget* parent, const char* name) {
  return parent ? parent->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// Clicks the named button later (it may open a modal window of its own).
inline bool ClickLater(QWidget* parent, const char* name) {
  auto* button = Child<QAbstractButton>(parent, name);
  if (!button) return false;
  Later([button] { button->click(); });
  return true;
}

class ModalScript {
 public:
  using Step = std::function<void(QWidget*)>;

  explicit ModalScript(int stuck_timeout_ms = 20000) : stuck_timeout_ms_(stuck_timeout_ms) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(15);
  }
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  // The next modal window expected, by objectName, and what to do with it.
  ModalScript& On(const char* name, Step step) {
    steps_.push_back({name, std::move(step)});
    return *this;
  }
  bool Finished() const { return steps_.empty(); }
  // Windows met that nobody expected and steps never reached, one per line.
  std::string Problems() const {
    std::string text = problems_;
    for (const auto& step : steps_) text += "window " + step.name + " never appeared\n";
    return text;
  }

 private:
  struct Expected {
    std::string name;
    Step step;
  };

  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) {
      stuck_.invalidate();
      return;
    }
    if (!steps_.empty() && modal->objectName().toStdString() == steps_.front().name) {
      stuck_.invalidate();
      Expected next = std::move(steps_.front());
      steps_.pop_front();
      next.step(modal);
      return;
    }
    // The expected window may still be on its way (a step's click is pending); give up on
    // this one only after the timeout.
    if (modal != stuck_on_ || !stuck_.isValid()) {
      stuck_on_ = modal;
      stuck_.start();
      return;
    }
    if (stuck_.elapsed() < stuck_timeout_ms_) return;
    problems_ += "unexpected window " + modal->objectName().toStdString() + " (" +
                 modal->windowTitle().toStdString() + ") closed\n";
    stuck_.invalidate();
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    } else {
      modal->close();
    }
  }

  QTimer timer_;
  std::deque<Expected> steps_;
  std::string problems_;
  QWidget* stuck_on_ = nullptr;
  QElapsedTimer stuck_;
  int stuck_timeout_ms_;
};

}  // namespace tolvek::test
