#pragma once
// The monkey: runs every command the main window has a screen, dialog or handler for, in a
// shuffled turn, and drives whatever opens with random input — the docked screen, every modal
// window in front of it (message boxes answered with a random button, file and print dialogs
// always cancelled), popup menus — then closes it as a user would. A seed replays a run.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ui/tools/MonkeyInput.h"

namespace tolvek {
class TfMain;
}

namespace tolvek::monkey {

// The seed and the last actions of the run, printed when the run fails so it can be replayed.
class ActionLog {
 public:
  void Start(uint64_t seed, std::string replay) {
    seed_ = seed;
    replay_ = std::move(replay);
  }
  void Add(const std::string& what, bool echo);
  long Count() const { return count_; }
  // Seed, replay command and the last actions; safe enough to call from a dying process.
  void Dump(std::FILE* out) const;

 private:
  uint64_t seed_ = 0;
  std::string replay_;
  long count_ = 0;
  std::deque<std::string> last_;
};

ActionLog& Log();

// When the run stops: a point in time, and optionally a number of actions.
struct Budget {
  std::chrono::steady_clock::time_point deadline;
  long max_actions = 0;  // 0 = no limit
  bool Spent() const {
    return std::chrono::steady_clock::now() >= deadline ||
           (max_actions > 0 && Log().Count() >= max_actions);
  }
};

// What was reached, over all rounds.
struct Coverage {
  std::set<std::string> commands;  // run while enabled
  std::set<std::string> windows;   // docked screens and modal windows, by objectName
  std::set<std::string> turn;      // commands the main window can run
};

// The program of one round, as the monkey reaches it.
struct Stage {
  TfMain* window = nullptr;
  std::function<bool()> logged_in;
  // Logs the first user in again by script (after a Logout or a failed Login).
  std::function<void()> relogin;
};

class Monkey : public QObject {
 public:
  Monkey(Stage stage, Dice& dice, const Budget& budget, Coverage& coverage, bool echo);
  // Drives the program until the budget is spent or the program ends (Exit, Empty All Datas,
  // a finished closing ...). True when the budget was spent.
  bool Run();

 private:
  enum class Phase { NextCommand, Drive, CloseScreens };

  void Tick();
  void Perform(Gesture gesture);
  void Post(std::function<void()> action);
  void Note(const std::string& what) { Log().Add(what, echo_); }
  void BuildTurn();
  void StartNextCommand();
  void DriveScreen();
  void CloseScreens();
  void ActOnPopup(QWidget* popup);
  void ActOnModal(QWidget* modal);
  void CloseModal(QWidget* modal);
  void Unwind();

  Stage stage_;
  Dice& dice_;
  const Budget& budget_;
  Coverage& coverage_;
  bool echo_;
  QTimer timer_;
  Phase phase_ = Phase::NextCommand;
  std::vector<std::string> turn_;
  size_t next_ = 0;
  int drive_left_ = 0;
  int close_attempts_ = 0;
  int relogins_ = 0;
  int pending_ = 0;  // actions posted and not yet started
  int running_ = 0;  // actions started and not yet finished (waiting in a modal window)
  QPointer<QWidget> modal_;
  int modal_left_ = 0;
  int modal_closes_ = 0;
  int unwind_ticks_ = 0;
  bool unwinding_ = false;
  bool budget_spent_ = false;
};

// Commands that end the program when the user goes through with them; they come last in
// every turn so that the other commands run before a round ends.
bool EndsProgram(const std::string& command);

}  // namespace tolvek::monkey
