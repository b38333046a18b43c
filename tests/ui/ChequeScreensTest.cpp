// The cheque lists in the main window: a cheque deposited through its dialog, a refused
// deposit that keeps the dialog open, and a cheque rejected and replaced by cash.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include "LedgerScreensFixture.h"
#include "core/cheques/ChequeReplacement.h"
#include "core/cheques/IncomingCheques.h"
#include "ui/cheques/ChequeScreens.h"
#include "ui/cheques/IncomingChequeWindow.h"
#include "ui/cheques/OutgoingChequeWindow.h"
#include "ui/forms/DataGrid.h"
#include "ui/forms/FieldEditors.h"

namespace tolvek::test {
namespace {

// Fixture for the cheque lists: it registers the cheque screens and adds a cheque register 1299.
// It then picks cash and bank codes only among IDR registers that are not cheque registers, so
// 1299 can never become bank_.
class ChequeScreensTest : public LedgerScreensFixture {
 protected:
  ChequeScreensTest() {
    RegisterChequeScreens(*window_, session_, company_.Prompts());
    window_->ApplyCommandMap();
    Db().Execute("insert into glacc(acccode,accname,subtipeacc,currency,isgeneral,ischeque) values "
                 "('1299','CHEQUES RECEIVED',20,'IDR',0,1)");
    const Result registers = Db().Query(
        "select acccode, subtipeacc from glacc where (subtipeacc=10 or subtipeacc=20) and isgeneral=0 and ischeque=0 "
        "and currency='IDR' order by subtipeacc desc, acccode");
    for (Row row : registers) (row.Int("subtipeacc") == 10 ? cash_ : bank_) = row.Text("acccode");
  }
  // Inserts an outstanding cheque with status 'N', held on register 1299, for the given number and
  // parsed amount.
  void Received(const char* number, const char* amount) {
    Db().Execute(
        "insert into giroin(nogiro,nobukti,becreff,currency,rate,custid,nilaigiro,tglgiro,jatuhtmp,keterangan,"
        "pemilik,giroacccode,status,islastprd) values (?,'KM-1',5,'IDR',1,'',?,'2026/05/10','2026/05/15',"
        "'from a customer','Owner','1299','N',0)",
        {number, Decimal::Parse(amount)});
  }
  std::string Status(const char* number) {
    return Db().Query("select status from giroin where nogiro=?", {number}).First().Text("status");
  }
  // On a non-editable combo, setCurrentText selects the item with that text, if one exists.
  static void Choose(QDialog* dialog, const char* combo, const std::string& text) {
    Control<QComboBox>(dialog, combo)->setCurrentText(QString::fromStdString(text));
  }
  std::string cash_, bank_;
};

TEST_F(ChequeScreensTest, ChequeDepositedThroughTheDialog) {
  ASSERT_FALSE(bank_.empty());
  Received("G-1", "1500");
  auto* list = Open<TfGiroIn_List>("ChequeReceipt1", kChequeReceiptScreen);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Grid(IncomingTab::Outstanding)->RowCount(), 1u);
  EXPECT_EQ(list->Grid(IncomingTab::Outstanding)->CellText(0, "nogiro").toStdString(), "G-1");

  // No bank: the message, and the dialog stays until cancelled.
  OnNextDialog([this](QDialog* dialog) {
    EXPECT_EQ(dialog->objectName().toStdString(), "TfGiroIn_Cair");
    Control<QPushButton>(dialog, "btnApply")->click();
    // Apply without a bank must leave the dialog open. Cancel then closes it.
    EXPECT_TRUE(dialog->isVisible());
    Control<QPushButton>(dialog, "btnCancel")->click();
  });
  list->DepositClick();
  EXPECT_EQ(LastMessage("error"), IncomingChequeList::kNoDepositBank);
  EXPECT_EQ(Status("G-1"), "N");

  OnNextDialog([this](QDialog* dialog) {
    Choose(dialog, "cbBankId", bank_);
    Control<QPushButton>(dialog, "btnApply")->click();
    // A dialog still open is rejected after the failure is recorded, so it closes and DepositClick
    // can return.
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the dialog stayed: " << LastMessage("error");
      dialog->reject();
    }
  });
  list->DepositClick();
  // Depositing sets status 'C', moves the cheque from the outstanding tab to the deposited tab and
  // writes one journal under the cheque number.
  EXPECT_EQ(Status("G-1"), "C");
  EXPECT_EQ(list->Grid(IncomingTab::Outstanding)->RowCount(), 0u);
  ASSERT_EQ(list->Grid(IncomingTab::Deposited)->RowCount(), 1u);
  EXPECT_EQ(Db().Query("select count(*) as n from gljrl where nojurnal='G-1'").First().Int("n"), 1);

  list->ShowTab(IncomingTab::Deposited);
  // isVisibleTo judges the buttons relative to the list, so the result holds whether or not the
  // list itself is shown.
  EXPECT_TRUE(Control<QPushButton>(list, "btnCancelDeposit")->isVisibleTo(list));
  EXPECT_FALSE(Control<QPushButton>(list, "btnDeposit")->isVisibleTo(list));
  // Yes is queued for the confirmation that cancelling a deposit asks. The cheque then returns to
  // 'N' and to the outstanding tab.
  company_.Prompts().Answers({Answer::Yes});
  list->CancelDepositClick();
  EXPECT_EQ(Status("G-1"), "N");
  EXPECT_EQ(list->Grid(IncomingTab::Outstanding)->RowCount(), 1u);
}

TEST_F(ChequeScreensTest, ChequeRejectedAndReplacedByCash) {
  ASSERT_FALSE(cash_.empty());
  Received("G-2", "1000");
  auto* list = Open<TfGiroIn_List>("ChequeReceipt1", kChequeReceiptScreen);
  ASSERT_NE(list, nullptr);
  company_.Prompts().Answers({Answer::Yes});
  list->CancelChequeClick();
  // Rejecting sets status 'T' and moves the cheque to the canceled tab.
  EXPECT_EQ(Status("G-2"), "T");
  ASSERT_EQ(list->Grid(IncomingTab::Canceled)->RowCount(), 1u);

  list->ShowTab(IncomingTab::Canceled);
  company_.Prompts().Answers({Answer::Yes});
  OnNextDialog([this](QDialog* dialog) {
    EXPECT_EQ(dialog->objectName().toStdString(), "TfAlasanTlkGiro");
    Control<QLineEdit>(dialog, "edReason")->setText("account closed");
    Choose(dialog, "cbCashAccount", cash_);
    Control<QLineEdit>(dialog, "edNoBukti")->setText("KMR-9");
    auto* amount = Control<DecimalEdit>(dialog, "edCashAmount");
    amount->setText("1000");
    // setText does not emit textEdited, so the signal is sent by hand for the edit to react as if
    // typed.
    emit amount->textEdited("1000");
    Control<QLineEdit>(dialog, "edCashNote")->setText("paid in cash");
    Control<QPushButton>(dialog, "btnOk")->click();
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the dialog stayed: " << LastMessage("error");
      dialog->reject();
    }
  });
  list->ReplaceClick();
  const Result rejected = Db().Query("select isreplaced, kettolak from giroin where nogiro='G-2'");
  EXPECT_EQ(rejected.First().Int("isreplaced"), 1);
  EXPECT_EQ(rejected.First().Text("kettolak"), "account closed");
  // Replacing by cash writes a voucher under the number typed in the dialog, with transtype "7"
  // and the typed amount.
  const Result voucher = Db().Query("select transtype, jumlah from kasbank where nobukti='KMR-9'");
  ASSERT_EQ(voucher.RowCount(), 1u);
  EXPECT_EQ(voucher.First().Text("transtype"), "7");
  EXPECT_EQ(voucher.First().Dec("jumlah"), Decimal::Parse("1000"));
  EXPECT_EQ(list->Grid(IncomingTab::Canceled)->CellText(0, "isreplaced").toStdString(), "Yes");

  // Replaced once only.
  list->ReplaceClick();
  // A second replacement of the same cheque is refused with its own message.
  EXPECT_EQ(LastMessage("error"), ChequeReplacement::kAlreadyReplaced);
}

TEST_F(ChequeScreensTest, IssuedChequesOpen) {
  auto* list = Open<TfGiroOut_List>("ChequeIssued1", kChequeIssuedScreen);
  ASSERT_NE(list, nullptr);
  // No issued cheques exist, so the outstanding grid is empty, yet the buttons still switch with
  // the tab.
  EXPECT_EQ(list->Grid(OutgoingTab::Outstanding)->RowCount(), 0u);
  EXPECT_TRUE(Control<QPushButton>(list, "btnDrawn")->isVisibleTo(list));
  list->ShowTab(OutgoingTab::Drawn);
  EXPECT_TRUE(Control<QPushButton>(list, "btnCancelDrawn")->isVisibleTo(list));
}

}  // namespace
}  // namespace tolvek::test
