// The ledger screens driven as a user drives them, over a company made from a shipped chart:
// journal entry and list, account opening balances with their backup, the record lock, the
// period closing through the main window, and the login after an unfinished closing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <deque>
#include <functional>

#include "core/base/Clock.h"
#include "core/database/CompanyProfile.h"
#include "core/program/NewCompany.h"
#include "core/database/Periods.h"
#include "core/db/SqlArg.h"
#include "core/program/ClosingSession.h"
#include "core/users/PasswordHash.h"
#include "core/ledger/LockDate.h"
#include "core/ledger/OpeningBalanceBackup.h"
#include "core/database/Properties.h"
#include "support/ScriptedWindows.h"
#include "support/CompanyDatabase.h"
#include "ui/forms/DataGrid.h"
#include "ui/forms/DateEditor.h"
#include "ui/base/QtText.h"
#include "ui/ledger/JournalEntryWindow.h"
#include "ui/ledger/JournalLineGrid.h"
#include "ui/ledger/JournalListWindow.h"
#include "ui/ledger/JournalScreens.h"
#include "ui/ledger/JournalWidgets.h"
#include "ui/ledger/OpeningBalanceWindow.h"
#include "ui/ledger/PeriodClosingWindow.h"
#include "ui/ledger/PeriodLockDialog.h"

#include "LedgerScreensFixture.h"

namespace tolvek {
namespace {

using test::CellText;
using test::Col;
using test::Control;
using test::D;
using test::OnNextDialog;
using test::TypeIntoCell;

// Adds nothing to the shared fixture: each test uses its company, main window, scripted prompts
// and helpers such as Open, EnterJournal, Click, Trigger and LastMessage.
class JournalScreensTest : public test::LedgerScreensFixture {};

// ---- journal entry ----

TEST_F(JournalScreensTest, ABalancedJournalEnteredOnTheScreenIsSaved) {
  // Opens the entry screen through the main window's command. Every later step uses this pointer,
  // so the ASSERT stops the test if no window came back.
  auto* entry = Open<TfGLJRL_In>("scNewJournal", 22);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->windowTitle(), "Journal");
  EXPECT_EQ(Control<QLineEdit>(entry, "mSourceId")->text(), "GENERAL");
  EXPECT_TRUE(Control<QLineEdit>(entry, "mSourceId")->isReadOnly());
  EXPECT_TRUE(entry->Grid()->isColumnHidden(Col::kCostCentre)) << "property 8107 is not YES";

  // The number is typed in lower case, and the database query below looks for 'JV-001', so the
  // screen stores it upper-cased. The one line has a debit of 1500 and an empty credit.
  EnterJournal(entry, "jv-001", "Office rent May", {{"62200", "1500", ""}});
  JournalLineGrid* grid = entry->Grid();
  EXPECT_EQ(CellText(grid, 0, Col::kAccountName), "Rent");
  EXPECT_EQ(CellText(grid, 0, Col::kDescription), "Office rent May") << "the header's description";
  // The next line carries what the journal lacks to balance.
  Click(entry, "btnAddLine");
  // The new line is row 1 and its number cell shows "2", so numbering starts at one. Its credit is
  // the debit total 1500 minus the credit total 0.
  ASSERT_EQ(grid->model()->rowCount(), 2);
  EXPECT_EQ(CellText(grid, 1, Col::kNumber), "2");
  EXPECT_EQ(CellText(grid, 1, Col::kDebit), "0.00");
  EXPECT_EQ(CellText(grid, 1, Col::kCredit), "1,500.00");
  EXPECT_EQ(Control<QLabel>(entry, "lblTotalDb")->text(), "1,500.00");
  EXPECT_EQ(Control<QLabel>(entry, "lblTotalCr")->text(), "0.00") << "only saved lines count";
  // The second line's account comes from the account picker, positioned on the typed code.
  const QModelIndex cell = grid->model()->index(1, Col::kAccount);
  // Add Line may already have opened an editor on this cell. edit() is called only when there is
  // none, so a second editor is never opened over the first.
  grid->setCurrentIndex(cell);
  if (grid->indexWidget(cell) == nullptr) grid->edit(cell);
  auto* editor = qobject_cast<LookupEdit*>(grid->indexWidget(cell));
  ASSERT_NE(editor, nullptr);
  // "1113" is only a prefix. The picker opens positioned on it, and Select takes the account under
  // the cursor, which the test expects to be 11130.
  test::TypeText(editor->Edit(), "1113");
  QString picker;
  // OnNextDialog registers a handler for the next modal dialog, so it must be set up before the
  // click that opens the picker. The handler records the title and presses Select inside the
  // picker's own event loop.
  OnNextDialog([&](QDialog* dialog) {
    picker = dialog->windowTitle();
    Control<QPushButton>(dialog, "btnSelect")->click();
  });
  editor->Button()->click();
  // Lets the events left after the picker closes run before the cells are read, so the chosen code
  // and its name are in the model.
  QApplication::processEvents();
  EXPECT_EQ(picker, "Lookup Perkiraan");
  EXPECT_EQ(CellText(grid, 1, Col::kAccount), "11130");
  EXPECT_EQ(CellText(grid, 1, Col::kAccountName), "Bank - Current Account");
  // Both lines now hold 1500, one on each side, and Save is expected to be enabled.
  EXPECT_TRUE(Control<QPushButton>(entry, "btnSave")->isEnabled());
  Click(entry, "btnSave");
  EXPECT_EQ(LastMessage("error"), "");

  // Exactly one header row shows the save ran once. Its totals are checked on both sides against
  // the one amount.
  Result header = Db().Query("select * from gljrl where nojurnal='JV-001'");
  ASSERT_EQ(header.RowCount(), 1u);
  EXPECT_EQ(header.First().Text("sourceid"), "GENERAL");
  EXPECT_EQ(header.First().Text("uraian"), "Office rent May");
  EXPECT_EQ(header.First().DateValue("tgljurnal"), Date(2026, 5, 20));
  EXPECT_EQ(header.First().Dec("totaldb"), D("1500"));
  EXPECT_EQ(header.First().Dec("totalcr"), D("1500"));
  // Lines are tied to the header by becreff and ordered by nourut, so index 0 is the line entered
  // first.
  Result lines = Db().Query(
      "select nourut,acccode,amtdb,amtcr,dbrealvalue,crrealvalue from gltrn where becreff=? "
      "order by nourut",
      {header.First().Int("becreff")});
  ASSERT_EQ(lines.RowCount(), 2u);
  EXPECT_EQ(lines[0].Text("acccode"), "62200");
  EXPECT_EQ(lines[0].Dec("amtdb"), D("1500"));
  EXPECT_EQ(lines[1].Text("acccode"), "11130");
  EXPECT_EQ(lines[1].Dec("amtcr"), D("1500"));
  EXPECT_EQ(lines[1].Dec("crrealvalue"), D("1500")) << "a local-currency bank account";
  // A new empty journal follows the saved one.
  EXPECT_EQ(Control<QLineEdit>(entry, "mNoJurnal")->text(), "");
  // After a successful save the grid is emptied and Save is disabled until something is entered
  // again.
  EXPECT_EQ(grid->model()->rowCount(), 0);
  EXPECT_FALSE(Control<QPushButton>(entry, "btnSave")->isEnabled());
}

TEST_F(JournalScreensTest, TheEntryScreenShowsTheModelsRefusals) {
  auto* entry = Open<TfGLJRL_In>("scNewJournal", 22);
  ASSERT_NE(entry, nullptr);
  JournalLineGrid* grid = entry->Grid();
  EnterJournal(entry, "jv-002", "Unbalanced", {{"62200", "100", ""}});
  // Pairs a typed code with the exact error text expected; the third text keeps the "\n\r" the
  // screen sends.
  struct Case {
    const char* account;
    const char* message;
  };
  for (const Case& c : {Case{"99999", "you must specify a valid account code !"},
                        Case{"11100", "could not use general account for transaction !"},
                        Case{"35000",
                             "could not use net earnings account for transaction\n\r"
                             "use retained earnings account !"}}) {
    // Clearing the scripted prompts before each case keeps one case's message from being read as
    // the next case's.
    company_.Prompts().Clear();
    TypeIntoCell(grid, 0, Col::kAccount, c.account);
    EXPECT_EQ(LastMessage("error"), c.message) << c.account;
    EXPECT_EQ(CellText(grid, 0, Col::kAccount), "62200") << "the line keeps its account";
  }
  // A debit of 100 against a credit of 60 leaves 40 unbalanced, so Save is refused and no JV-002
  // header reaches the database.
  Click(entry, "btnAddLine");
  TypeIntoCell(grid, 1, Col::kAccount, "11120");
  TypeIntoCell(grid, 1, Col::kCredit, "60");
  Click(entry, "btnSave");
  EXPECT_EQ(LastMessage("error"), "journal is not balance yet !");
  EXPECT_TRUE(Db().Query("select * from gljrl where nojurnal='JV-002'").Empty());
  EXPECT_EQ(Control<QLineEdit>(entry, "mNoJurnal")->text(), "JV-002")
      << "the journal stays in edit";
  EXPECT_EQ(Control<QLabel>(entry, "lblTotalCr")->text(), "60.00");

  // Cancel goes back to a fresh journal; leaving unsaved edits asks first.
  Click(entry, "btnCancel");
  EXPECT_EQ(grid->model()->rowCount(), 0);
  // One typed character makes the fresh journal unsaved, so moving to the first record asks first.
  // The scripted No answers the question and its text is checked.
  test::TypeText(Control<QLineEdit>(entry, "mNoJurnal"), "x");
  company_.Prompts().Clear();
  company_.Prompts().Answers({Answer::No});
  Trigger(entry, "mnuFirst");
  EXPECT_EQ(LastMessage("ask"), "save current editing record ?");
}

TEST_F(JournalScreensTest, CostCentresAreKeptAndUsedWhenProperty8107IsOn) {
  // The property is set before the screen opens, because the column's visibility is checked right
  // after the open.
  SetPropertyValue(session_.Ledger().Db(), property::kUseProfitCenter, "YES");
  auto* entry = Open<TfGLJRL_In>("scNewJournal", 22);
  ASSERT_NE(entry, nullptr);
  EXPECT_FALSE(entry->Grid()->isColumnHidden(Col::kCostCentre));
  auto* maintain = Control<QPushButton>(entry, "btnCostCentre");
  EXPECT_TRUE(maintain->isVisibleTo(entry));
  OnNextDialog([&](QDialog* dialog) {
    EXPECT_EQ(dialog->objectName(), "TfCostCentre");
    // Saving a new cost centre without an id is refused first. The id is then typed in lower case,
    // and the database holds 'PRJ'.
    Click(dialog, "btnNew");
    Click(dialog, "btnSave");
    EXPECT_EQ(LastMessage("error"), "please enter cost id !");
    test::TypeText(Control<QLineEdit>(dialog, "mCostId"), "prj");
    test::TypeText(Control<QLineEdit>(dialog, "mCostDesc"), "Project Kemang");
    Click(dialog, "btnSave");
    auto* budget = Control<QTableWidget>(dialog, "grdBudget");
    EXPECT_GT(budget->rowCount(), 10) << "a zero budget row per income statement account";
    Click(dialog, "btnClose");
  });
  maintain->click();
  // Drops the "please enter cost id" error so that the check after the journal's save sees only
  // the journal's own messages.
  company_.Prompts().Clear();
  EXPECT_EQ(Db().Query("select costdesc from costctr where costid='PRJ'").First().Text("costdesc"),
            "Project Kemang");

  EnterJournal(entry, "jv-020", "Project costs", {{"62900", "75", ""}});
  TypeIntoCell(entry->Grid(), 0, Col::kCostCentre, "prj");
  Click(entry, "btnAddLine");
  TypeIntoCell(entry->Grid(), 1, Col::kAccount, "11120");
  Click(entry, "btnSave");
  ASSERT_EQ(LastMessage("error"), "");
  EXPECT_EQ(Db().Query("select t.costctr from gltrn t join gljrl j on j.becreff=t.becreff "
                       "where j.nojurnal='JV-020' and t.acccode='62900'")
                .First()
                .Text("costctr"),
            "PRJ");
}

// ---- journal list ----

TEST_F(JournalScreensTest, TheListShowsOpensLocksAndDeletesJournals) {
  auto* entry = Open<TfGLJRL_In>("scNewJournal", 22);
  ASSERT_NE(entry, nullptr);
  // A balanced general journal of 800, so the list's first tab has one row to show.
  EnterJournal(entry, "jv-010", "Salaries", {{"62100", "800", ""}, {"11120", "", "800"}});
  Click(entry, "btnSave");
  ASSERT_EQ(LastMessage("error"), "");
  // Another module's journal of today.
  JournalPosting& posting = session_.Ledger().Posting();
  // A second journal is posted through JournalPosting, not the entry screen, under another source
  // name. It is dated the same day as the screen's journal, so the list's Today filter shows it
  // too: 50 on 11120's debit and 50 on 41000's credit.
  const int64_t cash =
      posting.CreateJournal("KM-1", "CASH RECEIPTS", "cash sale", Date(2026, 5, 20));
  posting.AddJournalLine(cash, "11120", "", D("50"), Decimal(), "", D("50"), Decimal());
  posting.AddJournalLine(cash, "41000", "", Decimal(), D("50"), "", Decimal(), Decimal());
  posting.PostJournal(cash);

  auto* list = Open<TfGLJRL>("JournalTransaction1", 500);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->windowTitle(), "Journal Transactions");
  DataGrid* grid = list->Grid();
  // The list opens on tab 0 with Today selected, so only JV-010 shows there; KM-1 appears only
  // after switching to tab 1.
  ASSERT_EQ(grid->RowCount(), 1u) << "the General Ledger tab";
  EXPECT_EQ(grid->CellText(0, "nojurnal"), "JV-010");
  EXPECT_EQ(grid->CellText(0, "totaldb"), "800.00");
  EXPECT_EQ(grid->CellText(0, "sourceid"), "GENERAL");
  EXPECT_TRUE(Control<QRadioButton>(list, "rbToday")->isChecked());
  auto* tabs = Control<QTabBar>(list, "tabSource");
  // "&&" is how Qt writes a literal ampersand, since a single & marks a keyboard mnemonic.
  EXPECT_EQ(tabs->tabText(2), "Purchasing && Payable");
  tabs->setCurrentIndex(1);
  ASSERT_EQ(grid->RowCount(), 1u);
  EXPECT_EQ(grid->CellText(0, "nojurnal"), "KM-1");
  // Another module's journal opens read-only on the entry screen.
  grid->SetCurrentRow(0);
  // Return on the list opens the current row in the entry window already held in entry, not in a
  // new one.
  test::PressKey(grid->View(), Qt::Key_Return);
  EXPECT_EQ(Control<QLineEdit>(entry, "mNoJurnal")->text(), "KM-1");
  EXPECT_TRUE(Control<QLineEdit>(entry, "mNoJurnal")->isReadOnly());
  EXPECT_EQ(entry->Grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_FALSE(Control<QPushButton>(entry, "btnAddLine")->isEnabled());
  // The entry screen refuses to delete it ...
  company_.Prompts().Answers({Answer::Yes});
  Trigger(entry, "btnDelete");
  EXPECT_EQ(LastMessage("error"), "could not delete journal from other module !");
  EXPECT_FALSE(Db().Query("select * from gljrl where becreff=?", {cash}).Empty());
  // ... the list deletes it, after the question.
  window_->RunCommand("JournalTransaction1");
  company_.Prompts().Answers({Answer::Yes});
  // After the question is answered Yes, the row leaves the list and KM-1's lines are gone from
  // gltrn.
  test::PressKey(grid->View(), Qt::Key_Delete);
  EXPECT_EQ(LastMessage("ask"), "are you sure deleting current record ?");
  EXPECT_EQ(grid->RowCount(), 0u);
  EXPECT_TRUE(Db().Query("select * from gltrn where becreff=?", {cash}).Empty());

  // Lock the general journal through the record lock dialog; a locked journal stays.
  tabs->setCurrentIndex(0);
  grid->SetCurrentRow(0);
  QString title, record;
  // Inside the lock dialog, the record option names the current journal and the date field is
  // disabled, so OK locks only this record.
  OnNextDialog([&](QDialog* dialog) {
    title = dialog->windowTitle();
    record = Control<QRadioButton>(dialog, "rbRecord")->text();
    EXPECT_FALSE(Control<QWidget>(dialog, "mFromDate")->isEnabled());
    Control<QPushButton>(dialog, "btnOk")->click();
  });
  Control<QAction>(list->PopupMenu(), "pmLock")->trigger();
  EXPECT_EQ(title, "lock record");
  EXPECT_EQ(record, "record: JV-010");
  // The lock is stored as islocked=1 and shown as "Locked" in the list's column.
  EXPECT_EQ(
      Db().Query("select islocked from gljrl where nojurnal='JV-010'").First().Int("islocked"), 1);
  EXPECT_EQ(grid->CellText(0, "islocked"), "Locked");
  // Prompts are cleared so that an empty ask proves Delete put no question for a locked row; the
  // row count stays 1.
  company_.Prompts().Clear();
  test::PressKey(grid->View(), Qt::Key_Delete);
  EXPECT_EQ(LastMessage("ask"), "") << "a locked journal is not deleted";
  EXPECT_EQ(grid->RowCount(), 1u);

  // "Show For": a range that leaves today out shows nothing; "All" shows the journal again.
  auto* from = Control<DateEditor>(list, "mFromDate");
  // The date fields are enabled only while rbFromDate is chosen. The range set here ends the day
  // before the journal's date, so the list is empty until All is chosen.
  EXPECT_FALSE(from->isEnabled());
  Control<QRadioButton>(list, "rbFromDate")->click();
  EXPECT_TRUE(from->isEnabled());
  from->SetValue(Date(2026, 5, 1));
  Control<DateEditor>(list, "mToDate")->SetValue(Date(2026, 5, 19));
  EXPECT_EQ(grid->RowCount(), 0u);
  Control<QRadioButton>(list, "rbAll")->click();
  EXPECT_EQ(grid->RowCount(), 1u);
  EXPECT_FALSE(from->isEnabled());
}

// ---- journal entry: saving, record numbers, refusals ----

TEST_F(JournalScreensTest, AFailedSaveOfAnEditedJournalDestroyedIt) {
  auto* entry = Open<TfGLJRL_In>("scNewJournal", 22);
  ASSERT_NE(entry, nullptr);
  EnterJournal(entry, "jv-030", "Rent", {{"62200", "1500", ""}, {"11120", "", "1500"}});
  Click(entry, "btnSave");
  ASSERT_EQ(LastMessage("error"), "");
  // The record number is kept so the later checks prove the same header survived, not a new one
  // written in its place.
  const int64_t record =
      Db().Query("select becreff from gljrl where nojurnal='JV-030'").First().Int("becreff");
  auto* list = Open<TfGLJRL>("JournalTransaction1", 500);
  ASSERT_NE(list, nullptr);
  list->Grid()->SetCurrentRow(0);
  test::PressKey(list->Grid()->View(), Qt::Key_Return);
  ASSERT_EQ(Control<QLineEdit>(entry, "mNoJurnal")->text(), "JV-030");

  JournalLineGrid* grid = entry->Grid();
  // 20000000000000000 is typed on both sides so the journal still balances, and the size check is
  // the only thing that refuses it.
  TypeIntoCell(grid, 0, Col::kDebit, "20000000000000000");
  TypeIntoCell(grid, 1, Col::kCredit, "20000000000000000");
  Click(entry, "btnSave");
  EXPECT_EQ(LastMessage("error"), "amount 20000000000000000 is too large !");
  // Cancel after the refusal reloads the stored journal: two lines, 1,500.00 on the debit, and the
  // header unchanged in becreff, posted and totaldb, with both gltrn lines still present.
  Click(entry, "btnCancel");
  EXPECT_EQ(grid->model()->rowCount(), 2);
  EXPECT_EQ(CellText(grid, 0, Col::kDebit), "1,500.00");
  EXPECT_EQ(Control<QLabel>(entry, "lblTotalCr")->text(), "1,500.00");
  Result header = Db().Query("select * from gljrl where nojurnal='JV-030'");
  ASSERT_EQ(header.RowCount(), 1u);
  EXPECT_EQ(header.First().Int("becreff"), record);
  EXPECT_EQ(header.First().Int("posted"), 1);
  EXPECT_EQ(header.First().Dec("totaldb"), D("1500"));
  EXPECT_EQ(Db().Query("select * from gltrn where becreff=?", {record}).RowCount(), 2u);
}

TEST_F(JournalScreensTest, AListOpenedBeforeAnEditLostTheJournal) {
  auto* entry = Open<TfGLJRL_In>("scNewJournal", 22);
  ASSERT_NE(entry, nullptr);
  EnterJournal(entry, "jv-040", "Fees", {{"62200", "90", ""}, {"11120", "", "90"}});
  Click(entry, "btnSave");
  ASSERT_EQ(LastMessage("error"), "");
  auto* list = Open<TfGLJRL>("JournalTransaction1", 500);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Grid()->RowCount(), 1u);
  list->Grid()->SetCurrentRow(0);
  test::PressKey(list->Grid()->View(), Qt::Key_Return);
  ASSERT_EQ(Control<QLineEdit>(entry, "mNoJurnal")->text(), "JV-040");
  // The text is appended to the loaded "Fees", giving "Fees paid".
  test::TypeText(Control<QLineEdit>(entry, "mUraian"), " paid");
  Click(entry, "btnSave");
  ASSERT_EQ(LastMessage("error"), "");
  EXPECT_EQ(Control<QLineEdit>(entry, "mUraian")->text(), "Fees paid");
  // The list still holds what it read before the edit.
  company_.Prompts().Clear();
  // New empties the entry screen. Return on the list's row, read before the edit, must still open
  // JV-040 without an error.
  Trigger(entry, "btnNew");
  test::PressKey(list->Grid()->View(), Qt::Key_Return);
  EXPECT_EQ(LastMessage("error"), "");
  EXPECT_EQ(Control<QLineEdit>(entry, "mNoJurnal")->text(), "JV-040");
}

TEST_F(JournalScreensTest, PriorAndNextFromANewJournalShowedTheFirstJournal) {
  auto* entry = Open<TfGLJRL_In>("scNewJournal", 22);
  ASSERT_NE(entry, nullptr);
  // Two journals are saved so that Prior and Next each have a neighbour to find.
  for (const char* number : {"jv-051", "jv-052"}) {
    EnterJournal(entry, number, "Move", {{"62200", "10", ""}, {"11120", "", "10"}});
    Click(entry, "btnSave");
    ASSERT_EQ(LastMessage("error"), "");
  }
  // Each pass starts from a new, empty journal. Both moves are expected to land on the last saved
  // journal, JV-052.
  for (const char* move : {"btnPrior", "btnNext"}) {
    Trigger(entry, "btnNew");
    ASSERT_EQ(Control<QLineEdit>(entry, "mNoJurnal")->text(), "");
    Trigger(entry, move);
    EXPECT_EQ(Control<QLineEdit>(entry, "mNoJurnal")->text(), "JV-052") << move;
  }
}

TEST_F(JournalScreensTest, DeletingALockedJournalSaidNothing) {
  auto* entry = Open<TfGLJRL_In>("scNewJournal", 22);
  ASSERT_NE(entry, nullptr);
  EnterJournal(entry, "jv-060", "Locked", {{"62200", "10", ""}, {"11120", "", "10"}});
  Click(entry, "btnSave");
  ASSERT_EQ(LastMessage("error"), "");
  // The lock is set straight in the database, without the lock dialog, so the refusal depends only
  // on the stored flag.
  Db().Execute("update gljrl set islocked=1 where nojurnal='JV-060'");
  auto* list = Open<TfGLJRL>("JournalTransaction1", 500);
  ASSERT_NE(list, nullptr);
  list->Grid()->SetCurrentRow(0);
  // The list refuses with an error and asks no question; the entry screen, reached through Return,
  // refuses the same way.
  test::PressKey(list->Grid()->View(), Qt::Key_Delete);
  EXPECT_EQ(LastMessage("error"), "could not delete locked journal !");
  EXPECT_EQ(LastMessage("ask"), "");
  test::PressKey(list->Grid()->View(), Qt::Key_Return);
  ASSERT_EQ(Control<QLineEdit>(entry, "mNoJurnal")->text(), "JV-060");
  company_.Prompts().Clear();
  Trigger(entry, "btnDelete");
  EXPECT_EQ(LastMessage("error"), "could not delete locked journal !");
  EXPECT_EQ(Db().Query("select * from gljrl where nojurnal='JV-060'").RowCount(), 1u);
}

// A journal dated on the lock date opened editable and was refused only at Apply.
TEST_F(JournalScreensTest, AJournalOnTheLockDateOpenedEditable) {
  auto* entry = Open<TfGLJRL_In>("scNewJournal", 22);
  ASSERT_NE(entry, nullptr);
  EnterJournal(entry, "jv-080", "Accrual", {{"62200", "10", ""}, {"11120", "", "10"}});
  Click(entry, "btnSave");
  ASSERT_EQ(LastMessage("error"), "");
  auto* note = Control<QLabel>(entry, "lblLockNote");
  EXPECT_TRUE(note->isHidden());
  // Moving the lock date to today as ADMIN puts the journal on the lock date. The ASSERT stops the
  // test if the move was refused.
  ASSERT_TRUE(MoveLockDate(Db(), "ADMIN", Clock::Today()));
  auto* list = Open<TfGLJRL>("JournalTransaction1", 500);
  ASSERT_NE(list, nullptr);
  list->Grid()->SetCurrentRow(0);
  test::PressKey(list->Grid()->View(), Qt::Key_Return);
  ASSERT_EQ(Control<QLineEdit>(entry, "mNoJurnal")->text(), "JV-080");
  EXPECT_FALSE(note->isHidden());
  // The note's text must match LockDateMessage for the same date.
  EXPECT_EQ(note->text().toStdString(), LockDateMessage(Db(), Clock::Today()));
  EXPECT_TRUE(Control<QLineEdit>(entry, "mNoJurnal")->isReadOnly());
  EXPECT_TRUE(Control<QLineEdit>(entry, "mUraian")->isReadOnly());
  EXPECT_FALSE(Control<QPushButton>(entry, "btnAddLine")->isEnabled());
  // All the window's actions are searched by name, and only those named btnDelete are checked.
  for (QAction* action : entry->findChildren<QAction*>()) {
    if (action->objectName() == QLatin1String("btnDelete")) {
      EXPECT_FALSE(action->isEnabled());
    }
  }
  // A new journal is editable again, without the note.
  Trigger(entry, "btnNew");
  EXPECT_TRUE(note->isHidden());
  EXPECT_FALSE(Control<QLineEdit>(entry, "mNoJurnal")->isReadOnly());
}

TEST_F(JournalScreensTest, ALineTookACostCentreThatDoesNotExist) {
  SetPropertyValue(session_.Ledger().Db(), property::kUseProfitCenter, "YES");
  // The cost centre is inserted straight into the table, so only the grid's check of typed ids is
  // under test.
  Db().Execute("insert into costctr(costid,costdesc) values ('PRJ','Project')");
  auto* entry = Open<TfGLJRL_In>("scNewJournal", 22);
  ASSERT_NE(entry, nullptr);
  EnterJournal(entry, "jv-070", "Costs", {{"62900", "75", ""}});
  JournalLineGrid* grid = entry->Grid();
  // An unknown id is refused and the cell is left empty. The lower-case "prj" that follows is
  // accepted and shown upper-cased.
  TypeIntoCell(grid, 0, Col::kCostCentre, "nope");
  EXPECT_EQ(LastMessage("error"), "you must specify a valid cost center !");
  EXPECT_EQ(CellText(grid, 0, Col::kCostCentre), "");
  company_.Prompts().Clear();
  TypeIntoCell(grid, 0, Col::kCostCentre, "prj");
  EXPECT_EQ(LastMessage("error"), "");
  EXPECT_EQ(CellText(grid, 0, Col::kCostCentre), "PRJ");
}

TEST_F(JournalScreensTest, TheListsEditStayedOnInAPastPeriod) {
  // The viewed period is set apart from the open one before the list opens. New, Edit, Delete and
  // the popup's edit and lock items must then all be disabled.
  company_.Main().State().viewed_period = company_.Main().State().open_period + 1;
  auto* list = Open<TfGLJRL>("JournalTransaction1", 500);
  ASSERT_NE(list, nullptr);
  for (const char* command : {"btnNew", "btnEdit", "btnDelete"})
    EXPECT_FALSE(Control<QAction>(list, command)->isEnabled()) << command;
  for (const char* item : {"pmEditJournal", "pmLock", "pmUnlock", "pmNewJournal"})
    EXPECT_FALSE(Control<QAction>(list->PopupMenu(), item)->isEnabled()) << item;
}

// ---- opening balances ----

TEST_F(JournalScreensTest, TheOpeningBalanceGridUpdatesTheAccounts) {
  auto* screen = Open<TfInitBal>("SetupSaldoAwalGL", 201);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->windowTitle(), "Account Opening Balance");
  QTableView* grid = screen->Grid();
  auto row_of = [grid](const char* account) {
    for (int r = 0; r < grid->model()->rowCount(); ++r)
      if (CellText(grid, r, OpeningBalanceRows::kAccount) == account) return r;
    ADD_FAILURE() << "no row " << account;
    return 0;
  };
  EXPECT_EQ(CellText(grid, row_of("11130"), OpeningBalanceRows::kName), "Bank - Current Account");
  // No row may show 41000, an income statement account.
  for (int r = 0; r < grid->model()->rowCount(); ++r)
    EXPECT_NE(CellText(grid, r, OpeningBalanceRows::kAccount), "41000") << "balance sheet only";
  TypeIntoCell(grid, row_of("11130"), OpeningBalanceRows::kDebit, "2500");
  TypeIntoCell(grid, row_of("21100"), OpeningBalanceRows::kCredit, "1000");
  TypeIntoCell(grid, row_of("31000"), OpeningBalanceRows::kCredit, "50");
  TypeIntoCell(grid, row_of("31000"), OpeningBalanceRows::kDebit, "100");
  EXPECT_EQ(CellText(grid, row_of("31000"), OpeningBalanceRows::kCredit), "0.00")
      << "the debit clears the credit";
  EXPECT_EQ(Control<QLabel>(screen, "lblTotalDb")->text(), "2,600.00");
  EXPECT_EQ(Control<QLabel>(screen, "lblTotalCr")->text(), "1,000.00");
  Click(screen, "btnUpdate");
  EXPECT_EQ(LastMessage("inform"), "opening balance updated !");
  auto initbal = [this](const char* account) {
    return Db()
        .Query("select initbal from glacc where acccode=?", {account})
        .First()
        .Dec("initbal");
  };
  EXPECT_EQ(initbal("11130"), D("2500"));
  // Credit balances are stored as negative initbal: 1000 typed on 21100's credit becomes -1000.
  EXPECT_EQ(initbal("21100"), D("-1000"));
  EXPECT_EQ(initbal("31000"), D("100"));
  // initrealvalue for the local-currency bank account equals its initbal of 2500.
  EXPECT_EQ(Db().Query("select initrealvalue from glacc where acccode='11130'")
                .First()
                .Dec("initrealvalue"),
            D("2500"));

  // Backup, a change, and the restore dialog bring the balances back.
  const std::string backup = OpeningBalanceBackupName(company_.Name(), Date(2026, 5, 20));
  window_->RunCommand("BackupInitialBalance1");
  EXPECT_EQ(LastMessage("inform"), "Backup opening balance done successfully !");
  // The balance is changed to 7 after the backup, so the restore has something to bring back.
  TypeIntoCell(grid, row_of("11130"), OpeningBalanceRows::kDebit, "7");
  Click(screen, "btnUpdate");
  ASSERT_EQ(initbal("11130"), D("7"));
  QString shown;
  // The restore dialog shows the backup's date as its current item, and OK restores 2500.
  OnNextDialog([&](QDialog* dialog) {
    auto* backups = Control<QListWidget>(dialog, "lstBackup");
    shown = backups->currentItem() ? backups->currentItem()->text() : QString();
    Control<QPushButton>(dialog, "btnOk")->click();
  });
  window_->RunCommand("RestoreInitialBalance1");
  EXPECT_EQ(shown, "2026-05-20");
  EXPECT_EQ(initbal("11130"), D("2500"));
  // The grid shows the restored value only after Refresh rereads the accounts.
  Click(screen, "btnRefresh");
  EXPECT_EQ(CellText(grid, row_of("11130"), OpeningBalanceRows::kDebit), "2,500.00");
  Db().Execute("drop database if exists ?", {Ident{backup}});
}

// ---- period closing ----

TEST_F(JournalScreensTest, ClosingThePeriodFromTheMainWindowArchivesItAndEnds) {
  // Opening balances of 1000 and -1000 give the closing a balanced start.
  Db().Execute("update glacc set initbal=1000 where acccode='11120'");
  Db().Execute("update glacc set initbal=-1000 where acccode='31000'");
  auto* entry = Open<TfGLJRL_In>("scNewJournal", 22);
  ASSERT_NE(entry, nullptr);
  EnterJournal(entry, "jv-100", "Rent", {{"62200", "300", ""}, {"11120", "", "300"}});
  Click(entry, "btnSave");
  ASSERT_EQ(LastMessage("error"), "");
  // The period names are read before closing, because the closing ends the session.
  const std::string closed_name = PeriodName(Db(), 1), next_name = PeriodName(Db(), 2);

  // Yes answers the question put before the closing dialog opens.
  company_.Prompts().Answers({Answer::Yes});
  QString closed_shown, next_shown;
  OnNextDialog([&](QDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Tutup Periode");
    EXPECT_EQ(window_->Documents().count(), 0) << "the screens are closed first";
    closed_shown = Control<QLabel>(dialog, "lblClosedPeriod")->text();
    next_shown = Control<QLabel>(dialog, "lblNextPeriod")->text();
    Control<QPushButton>(dialog, "btnOk")->click();
  });
  window_->RunCommand("ClosePeriod1");
  EXPECT_EQ(closed_shown.toStdString(), closed_name);
  EXPECT_EQ(next_shown.toStdString(), next_name);
  EXPECT_EQ(LastMessage("error"), "");
  EXPECT_EQ(LastMessage("inform"), PeriodClosing::DoneMessage(next_name));
  EXPECT_FALSE(company_.Main().State().LoggedIn()) << "the session ends";
  EXPECT_FALSE(session_.DataModulesConnected());

  // The closed period is archived in a database named after the company with "_0001", which holds
  // JV-100. The live database moves curgen to 2 and keeps no journals.
  Connection archive(test::TestParams(company_.Name() + "_0001"));
  EXPECT_EQ(archive.Query("select nojurnal from gljrl").First().Text("nojurnal"), "JV-100");
  Connection live(test::TestParams(company_.Name()));
  EXPECT_EQ(live.Query("select curgen from setup").First().Int("curgen"), 2);
  EXPECT_TRUE(live.Query("select * from gljrl").Empty());
  // 11120 starts at 1000 and JV-100 took 300 from it on the credit side, so it carries 700 into
  // the new period.
  EXPECT_EQ(live.Query("select initbal from glacc where acccode='11120'").First().Dec("initbal"),
            D("700"));
  // The 300 of rent is the period's only result, a loss, and it lands as a debit balance of 300 on
  // 33000.
  EXPECT_EQ(live.Query("select initbal from glacc where acccode='33000'").First().Dec("initbal"),
            D("300"))
      << "the year's loss moves into retained earnings";
}

TEST_F(JournalScreensTest, DecliningTheClosingKeepsTheSessionGoing) {
  company_.Prompts().Answers({Answer::Yes});
  // Cancel in the closing dialog must leave everything as it was: the session goes on, curgen
  // stays 1 and no archive database is made.
  OnNextDialog([](QDialog* dialog) { Control<QPushButton>(dialog, "btnCancel")->click(); });
  window_->RunCommand("ClosePeriod1");
  EXPECT_TRUE(company_.Main().State().LoggedIn());
  EXPECT_TRUE(session_.DataModulesConnected()) << "the data modules are connected again";
  EXPECT_EQ(Db().Query("select curgen from setup").First().Int("curgen"), 1);
  // "\\_" escapes the underscore, which LIKE otherwise treats as a single-character wildcard.
  EXPECT_TRUE(Db().Query("show databases like ?", {company_.Name() + "\\_0001"}).Empty());
}

// ---- login after an unfinished closing ----

TEST_F(JournalScreensTest, AnUnfinishedClosingWarnsOrTurnsAwayAtLogin) {
  // CLERK is linked to the rights by becreff 7 and is given only the gljrl module's rights, so it
  // is not an administrator.
  Db().Execute("insert into users(nouser,becreff,usrpwd,pwdcheck) values ('CLERK',7,?,?)",
               {HashPassword("PW"), HashPassword("PW")});
  Db().Execute(
      "insert into userright(becreff,nourut,moduleid,rightid) select 7,nourut,moduleid,rightid "
      "from module where moduleid='gljrl'");
  const std::string archive = company_.Name() + "_0001";
  struct Case {
    const char* stage;
    const char* user;
    const char* password;
    bool logged_in;
    bool may_close;
  };
  // "archiving" lets the clerk in with a warning, "archived" turns the clerk away, and ADMIN gets
  // in at "archived" with leave to close.
  for (const Case& c : {Case{"archiving", "CLERK", "PW", true, false},
                        Case{"archived", "CLERK", "PW", false, false},
                        Case{"archived", "ADMIN", "secret", true, true}}) {
    SCOPED_TRACE(std::string(c.stage) + " " + c.user);
    // Each case logs out first, so the marker is read at a fresh login.
    window_->RunCommand("Logout1");
    // The marker is written through a connection of its own while the session is logged out. Its
    // value is "1;", the stage and the archive's name, joined by semicolons.
    Connection db(test::TestParams(company_.Name()));
    db.Execute(
        "replace into myproperties(id,strvalue,strdesc) values (?,?,?)",
        {kClosingMarkerProperty, kClosingMarkerLabel, std::string("1;") + c.stage + ";" + archive});
    company_.Prompts().Clear();
    // The queued input is consumed by the Login1 command.
    windows_.logins.push_back(LoginInput{c.user, c.password, false});
    window_->RunCommand("Login1");
    EXPECT_EQ(company_.Main().State().LoggedIn(), c.logged_in);
    const ClosingMarker marker = ReadClosingMarker(db);
    const std::string expected = ClosingMarkerMessage(marker, c.may_close);
    // The expected message must not be empty, or the comparison below would pass with no prompt at
    // all.
    EXPECT_NE(expected, "");
    // The message is an inform when the login goes through and an error when it is turned away.
    EXPECT_EQ(LastMessage(c.logged_in ? "inform" : "error"), expected);
  }
}

// Found by the monkey: New in the journal list let the entry screen's failure (here a lost
// connection) leave the click handler, which ends the program.
TEST_F(JournalScreensTest, ListNewOnALostConnectionShowsTheErrorInsteadOfEndingTheProgram) {
  auto* list = Open<TfGLJRL>("JournalTransaction1", 500);
  ASSERT_NE(list, nullptr);
  // Closing the ledger's connection makes the entry screen fail when New reaches it.
  session_.Ledger().Db().Close();
  // The failure must not leave Trigger as an exception; the driver's error text is shown as an
  // error prompt instead.
  EXPECT_NO_THROW(Trigger(list, "btnNew"));
  EXPECT_EQ(LastMessage("error"), "MySQL server has gone away");
}

}  // namespace
}  // namespace tolvek
