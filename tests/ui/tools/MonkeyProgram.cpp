/*
 * Runs one round against the program as the desktop assembles it: a recreated company database,
 * the first user logged in through a login queue, the main window with every registered screen,
 * sample data, then the Monkey. Messages go through a switch that answers by script during setup
 * and teardown and shows real message boxes only while the monkey runs. Teardown runs in reverse
 * and drops the company again.
 */
#include "ui/tools/MonkeyProgram.h"

#include <unistd.h>

#include <QApplication>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/program/NewCompany.h"
#include "core/program/Session.h"
#include "core/program/Startup.h"
#include "core/state/MainModule.h"
#include "support/CompanyDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/ScriptedWindows.h"
#include "support/TestServer.h"
#include "ui/base/QtPrompter.h"
#include "ui/database/CompanyProfileDialogs.h"
#include "ui/program/MainWindow.h"
#include "ui/program/ProgramScreens.h"
#include "ui/tools/SampleData.h"
#include "ui/users/UserWindows.h"

namespace tolvek::monkey {

namespace {

// One company per process, so that monkeys can run side by side on one server.
const std::string& CompanyDb() {
  // Static, so all rounds of one process share the name; the process id keeps monkeys running side
  // by side apart.
  static const std::string name = "tstmonkey" + std::to_string(getpid());
  return name;
}
constexpr const char* kUser = "ADMIN";
constexpr const char* kPassword = "secret";

// Messages go to a script while the round is prepared and torn down, to message boxes (which
// the monkey answers) while it runs.
class SwitchPrompter : public Prompter {
 public:
  explicit SwitchPrompter(Prompter& target) : target_(&target) {}
  // Each call goes to whichever target is set at that moment; Use only swaps the pointer.
  void Use(Prompter& target) { target_ = &target; }
  void Inform(const std::string& text, const std::string& caption) override {
    target_->Inform(text, caption);
  }
  void Error(const std::string& text, const std::string& caption) override {
    target_->Error(text, caption);
  }
  Answer Ask(const std::string& text, const std::string& caption, Buttons buttons,
             Answer default_answer) override {
    return target_->Ask(text, caption, buttons, default_answer);
  }

 private:
  Prompter* target_;
};

// The login windows: the real ones, except for the logins the monkey queues to get back in.
class MonkeyUserDialogs : public UserDialogs {
 public:
  MonkeyUserDialogs(MainModule& main, Prompter& prompter) : real_(main, prompter) {}
  std::deque<LoginInput> scripted;
  std::optional<FirstUserInput> EnterFirstUser() override { return real_.EnterFirstUser(); }
  std::optional<LoginInput> EnterLogin(const std::string& prefill) override {
    // Queued logins are used first, oldest first; only an empty queue opens the real login dialog.
    if (scripted.empty()) return real_.EnterLogin(prefill);
    LoginInput next = scripted.front();
    scripted.pop_front();
    return next;
  }

 private:
  QtUserDialogs real_;
};

void Connect(MainModule& main, const std::string& app_folder) {
  AppState& s = main.State();
  const test::ServerEndpoint& e = test::TestServerEndpoint();
  s.app_folder = app_folder;
  s.host = e.host;
  s.port = std::to_string(e.port);
  s.db_user = e.user;
  s.db_password = e.password;
  s.company_db = CompanyDb();
  main.ConnectMain("mysql");
}

// The company as the new company wizard makes it from the trading company's chart.
void CreateCompany(MainModule& main) {
  NewCompanyWizard wizard(main);
  wizard.SetCompanyName("PT Monyet Jaya");
  wizard.SetAddress("Jl. Kebun Binatang 1", "Jakarta");
  wizard.SetUserId(kUser);
  wizard.SetUserName("Administrator");
  wizard.SetPassword(kPassword);
  wizard.SetVerifyPassword(kPassword);
  wizard.SetCurrency("IDR", "Rupiah", "Rp");
  wizard.SetTemplate("TRADING COMPANY");
  wizard.Finish();
}

void Settle() {
  // Events handled in one pass may post more, so three passes let such chains finish before the
  // caller goes on.
  for (int i = 0; i < 3; ++i) {
    QApplication::sendPostedEvents();
    QApplication::processEvents();
  }
}

}  // namespace

bool RunRound(Dice& dice, const Budget& budget, Coverage& coverage, bool echo) {
  // Dropping first clears a company left by an earlier round of the same process.
  test::CompanyDatabase::DropWithArchives(CompanyDb());
  test::AppFolder folder;
  test::ScriptedPrompter quiet;
  QtPrompter boxes;
  SwitchPrompter prompter(quiet);
  MainModule main(prompter);
  Connect(main, folder.Path());
  CreateCompany(main);

  test::ScriptedWindows hooks;
  QtCompanyProfileDialogs profile_dialogs(prompter);
  Startup startup(main, hooks, profile_dialogs);
  MonkeyUserDialogs users(main, prompter);
  NullProgress progress;
  Session session(main, startup, users, progress);
  // Queued before OpenCompany, so a login it asks for is answered from the queue.
  users.scripted.push_back({kUser, kPassword, false});
  if (!startup.OpenCompany()) throw std::runtime_error("the monkey's company did not open");
  main.State().report_english = true;

  auto window = std::make_unique<TfMain>(session, hooks, profile_dialogs, prompter);
  boxes.SetParent(window.get());
  profile_dialogs.SetParentWindow(window.get());
  RegisterProgramScreens(*window, session, prompter);
  window->show();
  Settle();
  tools::AddSampleData(session);

  Stage stage;
  stage.window = window.get();
  stage.logged_in = [&main] { return main.State().LoggedIn(); };
  // relogin holds references to the locals users and window; it stays valid because the Monkey
  // calling it is destroyed in the block below, before the window is reset.
  stage.relogin = [&users, &window] {
    users.scripted.push_back({kUser, kPassword, false});
    window->RunCommand("Login1");
  };
  prompter.Use(boxes);
  bool spent = false;
  {
    // The block destroys the Monkey, timer included, before prompts return to the script and the
    // window goes.
    Monkey monkey(stage, dice, budget, coverage, echo);
    spent = monkey.Run();
  }
  prompter.Use(quiet);
  boxes.SetParent(nullptr);
  window.reset();
  session.DisconnectDataModules();
  // Logout only when a user is still logged in, since the monkey may have logged out.
  if (main.State().LoggedIn()) main.UserLogout();
  main.Db().Close();
  test::CompanyDatabase::DropWithArchives(CompanyDb());
  return spent;
}

}  // namespace tolvek::monkey
