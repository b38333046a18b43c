#pragma once
// The monkey's hands: one random but reproducible piece of user input on a window — a click
// or double click on a visible enabled control or grid cell, a key (Tab, Enter, Escape,
// Insert, Delete, arrows, F2 ...), typed text with quotes and non-ASCII letters, a picker
// button ("..."), or a command button (Apply, Cancel, Save ...). The input goes through the
// window system interface as real input does, so focus, shortcuts and modality apply.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <iterator>
#include <random>
#include <string>

namespace tolvek::monkey {

// The random source of a run; every choice of the monkey draws from it, so that a seed
// replays the same choices.
class Dice {
 public:
  explicit Dice(uint64_t seed) : engine_(seed) {}
  // 0 .. n-1 (n > 0).
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
  bool Chance(int percent) { return Below(100) < percent; }
  template <class List>
  auto& PickFrom(List& list) {
    return list[Below(static_cast<int>(std::size(list)))];
  }

 private:
  std::mt19937_64 engine_;
};

// What the hands are about to do: its description for the log, and the input itself, run
// later from the event loop (it may open a modal window and block there).
struct Gesture {
  std::string what;
  std::function<void()> perform;
};

// One random gesture on the window `root` (a dialog, or a screen docked in the main window);
// an empty `what` when the window offers nothing to act on.
Gesture RandomGesture(QWidget* root, Dice& dice);
// Pressing a key on the window that holds `widget` (to its focus widget).
Gesture KeyGesture(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A click in the middle of a widget.
Gesture ClickGesture(QWidget* widget);

// A short description of a widget for the log: class, objectName, text.
std::string Describe(const QWidget* widget);

}  // namespace tolvek::monkey
