// The desktop program: start-up up to a logged-in user, then the main window's message loop.
#include <QApplication>
#include <QDir>
#include <QWidget>
#include <exception>
#include <memory>
#include <string>

#include "core/base/Errors.h"
#include "core/frame/MainModule.h"
#include "core/frame/Startup.h"
#include "ui/common/QtPrompter.h"
#include "ui/database/CompanyProfileDialogs.h"
#include "ui/frame/QtStartupHooks.h"

namespace {

using namespace tolvek;

// The users and rights service (login dialog, first user). Without it the company open stops
// with the start-up's own error, which is shown like any other failure.
std::unique_ptr<LoginService> MakeLoginService(MainModule&, Startup&) { return nullptr; }

// The main window, created once a user is logged in; it owns the rest of the session.
std::unique_ptr<QWidget> MakeMainWindow(MainModule&, Startup&) { return nullptr; }

int Run(QApplication& app, Prompter& prompter) {
  MainModule main(prompter);
  QtStartupHooks hooks(main, prompter);
  QtCompanyProfileDialogs profile_dialogs(prompter);
  Startup startup(main, hooks, profile_dialogs);
  std::unique_ptr<LoginService> login = MakeLoginService(main, startup);
  if (login) startup.SetLoginService(login.get());

  if (!startup.InitAppl(QDir::currentPath().toStdString(), true)) return 1;
  if (!startup.PrepareMainWindow()) return 1;
  main.State().report_english = true;
  std::unique_ptr<QWidget> window = MakeMainWindow(main, startup);
  if (!window) {
    main.UserLogout();
    return 0;
  }
  window->show();
  return app.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tolvek Accounting System - Free Version");
  QApplication::setApplicationVersion("2.00.002");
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
