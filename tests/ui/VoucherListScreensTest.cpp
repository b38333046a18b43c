// The voucher lists and "Account Reconciliation" in the main window: each list opened by its
// command shows its own vouchers once a filter is chosen, deletes with "." after its question
// and opens a row in its entry screen with Enter; the reconciliation ticks a line, shows both
// balance groups and moves a line to another date through its dialog.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QToolBar>

#include "LedgerScreensFixture.h"
#include "SpaceKey.h"
#include "ui/forms/DataGrid.h"
#include "ui/forms/DateEditor.h"
#include "ui/program/DocumentArea.h"
#include "ui/receipts/ReceiptScreens.h"
#include "ui/receipts/ReconciliationWindow.h"
#include "ui/receipts/VoucherListScreens.h"
#include "ui/receipts/VoucherListWindows.h"

namespace tolvek::test {
namespace {

// Stands in for an entry screen: records what the list asked it to open.
class EntryProbe : public QWidget, public DockedScreen {
 public:
  // Counts each request for a new record.
  void StartNewRecord() override { ++started; }
  // Keeps only the becreff of the row the list asked to open.
  void OpenRecord(const LookupChoice& choice) override { opened = choice.becreff; }
  int started = 0;
  long long opened = 0;
};

class VoucherListScreensTest : public LedgerScreensFixture {
 protected:
  // Picks as the cash register the lowest non-general, non-cheque account with subtipeacc 10;
  // every voucher and journal in these tests posts on it.
  VoucherListScreensTest() {
    RegisterVoucherListScreens(*window_, session_, company_.Prompts());
    window_->ApplyCommandMap();
    const Result registers = Db().Query(
        "select acccode from glacc where subtipeacc=10 and isgeneral=0 and ischeque=0 order by acccode limit 1");
    cash_ = registers.First().Text("acccode");
  }
  // Inserts one kasbank voucher on the register; its transtype and type decide which list shows
  // it, and becreff values run 5001, 5002 and on within a test.
  int64_t AddVoucher(const char* transtype, const char* type, const std::string& number, const char* amount,
                     const Date& date = Date(2026, 5, 20)) {
    const int64_t r = ++last_;
    Db().Execute(
        "insert into kasbank(becreff,transtype,type,nobukti,tglbukti,jenis,jumlah,currency,rate,keterangan,userid,"
        "dbowner,cashtype) values (?,?,?,?,?,?,?,'IDR',1,'note','ADMIN','ADMIN',0)",
        {r, transtype, type, number, date, cash_, Decimal::Parse(amount)});
    return r;
  }
  // A journal of the cash register against another account: debit or credit on the register.
  void Journal(const std::string& number, const Date& date, const char* debit, const char* credit) {
    JournalPosting& posting = session_.Ledger().Posting();
    const int64_t j = posting.CreateJournal(number, "GENERAL", "line " + number, date);
    const Decimal dr = Decimal::Parse(debit), cr = Decimal::Parse(credit);
    // Excluding subtipeacc 10 and 20 keeps the other side off the register itself, which has
    // subtipeacc 10.
    const std::string other = Db().Query("select acccode from glacc where isgeneral=0 and subtipeacc not in (10,20) limit 1")
                                  .First()
                                  .Text("acccode");
    // The register line takes the debit and credit as given and the other line their mirror, so
    // the journal balances: Journal(..., "0", "50") credits the register 50.
    posting.AddJournalLine(j, cash_, number, dr, cr, "", dr, cr);
    posting.AddJournalLine(j, other, number, cr, dr, "", Decimal(), Decimal());
    posting.PostJournal(j);
  }
  std::string cash_;
  int64_t last_ = 5000;
};

TEST_F(VoucherListScreensTest, EachListOpensByItsCommandAndShowsItsKindOnceFiltered) {
  AddVoucher("1", "2", "CP-1", "100");
  AddVoucher("2", "2", "PB-1", "200");
  AddVoucher("1", "4", "OR-1", "300");
  AddVoucher("2", "4", "OP-1", "400");
  // Each voucher has a transtype and type pair of its own, so each list must show exactly one row,
  // with its own number.
  const struct {
    const char* command;
    int screen;
    const char* form;
    const char* caption;
    const char* number;
  } cases[] = {
      {"CustomerPayment", kCustomerPaymentListScreen, "TfCustPayment", "Customer Payments", "CP-1"},
      {"PayBill", kPayBillListScreen, "TfPayBill", "Pay Bills", "PB-1"},
      {"OtherReceipts1", kOtherReceiptListScreen, "TfOtherReceipt", "Find Other Receipt Transactions", "OR-1"},
      {"OtherPayments1", kOtherPaymentListScreen, "TfOtherPayment", "Find Other Payment Transactions", "OP-1"},
  };
  for (const auto& c : cases) {
    auto* list = Open<TfVoucherList>(c.command, c.screen);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName().toStdString(), c.form);
    EXPECT_EQ(list->windowTitle().toStdString(), c.caption);
    // "Filter By" starts on "Cash Account" without a value: nothing is loaded.
    EXPECT_EQ(list->Grid()->RowCount(), 0u) << c.form;
    auto* filter = Control<QComboBox>(list, "cbFilterBy");
    EXPECT_EQ(filter->currentText().toStdString(), "Cash Account");
    // Picking <All> reloads the grid at once, without processing events.
    filter->setCurrentIndex(filter->findText("<All>"));
    ASSERT_EQ(list->Grid()->RowCount(), 1u) << c.form;
    EXPECT_EQ(list->Grid()->CellText(0, "nobukti").toStdString(), c.number);
    EXPECT_NE(list->PrintMenu(), nullptr);
    EXPECT_TRUE(list->BatchPrintAction()->isEnabled());
  }
}

TEST_F(VoucherListScreensTest, KeysDeleteAfterTheQuestionAndOpenTheEntryScreen) {
  auto* probe = new EntryProbe;
  // The factory hands back the same probe each time, so the test can read what the list asked of
  // the entry screen.
  window_->RegisterScreen(VoucherEntryScreenOf(VoucherListKind::OtherPayments), [probe]() -> QWidget* {
    return probe;
  });
  const int64_t kept = AddVoucher("2", "4", "OP-1", "400");
  AddVoucher("2", "4", "OP-2", "500");
  auto* list = Open<TfVoucherList>("OtherPayments1", kOtherPaymentListScreen);
  ASSERT_NE(list, nullptr);
  auto* filter = Control<QComboBox>(list, "cbFilterBy");
  filter->setCurrentIndex(filter->findText("<All>"));
  ASSERT_EQ(list->Grid()->RowCount(), 2u);

  // Row 1 holds OP-2, the voucher later found deleted.
  list->Grid()->SetCurrentRow(1);
  // The first answer is No: the question is asked and nothing goes; the second, Yes, removes the
  // row from both the grid and kasbank.
  company_.Prompts().Answers({Answer::No});
  PressKey(list->Grid()->View(), Qt::Key_Period);
  EXPECT_EQ(LastMessage("ask"), "are you sure deleting this cash payments ?");
  EXPECT_EQ(list->Grid()->RowCount(), 2u);
  company_.Prompts().Answers({Answer::Yes});
  PressKey(list->Grid()->View(), Qt::Key_Period);
  ASSERT_EQ(list->Grid()->RowCount(), 1u);
  EXPECT_TRUE(Db().Query("select 1 from kasbank where nobukti='OP-2'").Empty());

  list->Grid()->SetCurrentRow(0);
  PressKey(list->Grid()->View(), Qt::Key_Return);
  ASSERT_EQ(window_->Documents().DockedInstance(VoucherEntryScreenOf(VoucherListKind::OtherPayments)), probe);
  // Enter on row 0 docks the probe and opens it with the becreff of OP-1; the probe sets no title
  // itself, so "other payment" comes from the opening side.
  EXPECT_EQ(probe->opened, kept);
  EXPECT_EQ(probe->windowTitle().toStdString(), "other payment");
  // Minus asks the same entry screen for a new record.
  PressKey(list->Grid()->View(), Qt::Key_Minus);
  EXPECT_EQ(probe->started, 1);
}

TEST_F(VoucherListScreensTest, EnterOpensTheVoucherInItsRealEntryScreen) {
  // With the receipt screens registered, Enter docks the real other receipt entry screen showing
  // the voucher number and titled in its tab.
  RegisterReceiptScreens(*window_, session_, company_.Prompts());
  AddVoucher("1", "4", "OR-7", "300");
  auto* list = Open<TfVoucherList>("OtherReceipts1", kOtherReceiptListScreen);
  ASSERT_NE(list, nullptr);
  auto* filter = Control<QComboBox>(list, "cbFilterBy");
  filter->setCurrentIndex(filter->findText("<All>"));
  ASSERT_EQ(list->Grid()->RowCount(), 1u);
  list->Grid()->SetCurrentRow(0);
  PressKey(list->Grid()->View(), Qt::Key_Return);
  QWidget* entry = window_->Documents().DockedInstance(kOtherReceiptScreen);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->objectName().toStdString(), "TfOtherReceipt_In");
  EXPECT_EQ(Control<QLineEdit>(entry, "mNoBukti")->text().toStdString(), "OR-7");
  EXPECT_EQ(window_->Documents().tabText(window_->Documents().indexOf(entry)).toStdString(), "other receipt");
}

TEST_F(VoucherListScreensTest, ReconciliationTicksALineAndMovesAnotherToANewDate) {
  // The register opens at 1000; J-APR lies before the listed rows and only raises the opening to
  // 1,500.00, so book closing is 1,500 + 200 - 50 = 1,650.00.
  Db().Execute("update glacc set initrealvalue=1000 where acccode=?", {cash_});
  Journal("J-APR", Date(2026, 4, 10), "500", "0");
  Journal("J-IN", Date(2026, 5, 5), "200", "0");
  Journal("J-OUT", Date(2026, 5, 12), "0", "50");
  auto* screen = Open<TfReconciliationBank>("BankReconciliation1", kReconciliationScreen);
  ASSERT_NE(screen, nullptr);
  screen->ChooseRegister(QString::fromStdString(cash_));
  QTableWidget* grid = screen->Grid();
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(grid->item(0, 2)->text().toStdString(), "J-IN");
  const char* book[] = {"1,500.00", "200.00", "50.00", "1,650.00"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(screen->BookText(i).toStdString(), book[i]) << i;

  // Space ticks from the keyboard whichever cell of the row is current (here a click on the
  // description), as a real keyboard sends it.
  grid->setFocus();
  grid->setCurrentCell(0, 3);
  PressSpace(grid);
  EXPECT_EQ(grid->item(0, 0)->checkState(), Qt::Checked);
  // Ticked, J-IN counts as reconciled while the unticked J-OUT does not: 1,500 + 200 - 0 =
  // 1,700.00, and the journal is locked in gljrl.
  const char* reconciled[] = {"1,500.00", "200.00", "0.00", "1,700.00"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(screen->ReconciledText(i).toStdString(), reconciled[i]) << i;
  EXPECT_EQ(Db().Query("select islocked from gljrl where nojurnal='J-IN'").First().Int("islocked"), 1);
  PressSpace(grid);  // and unticks
  EXPECT_EQ(Db().Query("select islocked from gljrl where nojurnal='J-IN'").First().Int("islocked"), 0);
  // Unticked, the reconciled closing falls back to the opening 1,500.00.
  EXPECT_EQ(screen->ReconciledText(3).toStdString(), "1,500.00");
  // Ticked again, so the row stays reconciled for the rest of the test.
  PressSpace(grid);
  EXPECT_EQ(grid->item(0, 0)->checkState(), Qt::Checked);

  // Out of the period: the message, and the dialog stays until cancelled.
  grid->setCurrentCell(1, 2);
  // The change-date dialog is modal, so its handler is set before ChangeDateClick; the first date
  // is refused and the dialog stays, the second closes it.
  OnNextDialog([this](QDialog* dialog) {
    EXPECT_EQ(dialog->objectName().toStdString(), "TfChangeDate");
    Control<DateEditor>(dialog, "dtNewDate")->SetValue(Date(2027, 2, 1));
    Control<QPushButton>(dialog, "btnApply")->click();
    EXPECT_TRUE(dialog->isVisible());
    Control<DateEditor>(dialog, "dtNewDate")->SetValue(Date(2026, 6, 2));
    Control<QPushButton>(dialog, "btnApply")->click();
    // Rejecting a dialog that stayed lets ChangeDateClick return instead of waiting.
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the dialog stayed: " << LastMessage("error");
      dialog->reject();
    }
  });
  screen->ChangeDateClick();
  // The error left behind is the refusal of the first date.
  EXPECT_EQ(LastMessage("error"), reconciliation_message::kDateOutsidePeriod);
  EXPECT_EQ(Db().Query("select tgljurnal from gljrl where nojurnal='J-OUT'").First().DateValue("tgljurnal"),
            Date(2026, 6, 2));
  EXPECT_EQ(grid->rowCount(), 1);  // J-OUT left May
}

// Typing a date into "From Date" reloaded the list at the first digit and sent the cursor to
// the grid, so the rest of the date went into the grid.
TEST_F(VoucherListScreensTest, ReconciliationDatesTakeTheirDigitsFromTheKeyboard) {
  Journal("J-IN", Date(2026, 5, 5), "200", "0");
  auto* screen = Open<TfReconciliationBank>("BankReconciliation1", kReconciliationScreen);
  ASSERT_NE(screen, nullptr);
  screen->ChooseRegister(QString::fromStdString(cash_));
  // The chosen range leaves J-IN out, so the grid starts empty.
  screen->ChooseRange(true, Date(2026, 1, 1), Date(2026, 1, 31));
  EXPECT_EQ(screen->Grid()->rowCount(), 0);
  for (const char* name : {"dtFrom", "dtTo"}) {
    auto* date = Control<DateEditor>(screen, name);
    date->setFocus();
    // Typing starts in the month section, so the digits fill month, day and year in turn, as the
    // Value checks below confirm.
    date->setSelectedSection(QDateTimeEdit::MonthSection);
    TypeText(date, name == std::string("dtFrom") ? "05012026" : "05312026");
    QWidget* focus = date->window()->focusWidget();
    // The focus must stay in the date editor or its inner field after every digit.
    EXPECT_TRUE(focus == date || date->isAncestorOf(focus)) << name;
  }
  EXPECT_EQ(Control<DateEditor>(screen, "dtFrom")->Value(), Date(2026, 5, 1));
  EXPECT_EQ(Control<DateEditor>(screen, "dtTo")->Value(), Date(2026, 5, 31));
  // Once the range covers J-IN, it is listed.
  EXPECT_EQ(screen->Grid()->rowCount(), 1);
}

}  // namespace
}  // namespace tolvek::test
