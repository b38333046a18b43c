#include "core/program/ClosingSession.h"

#include <exception>
#include <utility>

namespace tolvek {

namespace {
constexpr const char* kClosingModule = "system";
constexpr const char* kClosingRight = "closeprd";
}  // namespace

ClosingSession::ClosingSession(Session& session, ClosingWindows windows)
    : session_(session), windows_(std::move(windows)) {}

bool ClosingSession::Run(Progress& progress) {
  // The data modules' connections are closed in CloseAllScreens; any that stays open is this
  // program's own and not another workstation's.
  PeriodClosing closing(session_.Main(), *this, progress, {&session_.Ledger().Db()});
  bool closed = false;
  try {
    closed = closing.Run();
  } catch (...) {
    ReconnectDataModules();
    throw;
  }
  if (!closed) ReconnectDataModules();
  return closed;
}

void ClosingSession::CloseAllScreens() {
  // Screens first: closing them may still need the data modules (scratch tables, saves).
  if (windows_.close_all_screens) windows_.close_all_screens();
  session_.DisconnectDataModules();
}

bool ClosingSession::ConfirmPeriods(const ClosingDialog& dialog) {
  return windows_.confirm_periods && windows_.confirm_periods(dialog);
}

// The program ends right after the final message, so the data modules are not loaded again
// on the new period: they only have to be off the company.
void ClosingSession::ReloadDataModules() { session_.DisconnectDataModules(); }

void ClosingSession::EndApplication() {
  if (windows_.end_application) windows_.end_application();
}

void ClosingSession::ReconnectDataModules() {
  MainModule& main = session_.Main();
  if (session_.DataModulesConnected() || !main.State().LoggedIn() || !main.Db().IsOpen()) return;
  try {
    session_.ConnectDataModules();
  } catch (const std::exception& e) {
    // The closing's own outcome was shown already; the user learns why the screens fail.
    main.Ask().Error(e.what());
  }
}

std::string ClosingMarkerMessage(const ClosingMarker& marker, bool may_close) {
  const std::string period = std::to_string(marker.period);
  switch (marker.stage) {
    case ClosingStage::None:
      return {};
    case ClosingStage::Archiving:
      return "closing book of period " + period +
             " was interrupted while its archive was made !\r\n"
             "the company data has not been changed; please run Closing Period again.";
    case ClosingStage::Archived:
      if (!may_close)
        return "closing book of period " + period +
               " was interrupted and the company data is closed only in part !\r\n"
               "only a user who may run Closing Period can log in until it is completed.";
      return "closing book of period " + period + " was interrupted !\r\nthe archive " +
             marker.archive +
             " is complete but the company data is closed only in part.\r\n"
             "please run Closing Period again before entering any transaction.";
  }
  return {};
}

bool AllowLoginWithClosingMarker(MainModule& main, UserService& users) {
  const ClosingMarker marker = ReadClosingMarker(main.Db());
  if (marker.stage == ClosingStage::None) return true;
  const bool may_close = users.HasRight(kClosingModule, kClosingRight);
  const std::string message = ClosingMarkerMessage(marker, may_close);
  if (marker.stage == ClosingStage::Archived && !may_close) {
    main.Ask().Error(message);
    return false;
  }
  main.Ask().Inform(message, PeriodClosing::QuestionCaption(main.State().report_english));
  return true;
}

}  // namespace tolvek
