// The data checking window driven as a user does: "Audit Trial" from the main window, the
// dates typed, Start by the keyboard, the three stages run and the lost journal written again;
// and the lock-date history opened from the lock dialog.
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include "LedgerScreensFixture.h"
#include "core/cash/CashData.h"
#include "core/cash/VoucherSave.h"
#include "core/checking/DataChecking.h"
#include "core/ledger/LockDate.h"
#include "core/ledger/LockDateHistoryList.h"
#include "ui/checking/DataCheckingWindow.h"
#include "ui/ledger/LockDateHistoryWindow.h"

namespace tolvek::test {
namespace {

// Registers the checking screens on the shared window with the fixture's prompter, whose messages
// the tests read through LastMessage.
class DataCheckingWindowTest : public LedgerScreensFixture {
 protected:
  DataCheckingWindowTest() { RegisterCheckingScreens(*window_, session_, company_.Prompts()); }

  // A receipt saved by the cash module, its journal then lost.
  void ReceiptWithoutJournal() {
    // The voucher goes through the cash module's own save, so it is stored the way that module
    // writes it, together with its journal, before the journal is deleted.
    CashData cash(company_.Main().State());
    cash.ConnectCash();
    VoucherDocument v;
    v.transtype = "1";
    v.type = "4";
    v.nobukti = "KM-9";
    v.jenis = "11120";
    // The header amount equals the single line's 500.
    v.jumlah = D("500");
    v.rate = D("1");
    v.tglbukti = Date(2026, 5, 12);
    v.keterangan = "sold a chair";
    VoucherLine line;
    line.acccode = "62200";
    line.jumlah = D("500");
    line.status = "CR";
    line.keterangan = "chair";
    v.lines = {line};
    SaveVoucher(cash, v);
    // The left join on becreff deletes the KM-9 journal header together with its gltrn rows, so no
    // journal numbered KM-9 remains for the voucher.
    Db().Execute("delete j, t from gljrl j left join gltrn t on t.becreff=j.becreff where j.nojurnal='KM-9'");
  }
  int64_t Journals(const char* number) {
    // Counts journal headers with the given number: 0 after ReceiptWithoutJournal, and 1 once the
    // check has written the journal again.
    return Db().Query("select count(*) as n from gljrl where nojurnal=?", {std::string(number)}).First().Int("n");
  }
};

TEST_F(DataCheckingWindowTest, TheThreeStagesRunFromTheWindowAndWriteTheLostJournalAgain) {
  ReceiptWithoutJournal();
  ASSERT_EQ(Journals("KM-9"), 0);
  bool shown = false;
  // The handler drives the window while it is open; shown proves it ran before RunCommand
  // returned.
  OnNextDialog([&](QDialog* dialog) {
    shown = true;
    EXPECT_EQ(dialog->objectName(), "TfDataChecking");
    EXPECT_EQ(dialog->windowTitle(), "Audit Trail");
    auto* from = Control<DateEditor>(dialog, "mTgl1");
    auto* to = Control<DateEditor>(dialog, "mTgl2");
    // The current month is offered.
    EXPECT_EQ(from->Value(), Date(2026, 5, 1));
    EXPECT_EQ(to->Value(), Date(2026, 5, 31));
    auto* start = Control<QPushButton>(dialog, "btnStart");
    auto* close = Control<QPushButton>(dialog, "btnClose");
    // Tab follows the window from the first date to the second, then to Start.
    from->setFocus();
    // processEvents lets the focus settle before the Tab keys are pressed.
    QApplication::processEvents();
    PressKey(from, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), to);
    PressKey(to, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), start);
    // Enter in a date runs the three stages.
    to->setFocus();
    // A single Enter runs all three stages. The bar at 3 and "step 3" show the last stage reached,
    // Start is hidden, the dates are disabled and Close becomes "done".
    PressKey(to, Qt::Key_Return);
    EXPECT_EQ(Control<QProgressBar>(dialog, "PBarAll")->value(), 3);
    EXPECT_EQ(Control<QLabel>(dialog, "lblStep")->text().toStdString(), "step 3");
    EXPECT_FALSE(start->isVisible());
    EXPECT_TRUE(close->isEnabled());
    EXPECT_EQ(close->text().toStdString(), "done");
    EXPECT_FALSE(from->isEnabled());
    // The summary: the lost receipt was not there to remove and is written again.
    const std::string summary = Control<QPlainTextEdit>(dialog, "memSummary")->toPlainText().toStdString();
    // An rfind at position 0 tests that the summary starts with the heading.
    EXPECT_EQ(summary.rfind(data_checking::kSummaryHeading, 0), 0u) << summary;
    EXPECT_NE(summary.find("cash receipts: 0 / "), std::string::npos) << summary;
    // Enter now closes the window.
    PressKey(close, Qt::Key_Return);
  });
  window_->RunCommand("SystemCheckingIntegrity1");
  EXPECT_TRUE(shown);
  EXPECT_EQ(LastMessage("error"), "");
  // After the window closes, journal KM-9 exists exactly once.
  EXPECT_EQ(Journals("KM-9"), 1);
}

TEST_F(DataCheckingWindowTest, AnEmptyDateOrARangeOutsideThePeriodIsRefusedAndNothingRuns) {
  ReceiptWithoutJournal();
  const AppState& state = company_.Main().State();
  const struct {
    Date from, to;
    std::string message;
  } cases[] = {
      {Date(), Date(2026, 5, 31), data_checking::kNoRange},
      {state.period_start.AddDays(-1), Date(2026, 5, 31),
       OutsidePeriodMessage(Db(), state.period_start, state.period_end)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Prompts are cleared for each case so LastMessage reads only that case's error. The window
    // stays ready for another try, and nothing is written.
    company_.Prompts().Clear();
    OnNextDialog([&](QDialog* dialog) {
      Control<DateEditor>(dialog, "mTgl1")->SetValue(c.from);
      Control<DateEditor>(dialog, "mTgl2")->SetValue(c.to);
      Control<QPushButton>(dialog, "btnStart")->click();
      EXPECT_TRUE(Control<QPushButton>(dialog, "btnStart")->isEnabled());
      EXPECT_TRUE(Control<DateEditor>(dialog, "mTgl1")->isEnabled());
      EXPECT_EQ(Control<QPushButton>(dialog, "btnClose")->text(), "Close");
      Control<QPushButton>(dialog, "btnClose")->click();
    });
    window_->RunCommand("SystemCheckingIntegrity1");
    EXPECT_EQ(LastMessage("error"), c.message);
    EXPECT_EQ(Journals("KM-9"), 0);
  }
}

TEST_F(DataCheckingWindowTest, TheLockDatesCutIsShownInTheWindow) {
  ReceiptWithoutJournal();
  // The lock date of 15 May falls after the receipt's 12 May, so the check leaves its journal
  // unwritten and reports the lock in the summary rather than in a message.
  ASSERT_TRUE(MoveLockDate(Db(), "ADMIN", Date(2026, 5, 15)));
  OnNextDialog([&](QDialog* dialog) {
    Control<QPushButton>(dialog, "btnStart")->click();
    const QString summary = Control<QPlainTextEdit>(dialog, "memSummary")->toPlainText();
    EXPECT_TRUE(summary.contains(QString::fromStdString(LockDateMessage(Db(), Date(2026, 5, 15))))) << summary.toStdString();
    Control<QPushButton>(dialog, "btnClose")->click();
  });
  window_->RunCommand("SystemCheckingIntegrity1");
  EXPECT_EQ(LastMessage("error"), "");
  EXPECT_EQ(LastMessage("inform"), "") << "shown in the window, not in a message";
  EXPECT_EQ(Journals("KM-9"), 0);  // dated inside the locked books
}

TEST_F(DataCheckingWindowTest, TheLockDialogShowsTheLockDateHistory) {
  ASSERT_TRUE(MoveLockDate(Db(), "ADMIN", Date(2026, 4, 30)));
  ASSERT_TRUE(MoveLockDate(Db(), "BOSS", Date(2026, 3, 31)));
  RecordLockDialog model(LockMode::Lock, JournalLockTarget("JV-1", "GENERAL"));
  // The callback returns true for any pair of strings it receives, and the offer is made for
  // ADMIN.
  model.OfferLockDate(Db(), [](const std::string&, const std::string&) { return true; }, "ADMIN");
  TfLockData lock(model, Db(), company_.Prompts(), session_.Formats());
  lock.show();
  auto* history = Control<QPushButton>(&lock, "btnLockHistory");
  // Focus starts on the history button so the test can check that it comes back there once the
  // history closes.
  history->setFocus();
  QApplication::processEvents();
  bool shown = false;
  OnNextDialog([&](QDialog* dialog) {
    shown = true;
    EXPECT_EQ(dialog->objectName(), "TfLockDateHistory");
    auto* grid = Control<QTableWidget>(dialog, "grdHistory");
    // The newest move comes first: row 0 is BOSS moving the date from 04-30-2026 to 03-31-2026,
    // and row 1 is ADMIN's first lock, whose earlier date shows as not locked.
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 1)->text(), "BOSS");
    EXPECT_EQ(grid->item(0, 2)->text().toStdString(), "04-30-2026");
    EXPECT_EQ(grid->item(0, 3)->text().toStdString(), "03-31-2026");
    EXPECT_EQ(grid->item(1, 2)->text().toStdString(), lock_history::kNotLocked);
    // Escape closes the history window.
    PressKey(grid, Qt::Key_Escape);
  });
  history->click();
  EXPECT_TRUE(shown);
  // The focus comes back to the lock dialog.
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), history);
  lock.close();
}

}  // namespace
}  // namespace tolvek::test
