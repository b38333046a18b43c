#pragma once
// The main window's tabbed document area: list and entry screens opened by their numeric
// screen id, one instance per screen, docked side by side with a close button each.
#include <QTabWidget>
#include <functional>
#include <map>
#include <string>

namespace tolvek {

// The record an edit shortcut's lookup chose (columns becreff, data1, data2, data3).
struct LookupChoice {
  long long becreff = 0;
  std::string data1, data2, data3;
};

// What a docked screen may be asked by the commands that open it. A screen widget that
// derives from it receives the requests; any other widget simply opens.
class DockedScreen {
 public:
  virtual ~DockedScreen() = default;
  // A new-entry shortcut: start a new record.
  virtual void StartNewRecord() {}
  // An edit shortcut: load the chosen record for editing.
  virtual void OpenRecord(const LookupChoice& /*choice*/) {}
};

class DocumentArea : public QTabWidget {
  Q_OBJECT
 public:
  static constexpr int kSlots = 101;
  // Creates the screen's widget (its window title becomes the tab caption); it may throw,
  // the caller shows the error.
  using Factory = std::function<QWidget*()>;

  explicit DocumentArea(QWidget* parent = nullptr);

  // The screens of later subsystems attach here; a screen id without a factory cannot open.
  void RegisterScreen(int id, Factory factory);
  bool HasScreen(int id) const { return factories_.count(id) != 0; }

  // Activates the docked instance of the screen, or creates and docks it in the first free
  // slot. Answers the screen, nullptr when the id has no factory or every slot is taken.
  QWidget* OpenScreen(int id);
  // The docked instance of a screen; nullptr when it is not open.
  QWidget* DockedInstance(int id) const;
  // The screen id recorded on a tab.
  int ScreenIdAt(int index) const;
  // Closes every docked screen as its tab's close button does, the current one first: a
  // screen with unsaved edits asks "save current editing record ?". Stops at the first
  // screen that stays open (Cancel, a refused save) and answers false; the screens closed
  // before it are gone. True when no screen is left.
  bool CloseAll();
  // Frees every docked screen and empties all slots (the screens are not asked).
  void Reset();

 signals:
  // The number of docked screens changed.
  void ScreenCountChanged(int count);

 protected:
  void tabInserted(int index) override;
  void tabRemoved(int index) override;

 private:
  // A tab's close button: the screen is closed (it may refuse), then freed.
  void CloseTab(int index);
  std::map<int, Factory> factories_;
};

}  // namespace tolvek
