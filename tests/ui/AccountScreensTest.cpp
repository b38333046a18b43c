// The chart of accounts and the ledger's balance reports driven through the main window over
// a company loaded from the shipped "GENERAL" chart: the account list with its header totals,
// levels and delete, the account entry with its checks, balances and history, the account
// picker, and the trial balance, account list and cash book balance dialogs down to the
// reports they preview.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeView>
#include <deque>
#include <functional>

#include "UiTestSupport.h"
#include "core/base/Clock.h"
#include "core/base/Text.h"
#include "core/database/AccountTemplates.h"
#include "core/database/CompanyProfile.h"
#include "core/program/Startup.h"
#include "core/database/Properties.h"
#include "support/CompanyDatabase.h"
#include "ui/forms/DataGrid.h"
#include "ui/forms/DateEditor.h"
#include "ui/base/QtText.h"
#include "ui/report/ReportPreview.h"
#include "ui/ledger/AccountEntryWindow.h"
#include "ui/ledger/AccountListWindow.h"
#include "ui/ledger/AccountPickerDialog.h"
#include "ui/ledger/AccountScreens.h"
#include "ui/ledger/CostCentreWindow.h"
#include "ui/ledger/LedgerReportDialogs.h"

namespace tolvek {
namespace {

using test::Control;

// Fixture figures are written as decimal text and parsed here.
Decimal D(const char* text) { return Decimal::Parse(text); }

// Answers every start-up, profile and user hook without showing a window. logins_ starts with one
// ADMIN login, and once it is empty EnterLogin returns no login. The logout test queues a new
// login before each re-login.
class ScriptedWindows : public StartupHooks, public CompanyProfileDialogs, public UserDialogs {
 public:
  std::optional<ConnectionWizardResult> RunConnectionWizard(const std::string&) override { return std::nullopt; }
  void ShowSplash(const std::string&, const std::string&, int) override {}
  std::optional<int> DefaultPrinterIndex() override { return 0; }
  std::string ChooseCompany() override { return {}; }
  bool RunNewCompanyWizard() override { return false; }
  std::optional<CompanyProfileInput> EditCompanyProfile(const CompanyProfileInput&, bool) override {
    return std::nullopt;
  }
  std::optional<std::pair<Date, Date>> EditResetPeriod(const std::string&, const Date&, const Date&) override {
    return std::nullopt;
  }
  std::optional<FirstUserInput> EnterFirstUser() override { return FirstUserInput{"ADMIN", "Admin", "PW", "PW"}; }
  std::optional<LoginInput> EnterLogin(const std::string&) override {
    if (logins_.empty()) return std::nullopt;
    LoginInput next = logins_.front();
    logins_.pop_front();
    return next;
  }
  std::deque<LoginInput> logins_{{"ADMIN", "PW", false}};
};

// One journal line as text: account code, debit and credit, with "0" on the unused side.
struct Line {
  const char* account;
  const char* debit;
  const char* credit;
};

// A logged-in main window over the GENERAL chart, with opening balances on the savings
// account and share capital and four journals from January to March 2026.
class AccountScreensTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the clock and the scripted windows exist before
  // startup_ and session_ take them. The clock's 15 March 2026 puts today in March, and the entry
  // screen takes that month as the default range of its history.
  AccountScreensTest()
      : clock_(std::make_shared<FixedClock>(Date(2026, 3, 15))),
        company_("uiaccounts"),
        startup_(company_.Main(), windows_, windows_),
        session_(company_.Main(), startup_, windows_, progress_) {
    CompanyProfile(company_.Main(), windows_)
        .WriteNewProfile({"PT Buku Besar", "Jl. Neraca 8", "", Date(2026, 1, 1), Date(2026, 12, 31)});
    EXPECT_TRUE(startup_.OpenCompany());
    Connection& db = company_.Db();
    // The GENERAL chart is read from the company's application folder, into which CompanyDatabase
    // copied the shipped files.
    InstallTemplate(db, LoadTemplateScript(company_.Main().State().app_folder, "GENERAL"));
    // initbal is signed: 500 debit on 11140 and -500, a credit, on 31000, so the two opening
    // balances cancel out.
    db.Execute("update glacc set initbal=500 where acccode='11140'");
    db.Execute("update glacc set initbal=-500 where acccode='31000'");
    window_ = std::make_unique<TfMain>(session_, windows_, windows_, company_.Prompts());
    RegisterAccountScreens(*window_, session_, company_.Prompts());
    window_->show();
    QApplication::processEvents();
    // Balances after the four journals: 11120 is 1000 - 150 + 250 = 1100, 11130 is 400, 41000 is
    // 400 + 250 = 650 in credit, and 62200 is 150. With the opening 500, the cash header 11100
    // holds 1100 + 400 + 500 = 2000.
    Post("J-001", Date(2026, 1, 10), {{"11120", "1000", "0"}, {"31000", "0", "1000"}});
    Post("J-002", Date(2026, 2, 5), {{"11130", "400", "0"}, {"41000", "0", "400"}});
    Post("J-003", Date(2026, 3, 3), {{"62200", "150", "0"}, {"11120", "0", "150"}});
    Post("J-004", Date(2026, 3, 20), {{"11120", "250", "0"}, {"41000", "0", "250"}});
    // The set-up's own messages are cleared, so LastError and Log see only what a test causes.
    company_.Prompts().Clear();
  }
  ~AccountScreensTest() override {
    // The window and its screens go before the data modules are disconnected; the members
    // themselves are destroyed only after this body.
    window_.reset();
    session_.DisconnectDataModules();
  }

  // Creates, fills and posts one journal. Each line's description is "line " plus its account,
  // which the history grid shows later.
  void Post(const std::string& number, const Date& date, const std::vector<Line>& lines) {
    JournalPosting& posting = session_.Ledger().Posting();
    const int64_t j = posting.CreateJournal(number, source::kGeneral, "journal " + number, date);
    for (const Line& l : lines)
      posting.AddJournalLine(j, l.account, std::string("line ") + l.account, D(l.debit), D(l.credit), "",
                             Decimal(), Decimal());
    posting.PostJournal(j);
  }
  // Returns the latest error text in the prompter log, or "" when none was shown; tests compare
  // against "" to mean no error.
  std::string LastError() {
    const auto& log = company_.Prompts().Log();
    for (auto it = log.rbegin(); it != log.rend(); ++it)
      if (it->kind == "error") return it->text;
    return {};
  }
  template <class Screen>
  Screen* Docked(int id) {
    // qobject_cast gives null both for a missing screen and for a screen of another type, and the
    // expectation reports either case.
    auto* screen = qobject_cast<Screen*>(window_->Documents().DockedInstance(id));
    EXPECT_NE(screen, nullptr) << "screen " << id << " is not docked";
    return screen;
  }
  TfGLACC* OpenChart() {
    window_->RunCommand("DaftarPerkiraanGL1");
    return Docked<TfGLACC>(kChartOfAccountsScreen);
  }
  TfGLACC_In* OpenAccount(const std::string& code) {
    window_->RunCommand("scNewAcc");
    auto* entry = Docked<TfGLACC_In>(kAccountEntryScreen);
    // The entry screen starts on a new account; OpenRecord then loads the account with this code.
    if (entry != nullptr) entry->OpenRecord({0, code, {}, {}});
    return entry;
  }
  static QString Cell(TfGLACC* chart, const std::string& code, const char* column) {
    EXPECT_TRUE(chart->SelectAccount(code)) << code;
    // The column is read from the current row, so the account must be selectable in the grid's
    // present view.
    return chart->Grid()->CellText(*chart->Grid()->CurrentRow(), column);
  }
  static QString Text(QWidget* form, const char* name) { return Control<QLineEdit>(form, name)->text(); }
  // Runs `action`, which opens a modal window, and hands that window to `inspect` (which
  // must close it).
  static void WithModal(const std::function<void()>& action, const std::function<void(QWidget*)>& inspect) {
    bool seen = false;
    // A zero timer fires only when an event loop runs, and the modal window's own loop is the
    // first one. So inspect sees the window while it is open, and action returns once inspect has
    // closed it.
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      seen = modal != nullptr;
      if (modal != nullptr) inspect(modal);
    });
    action();
    EXPECT_TRUE(seen) << "no modal window opened";
  }

  // Declared first, so it is constructed before and destroyed after every other member.
  ScopedClock clock_;
  test::CompanyDatabase company_;
  ScriptedWindows windows_;
  NullProgress progress_;
  Startup startup_;
  Session session_;
  std::unique_ptr<TfMain> window_;
};

TEST_F(AccountScreensTest, ListShowsTheHierarchyWithHeaderTotalsAndDisplaySigns) {
  TfGLACC* chart = OpenChart();
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->windowTitle(), "Chart of Account");
  EXPECT_EQ(window_->Documents().tabText(window_->Documents().currentIndex()), "Chart of Account");
  EXPECT_EQ(chart->Grid()->RowCount(), 75u);
  struct Case {
    const char* code;
    const char* balance;
  };
  // Headers sum the accounts below them through intermediate headers; Credit accounts show
  // the negated balance; the net earnings account shows the period result.
  for (const Case& c : std::vector<Case>{{"11120", "1,100.00"},
                                          {"11140", "500.00"},
                                          {"11100", "2,000.00"},
                                          {"11000", "2,000.00"},
                                          {"10000", "2,000.00"},
                                          {"31000", "1,500.00"},
                                          {"30000", "1,500.00"},
                                          {"35000", "500.00"},
                                          {"40000", "650.00"},
                                          {"60000", "150.00"},
                                          {"62000", "150.00"}})
    EXPECT_EQ(Cell(chart, c.code, "balance"), c.balance) << c.code;
  // The name is indented by the account's level; one level down adds five spaces, from 15 to 20,
  // as the level test shows.
  EXPECT_EQ(Cell(chart, "11110", "accname"), QString(15, ' ') + "Petty Cash");
  EXPECT_EQ(Cell(chart, "11100", "descsubtipeacc"), "Other Current Asset");
  EXPECT_EQ(Cell(chart, "11100", "isgeneral"), "1");

  auto* view = Control<QComboBox>(chart, "cbView");
  view->setCurrentText("General Account");
  // 19 general accounts plus 56 sub accounts make up the 75 rows of the full list.
  EXPECT_EQ(chart->Grid()->RowCount(), 19u);
  view->setCurrentText("Sub Account");
  EXPECT_EQ(chart->Grid()->RowCount(), 56u);
  // The Sub Account view leaves out 10000, so it cannot be selected here.
  EXPECT_FALSE(chart->SelectAccount("10000"));
  view->setCurrentText("All Account");

  // The default chart can be exported, not imported, while the chart holds accounts.
  EXPECT_FALSE(Control<QAction>(chart, "mnuImportDefault")->isEnabled());
  EXPECT_FALSE(Control<QAction>(chart, "mnuImportExcel")->isVisible());
  EXPECT_TRUE(Control<QAction>(chart, "mnuExportDefault")->isEnabled());
  EXPECT_TRUE(Control<QAction>(chart, "mnuExport")->isEnabled());
}

TEST_F(AccountScreensTest, LevelCommandsAndDeleteFollowTheChartRules) {
  TfGLACC* chart = OpenChart();
  ASSERT_NE(chart, nullptr);
  QTreeView* grid = chart->Grid()->View();

  ASSERT_TRUE(chart->SelectAccount("10000"));
  Control<QAction>(chart, "btnDownLevel")->trigger();
  // On the top account 10000 the command is refused with an error, and the selection does not
  // move.
  EXPECT_EQ(LastError(), "general account not found for this sub account !");
  EXPECT_EQ(chart->CurrentAccount(), "10000");

  // Ctrl+Right and Ctrl+Left on the grid move an account a level down and back up; the
  // header above it no longer takes it in while it sits at its own level.
  ASSERT_TRUE(chart->SelectAccount("11110"));
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier);
  QApplication::sendEvent(grid, &down);
  EXPECT_EQ(chart->CurrentAccount(), "11110");
  // Ctrl+Right took 11110 one level down, so its indent grows from 15 to 20 spaces.
  EXPECT_EQ(Cell(chart, "11110", "accname"), QString(20, ' ') + "Petty Cash");
  ASSERT_TRUE(chart->SelectAccount("11120"));
  // 11120 starts 15 spaces in, three levels down, so three Up Level commands bring it to no
  // indent.
  for (int i = 0; i < 3; ++i) Control<QAction>(chart, "btnUpLevel")->trigger();
  EXPECT_EQ(Cell(chart, "11120", "accname"), "Cash on Hand");
  // The header loses 11120's 1100, so 2000 - 1100 = 900, and 10000 above it shows the same.
  EXPECT_EQ(Cell(chart, "11100", "balance"), "900.00") << "11120 left the cash and bank header";
  EXPECT_EQ(Cell(chart, "10000", "balance"), "900.00");

  // Delete: an account with journal lines is refused before any question; an unused one goes
  // after the question.
  ASSERT_TRUE(chart->SelectAccount("11130"));
  // 11130 carries J-002's line, so the delete is refused.
  test::PressKey(grid, Qt::Key_Delete);
  EXPECT_EQ(LastError(), "Unable to delete this account !\r\nthis account already have transactions !");
  for (const auto& shown : company_.Prompts().Log()) EXPECT_NE(shown.kind, "ask");
  ASSERT_TRUE(chart->SelectAccount("13200"));
  // 13200 has no journal lines; the scripted Yes answers the confirmation.
  company_.Prompts().Answers({Answer::Yes});
  test::PressKey(grid, Qt::Key_Delete);
  EXPECT_EQ(company_.Prompts().Log().back().text, "are you sure deleting current record ?");
  EXPECT_FALSE(chart->SelectAccount("13200"));
  // One row fewer than the 75 of the full chart, and the row is gone from glacc as well.
  EXPECT_EQ(chart->Grid()->RowCount(), 74u);
  EXPECT_TRUE(company_.Db().Query("select acccode from glacc where acccode='13200'").Empty());
}

TEST_F(AccountScreensTest, EntryRefusesASecondNetEarningsAccountAndSavesAFixedOne) {
  window_->RunCommand("scNewAcc");
  auto* entry = Docked<TfGLACC_In>(kAccountEntryScreen);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->windowTitle(), "GL Account");
  EXPECT_FALSE(Control<QLineEdit>(entry, "mAccCode")->isReadOnly());
  EXPECT_EQ(Control<QComboBox>(entry, "mAccType")->currentText(), "Balance Sheet");
  EXPECT_EQ(Control<QComboBox>(entry, "mSubTipeAcc")->currentText(), "Cash");
  EXPECT_EQ(Control<QLabel>(entry, "lblGroup")->text(), "Balance Sheet ");

  test::TypeText(Control<QLineEdit>(entry, "mAccCode"), "35500");
  test::TypeText(Control<QLineEdit>(entry, "mAccName"), "Second Result");
  // A Credit account in this group is refused while glsetup already names 35000 as the profit and
  // loss account.
  Control<QComboBox>(entry, "mAccDb")->setCurrentText("Credit");
  Control<QComboBox>(entry, "mSubTipeAcc")->setCurrentText("Historycal Balance");
  auto* save = Control<QPushButton>(entry, "btnSave");
  ASSERT_TRUE(save->isEnabled());
  save->click();
  EXPECT_EQ(LastError(), "profit/loss account already exists !");
  EXPECT_EQ(company_.Db().Query("select lracc from glsetup").First().Text("lracc"), "35000");
  EXPECT_TRUE(company_.Db().Query("select acccode from glacc where acccode='35500'").Empty());
  EXPECT_EQ(Text(entry, "mAccCode"), "35500") << "the refused account stays in edit";

  // The income-statement groups follow the type; a type without a matching group is refused.
  Control<QComboBox>(entry, "mAccType")->setCurrentText("Income Statement");
  auto* group = Control<QComboBox>(entry, "mSubTipeAcc");
  EXPECT_EQ(Control<QLabel>(entry, "lblGroup")->text(), "Income Statement");
  EXPECT_EQ(group->count(), 5);
  // After the type change the group list has five entries and none chosen, so the next save is
  // refused for the missing group.
  EXPECT_EQ(group->currentIndex(), -1);
  save->click();
  EXPECT_EQ(LastError(), "please specify this account type !");
  Control<QComboBox>(entry, "mAccType")->setCurrentText("Balance Sheet");
  // Back on Balance Sheet with a group chosen, the same account is accepted.
  group->setCurrentText("Fixed Asset");
  save->click();
  Result saved = company_.Db().Query("select * from glacc where acccode='35500'");
  ASSERT_FALSE(saved.Empty());
  // Type, group and side are stored as numeric codes; the test pins the codes that this choice
  // gives.
  EXPECT_EQ(saved.First().Int("tipeacc"), 2);
  EXPECT_EQ(saved.First().Int("subtipeacc"), 60);
  EXPECT_EQ(saved.First().Int("accdb"), 0);
  // The saving user comes from the logged-in state.
  EXPECT_EQ(saved.First().Text("userid"), "ADMIN");
  // A new account is followed by an empty new one.
  EXPECT_EQ(Text(entry, "mAccCode"), "");
  EXPECT_FALSE(Control<QLineEdit>(entry, "mAccCode")->isReadOnly());
}

TEST_F(AccountScreensTest, ADuplicateAccountCodeShowsAMessageAndKeepsWhatWasTyped) {
  window_->RunCommand("scNewAcc");
  auto* entry = Docked<TfGLACC_In>(kAccountEntryScreen);
  ASSERT_NE(entry, nullptr);
  test::TypeText(Control<QLineEdit>(entry, "mAccCode"), "11120");
  test::TypeText(Control<QLineEdit>(entry, "mAccName"), "Petty Cash");
  Control<QPushButton>(entry, "btnSave")->click();
  EXPECT_EQ(LastError(), "account code already exists !");
  EXPECT_EQ(Text(entry, "mAccCode"), "11120");
  EXPECT_EQ(Text(entry, "mAccName"), "Petty Cash");
  // The stored 11120 keeps its own name, so the duplicate wrote nothing.
  EXPECT_NE(company_.Db().Query("select accname from glacc where acccode='11120'").First().Text("accname"),
            "Petty Cash");
}

// Change Period, Logout and Exit closed the open screens without asking and unsaved edits
// were lost; Change Period did so even when the period choice was then cancelled.
TEST_F(AccountScreensTest, CommandsThatCloseTheScreensAskAboutUnsavedEditsFirst) {
  enum class Run { Logout, ChangePeriod, CancelledChangePeriod, Exit };
  struct Case {
    Run run;
    Answer answer;  // to "save current editing record ?"
    bool asked;
    bool goes_on;   // the command went on (the screen closed)
    bool saved;
  };
  // Each row gives the command, the scripted answer, whether the save question must come, whether
  // the screen closed, and whether the account reached the database. The cancelled period change
  // expects no question, so the chooser comes before the question, and a cancel there leaves the
  // screen alone.
  const Case cases[] = {
      {Run::Logout, Answer::Cancel, true, false, false},
      {Run::Logout, Answer::No, true, true, false},
      {Run::Logout, Answer::Yes, true, true, true},
      {Run::CancelledChangePeriod, Answer::Yes, false, false, false},
      {Run::ChangePeriod, Answer::Cancel, true, false, false},
      {Run::ChangePeriod, Answer::Yes, true, true, true},
      {Run::Exit, Answer::Cancel, true, false, false},
      {Run::Exit, Answer::Yes, true, true, true},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(round);
    // Each round uses a new code, 19990 upwards, so one round's saved account cannot answer for
    // another.
    const std::string code = "1999" + std::to_string(round++);
    // Logout and a completed Exit leave the state logged out, so a fresh login is queued and run
    // before the next round.
    if (!company_.Main().State().LoggedIn()) {
      windows_.logins_.push_back({"ADMIN", "PW", false});
      window_->RunCommand("Login1");
    }
    window_->RunCommand("scNewAcc");
    // QPointer turns null when the screen is deleted, so a closed screen can still be told apart.
    QPointer<TfGLACC_In> entry = Docked<TfGLACC_In>(kAccountEntryScreen);
    ASSERT_FALSE(entry.isNull());
    test::TypeText(Control<QLineEdit>(entry, "mAccCode"), QString::fromStdString(code));
    test::TypeText(Control<QLineEdit>(entry, "mAccName"), "Petty Cash");
    // Cleared after typing, so the save question, when it comes, is the first entry of the log.
    company_.Prompts().Clear();
    // Rounds that expect no question script no answer.
    if (c.asked) company_.Prompts().Answers({c.answer});
    switch (c.run) {
      case Run::Logout:
        window_->RunCommand("Logout1");
        break;
      case Run::ChangePeriod:
      case Run::CancelledChangePeriod:
        WithModal([&] { window_->RunCommand("ChangePeriod1"); },
                  [&](QWidget* chooser) {
                    Control<QPushButton>(chooser, c.run == Run::ChangePeriod ? "btnApply" : "btnCancel")
                        ->click();
                  });
        break;
      case Run::Exit:
        window_->close();
        break;
    }
    const auto& log = company_.Prompts().Log();
    EXPECT_EQ(!log.empty() && log[0].text == "save current editing record ?", c.asked);
    // A closed screen is either deleted or no longer docked.
    EXPECT_EQ(entry.isNull() || window_->Documents().DockedInstance(kAccountEntryScreen) == nullptr, c.goes_on);
    if (!c.goes_on) {
      EXPECT_EQ(Text(entry, "mAccName"), "Petty Cash") << "the edits stay";
      EXPECT_TRUE(company_.Main().State().LoggedIn());
      // For a refused Exit the window must still be visible; the other commands do not close it.
      EXPECT_TRUE(window_->isVisible() || c.run != Run::Exit);
    }
    // A period change keeps the user logged in, while Logout and Exit log out.
    if (c.goes_on && c.run != Run::ChangePeriod) {
      EXPECT_FALSE(company_.Main().State().LoggedIn());
    }
    // A separate connection sees only what the application committed.
    Connection check(test::TestParams(company_.Name()));
    EXPECT_EQ(!check.Query("select acccode from glacc where acccode=?", {code}).Empty(), c.saved);
    // A screen left open by a refused command is cancelled, so the next round starts without it.
    if (entry) Control<QPushButton>(entry, "btnCancel")->click();  // its edits are dropped
  }
}

// A duplicate cost-centre id showed the server's error and closed the window with what was
// typed; "abc" in the budget grid was dropped without a word.
TEST_F(AccountScreensTest, CostCentresRefuseADuplicateIdAndABudgetThatIsNoNumber) {
  // The confirmation callback always answers true.
  TfCostCentre window(session_.Ledger(), company_.Main().State(), company_.Prompts(),
                      [](const std::string&, const std::string&) { return true; }, session_.Formats());
  window.show();
  auto enter = [&](const char* id, const char* description) {
    Control<QPushButton>(&window, "btnNew")->click();
    test::TypeText(Control<QLineEdit>(&window, "mCostId"), id);
    test::TypeText(Control<QLineEdit>(&window, "mCostDesc"), description);
    Control<QPushButton>(&window, "btnSave")->click();
  };
  enter("adm", "Administration");
  ASSERT_EQ(LastError(), "");
  enter("adm", "Another one");
  EXPECT_EQ(LastError(), "cost id already exists !");
  EXPECT_TRUE(window.isVisible());
  // The id comes back upper-cased: "adm" was typed and "ADM" is shown, along with the refused
  // description.
  EXPECT_EQ(Control<QLineEdit>(&window, "mCostId")->text(), "ADM");
  EXPECT_EQ(Control<QLineEdit>(&window, "mCostDesc")->text(), "Another one");
  // Only the first "adm" reached costctr.
  EXPECT_EQ(company_.Db().Query("select count(*) as n from costctr").First().Int("n"), 1);

  // Selecting the first cost centre fills the budget grid with its accounts.
  Control<QListWidget>(&window, "lstCostCentre")->setCurrentRow(0);
  auto* budget = Control<QTableWidget>(&window, "grdBudget");
  ASSERT_GT(budget->rowCount(), 0);
  const std::string account = ToStdString(budget->item(0, 0)->text());
  // Reads the stored budget of cost centre ADM for the account in the grid's first row, joining
  // the two tables on becreff.
  auto stored = [&] {
    return company_.Db()
        .Query("select b.budgetamt from costbudget b join costctr c on c.becreff=b.becreff "
               "where c.costid='ADM' and b.acccode=?",
               {account})
        .First()
        .Dec("budgetamt");
  };
  // Edits column 2 of the first row the way a user would: it opens the editor, replaces the text
  // and presses Return.
  auto type_amount = [&](const QString& text) {
    company_.Prompts().Clear();
    const QModelIndex index = budget->model()->index(0, 2);
    budget->setCurrentIndex(index);
    budget->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(budget->indexWidget(index));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    test::TypeText(editor, text);
    test::PressKey(editor, Qt::Key_Return);
    // The editor commits from the event loop, and the amount is written after that.
    for (int round = 0; round < 3; ++round) QApplication::processEvents();
  };
  // The thousands separator is accepted, so "1,250" is stored as 1250.
  type_amount("1,250");
  EXPECT_EQ(LastError(), "");
  EXPECT_EQ(stored(), D("1250"));
  // Text that is not a number is refused with a message, and both the stored 1250 and the cell
  // stay unchanged.
  type_amount("abc");
  EXPECT_EQ(LastError(), "you must specify a valid budget amount !");
  EXPECT_EQ(stored(), D("1250"));
  EXPECT_EQ(D(ToStdString(budget->item(0, 2)->text()).c_str()), D("1250")) << "the cell shows what is stored";
  EXPECT_TRUE(window.isVisible());
}

TEST_F(AccountScreensTest, EntryShowsBalancesWithTheDisplaySignAndTheRunningHistory) {
  TfGLACC* chart = OpenChart();
  ASSERT_NE(chart, nullptr);
  ASSERT_TRUE(chart->SelectAccount("31000"));
  // Return on a row opens that account in the entry screen, with its code read-only.
  test::PressKey(chart->Grid()->View(), Qt::Key_Return);
  auto* entry = Docked<TfGLACC_In>(kAccountEntryScreen);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(Text(entry, "mAccCode"), "31000");
  EXPECT_TRUE(Control<QLineEdit>(entry, "mAccCode")->isReadOnly());
  // 31000 is a Credit account, so its figures show with the display sign: the opening 500 plus
  // J-001's 1000 credit ends at 1500.
  EXPECT_EQ(Text(entry, "mBeginBal"), "500.00");
  EXPECT_EQ(Text(entry, "mDebitBal"), "0.00");
  EXPECT_EQ(Text(entry, "mCreditBal"), "1,000.00");
  EXPECT_EQ(Text(entry, "mEndBal"), "1,500.00");
  EXPECT_EQ(Control<QComboBox>(entry, "mAccDb")->currentText(), "Credit");

  Control<QAction>(entry, "btnNext")->trigger();  // 32000, then on to the net earnings account
  Control<QAction>(entry, "mnuNext")->trigger();
  Control<QAction>(entry, "btnNext")->trigger();
  Control<QAction>(entry, "btnNext")->trigger();
  EXPECT_EQ(Text(entry, "mAccCode"), "35000");
  // 35000 shows the period result: 650 credit on 41000 less 150 debit on 62200 gives 500.
  EXPECT_EQ(Text(entry, "mDebitBal"), "150.00");
  EXPECT_EQ(Text(entry, "mCreditBal"), "650.00");
  EXPECT_EQ(Text(entry, "mEndBal"), "500.00");

  entry->OpenRecord({0, "11120", {}, {}});
  // The history range defaults to the month of the fixed clock's 15 March 2026.
  EXPECT_EQ(Control<DateEditor>(entry, "mHistFrom")->Value(), Date(2026, 3, 1));
  EXPECT_EQ(Control<DateEditor>(entry, "mHistTo")->Value(), Date(2026, 3, 31));
  Control<QPushButton>(entry, "btnView")->click();
  DataGrid* history = entry->HistoryGrid();
  // The history has three rows: 1000 brought into March, J-003's 150 credit down to 850, and
  // J-004's 250 debit up to 1100. The footers sum only the March lines.
  ASSERT_EQ(history->RowCount(), 3u);
  const std::vector<std::pair<const char*, const char*>> rows = {
      {"begining balance", "1,000.00"}, {"line 11120", "850.00"}, {"line 11120", "1,100.00"}};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(history->CellText(i, "uraian"), rows[i].first) << i;
    EXPECT_EQ(history->CellText(i, "balance"), rows[i].second) << i;
  }
  EXPECT_EQ(history->CellText(1, "nojurnal"), "J-003");
  EXPECT_EQ(history->FooterText("debit"), "250.00");
  EXPECT_EQ(history->FooterText("credit"), "150.00");

  // Opened for one account from the list: a save closes the screen and the list reads the
  // chart again.
  test::TypeText(Control<QLineEdit>(entry, "mAccName"), " Main");
  Control<QPushButton>(entry, "btnSave")->click();
  QApplication::processEvents();
  // Pending DeferredDelete events are sent, so that deletions queued by the close take effect
  // before the check.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window_->Documents().DockedInstance(kAccountEntryScreen), nullptr);
  // The typed " Main" follows the old name, and the list shows the re-read name at its 15-space
  // indent.
  EXPECT_EQ(Cell(chart, "11120", "accname"), QString(15, ' ') + "Cash on Hand Main");
}

TEST_F(AccountScreensTest, EntryDeleteChecksLinesBeforeItAsks) {
  TfGLACC_In* entry = OpenAccount("11120");
  ASSERT_NE(entry, nullptr);
  // 11120 has journal lines, so the delete is refused before any question.
  Control<QAction>(entry, "btnDelete")->trigger();
  EXPECT_EQ(LastError(), "Unable to delete this account !\r\nthis account already have transactions !");
  for (const auto& shown : company_.Prompts().Log()) EXPECT_NE(shown.kind, "ask");

  entry->OpenRecord({0, "13100", {}, {}});
  // 13100 has no journal lines; the scripted Yes answers the confirmation.
  company_.Prompts().Answers({Answer::Yes});
  Control<QAction>(entry, "btnDelete")->trigger();
  EXPECT_TRUE(company_.Db().Query("select acccode from glacc where acccode='13100'").Empty());
  EXPECT_EQ(Text(entry, "mAccCode"), "13200") << "the next account in code order";
}

TEST_F(AccountScreensTest, PastPeriodShowsTheChartButChangesNothing) {
  company_.Main().State().open_period = 2;  // period 1 is now a closed one
  TfGLACC* chart = OpenChart();
  ASSERT_NE(chart, nullptr);
  // In the past period every command that changes the chart is disabled, while refresh stays
  // available.
  for (const char* name : {"btnNew", "btnEdit", "btnDelete", "btnDownLevel", "btnUpLevel"})
    EXPECT_FALSE(Control<QAction>(chart, name)->isEnabled()) << name;
  EXPECT_TRUE(Control<QAction>(chart, "btnRefresh")->isEnabled());
  ASSERT_TRUE(chart->SelectAccount("11110"));
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier);
  QApplication::sendEvent(chart->Grid()->View(), &down);
  // The Ctrl+Right that moved 11110 down in the open period changes nothing here, so the indent
  // stays at 15.
  EXPECT_EQ(Cell(chart, "11110", "accname"), QString(15, ' ') + "Petty Cash");

  // The account can still be shown and its history read; its fields cannot be changed.
  window_->Documents().OpenScreen(kAccountEntryScreen);
  auto* entry = Docked<TfGLACC_In>(kAccountEntryScreen);
  ASSERT_NE(entry, nullptr);
  entry->OpenRecord({0, "11120", {}, {}});
  EXPECT_EQ(Text(entry, "mEndBal"), "1,100.00");
  EXPECT_FALSE(Control<QLineEdit>(entry, "mAccName")->isEnabled());
  EXPECT_FALSE(Control<QAction>(entry, "btnDelete")->isEnabled());
  Control<QPushButton>(entry, "btnView")->click();
  // The history reads the same three March rows as in the open period.
  EXPECT_EQ(entry->HistoryGrid()->RowCount(), 3u);
}

TEST_F(AccountScreensTest, SubCompanyHidesBalancesAndLevelCommands) {
  SetPropertyValue(company_.Db(), property::kSubCompanyId, "02");
  TfGLACC* chart = OpenChart();
  ASSERT_NE(chart, nullptr);
  // With a sub-company id stored, the balance column is hidden and the commands that add, move or
  // export accounts are disabled.
  const size_t balance = chart->Grid()->Table().ColumnIndex("balance");
  EXPECT_TRUE(chart->Grid()->View()->isColumnHidden(static_cast<int>(balance)));
  for (const char* name : {"btnNew", "btnDownLevel", "btnUpLevel", "mnuExport", "mnuExportDefault"})
    EXPECT_FALSE(Control<QAction>(chart, name)->isEnabled()) << name;
}

TEST_F(AccountScreensTest, AnEmptyChartOffersTheDefaultImport) {
  // An empty glacc turns the import commands on and the default export off, the reverse of a
  // filled chart.
  company_.Db().Execute("delete from glacc");
  TfGLACC* chart = OpenChart();
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->Grid()->RowCount(), 0u);
  EXPECT_TRUE(Control<QAction>(chart, "mnuImportDefault")->isEnabled());
  EXPECT_TRUE(Control<QAction>(chart, "mnuImportExcel")->isVisible());
  EXPECT_TRUE(Control<QAction>(chart, "mnuImportExcel")->isEnabled());
  EXPECT_FALSE(Control<QAction>(chart, "mnuExportDefault")->isEnabled());

  // Ok answers the import's confirmation; both messages the import shows are compared below.
  company_.Prompts().Answers({Answer::Ok});
  WithModal([&] { Control<QAction>(chart, "mnuImportDefault")->trigger(); },
            [](QWidget* modal) {
              EXPECT_EQ(modal->objectName(), "TfGenerateDefAcc");
              auto* list = modal->findChild<QListWidget*>("lstChart");
              const auto found = list ? list->findItems("GENERAL", Qt::MatchExactly) : QList<QListWidgetItem*>();
              EXPECT_EQ(found.size(), 1);
              if (found.size() == 1) {
                list->setCurrentItem(found.front());
                modal->findChild<QPushButton*>("btnImport")->click();
              }
              // The dialog is rejected if it is still open, so the action returns even when the
              // import did not close it.
              if (modal->isVisible()) static_cast<QDialog*>(modal)->reject();
            });
  EXPECT_EQ(company_.Prompts().Texts(),
            (std::vector<std::string>{"continue importing default chart of account ?",
                                      "default chart of account already imported !"}));
  // The GENERAL chart is back with its 75 rows, so the default import is disabled again.
  EXPECT_EQ(chart->Grid()->RowCount(), 75u);
  EXPECT_FALSE(Control<QAction>(chart, "mnuImportDefault")->isEnabled());
}

TEST_F(AccountScreensTest, AnEmptyChartImportsAccountsFromASpreadsheetByKeyboard) {
  company_.Db().Execute("delete from glacc");
  const std::string csv = company_.Folder().File("accounts.csv");
  // The file has a header row, a quoted amount with a thousands separator, a name with an
  // apostrophe, and a row with no code; only the two coded rows are imported.
  WriteFileText(csv, "Code,Name,Opening\n11100,Cash,\"1,500.00\"\n11200,O'Brien Bank,0\n,skipped,1\n");
  TfGLACC* chart = OpenChart();
  ASSERT_NE(chart, nullptr);
  company_.Prompts().Answers({Answer::Ok});
  bool import_window = false;
  WithModal([&] { Control<QAction>(chart, "mnuImportExcel")->trigger(); },
            [&](QWidget* modal) {
              auto* files = qobject_cast<QFileDialog*>(modal);
              ASSERT_NE(files, nullptr);
              // This timer is queued before the file dialog is accepted, so it fires in the next
              // event loop, which should be the import window's; import_window records whether it
              // was.
              QTimer::singleShot(0, [&] {
                QWidget* dialog = QApplication::activeModalWidget();
                import_window = dialog != nullptr && dialog->objectName() == "TfmySQLImportExcel";
                if (!import_window) return;
                auto* list = Control<QTreeWidget>(dialog, "ListBx");
                auto* fields = Control<QTreeWidget>(dialog, "FieldBx");
                // Enter on a heading links it to the current column and moves to the next one.
                for (int i = 0; i < 3; ++i) {
                  fields->setCurrentItem(fields->topLevelItem(i));
                  test::PressKey(fields, Qt::Key_Return);
                }
                // After three links, ListBx rows 0 to 2 hold Code, Name and Opening, and row 3
                // holds none.
                EXPECT_EQ(list->topLevelItem(0)->text(1), "Code");
                EXPECT_EQ(list->topLevelItem(2)->text(1), "Opening");
                EXPECT_EQ(list->topLevelItem(3)->text(1), "");
                // Start asks the scripted question about the links, which Ok answers, and then
                // imports.
                Control<QPushButton>(dialog, "btnStart")->click();
                Control<QPushButton>(dialog, "btnClose")->click();
              });
              files->selectFile(QString::fromStdString(csv));
              static_cast<QDialog*>(files)->accept();
            });
  EXPECT_TRUE(import_window);
  EXPECT_EQ(company_.Prompts().Texts(),
            (std::vector<std::string>{"you have created field link to excel column !\r\nis it correct ?",
                                      "import done successfully !"}));
  EXPECT_EQ(chart->Grid()->RowCount(), 2u);
  const Result r = company_.Db().Query("select accname, initbal, userid from glacc order by acccode");
  ASSERT_EQ(r.RowCount(), 2u);
  // "1,500.00" is stored as 1500.00, and the apostrophe in O'Brien survives into the row.
  EXPECT_EQ(r[0].Dec(1).ToFixed(2), "1500.00");
  EXPECT_EQ(r[1].Text(0), "O'Brien Bank");
  EXPECT_EQ(r[1].Text(2), "ADMIN");
  // Once the chart has accounts, the spreadsheet import is hidden again.
  EXPECT_FALSE(Control<QAction>(chart, "mnuImportExcel")->isVisible());
}

TEST_F(AccountScreensTest, PickerPositionsOnThePartialCodeAndChoosesDetailAccounts) {
  // Opened with "621", the picker lists the 56 sub accounts and positions on the first code that
  // starts with it, 62100.
  TfGLACCLookUp picker(session_.Ledger().Db(), "621");
  EXPECT_EQ(picker.windowTitle(), "Lookup Perkiraan");
  auto* grid = Control<QTableWidget>(&picker, "grdAccount");
  EXPECT_EQ(grid->rowCount(), 56);
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Account No.");
  EXPECT_EQ(picker.Chosen(), "62100");
  test::TypeText(Control<QLineEdit>(&picker, "mSearch"), "112");
  EXPECT_EQ(picker.Chosen(), "11210") << "the header 11200 is not offered";
  EXPECT_EQ(grid->currentRow(), 6);
  picker.show();
  // Down moves to the next account, 11220, which Select then returns.
  test::PressKey(grid, Qt::Key_Down);
  Control<QPushButton>(&picker, "btnSelect")->click();
  EXPECT_EQ(picker.result(), QDialog::Accepted);
  EXPECT_EQ(picker.Chosen(), "11220");
}

TEST_F(AccountScreensTest, TrialBalancePreviewCarriesEarlierMonthsIntoCurrentEarnings) {
  EXPECT_TRUE(window_->IsAvailable("NeracaSaldo1"));
  TfPrNSaldo dialog(session_, company_.Prompts());
  EXPECT_EQ(dialog.windowTitle(), "Trial Balance");
  auto* period = Control<QComboBox>(&dialog, "cbPeriod");
  // Index 0 is the whole year and indexes 1 to 12 are the months, so index 3 is March.
  ASSERT_EQ(period->count(), 13);
  EXPECT_EQ(period->itemText(0), "01/01/2026 - 12/31/2026");
  EXPECT_EQ(period->itemText(3), "03/01/2026 - 03/31/2026");

  // Leaving "From Account" above "To" copies it into "To".
  auto* from = Control<QLineEdit>(&dialog, "mFromAcc");
  auto* to = Control<QLineEdit>(&dialog, "mToAcc");
  // From 50000 is above To 40000, so finishing the edit copies it into To.
  to->setText("40000");
  from->setText("50000");
  emit from->editingFinished();
  EXPECT_EQ(to->text(), "50000");
  from->clear();
  to->clear();

  period->setCurrentIndex(3);
  WithModal([&] { Control<QPushButton>(&dialog, "btnPreview")->click(); },
            [](QWidget* modal) {
              auto* preview = qobject_cast<TfReportPreview*>(modal);
              EXPECT_NE(preview, nullptr);
              if (preview != nullptr) {
                EXPECT_GE(preview->PageCount(), 1);
              }
              modal->close();
            });
  ASSERT_TRUE(dialog.LastReport().has_value());
  const Report& report = *dialog.LastReport();
  EXPECT_EQ(report.title, "Trial Balance");
  EXPECT_EQ(report.company, "PT Buku Besar");
  EXPECT_EQ(report.period_line, "03/01/2026 - 03/31/2026");
  struct Row {
    const char* code;
    const char *init_db, *init_cr, *db, *cr, *end_db, *end_cr;
  };
  // March figures: February's 400 income on 41000 is carried into 34000 as an opening credit. So
  // 41000 starts March at 0 and shows only J-004's 250, and 11120 opens at 1000 and ends at 1000 +
  // 250 - 150 = 1100.
  const std::vector<Row> expected = {
      {"11120", "1000", "0", "250", "150", "1100", "0"},  {"11130", "400", "0", "0", "0", "400", "0"},
      {"11140", "500", "0", "0", "0", "500", "0"},        {"31000", "0", "1500", "0", "0", "0", "1500"},
      {"34000", "0", "400", "0", "0", "0", "400"},        {"41000", "0", "0", "0", "250", "0", "250"},
      {"62200", "0", "0", "150", "0", "150", "0"}};
  ASSERT_EQ(report.rows.size(), expected.size());
  const char* columns[] = {"initdb", "initcr", "postdb", "postcr", "enddb", "endcr"};
  for (size_t i = 0; i < expected.size(); ++i) {
    const Row& e = expected[i];
    EXPECT_EQ(report.At(i, "acccode").Text(), e.code);
    const char* figures[] = {e.init_db, e.init_cr, e.db, e.cr, e.end_db, e.end_cr};
    for (size_t c = 0; c < 6; ++c) EXPECT_EQ(report.At(i, columns[c]).Number(), D(figures[c])) << e.code << " " << columns[c];
  }
  // Each column pair balances. Openings are 1000 + 400 + 500 = 1900 against 1500 + 400, March
  // postings are 250 + 150 = 400 both ways, and endings are 1100 + 400 + 500 + 150 = 2150 against
  // 1500 + 400 + 250.
  const char* totals[] = {"1900", "1900", "400", "400", "2150", "2150"};
  for (size_t c = 0; c < 6; ++c) EXPECT_EQ(report.Sum(report.ColumnIndex(columns[c])), D(totals[c])) << columns[c];
  // There is one summary total per figure column.
  EXPECT_EQ(report.summary.totals.size(), 6u);
}

TEST_F(AccountScreensTest, AccountListAndCashBalanceDialogsBuildTheirReports) {
  // The menu command opens the account list dialog as a modal window, which is rejected at once.
  WithModal([&] { window_->RunCommand("DaftarPerkiraan1"); },
            [](QWidget* modal) {
              EXPECT_EQ(modal->objectName(), "TfPrAcc");
              static_cast<QDialog*>(modal)->reject();
            });

  TfPrAcc list(session_, company_.Prompts());
  // The range 11000 to 11999 with balances gives 16 rows: a GENERAL header first, and 11120 fourth
  // with its 1100.
  Control<QLineEdit>(&list, "mFromAcc")->setText("11000");
  Control<QLineEdit>(&list, "mToAcc")->setText("11999");
  Control<QRadioButton>(&list, "rbBalance")->setChecked(true);
  WithModal([&] { Control<QPushButton>(&list, "btnPreview")->click(); }, [](QWidget* modal) { modal->close(); });
  ASSERT_TRUE(list.LastReport().has_value());
  const Report& accounts = *list.LastReport();
  EXPECT_EQ(accounts.heading, "ACCOUNT LIST");
  ASSERT_EQ(accounts.rows.size(), 16u);
  EXPECT_EQ(accounts.At(0, "kind").Text(), "GENERAL");
  EXPECT_EQ(accounts.At(3, "acccode").Text(), "11120");
  EXPECT_EQ(accounts.At(3, "ending").Number(), D("1100"));

  TfPrSaldo cash(session_, company_.Prompts());
  EXPECT_EQ(cash.windowTitle(), "Cash Book Balance");
  WithModal([&] { Control<QPushButton>(&cash, "btnPreview")->click(); }, [](QWidget* modal) { modal->close(); });
  ASSERT_TRUE(cash.LastReport().has_value());
  const Report& balances = *cash.LastReport();
  ASSERT_EQ(balances.rows.size(), 6u);
  // The six cash book rows sum to 2000, the same as the cash header 11100 in the chart.
  EXPECT_EQ(balances.Sum(balances.ColumnIndex("glbalance")), D("2000"));
}

}  // namespace
}  // namespace tolvek
