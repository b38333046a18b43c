#pragma once
// "Closing Period" inside the running session: the main window's part of the year-end
// closing (closing the docked screens, the period dialog, ending the program) and the
// session's part (the data modules are disconnected before the closing works on the company
// and connected again when it does not complete), and the login rule while a closing was
// left unfinished.
#include <functional>
#include <string>

#include "core/base/Prompter.h"
#include "core/state/MainModule.h"
#include "core/program/Session.h"
#include "core/users/Users.h"
#include "core/ledger/PeriodClosing.h"

namespace tolvek {

// What the desktop windows do around the closing.
struct ClosingWindows {
  // Frees every screen docked in the main window's work area.
  std::function<void()> close_all_screens;
  // Shows `TfTutupBuku`; false on "&Batal".
  std::function<bool(const ClosingDialog&)> confirm_periods;
  // Ends the program after the final message, without the exit sequence (the user is
  // logged out by then and the main connection closed).
  std::function<void()> end_application;
};

class ClosingSession : public ClosingHooks {
 public:
  ClosingSession(Session& session, ClosingWindows windows);

  // "Closing Period" with its progress shown in `progress`. The data modules' connections are
  // closed once the screens are closed (those that stay open are handed to the closing as
  // this program's own). When the closing does not complete (declined, refused or failed)
  // the data modules connect again and the session goes on; when it completes the user is
  // logged out and the program ends. True when the period was closed.
  bool Run(Progress& progress);

  // ClosingHooks.
  void CloseAllScreens() override;
  bool ConfirmPeriods(const ClosingDialog& dialog) override;
  void ReloadDataModules() override;
  void EndApplication() override;

 private:
  void ReconnectDataModules();

  Session& session_;
  ClosingWindows windows_;
};

// The login rule while the live database carries the closing progress marker: with the
// archive being made ("archiving", nothing of the company changed yet) every user is warned;
// with the archive complete ("archived", the company closed only in part) the users who may
// run Closing Period (`system`, closeprd) are warned and everybody else is refused, so that
// nobody enters transactions into half-closed data. Runs after a successful login; answers
// false when the user must be turned away.
bool AllowLoginWithClosingMarker(MainModule& main, UserService& users);

// The message a login is shown for the marker (empty for none); `may_close`: the user holds
// the closing right.
std::string ClosingMarkerMessage(const ClosingMarker& marker, bool may_close);

}  // namespace tolvek
