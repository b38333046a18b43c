// The desktop program: start-up up to a logged-in user, then the main window's message loop.
#include <QApplication>
#include <QStyleFactory>
#include <exception>
#include <string>

#include "core/backup/DailyBackup.h"
#include "core/base/Errors.h"
#include "core/base/ProcessSafety.h"
#include "core/state/AppFolder.h"
#include "core/state/MainModule.h"
#include "core/program/Session.h"
#include "core/state/Settings.h"
#include "core/program/Startup.h"
#include "ui/base/QtPrompter.h"
#include "ui/database/CompanyProfileDialogs.h"
#include "ui/program/NewCompanyWizard.h"
#include "ui/program/MainWindow.h"
#include "ui/program/ProgramScreens.h"
#include "ui/program/QtStartupHooks.h"
#include "ui/users/UserWindows.h"

namespace {

using namespace tolvek;

int Run(QApplication& app, QtPrompter& prompter) {
  MainModule main(prompter);
  QtStartupHooks hooks(main, prompter);
  hooks.SetNewCompanyWizard(
      [&main, &prompter] { return RunNewCompanyWizard(main, prompter, nullptr); });
  QtCompanyProfileDialogs profile_dialogs(prompter);
  Startup startup(main, hooks, profile_dialogs);
  QtUserDialogs user_dialogs(main, prompter);
  QtProgress progress;
  // The users service, the data modules and the formats; a login runs StartSession.
  Session session(main, startup, user_dialogs, progress);
  // The daily copy of the company at every session start (its failure never stops a login).
  session.SetDailyBackup([&main, &progress] { AutoDailyBackup(main, progress); });

  // The per-user folder, never the current directory: a folder someone else prepared would
  // hand the program their structure scripts.
  const std::string app_folder = UserApplicationFolder();
  CheckApplicationFolder(app_folder);
  if (!startup.InitAppl(app_folder, true)) return 1;
  // The service login is off unless this workstation's settings configure it.
  session.Users().SetServiceLogin(ReadServiceLogin(ReadSettings(main.State().app_folder)));
  if (!startup.PrepareMainWindow()) return 1;
  main.State().report_english = true;

  TfMain window(session, hooks, profile_dialogs, prompter);
  prompter.SetParent(&window);
  hooks.SetParentWindow(&window);
  profile_dialogs.SetParentWindow(&window);
  RegisterProgramScreens(window, session, prompter);
  window.show();  // the first showing connects the data modules
  const int result = app.exec();
  session.DisconnectDataModules();
  if (main.State().LoggedIn()) main.UserLogout();
  prompter.SetParent(nullptr);
  return result;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The process holds server passwords and the settings key: no core dump may write them out.
  tolvek::DisableCoreDumps();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tolvek Accounting System - Free Version");
  QApplication::setApplicationVersion("2.00.002");
  if (QStyle* style = QStyleFactory::create("Fusion")) QApplication::setStyle(style);
  tolvek::QtPrompter prompter;
  try {
    return Run(app, prompter);
  } catch (const tolvek::DbError& e) {
    prompter.Error(std::string(e.what()) + "\r\n(server error " + std::to_string(e.Number()) + ")");
  } catch (const std::exception& e) {
    // UserError carries the exact message; anything else shows its own text.
    prompter.Error(e.what());
  } catch (...) {
    prompter.Error("unexpected failure during start-up");
  }
  return 1;
}
