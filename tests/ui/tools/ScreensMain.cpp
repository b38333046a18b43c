// tolvek-screens: saves a PNG of the main window (for a user with every right and for one
// with few), of every window of the application frame and of the ledger screens, opened over
// a real company with a few journals on a running server; every screen the program registers
// is registered here the same way. scripts/screenshots prepares the server, the application folder and the
// company and runs it on the offscreen platform.
//
//   tolvek-screens --app DIR --company CODE --user ID --out DIR   (password on standard input)
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleFactory>
#include <cstdio>
#include <iostream>
#include <random>
#include <string>

#include "core/state/Settings.h"
#include "ui/program/ProgramScreens.h"
#include "ui/tools/SampleData.h"
#include "ui/tools/Screens.h"

namespace tolvek::screens {

Shooter::Shooter(const QString& folder) : folder_(folder) { QDir().mkpath(folder_); }

// Runs three rounds of posting and processing, so work queued while one round is handled (layouts,
// deferred shows, a popup opened by an earlier event) is handled in the next round. It is called
// before every grab and after each command.
void Settle() {
  for (int round = 0; round < 3; ++round) {
    QApplication::sendPostedEvents();
    QApplication::processEvents();
  }
}

// Settles, grabs the widget as it is drawn, writes folder/name.png, records the path and prints
// it. A null widget or a failed write is recorded through Fail instead, so the run goes on and
// reports every problem at the end.
void Shooter::Save(QWidget* widget, const QString& name) {
  if (!widget) {
    Fail("no window for " + name.toStdString());
    return;
  }
  // Without settling, the picture can show the window before the last typed text, clicked page or
  // resize reached it.
  Settle();
  const QString file = folder_ + "/" + name + ".png";
  if (!widget->grab().save(file)) {
    Fail("could not write " + file.toStdString());
    return;
  }
  saved_ << file;
  std::cout << "  " << file.toStdString() << '\n';
}

// Takes an image that is already rendered, so nothing on screen needs to settle. A null image is
// reported the same way as a failed write.
void Shooter::SaveImage(const QImage& image, const QString& name) {
  const QString file = folder_ + "/" + name + ".png";
  if (image.isNull() || !image.save(file)) {
    Fail("could not write " + file.toStdString());
    return;
  }
  saved_ << file;
  std::cout << "  " << file.toStdString() << '\n';
}

// A popup menu is a top-level window of its own, so window->grab() leaves it out. This method
// opens the menu under its entry in the bar named "MainMenu", and sometimes its first submenu. It
// then paints their grabs onto a copy of the window's picture, at their global positions mapped
// back into window coordinates.
void Shooter::SaveWithMenu(QWidget* window, QMenu* menu, const QString& name) {
  if (!window || !menu) {
    Fail("no menu for " + name.toStdString());
    return;
  }
  // Without a "MainMenu" bar, the menu pops up at the window's top-left corner.
  QPoint at(0, 0);
  if (auto* bar = window->findChild<QMenuBar*>("MainMenu")) {
    const QRect entry = bar->actionGeometry(menu->menuAction());
    // The point is one pixel below the entry's bottom-left corner, mapped from bar to window
    // coordinates. For example, an entry QRect(40,0,60,22) has bottom() 21, so the point is
    // (40,22) in a bar placed at the window's origin.
    at = bar->mapTo(window, entry.bottomLeft() + QPoint(0, 1));
  }
  menu->popup(window->mapToGlobal(at));
  Settle();
  // A menu that opens with submenus shows its first one dropped down as well.
  QMenu* submenu = nullptr;
  // Only the first visible action that is not a separator is considered. The loop breaks after it
  // whether or not it has a submenu.
  for (QAction* action : menu->actions()) {
    if (!action->isVisible() || action->isSeparator()) continue;
    submenu = action->menu();
    if (submenu) {
      menu->setActiveAction(action);
      const QRect entry = menu->actionGeometry(action);
      // The submenu is placed at the right edge of its highlighted entry, with their tops aligned.
      submenu->popup(menu->mapToGlobal(QPoint(entry.right(), entry.top())));
      Settle();
    }
    break;
  }
  QPixmap picture = window->grab();
  {
    // The painter's scope closes before the pixmap is saved, so all painting is finished by then.
    QPainter painter(&picture);
    painter.drawPixmap(window->mapFromGlobal(menu->pos()), menu->grab());
    if (submenu) painter.drawPixmap(window->mapFromGlobal(submenu->pos()), submenu->grab());
  }
  // The popups are hidden before the write is checked, so even a failed save leaves no menu open
  // over the next screen.
  if (submenu) submenu->hide();
  menu->hide();
  const QString file = folder_ + "/" + name + ".png";
  if (!picture.save(file)) {
    Fail("could not write " + file.toStdString());
    return;
  }
  saved_ << file;
  std::cout << "  " << file.toStdString() << '\n';
}

// The message is kept for the final report in Run and also printed at once, with the program's
// prefix.
void Shooter::Fail(const std::string& what) {
  failures_ << QString::fromStdString(what);
  std::cerr << "tolvek-screens: " << what << '\n';
}

Program::Program(const std::string& company) { scripted.company = company; }

// Logs out through the Logout1 command, then queues the credentials in the scripted logins so the
// login that Login1 asks for takes them. Returns true only when the state shows a login as exactly
// that user.
bool Program::Relogin(const Credentials& who) {
  Run("Logout1");
  scripted.logins.push_back({who.user, who.password, false});
  Run("Login1");
  Settle();
  return main.State().LoggedIn() && main.State().user_id == who.user;
}

}  // namespace tolvek::screens

namespace {

using namespace tolvek;
using namespace tolvek::screens;

struct Options {
  std::string app, company, user, out;
};

// Reads name/value pairs two arguments at a time, and rejects any unknown name. A final name with
// no value is skipped by the loop condition: with argc 4, the pair (1,2) is read, then i=3 fails
// 3+1<4, so argv[3] is ignored.
bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i], value = argv[i + 1];
    if (name == "--app")
      o.app = value;
    else if (name == "--company")
      o.company = value;
    else if (name == "--user")
      o.user = value;
    else if (name == "--out")
      o.out = value;
    else
      return false;
  }
  // Each of the four options is required; one that was never given stays empty and fails here.
  return !o.app.empty() && !o.company.empty() && !o.user.empty() && !o.out.empty();
}

// The second user's password: made up for this run only (the login dialog takes upper case).
std::string MadeUpPassword() {
  static const char kLetters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::random_device random;
  std::string password;
  // sizeof counts the terminating null, so subtracting one limits the index to the 32 characters
  // of the alphabet.
  for (int i = 0; i < 12; ++i) password += kLetters[random() % (sizeof(kLetters) - 1)];
  return password;
}

int Run(const Options& o, const std::string& password) {
  // The working directory becomes the application folder before anything of the program is
  // started.
  QDir::setCurrent(QString::fromStdString(o.app));
  Shooter shots(QString::fromStdString(o.out));
  Program program(o.company);
  program.first = {o.user, password};
  // The second user does not exist yet; AddCashier later creates it with this made-up password.
  program.second = {"KASIR", MadeUpPassword()};
  // The first user's login is queued ahead of start-up.
  program.scripted.logins.push_back({o.user, password, false});
  if (!program.startup.InitAppl(o.app, false) || !program.startup.PrepareMainWindow()) {
    // The program's messages were collected by the prompter rather than shown, so they are printed
    // here to explain why start-up failed.
    for (const std::string& text : program.prompter.Texts()) std::cerr << "  " << text << '\n';
    std::cerr << "tolvek-screens: the program did not start\n";
    return 1;
  }
  program.main.State().report_english = true;
  program.window = std::make_unique<TfMain>(program.session, program.scripted,
                                            program.profile_dialogs, program.prompter);
  // Screens are registered on the window before it is shown and before any command runs.
  RegisterProgramScreens(*program.window, program.session, program.prompter);
  program.window->show();
  Settle();
  // Sample journals are added once the window is up, before the first shot.
  const std::vector<std::string> journals = tools::AddSampleData(program.session);
  std::cout << "sample data: " << journals.size() << " journals\n";

  std::cout << "main window:\n";
  ShootMainWindow(program, shots);
  std::cout << "start-up windows:\n";
  ShootStartupWindows(program, shots);
  std::cout << "print templates:\n";
  ShootPrintScreens(program, shots, o.app);

  // One No answer is queued for the backup question that closing the window asks.
  program.prompter.Answers({Answer::No});  // the backup question at exit
  // Teardown order: close the window, destroy it, disconnect the data modules, and log out last if
  // a user is still logged in.
  program.window->close();
  program.window.reset();
  program.session.DisconnectDataModules();
  if (program.main.State().LoggedIn()) program.main.UserLogout();

  std::cout << shots.Saved().size() << " screenshots in " << o.out << '\n';
  // Any recorded failure makes the exit code 1, even though the other screenshots were written.
  if (!shots.Failures().isEmpty()) {
    std::cerr << "tolvek-screens: " << shots.Failures().size() << " problem(s):\n";
    for (const QString& failure : shots.Failures()) std::cerr << "  " << failure.toStdString() << '\n';
    std::cerr << "messages shown:\n";
    for (const std::string& text : program.prompter.Texts()) std::cerr << "  " << text << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

// Exits with 2 on a usage error. It exits with 1 when start-up fails, when an exception escapes,
// or when any shot fails. It exits with 0 otherwise.
int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::cerr << "usage: tolvek-screens --app DIR --company CODE --user ID --out DIR\n"
                 "       (the user's password is read from standard input)\n";
    return 2;
  }
  std::string password;
  // Only the first line of standard input is read as the password, before QApplication is built.
  std::getline(std::cin, password);
  // The platform is picked when QApplication is constructed, so the variable must be set first.
  // Offscreen becomes the default only when the variable is unset or empty; a value given by the
  // caller is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tolvek Accounting System - Free Version");
  QApplication::setApplicationVersion("2.00.002");
  // Forces the Fusion style when the factory provides it; otherwise the platform's default style
  // stays.
  if (QStyle* style = QStyleFactory::create("Fusion")) QApplication::setStyle(style);
  try {
    return Run(options, password);
  } catch (const std::exception& e) {
    std::cerr << "tolvek-screens: " << e.what() << '\n';
    return 1;
  }
}
