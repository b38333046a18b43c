// The shared grid editing driven as a user drives it: the journal's cell editors and pickers
// under real message boxes, a journal entered with the keyboard alone, the amount cells'
// one-side rule and the opening balances' running totals, and typing into date fields.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <string>
#include <vector>

#include "LedgerScreensFixture.h"
#include "ui/base/QtPrompter.h"
#include "ui/forms/DateEditor.h"
#include "ui/forms/EntryGrid.h"
#include "ui/forms/GridCells.h"
#include "ui/ledger/OpeningBalanceWindow.h"

namespace tolvek {
namespace {

using test::CellText;
using test::Col;
using test::Control;
using test::D;
using test::OnNextDialog;

// Messages in real message boxes, each a modal event loop of its own as on the desktop,
// answered with OK as a user would; every text also goes to the scripted log.
class MessageBoxPrompter : public Prompter {
 public:
  void SetLog(test::ScriptedPrompter* log) { log_ = log; }
  void Inform(const std::string& text, const std::string& caption) override {
    log_->Inform(text, caption);
    PressOkOnTheBox();
    boxes_.Inform(text, caption);
  }
  void Error(const std::string& text, const std::string& caption) override {
    log_->Error(text, caption);
    PressOkOnTheBox();
    boxes_.Error(text, caption);
  }
  Answer Ask(const std::string& text, const std::string& caption, Buttons buttons,
             Answer default_answer) override {
    return log_->Ask(text, caption, buttons, default_answer);
  }

 private:
  static void PressOkOnTheBox() {
    OnNextDialog([](QDialog* dialog) {
      auto* box = qobject_cast<QMessageBox*>(dialog);
      ASSERT_NE(box, nullptr) << "a message box";
      test::PressKey(box->focusWidget() != nullptr ? box->focusWidget() : box, Qt::Key_Return);
      if (box->isVisible()) box->defaultButton()->click();
    });
  }
  test::ScriptedPrompter* log_ = nullptr;
  QtPrompter boxes_;
};

// Qt's warnings about threads and deleted objects while it is installed: the crash below
// announced itself with "QObject::installEventFilter(): Cannot filter events for objects in
// a different thread." (the deleted editor's memory read as another thread's object).
class ThreadWarnings {
 public:
  ThreadWarnings() { previous_ = qInstallMessageHandler(&ThreadWarnings::Record); }
  ~ThreadWarnings() { qInstallMessageHandler(previous_); }
  static std::vector<std::string>& Seen() {
    static std::vector<std::string> seen;
    return seen;
  }

 private:
  static void Record(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (text.contains(QLatin1String("thread")) || text.contains(QLatin1String("deleted")))
      Seen().push_back(text.toStdString());
  }
  QtMessageHandler previous_;
};

class GridEntryTest : public test::LedgerScreensFixture {
 protected:
  // The key goes where the focus is, as typing does. A closed modal dialog hands the
  // activation back to the main window, as the window manager does on a desktop.
  QWidget* Focused() const {
    if (QApplication::activeWindow() == nullptr) {
      window_->activateWindow();
      QApplication::processEvents();
    }
    QWidget* widget = QApplication::focusWidget();
    EXPECT_NE(widget, nullptr) << "nothing has the focus";
    return widget;
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(Focused(), &press);
    QApplication::sendEvent(Focused(), &release);
    QApplication::processEvents();
  }
  void Type(const QString& text) {
    test::TypeText(Focused(), text);
    QApplication::processEvents();
  }
  TfGLJRL_In* NewJournal() {
    auto* entry = Open<TfGLJRL_In>("scNewJournal", 22);
    window_->activateWindow();
    QApplication::processEvents();
    return entry;
  }
  Result SavedLines(const char* number) {
    return Db().Query(
        "select t.acccode, t.amtdb, t.amtcr, t.uraian from gltrn t join gljrl j on "
        "j.becreff=t.becreff where j.nojurnal=? order by t.nourut",
        {std::string(number)});
  }
};

// The line grid's editor was deleted while a queued commit and close of it was pending: after
// a refused code, the "..." button's picker crashed the program as soon as a key was typed in
// it.
TEST_F(GridEntryTest, ThePickerAfterARefusedAccountCodeDoesNotCrash) {
  ThreadWarnings warnings;
  ThreadWarnings::Seen().clear();
  // Real message boxes run their own event loops while the editor is open.
  MessageBoxPrompter boxes;
  boxes.SetLog(&company_.Prompts());
  window_.reset();
  window_ = std::make_unique<TfMain>(session_, windows_, windows_, boxes);
  RegisterJournalScreens(*window_, session_, boxes);
  window_->show();
  TfGLJRL_In* entry = NewJournal();
  ASSERT_NE(entry, nullptr);
  JournalLineGrid* grid = entry->Grid();
  test::TypeText(Control<QLineEdit>(entry, "mNoJurnal"), "jv-900");
  test::TypeText(Control<QLineEdit>(entry, "mUraian"), "Capital paid in");

  // Line 1: the account from the picker of the cell's "..." button, then a debit.
  Click(entry, "btnAddLine");
  auto* editor = qobject_cast<LookupEdit*>(grid->indexWidget(grid->model()->index(0, Col::kAccount)));
  ASSERT_NE(editor, nullptr) << "Add Line opens the account cell";
  OnNextDialog([](QDialog* picker) {
    test::TypeText(Control<QLineEdit>(picker, "mSearch"), "11210");
    Control<QPushButton>(picker, "btnSelect")->click();
  });
  editor->Button()->click();
  QApplication::processEvents();
  ASSERT_EQ(CellText(grid, 0, Col::kAccount), "11210");
  test::TypeIntoCell(grid, 0, Col::kDebit, "10000");
  ASSERT_EQ(CellText(grid, 0, Col::kDebit), "10,000.00");

  // Line 2: pre-filled with the balancing credit; a code that is refused, then OK.
  Click(entry, "btnAddLine");
  ASSERT_EQ(CellText(grid, 1, Col::kCredit), "10,000.00");
  company_.Prompts().Clear();
  const QModelIndex account = grid->model()->index(1, Col::kAccount);
  editor = qobject_cast<LookupEdit*>(grid->indexWidget(account));
  ASSERT_NE(editor, nullptr);
  editor->Edit()->selectAll();
  test::TypeText(editor->Edit(), "31100");
  test::PressKey(editor->Edit(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(LastMessage("error"), "you must specify a valid account code !");

  // The "..." button of line 2; typing in the picker, then choosing an account.
  if (grid->indexWidget(account) == nullptr) grid->edit(account);
  editor = qobject_cast<LookupEdit*>(grid->indexWidget(account));
  ASSERT_NE(editor, nullptr);
  QString search;
  OnNextDialog([&](QDialog* picker) {
    auto* field = Control<QLineEdit>(picker, "mSearch");
    field->selectAll();
    test::TypeText(field, "3");
    QApplication::processEvents();
    test::TypeText(field, "1");
    search = field->text();
    Control<QPushButton>(picker, "btnSelect")->click();
  });
  editor->Button()->click();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_EQ(search, "31");
  EXPECT_TRUE(CellText(grid, 1, Col::kAccount).startsWith("31"))
      << CellText(grid, 1, Col::kAccount).toStdString();
  window_.reset();
  EXPECT_EQ(ThreadWarnings::Seen(), std::vector<std::string>{});
}

// Tab from the account cell left the typed amount nowhere; the whole journal is now entered
// with the keys alone, F2 for the picker, Escape to drop a cell's edit and Ctrl+S to save.
TEST_F(GridEntryTest, AJournalOfThreeLinesIsEnteredAndSavedWithTheKeyboardAlone) {
  TfGLJRL_In* entry = NewJournal();
  ASSERT_NE(entry, nullptr);
  JournalLineGrid* grid = entry->Grid();
  test::TypeText(Control<QLineEdit>(entry, "mNoJurnal"), "jv-kb1");
  test::TypeText(Control<QLineEdit>(entry, "mUraian"), "Rent paid");
  grid->setFocus();

  // Line 1: Enter on the empty grid starts it; code, Tab, debit, Tab, Tab, Enter.
  Key(Qt::Key_Return);
  ASSERT_EQ(grid->model()->rowCount(), 1);
  Type("62200");
  Key(Qt::Key_Tab);
  EXPECT_EQ(grid->currentIndex().column(), Col::kDebit) << "Tab goes on to the debit";
  Type("1500");
  Key(Qt::Key_Tab);
  EXPECT_EQ(grid->currentIndex().column(), Col::kCredit);
  Key(Qt::Key_Tab);
  EXPECT_EQ(grid->currentIndex().column(), Col::kDescription);
  Key(Qt::Key_Return);
  ASSERT_EQ(grid->model()->rowCount(), 2) << "the last cell starts a new line";
  EXPECT_EQ(CellText(grid, 0, Col::kAccountName), "Rent");
  EXPECT_EQ(CellText(grid, 0, Col::kDebit), "1,500.00");
  EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, Col::kAccount));

  // Line 2: F2 opens the account picker on the typed code; Enter there chooses it.
  Type("1112");
  OnNextDialog([](QDialog* picker) {
    EXPECT_EQ(picker->objectName(), "TfGLACCLookUp");
    test::PressKey(Control<QLineEdit>(picker, "mSearch"), Qt::Key_Return);
  });
  Key(Qt::Key_F2);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  EXPECT_TRUE(CellText(grid, 1, Col::kAccount).startsWith("1112"));
  EXPECT_EQ(grid->currentIndex().column(), Col::kDebit) << "a chosen code moves on";
  Key(Qt::Key_Tab);
  EXPECT_EQ(CellText(grid, 1, Col::kCredit), "1,500.00") << "pre-filled to balance";
  Type("1000");
  Key(Qt::Key_Return);
  Type("Cash");
  Key(Qt::Key_Return);
  ASSERT_EQ(grid->model()->rowCount(), 3);
  EXPECT_EQ(CellText(grid, 1, Col::kDescription), "Cash");

  // Line 3: a negative debit is a credit; Escape drops a cell's edit.
  Type("11130");
  Key(Qt::Key_Tab);
  Type("-500");
  Key(Qt::Key_Tab);
  EXPECT_EQ(CellText(grid, 2, Col::kDebit), "0.00");
  EXPECT_EQ(CellText(grid, 2, Col::kCredit), "500.00");
  Key(Qt::Key_Tab);
  Type("never mind");
  Key(Qt::Key_Escape);
  EXPECT_EQ(CellText(grid, 2, Col::kDescription), "Rent paid");
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(LastMessage("error"), "");

  Result lines = SavedLines("JV-KB1");
  ASSERT_EQ(lines.RowCount(), 3u);
  EXPECT_EQ(lines[0].Text("acccode"), "62200");
  EXPECT_EQ(lines[0].Dec("amtdb"), D("1500"));
  EXPECT_TRUE(lines[1].Text("acccode").starts_with("1112"));
  EXPECT_EQ(lines[1].Dec("amtcr"), D("1000"));
  EXPECT_EQ(lines[1].Text("uraian"), "Cash");
  EXPECT_EQ(lines[2].Text("acccode"), "11130");
  EXPECT_EQ(lines[2].Dec("amtdb"), D("0"));
  EXPECT_EQ(lines[2].Dec("amtcr"), D("500"));
}

// A line was saved with the pre-filled credit beside the typed debit (debit 100 / credit 200).
TEST_F(GridEntryTest, TypingADebitClearsThePrefilledCredit) {
  TfGLJRL_In* entry = NewJournal();
  ASSERT_NE(entry, nullptr);
  JournalLineGrid* grid = entry->Grid();
  EnterJournal(entry, "jv-901", "Both sides", {{"62200", "200", ""}});
  Click(entry, "btnAddLine");
  test::TypeIntoCell(grid, 1, Col::kAccount, "11120");
  ASSERT_EQ(CellText(grid, 1, Col::kCredit), "200.00");
  test::TypeIntoCell(grid, 1, Col::kDebit, "100");
  EXPECT_EQ(CellText(grid, 1, Col::kDebit), "100.00");
  EXPECT_EQ(CellText(grid, 1, Col::kCredit), "0.00");
}

// The opening balances showed no difference, and only once a cell was handed over.
TEST_F(GridEntryTest, OpeningBalanceTotalsAndDifferenceFollowTheTyping) {
  auto* screen = Open<TfInitBal>("SetupSaldoAwalGL", 201);
  ASSERT_NE(screen, nullptr);
  QTableView* grid = screen->Grid();
  auto row_of = [grid](const char* account) {
    for (int r = 0; r < grid->model()->rowCount(); ++r)
      if (CellText(grid, r, OpeningBalanceRows::kAccount) == account) return r;
    ADD_FAILURE() << "no row " << account;
    return 0;
  };
  test::TypeIntoCell(grid, row_of("21100"), OpeningBalanceRows::kCredit, "1000");
  EXPECT_EQ(Control<QLabel>(screen, "lblDifference")->text(), "(1,000.00)");
  // Typing, before Enter.
  const QModelIndex cash = grid->model()->index(row_of("11130"), OpeningBalanceRows::kDebit);
  grid->setCurrentIndex(cash);
  grid->edit(cash);
  auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(cash));
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  test::TypeText(editor, "2500");
  EXPECT_EQ(Control<QLabel>(screen, "lblTotalDb")->text(), "2,500.00");
  EXPECT_EQ(Control<QLabel>(screen, "lblTotalCr")->text(), "1,000.00");
  EXPECT_EQ(Control<QLabel>(screen, "lblDifference")->text(), "1,500.00");
  test::PressKey(editor, Qt::Key_Return);
  QApplication::processEvents();
  // A credit typed over the debit clears it; a negative one goes back to the debit.
  test::TypeIntoCell(grid, cash.row(), OpeningBalanceRows::kCredit, "300");
  EXPECT_EQ(CellText(grid, cash.row(), OpeningBalanceRows::kDebit), "0.00");
  EXPECT_EQ(Control<QLabel>(screen, "lblDifference")->text(), "(1,300.00)");
  test::TypeIntoCell(grid, cash.row(), OpeningBalanceRows::kCredit, "-1300");
  EXPECT_EQ(CellText(grid, cash.row(), OpeningBalanceRows::kDebit), "1,300.00");
  EXPECT_EQ(CellText(grid, cash.row(), OpeningBalanceRows::kCredit), "0.00");
  EXPECT_EQ(Control<QLabel>(screen, "lblDifference")->text(), "300.00");
}

// The budget grid of the cost centres takes its amounts the same way: Enter hands the cell
// over and opens the next budget cell.
TEST_F(GridEntryTest, TheCostCentreBudgetGridTakesAmountsFromTheKeyboard) {
  SetPropertyValue(session_.Ledger().Db(), property::kUseProfitCenter, "YES");
  TfGLJRL_In* entry = NewJournal();
  ASSERT_NE(entry, nullptr);
  QString first, second;
  int row_after = -1;
  OnNextDialog([&](QDialog* dialog) {
    Click(dialog, "btnNew");
    test::TypeText(Control<QLineEdit>(dialog, "mCostId"), "prj");
    test::TypeText(Control<QLineEdit>(dialog, "mCostDesc"), "Project");
    Click(dialog, "btnSave");
    auto* budget = Control<QTableWidget>(dialog, "grdBudget");
    ASSERT_GT(budget->rowCount(), 2);
    const QModelIndex cell = budget->model()->index(0, 2);
    budget->setCurrentIndex(cell);
    budget->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(budget->indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    test::TypeText(editor, "150");
    test::PressKey(editor, Qt::Key_Return);
    row_after = budget->currentRow();
    if (auto* next = qobject_cast<QLineEdit*>(budget->indexWidget(budget->currentIndex()))) {
      next->selectAll();
      test::TypeText(next, "75");
      test::PressKey(next, Qt::Key_Tab);
    }
    first = budget->item(0, 2)->text();
    second = budget->item(1, 2)->text();
    Click(dialog, "btnClose");
  });
  Click(entry, "btnCostCentre");
  EXPECT_EQ(row_after, 1) << "Enter goes on to the next budget cell";
  EXPECT_EQ(Decimal::Parse(first.toStdString()), D("150"));
  EXPECT_EQ(Decimal::Parse(second.toStdString()), D("75"));
  Result stored = Db().Query(
      "select b.budgetamt from costbudget b join costctr c on c.becreff=b.becreff "
      "where c.costid='PRJ' and b.tipe=0 and b.budgetamt<>0 order by b.acccode");
  ASSERT_EQ(stored.RowCount(), 2u);
  EXPECT_EQ(stored[0].Dec("budgetamt"), D("150"));
  EXPECT_EQ(stored[1].Dec("budgetamt"), D("75"));
  EXPECT_EQ(LastMessage("error"), "");
}

// Date fields ignored digits after a click unless a part of the date was selected first.
TEST(DateEditorTest, DigitsTypedAfterAClickOverwriteTheDateLikeText) {
  DateEditor field(QStringLiteral("MM/dd/yyyy"));
  field.SetValue(Date(2026, 5, 20));
  auto* line = field.findChild<QLineEdit*>();
  ASSERT_NE(line, nullptr);
  struct Case {
    int cursor;  // where the click put the cursor
    const char* typed;
    Date expected;
  };
  for (const Case& c : {Case{3, "31", Date(2026, 5, 31)}, Case{0, "12", Date(2026, 12, 31)},
                        Case{6, "1999", Date(1999, 12, 31)}, Case{3, "15", Date(1999, 12, 15)},
                        Case{0, "02", Date(1999, 2, 15)}, Case{1, "1", Date(1999, 1, 15)}}) {
    SCOPED_TRACE(c.typed);
    line->deselect();
    line->setCursorPosition(c.cursor);
    test::TypeText(&field, QString::fromLatin1(c.typed));
    EXPECT_EQ(field.Value(), c.expected) << line->text().toStdString();
  }
  // An empty field starts from the first digit.
  field.SetValue(Date());
  test::TypeText(&field, QStringLiteral("01152027"));
  EXPECT_EQ(field.Value(), Date(2027, 1, 15));
}

}  // namespace
}  // namespace tolvek
