// The cash screens in the main window: the register list with its search box, a register
// opened from it, "Cash Opening Balance" edited through its grid, and a fund transfer typed
// into its screen, saved and listed.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QPrinterInfo>

#include "LedgerScreensFixture.h"
#include "core/cash/FundTransfer.h"
#include "ui/cash/CashListWindows.h"
#include "ui/cash/CashOpeningWindow.h"
#include "ui/cash/CashScreens.h"
#include "ui/cash/FundTransferWindow.h"
#include "ui/cash/RegisterEntryWindow.h"
#include "ui/cash/TransferPrintHook.h"
#include "ui/forms/EntryGrid.h"
#include "ui/printing/TransferPrinting.h"

namespace tolvek::test {
namespace {

// Fixture for the cash screens: it installs transfer printing, registers the cash screens on the
// fixture's window, applies the command map, then picks one cash register code and one bank
// register code from glacc for the tests to use.
class CashScreensTest : public LedgerScreensFixture {
 protected:
  CashScreensTest() {
    InstallTransferPrinting();  // as the program does before it registers the cash screens
    RegisterCashScreens(*window_, session_, company_.Prompts());
    // Applied after the screens are registered, because the tests reach the fund transfer screen
    // through RunCommand instead of Open.
    window_->ApplyCommandMap();
    const Result registers = Db().Query(
        "select acccode, subtipeacc from glacc where (subtipeacc=10 or subtipeacc=20) and isgeneral=0 "
        "order by subtipeacc, acccode");
    // Each row overwrites its member, so the last code in the sort wins. For example, cash rows
    // 1101 and 1102 leave cash_ as "1102". If no row has a given subtipeacc, that member stays
    // empty, which the tests check before they use it.
    for (Row row : registers) (row.Int("subtipeacc") == 10 ? cash_ : bank_) = row.Text("acccode");
  }
  // Reads the first column of the first row as an integer, so the statement must return a single
  // numeric value, such as count(*) or a 0/1 column.
  int64_t Count(const std::string& statement) { return Db().Query(statement).First().Int(size_t{0}); }
  std::string cash_, bank_;
};

TEST_F(CashScreensTest, RegisterListSearchesAndOpensTheRegister) {
  ASSERT_FALSE(cash_.empty());
  ASSERT_FALSE(bank_.empty());
  // Open takes the command name and the screen id the command docks. It yields null when the
  // screen did not open.
  auto* list = Open<TfJenis>("JenisKasBank1", kRegisterListScreen);
  ASSERT_NE(list, nullptr);
  const size_t all = list->Grid()->RowCount();
  // The unfiltered list must hold exactly the registers that the fixture's filter selects, with
  // the ordering left out.
  EXPECT_EQ(static_cast<int64_t>(all),
            Count("select count(*) from glacc where (subtipeacc=10 or subtipeacc=20) and isgeneral=0"));
  // Typing the bank code filters the grid. processEvents lets any update queued by the text change
  // run before the rows are counted.
  TypeText(list->SearchBox(), QString::fromStdString(bank_));
  QApplication::processEvents();
  ASSERT_GE(list->Grid()->RowCount(), 1u);
  // The count must be strictly lower, so at least one listed register must not match the typed
  // code.
  EXPECT_LT(list->Grid()->RowCount(), all);
  list->Grid()->SetCurrentRow(0);
  // Editing the current first row opens the register entry screen docked in the window, loaded
  // with that row's "id".
  list->EditClick();
  QApplication::processEvents();
  auto* entry = qobject_cast<TfJenis_In*>(window_->Documents().DockedInstance(kRegisterEntryScreen));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(Control<QLineEdit>(entry, "mAccCode")->text().toStdString(),
            list->Grid()->CellText(0, "id").toStdString());
  // An existing register's code is shown read-only, so it cannot be changed from the entry screen.
  EXPECT_TRUE(Control<QLineEdit>(entry, "mAccCode")->isReadOnly());
  EXPECT_TRUE(Control<QCheckBox>(entry, "chkIsCheque")->isEnabled());
}

TEST_F(CashScreensTest, CashOpeningBalanceEditedThroughTheGrid) {
  auto* screen = Open<TfInitCash>("SetupSaldoAwalKas", kCashOpeningScreen);
  ASSERT_NE(screen, nullptr);
  const auto& rows = screen->Model().Rows();
  ASSERT_FALSE(rows.empty());
  // The value is typed with a thousands separator. It must be stored as 1250.5 and shown again
  // exactly as typed.
  TypeIntoCell(screen->Grid(), 0, CashOpeningRows::kOpening, "1,250.5");
  Click(screen, "btnUpdate");
  EXPECT_EQ(LastMessage("inform"), kCashOpeningUpdated);
  // Checks the account behind the first model row, which is the row the value was typed into.
  EXPECT_EQ(Db().Query("select initrealvalue from glacc where acccode=?", {rows[0].acccode}).First().Dec(
                "initrealvalue"),
            D("1250.5"));
  EXPECT_EQ(CellText(screen->Grid(), 0, CashOpeningRows::kOpening), "1,250.5");
}

TEST_F(CashScreensTest, FundTransferTypedSavedAndListed) {
  window_->RunCommand("scTransFundTransfer");
  auto* entry = qobject_cast<TfShortCutCB*>(window_->Documents().DockedInstance(kFundTransferScreen));
  ASSERT_NE(entry, nullptr);
  // Typed in lower case, yet the queries look up 'FT-1', so the number is stored upper-cased.
  TypeText(Control<QLineEdit>(entry, "mNoBukti"), "ft-1");
  // findText returns -1 for a code that is not listed, and setCurrentIndex(-1) then clears the
  // selection instead of failing.
  auto choose = [&](const char* name, const std::string& code) {
    auto* combo = Control<QComboBox>(entry, name);
    combo->setCurrentIndex(combo->findText(QString::fromStdString(code)));
  };
  choose("mDari", bank_);
  choose("mJenis", cash_);
  // Choosing the source register fills its name box.
  EXPECT_FALSE(Control<QLineEdit>(entry, "mBankName1")->text().isEmpty());
  auto* amount = Control<QLineEdit>(entry, "mJumlah");
  // Focus and selectAll make the typed digits replace whatever the amount box already held.
  amount->setFocus();
  amount->selectAll();
  TypeText(amount, "2500000");
  // The receive box is filled from the typed amount and formatted with separators and two
  // decimals: 2500000 becomes "2,500,000.00".
  EXPECT_EQ(Control<QLineEdit>(entry, "mReceive")->text(), "2,500,000.00");
  TypeText(Control<QLineEdit>(entry, "mDescription"), "petty cash");
  Click(entry, "btnSave");
  // Exactly one voucher must exist. The last error message is attached so a refused save shows
  // why.
  ASSERT_EQ(Count("select count(*) from kasbank where nobukti='FT-1'"), 1) << LastMessage("error");
  // Saving also writes one journal under the same number with the 'FUND TRANSFER' source.
  EXPECT_EQ(Count("select count(*) from gljrl where nojurnal='FT-1' and sourceid='FUND TRANSFER'"), 1);
  // The screen starts the next transfer.
  EXPECT_TRUE(Control<QLineEdit>(entry, "mNoBukti")->text().isEmpty());

  // A refusal shows its message and writes nothing.
  TypeText(Control<QLineEdit>(entry, "mNoBukti"), "ft-2");
  // Only a number is typed after the reset, so no registers are chosen and the save is refused.
  Click(entry, "btnSave");
  EXPECT_EQ(LastMessage("error"), transfer_message::kNoRegister);
  // The count covers every voucher, so the single row is still FT-1 and nothing was added.
  EXPECT_EQ(Count("select count(*) from kasbank"), 1);

  auto* list = Open<TfFundTransfer>("FundTransfer1", kFundTransferListScreen);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Grid()->RowCount(), 1u);
  EXPECT_EQ(list->Grid()->CellText(0, "nobukti").toStdString(), "FT-1");
}

TEST_F(CashScreensTest, TransferPrintCommandsDisabledWithoutThePrintingViews) {
  // The connector is cleared only while the list is built, then installed again, so only the
  // list's construction sees printing missing.
  SetTransferPrintingConnector(nullptr);
  auto* list = Open<TfFundTransfer>("FundTransfer1", kFundTransferListScreen);
  InstallTransferPrinting();
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->PrintMenu()->isEnabled());
}

TEST_F(CashScreensTest, FundTransferPrintedFromTheListWithoutPrinterGoesToPdf) {
  // The PDF path is taken only when there is no default printer, so the test cannot run on a
  // machine that has one.
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed";
  // The transfer is written through the core object, not the screen. NewRecord comes before the
  // SetValue calls, and Apply stores the record.
  FundTransfer t(session_.Ledger(), session_.Main().State(), session_.Formats().short_date_format);
  t.NewRecord();
  t.SetValue(transfer_field::kNumber, std::string("FT-P"));
  t.SetValue(transfer_field::kFrom, bank_);
  t.SetValue(transfer_field::kTo, cash_);
  t.SetValue(transfer_field::kRate, Decimal::Parse("1"));
  t.SetValue(transfer_field::kAmount, Decimal::Parse("125000"));
  t.SetValue(transfer_field::kDescription, std::string("to the till"));
  t.Apply();
  // This setupform row supplies the single print form. Its formtitle 'Transfer' becomes the menu
  // entry checked below.
  Db().Execute("insert into setupform(id,formname,footnote,formtitle,isselect,filename) "
               "values ('TRFUND_','FUND TRANSFER','','Transfer',1,'TRFUND_FUND_TRANSFER.QR2')");
  auto* list = Open<TfFundTransfer>("FundTransfer1", kFundTransferListScreen);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Grid()->RowCount(), 1u);
  QMenu* menu = list->PrintMenu();
  // The menu fills its actions when it is about to show, so the signal is emitted by hand to
  // populate it.
  emit menu->aboutToShow();
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_EQ(menu->actions()[0]->text(), "Transfer");
  menu->actions()[0]->trigger();
  // Count reads the printed column itself, so this expects printed to equal 1, not one row.
  EXPECT_EQ(Count("select printed from kasbank where nobukti='FT-P'"), 1) << LastMessage("error");
  const std::string message = LastMessage("inform");
  const std::string folder = session_.Main().State().app_folder + "/output/";
  // The file path is taken from the output folder to the end of the message, so the message must
  // end with the path.
  const size_t at = message.find(folder);
  ASSERT_NE(at, std::string::npos) << message;
  QFile pdf(QString::fromStdString(message.substr(at)));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << message;
  EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
  // Neither group nor others may read the written PDF.
  EXPECT_EQ(pdf.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

// Opening the screen from the ribbon, or starting afresh on an untouched new transfer, asked
// "save current editing record ?" about the blank transfer (and Yes only showed a refusal).
TEST_F(CashScreensTest, UntouchedNewFundTransferAsksNothing) {
  // Cleared so that the log holds only the prompts this test causes.
  company_.Prompts().Clear();
  window_->RunCommand("scTransFundTransfer");
  auto* entry = qobject_cast<TfShortCutCB*>(window_->Documents().DockedInstance(kFundTransferScreen));
  ASSERT_NE(entry, nullptr);
  window_->RunCommand("scTransFundTransfer");
  Click(entry, "btnCancel");
  // The streamed front().text is only evaluated on failure, when the log is not empty.
  EXPECT_TRUE(company_.Prompts().Log().empty()) << company_.Prompts().Log().front().text;

  // Once something is typed, leaving asks again.
  TypeText(Control<QLineEdit>(entry, "mDescription"), "draft");
  // No is queued for the save prompt. Answering it discards the draft, which is why the
  // description ends up empty.
  company_.Prompts().Answers({Answer::No});
  window_->RunCommand("scTransFundTransfer");
  ASSERT_EQ(company_.Prompts().Log().size(), 1u);
  EXPECT_EQ(company_.Prompts().Log()[0].text, "save current editing record ?");
  EXPECT_TRUE(Control<QLineEdit>(entry, "mDescription")->text().isEmpty());
}

// Tab stopped on the register's read-only name and currency boxes between the register and
// the amount.
TEST_F(CashScreensTest, FundTransferTabSkipsShownRegisterName) {
  window_->RunCommand("scTransFundTransfer");
  auto* entry = qobject_cast<TfShortCutCB*>(window_->Documents().DockedInstance(kFundTransferScreen));
  ASSERT_NE(entry, nullptr);
  // These four boxes only display register details. Each must be read-only and out of the tab
  // order.
  for (const char* name : {"mBankName1", "mCurrency", "mBankName2", "mCurrency2"}) {
    auto* line = Control<QLineEdit>(entry, name);
    EXPECT_TRUE(line->isReadOnly()) << name;
    EXPECT_FALSE(line->focusPolicy() & Qt::TabFocus) << name;
  }
}

// The register drop-downs listed bare account codes: the name stands beside each code.
TEST_F(CashScreensTest, FundTransferRegisterListShowsNames) {
  window_->RunCommand("scTransFundTransfer");
  auto* entry = qobject_cast<TfShortCutCB*>(window_->Documents().DockedInstance(kFundTransferScreen));
  ASSERT_NE(entry, nullptr);
  auto* combo = Control<QComboBox>(entry, "mJenis");
  const int row = combo->findText(QString::fromStdString(cash_));
  // The code must be found at an index above 0, not as the first entry.
  ASSERT_GT(row, 0);
  const std::string name = Db().Query("select accname from glacc where acccode=?", {cash_}).First().Text("accname");
  // The combo's model keeps the account name in column 1 beside the code in column 0.
  EXPECT_EQ(combo->model()->index(row, 1).data().toString().toStdString(), name);
  combo->setCurrentIndex(row);
  // After a choice, the combo's text is still the bare code, while the name goes to mBankName2.
  EXPECT_EQ(combo->currentText().toStdString(), cash_);
  EXPECT_EQ(Control<QLineEdit>(entry, "mBankName2")->text().toStdString(), name);
}

// Tab went from the source register straight to the destination, past the amount and rate.
TEST_F(CashScreensTest, FundTransferTabGoesFromRegisterToItsAmount) {
  window_->RunCommand("scTransFundTransfer");
  auto* entry = qobject_cast<TfShortCutCB*>(window_->Documents().DockedInstance(kFundTransferScreen));
  ASSERT_NE(entry, nullptr);
  // Follows the focus chain the way Tab does: it skips widgets that lack tab focus, are hidden or
  // are disabled, and returns the name of the next one that takes focus.
  auto next = [](QWidget* w) {
    do {
      w = w->nextInFocusChain();
    } while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled());
    return w->objectName().toStdString();
  };
  EXPECT_EQ(next(Control<QComboBox>(entry, "mDari")), "mJumlah");
  EXPECT_EQ(next(Control<QLineEdit>(entry, "mJumlah")), "mRate");
  EXPECT_EQ(next(Control<QLineEdit>(entry, "mRate")), "mJenis");
  EXPECT_EQ(next(Control<QComboBox>(entry, "mJenis")), "mReceive");
  EXPECT_EQ(next(Control<QLineEdit>(entry, "mReceive")), "mDescription");
}

}  // namespace
}  // namespace tolvek::test
