// The main window over a real company: the command map for different users, the logged-out
// state, the document area's one-instance rule, the default account and numeric format
// dialogs, and exit.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <deque>

#include "UiTestSupport.h"
#include "core/base/Errors.h"
#include "core/database/CompanyProfile.h"
#include "core/users/PasswordHash.h"
#include "core/database/Properties.h"
#include "core/ledger/LockDate.h"
#include "support/ScriptedWindows.h"
#include "support/CompanyDatabase.h"
#include "ui/base/QtText.h"
#include "ui/ledger/DefaultAccountDialog.h"
#include "ui/program/MainWindow.h"
#include "ui/program/MenuMnemonics.h"
#include "ui/formats/NumericFormatDialog.h"

namespace tolvek {
namespace {

using test::Control;

using test::ScriptedWindows;

// A docked screen that records what the commands asked of it.
class RecordingScreen : public QLabel, public DockedScreen {
 public:
  // The caption is both the label's text and the window title; OpeningAScreenTwiceActivatesItsTab
  // expects the tab text "Chart Of Account", the caption this screen was made with.
  explicit RecordingScreen(const QString& caption) : QLabel(caption) { setWindowTitle(caption); }
  // Counts StartNewRecord calls. ANewEntryShortcutStartsANewRecord triggers the shortcut twice and
  // expects 2, which shows that the second trigger reached the screen already docked.
  int new_records = 0;
  void StartNewRecord() override { ++new_records; }
};

// Each test gets a real company "mainwin" with ADMIN logged in and a main window that is built but
// not yet shown. Tests can therefore register screens, handlers or caption rows before calling
// ShowWindow.
class MainWindowTest : public ::testing::Test {
 protected:
  // Members are built in declaration order. windows_ and progress_ come before startup_ and
  // session_, so both exist when their references are passed in.
  MainWindowTest()
      : company_("mainwin"),
        startup_(company_.Main(), windows_, windows_),
        session_(company_.Main(), startup_, windows_, progress_) {
    // The profile name "PT Jendela" is what the first test expects in status bar section 0. The
    // period runs from 2025-01-01 to 2025-12-31.
    CompanyProfile(company_.Main(), windows_)
        .WriteNewProfile({"PT Jendela", "Jl. Utama 1", "", Date(2025, 1, 1), Date(2025, 12, 31)});
    // OpenCompany consumes this queued login answer. ADMIN's password here is "PW", the same one
    // AddUser gives every other user.
    windows_.logins.push_back(LoginInput{"ADMIN", "PW", false});
    EXPECT_TRUE(startup_.OpenCompany());
    // The window is made only after the login, over the session that is already open, and is left
    // hidden until ShowWindow.
    window_ = std::make_unique<TfMain>(session_, windows_, windows_, company_.Prompts());
  }
  // The window is destroyed first, while the session it was built on is still connected; only then
  // are the data modules disconnected.
  ~MainWindowTest() override {
    window_.reset();
    session_.DisconnectDataModules();
  }

  // `number` is the becreff that ties the user row to its rights. Each (module, right) pair is
  // copied from the module table's matching row.
  void AddUser(const std::string& id, int number,
               const std::vector<std::pair<std::string, std::string>>& rights) {
    Connection& db = company_.Db();
    db.Execute("insert into users(nouser,becreff,usrpwd,pwdcheck) values (?,?,?,?)",
               {id, number, HashPassword("PW"), HashPassword("PW")});
    // Because the insert selects from the module table, a pair with no matching module row adds no
    // right and raises no error.
    for (const auto& [module, right] : rights)
      db.Execute(
          "insert into userright(becreff,nourut,moduleid,rightid) select ?,nourut,moduleid,rightid "
          "from module where moduleid=? and rightid=?",
          {number, module, right});
  }
  // A missing command name fails the test but still returns nullptr, so a call made through the
  // result would crash.
  QAction* Action(const char* name) {
    QAction* action = window_->CommandAction(name);
    EXPECT_NE(action, nullptr) << name;
    return action;
  }
  // Checks the menu's action in its parent bar or menu, so it reports whether the menu's entry is
  // shown, not whether the popup is open.
  bool MenuShown(const char* name) {
    return Control<QMenu>(window_.get(), name)->menuAction()->isVisible();
  }
  // Finds the ribbon page by object name. The result is true only if the ribbon itself is visible
  // too, so after logout every tab reads hidden. An unknown name fails the test.
  bool TabShown(const char* name) {
    auto* ribbon = Control<QTabWidget>(window_.get(), "dxRibbon1");
    for (int i = 0; i < ribbon->count(); ++i)
      if (ribbon->widget(i)->objectName() == name)
        return ribbon->isVisible() && ribbon->isTabVisible(i);
    ADD_FAILURE() << "no tab " << name;
    return false;
  }
  // Pending events are processed so that the window's reaction to its first showing has run before
  // the test checks anything.
  void ShowWindow() {
    window_->show();
    QApplication::processEvents();
  }

  test::CompanyDatabase company_;
  ScriptedWindows windows_;
  NullProgress progress_;
  // Startup and Session both take windows_ as their scripted windows, so logins pushed onto
  // windows_.logins answer both the first OpenCompany and every later Login1.
  Startup startup_;
  Session session_;
  std::unique_ptr<TfMain> window_;
};

// ADMIN, the first user, is expected to see every menu and all four ribbon tabs once the window
// has been shown.
TEST_F(MainWindowTest, FirstShowingConnectsAndShowsEverythingToTheFirstUser) {
  ShowWindow();
  EXPECT_EQ(window_->windowTitle(), "Tolvek Accounting System - Basic Edition");
  EXPECT_TRUE(company_.Main().State().main_window_ready);
  EXPECT_TRUE(session_.DataModulesConnected());
  for (const char* menu : {"Aplikasi1", "MasterFile1", "Task1", "Laporan1", "Maintainance1",
                           "Help1", "PreferencesSetup1", "OpeningBalanceSetup1", "BalanceSheet1"})
    EXPECT_TRUE(MenuShown(menu)) << menu;
  for (const char* tab : {"tabGL", "tabFinance", "tabCustomer", "tabVendor"})
    EXPECT_TRUE(TabShown(tab)) << tab;
  // While someone is logged in, Login is disabled and Logout enabled;
  // LogoutLeavesOnlyTheApplicationMenu checks the reverse.
  EXPECT_FALSE(Action("Login1")->isEnabled());
  EXPECT_TRUE(Action("Logout1")->isEnabled());
  EXPECT_TRUE(Action("ChangePeriod1")->isEnabled());
  // A command whose screen is not part of this program shows, but cannot be used.
  EXPECT_TRUE(Action("scNewAcc")->isVisible());
  EXPECT_FALSE(Action("scNewAcc")->isEnabled());
  EXPECT_EQ(Action("scNewAcc")->toolTip(), TfMain::kUnavailableTip);
  EXPECT_TRUE(Control<QWidget>(window_.get(), "scNewAcc")->isVisible());
  // Status sections hold, in order, the company name, the uid with the company, a text ending in
  // the company name, and the period name. Section 4 holds the lock date.
  EXPECT_EQ(window_->StatusText(0), "PT Jendela");
  EXPECT_TRUE(window_->StatusText(1).startsWith("uid: ADMIN/" +
                                                QString::fromStdString(company_.Name()) + "  ["));
  EXPECT_TRUE(window_->StatusText(2).endsWith("/" + QString::fromStdString(company_.Name())));
  EXPECT_EQ(window_->StatusText(3), ToQString(company_.Main().State().period_name));
}

TEST_F(MainWindowTest, TheStatusBarShowsTheLockDateAndFollowsItsMoves) {
  ShowWindow();
  // With no lock date set, section 4 is empty.
  EXPECT_EQ(window_->StatusText(4), "");
  // The date format is changed first so that the expected text can be written as 31-03-2026.
  company_.Db().Execute("update setup set datefmt='dd-mm-yyyy'");
  MoveLockDate(company_.Db(), "ADMIN", Date(2026, 3, 31));
  // Coming back to the main window (the lock dialog closed) reads it again.
  QEvent activation(QEvent::ActivationChange);
  window_->activateWindow();
  QApplication::sendEvent(window_.get(), &activation);
  if (window_->isActiveWindow()) {
    EXPECT_EQ(window_->StatusText(4), "books locked up to 31-03-2026");
  }
  window_->RefreshStatus();
  EXPECT_EQ(window_->StatusText(4), "books locked up to 31-03-2026");
}

// After an unlock the status bar kept the old lock date until the next dialog closed.
TEST_F(MainWindowTest, TheStatusBarsLockDateFollowsEveryMoveAtOnce) {
  ShowWindow();
  company_.Db().Execute("update setup set datefmt='dd-mm-yyyy'");
  // Each move is paired with the text it must leave in section 4. A default Date() clears the
  // lock, and the section then reads empty.
  const struct {
    Date to;
    const char* shown;
  } moves[] = {{Date(2026, 3, 31), "books locked up to 31-03-2026"},
               {Date(2026, 1, 31), "books locked up to 31-01-2026"},
               {Date(), ""}};
  for (const auto& move : moves) {
    // ASSERT is used because a failed move would make the status text check meaningless.
    ASSERT_TRUE(MoveLockDate(company_.Db(), "ADMIN", move.to));
    // The check runs right after each move, with no event processing or refresh call, so the
    // status bar must follow the move at once.
    EXPECT_EQ(window_->StatusText(4).toStdString(), move.shown);
  }
}

TEST_F(MainWindowTest, TheFirstShowingAppliesCustomizedCaptions) {
  // The rows are written before the first showing. Component names are lowercase here, yet they
  // match the actions DaftarPerkiraanGL1 and Laporan1. Property 10 holds the caption.
  company_.Db().Execute(
      "insert into usertemplate(userid,formname,compname,properties,propvalue) values "
      "('TOLVEKGLOBAL','tfmain','daftarperkiraangl1',10,'Accounts'),('TOLVEKGLOBAL','tfmain','"
      "laporan1',10,'Printouts')");
  ShowWindow();
  EXPECT_EQ(PlainCaption(Action("DaftarPerkiraanGL1")->text()), "Accounts");
  EXPECT_EQ(PlainCaption(Control<QMenu>(window_.get(), "Laporan1")->title()), "Printouts");
  // Vendor1 has no customized row, so it keeps its default caption.
  EXPECT_EQ(PlainCaption(Action("Vendor1")->text()), "Vendor List");
  // The customized captions get Alt letters of their own too.
  EXPECT_TRUE(Control<QMenu>(window_.get(), "Laporan1")->title().contains(u'&'));
}

// The main menus had no Alt letters: nothing but the mouse opened them.
TEST(MenuMnemonics, EveryMenuAndItemGetsALetterOfItsOwn) {
  // Each case maps captions to their expected results. Find loses F to File and takes i. Fund
  // Transfer takes T, not its free u. A caption already marked (&Exit) keeps its mark. && is a
  // literal ampersand and counts as no letter. In the last case A is taken, so "A" and "a" get no
  // mark, which shows the letters are compared without case.
  const std::vector<std::pair<QStringList, QStringList>> cases = {
      {{"File", "Find", "Fund Transfer", "Help"}, {"&File", "F&ind", "Fund &Transfer", "&Help"}},
      {{"&Exit", "Edit", "R&&D", "&&", "A"}, {"&Exit", "E&dit", "&R&&D", "&&", "&A"}},
      {{"Aa", "A", "a"}, {"&Aa", "A", "a"}},  // no free letter: none rather than a duplicate
  };
  for (const auto& [captions, expected] : cases)
    EXPECT_EQ(WithMnemonics(captions), expected) << captions.join('|').toStdString();
  // PlainCaption drops the mark and turns the doubled ampersand back into one.
  EXPECT_EQ(PlainCaption("&R&&D"), "R&D");
}

// Walks the menu bar and then each submenu as later rows. Within a row, every non-separator item
// must carry a mark, and the marked letters must differ, ignoring case.
TEST_F(MainWindowTest, MenuBarAndEachMenuHaveUniqueAltLetters) {
  ShowWindow();
  auto* bar = Control<QMenuBar>(window_.get(), "MainMenu");
  std::vector<QList<QAction*>> rows{bar->actions()};
  for (size_t n = 0; n < rows.size(); ++n) {
    QSet<QChar> letters;
    for (QAction* action : rows[n]) {
      if (action->isSeparator()) continue;
      QString text = action->text();
      // Literal "&&" pairs are removed from the copy first, so the next & found is the real mark.
      const qsizetype at = text.remove("&&").indexOf(u'&');
      ASSERT_GE(at, 0) << text.toStdString();
      EXPECT_FALSE(letters.contains(text[at + 1].toLower())) << text.toStdString();
      letters.insert(text[at + 1].toLower());
      if (action->menu()) rows.push_back(action->menu()->actions());
    }
  }
  // More than six rows means the bar and at least six submenus were checked.
  EXPECT_GT(rows.size(), 6u);
  // Tooltips carry the caption without its Alt mark.
  EXPECT_EQ(Action("Login1")->toolTip(), PlainCaption(Action("Login1")->text()));
  EXPECT_FALSE(Action("Login1")->toolTip().contains(u'&'));
}

// KASIR has only the journal and fund transfer insert rights and the balance sheet report right.
TEST_F(MainWindowTest, AUserWithFewRightsSeesOnlyTheirPartOfTheWindow) {
  AddUser("KASIR", 5, {{"GLJRL", "INS"}, {"FUNDTRANSFER", "INS"}, {"REPORTS", "NERACA"}});
  ShowWindow();
  window_->RunCommand("Logout1");
  windows_.logins.push_back(LoginInput{"KASIR", "PW", false});
  window_->RunCommand("Login1");
  ASSERT_EQ(company_.Main().State().user_id, "KASIR");
  EXPECT_TRUE(session_.DataModulesConnected());
  EXPECT_FALSE(TabShown("tabGL"));  // its Setting group is empty
  EXPECT_TRUE(TabShown("tabFinance"));
  EXPECT_FALSE(TabShown("tabCustomer"));
  // The only tab shown is the current one, with its page, also after logging out and in.
  auto* ribbon = Control<QTabWidget>(window_.get(), "dxRibbon1");
  // The second round repeats the checks after another logout and login, so the current tab must
  // stay valid across a relogin. A tab rect width above zero shows the tab was really laid out.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_NE(ribbon->currentWidget(), nullptr);
    EXPECT_EQ(ribbon->currentWidget()->objectName(), "tabFinance");
    EXPECT_TRUE(ribbon->currentWidget()->isVisible());
    EXPECT_GT(ribbon->tabBar()->tabRect(ribbon->currentIndex()).width(), 0);
    window_->RunCommand("Logout1");
    windows_.logins.push_back(LoginInput{"KASIR", "PW", false});
    window_->RunCommand("Login1");
  }
  // isVisibleTo is measured against the window, so it is independent of whether the window itself
  // is on screen.
  EXPECT_FALSE(Control<QWidget>(window_.get(), "grpCashBook")->isVisibleTo(window_.get()));
  EXPECT_TRUE(Control<QWidget>(window_.get(), "grpTransactions")->isVisibleTo(window_.get()));
  EXPECT_TRUE(Action("scTransFundTransfer")->isVisible());
  EXPECT_FALSE(Action("scTransOtherPayment")->isVisible());
  EXPECT_FALSE(MenuShown("Task1"));
  EXPECT_FALSE(MenuShown("Maintainance1"));
  EXPECT_TRUE(MenuShown("MasterFile1"));  // Change Password
  EXPECT_TRUE(MenuShown("BalanceSheet1"));
  EXPECT_FALSE(MenuShown("CashBankReport1"));
  EXPECT_FALSE(Action("ChangePeriod1")->isVisible());
  EXPECT_TRUE(Action("GantiPassword1")->isEnabled());
  EXPECT_EQ(window_->StatusText(1).left(11), "uid: KASIR/");
}

// The four company-wide commands get counting handlers so that the test can tell whether any of
// them really ran.
TEST_F(MainWindowTest, PreferencesSetupWasOpenToEveryLoggedInUser) {
  // A clerk with the chart's view right and the journal's view and new rights renamed the
  // company through Application > Preferences Setup.
  AddUser("CLERK", 5, {{"GLACC", "VIEW"}, {"GLJRL", "VIEW"}, {"GLJRL", "INS"}});
  const char* const company_wide[] = {"btnNumDateSetup1", "SetupPerkiraanDefault1",
                                      "UbahNamaPerusahaan1", "SetupSQLConnection1"};
  int ran = 0;
  for (const char* command : company_wide) window_->SetCommandHandler(command, [&] { ++ran; });
  ShowWindow();
  window_->RunCommand("Logout1");
  windows_.logins.push_back(LoginInput{"CLERK", "PW", false});
  window_->RunCommand("Login1");
  ASSERT_EQ(company_.Main().State().user_id, "CLERK");
  EXPECT_FALSE(MenuShown("PreferencesSetup1"));
  for (const char* command : company_wide) {
    EXPECT_FALSE(Action(command)->isEnabled()) << command;
    // Running a disabled command directly must not reach its handler, so ran stays 0.
    window_->RunCommand(command);
  }
  EXPECT_EQ(ran, 0);

  // With the right to set up the application they are offered; the right is asked again when
  // the command runs, so a right taken away meanwhile stops it with a message.
  company_.Db().Execute(
      "insert into userright(becreff,nourut,moduleid,rightid) select 5,nourut,moduleid,rightid "
      "from module where moduleid='SYSTEM' and rightid='SETAPP'");
  // ApplyCommandMap re-reads the rights without a new login, and the menu appears.
  window_->ApplyCommandMap();
  EXPECT_TRUE(MenuShown("PreferencesSetup1"));
  window_->RunCommand("UbahNamaPerusahaan1");
  EXPECT_EQ(ran, 1);
  // After the right is deleted the map is not reapplied, so the action stays enabled. The right is
  // asked again when the command runs, which refuses it with kCommandNotPermitted.
  company_.Db().Execute("delete from userright where becreff=5 and moduleid='SYSTEM'");
  company_.Prompts().Clear();
  ASSERT_TRUE(Action("UbahNamaPerusahaan1")->isEnabled());
  window_->RunCommand("UbahNamaPerusahaan1");
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(company_.Prompts().Texts(), std::vector<std::string>{kCommandNotPermitted});
}

TEST_F(MainWindowTest, LogoutLeavesOnlyTheApplicationMenu) {
  // Screen 100 is the one DaftarPerkiraanGL1 opens, as OpeningAScreenTwiceActivatesItsTab shows
  // through ScreenIdAt.
  window_->RegisterScreen(100, [] { return new RecordingScreen("Chart Of Account"); });
  ShowWindow();
  window_->RunCommand("DaftarPerkiraanGL1");
  ASSERT_EQ(window_->Documents().count(), 1);
  window_->RunCommand("Logout1");
  EXPECT_FALSE(company_.Main().State().LoggedIn());
  EXPECT_FALSE(session_.DataModulesConnected());
  // Logging out closes every open document.
  EXPECT_EQ(window_->Documents().count(), 0);
  EXPECT_TRUE(MenuShown("Aplikasi1"));
  for (const char* menu : {"MasterFile1", "Task1", "Laporan1", "Maintainance1", "Help1",
                           "PreferencesSetup1", "OpeningBalanceSetup1"})
    EXPECT_FALSE(MenuShown(menu)) << menu;
  EXPECT_FALSE(Control<QTabWidget>(window_.get(), "dxRibbon1")->isVisible());
  EXPECT_TRUE(Action("Login1")->isEnabled());
  EXPECT_FALSE(Action("Logout1")->isEnabled());
  EXPECT_TRUE(Action("KeluarDariAplikasi1")->isEnabled());
  EXPECT_FALSE(Action("ChangePeriod1")->isVisible());
  EXPECT_FALSE(Action("ClosePeriod1")->isVisible());
  // A hidden command does not run, even when asked directly.
  window_->RunCommand("DaftarPerkiraanGL1");
  EXPECT_EQ(window_->Documents().count(), 0);
}

// A second trigger of the same command reuses the docked instance, so only a close makes the
// factory run again.
TEST_F(MainWindowTest, OpeningAScreenTwiceActivatesItsTab) {
  int created = 0;
  window_->RegisterScreen(100, [&] {
    ++created;
    return new RecordingScreen("Chart Of Account");
  });
  window_->RegisterScreen(101, [] { return new RecordingScreen("Cash Book"); });
  ShowWindow();
  ASSERT_TRUE(Action("DaftarPerkiraanGL1")->isEnabled());
  // Customer1 has no registered screen, so it is disabled.
  EXPECT_FALSE(Action("Customer1")->isEnabled());  // no screen attached
  Action("DaftarPerkiraanGL1")->trigger();
  Action("JenisKasBank1")->trigger();
  DocumentArea& area = window_->Documents();
  ASSERT_EQ(area.count(), 2);
  EXPECT_EQ(area.currentIndex(), 1);
  Action("DaftarPerkiraanGL1")->trigger();
  EXPECT_EQ(created, 1);
  EXPECT_EQ(area.count(), 2);
  EXPECT_EQ(area.currentIndex(), 0);
  EXPECT_EQ(area.tabText(0), "Chart Of Account");
  EXPECT_EQ(area.ScreenIdAt(0), 100);
  // Emitting the signal stands for a click on the tab's close button.
  emit area.tabCloseRequested(0);  // the tab's close button
  EXPECT_EQ(area.count(), 1);
  Action("DaftarPerkiraanGL1")->trigger();
  EXPECT_EQ(created, 2);
  EXPECT_EQ(area.count(), 2);
}

TEST_F(MainWindowTest, ANewEntryShortcutStartsANewRecord) {
  RecordingScreen* screen = nullptr;
  // The factory keeps the pointer it creates so that the test can read the counter.
  window_->RegisterScreen(22, [&] { return screen = new RecordingScreen("Journal Entry"); });
  ShowWindow();
  ASSERT_TRUE(Action("scNewJournal")->isEnabled());
  EXPECT_TRUE(Action("scEditJournal")->isEnabled());  // the journal lookup opens the same screen
  Action("scNewJournal")->trigger();
  // The second trigger finds the docked screen and calls StartNewRecord on it again, rather than
  // making a second document.
  Action("scNewJournal")->trigger();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->new_records, 2);
  EXPECT_EQ(window_->Documents().count(), 1);
}

TEST_F(MainWindowTest, AScreenThatFailsToOpenLeavesTheWindowUsable) {
  // The factory throws a UserError. Its text becomes the one prompt shown, and no document is
  // added.
  window_->RegisterScreen(101, []() -> QWidget* { throw UserError("cash book is locked !"); });
  window_->RegisterScreen(100, [] { return new RecordingScreen("Chart Of Account"); });
  ShowWindow();
  company_.Prompts().Clear();
  window_->RunCommand("JenisKasBank1");
  ASSERT_EQ(company_.Prompts().Texts(), std::vector<std::string>{"cash book is locked !"});
  EXPECT_EQ(window_->Documents().count(), 0);
  // After the failure, another command still opens its screen.
  window_->RunCommand("DaftarPerkiraanGL1");
  EXPECT_EQ(window_->Documents().count(), 1);
}

TEST_F(MainWindowTest, NobodyLoggedInAtTheFirstShowingEndsTheProgram) {
  // Logging out before the first showing makes the window end itself, stay hidden, disconnect, and
  // ask nothing.
  company_.Main().UserLogout();
  company_.Prompts().Clear();
  ShowWindow();
  QApplication::processEvents();
  EXPECT_TRUE(window_->Ending());
  EXPECT_FALSE(window_->isVisible());
  EXPECT_TRUE(company_.Prompts().Log().empty());  // no backup question
  EXPECT_FALSE(session_.DataModulesConnected());
}

TEST_F(MainWindowTest, ExitAsksForTheBackupAndLogsOut) {
  ShowWindow();
  company_.Prompts().Clear();
  // Answering No to the backup question lets close succeed. Exactly one prompt, captioned
  // "backup", is logged, and the user ends logged out.
  company_.Prompts().Answers({Answer::No});
  EXPECT_TRUE(window_->close());
  ASSERT_EQ(company_.Prompts().Log().size(), 1u);
  EXPECT_EQ(company_.Prompts().Log()[0].caption, "backup");
  EXPECT_FALSE(company_.Main().State().LoggedIn());
  EXPECT_FALSE(session_.DataModulesConnected());
}

TEST_F(MainWindowTest, DefaultAccountDialogWritesTheFourProperties) {
  ShowWindow();
  Connection& db = session_.Ledger().Db();
  // Property 7507 is preset, and the dialog shows it in txtARAcc when it opens.
  SetPropertyValue(db, 7507, "1100");
  DefaultAccountSetup model(db);
  // The lookup callback returns "4900" for any request; clicking txtAccKursJualLookup puts that
  // value into txtAccKursJual.
  TfSetupApp dialog(
      model, [](const std::string&) { return std::optional<std::string>("4900"); },
      company_.Prompts());
  EXPECT_EQ(Control<QLineEdit>(&dialog, "txtARAcc")->text(), "1100");
  Control<QLineEdit>(&dialog, "txtARDPAcc")->setText("2100");
  // "69a" is typed and saved as "69A", so the typed account code is upper-cased.
  test::TypeText(Control<QLineEdit>(&dialog, "txtAccKurs"), "69a");
  Control<QWidget>(&dialog, "txtAccKursJualLookup")->setFocus();
  qobject_cast<QAbstractButton*>(Control<QWidget>(&dialog, "txtAccKursJualLookup"))->click();
  EXPECT_EQ(Control<QLineEdit>(&dialog, "txtAccKursJual")->text(), "4900");
  Control<QPushButton>(&dialog, "btnApply")->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Apply writes 7507, 7508, 7511 and 7512 from txtARAcc, txtARDPAcc, txtAccKurs and
  // txtAccKursJual, in that order.
  EXPECT_EQ((DefaultAccounts{PropertyValue(db, 7507), PropertyValue(db, 7508),
                             PropertyValue(db, 7511), PropertyValue(db, 7512)}),
            (DefaultAccounts{"1100", "2100", "69A", "4900"}));
}

TEST_F(MainWindowTest, NumericFormatDialogShowsSamplesAndReloadsTheFormats) {
  // The Ok answer is queued for whatever prompt Start shows.
  company_.Prompts().Answers({Answer::Ok});
  NumericFormatSetup model(company_.Db(), company_.Prompts(), session_.Formats());
  ASSERT_TRUE(model.Start());
  TfmySQLDecimalSetup dialog(model, company_.Prompts());
  auto* samples = Control<QTableWidget>(&dialog, "grdSample");
  ASSERT_EQ(samples->rowCount(), 4);
  // The defaults show the negative sample in parentheses with two decimals. After setting 3
  // decimals and no parentheses, the same value reads -4,567.125, so the two-decimal 4,567.13 is
  // that value rounded.
  EXPECT_EQ(samples->item(1, 1)->text(), "(4,567.13)");
  Control<QSpinBox>(&dialog, "mDec")->setValue(3);
  Control<QCheckBox>(&dialog, "chkNegPar")->setChecked(false);
  EXPECT_EQ(samples->item(1, 1)->text(), "-4,567.125");
  // Apply stores decdigit in setup and also reloads the session's formats, so both views show 3
  // decimals and no parentheses.
  Control<QPushButton>(&dialog, "btnApply")->click();
  EXPECT_EQ(company_.Db().Query("select decdigit from setup").First().Int("decdigit"), 3);
  EXPECT_EQ(session_.Formats().settings.dec_digit, 3);
  EXPECT_FALSE(session_.Formats().settings.neg_par);
}

}  // namespace
}  // namespace tolvek
