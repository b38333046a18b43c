// The receipt and payment screens in the main window: a customer payment typed from the
// ribbon with the keyboard (header in visual Tab order, a document typed into the grid, Apply
// followed by a blank voucher), a cheque payment whose cheque comes from the dialog, and the
// four commands opening their four forms.
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include "LedgerScreensFixture.h"
#include "ui/receipts/ReceiptEntryWindow.h"
#include "ui/receipts/ReceiptGrids.h"
#include "ui/receipts/ReceiptScreens.h"

namespace tolvek::test {
namespace {

using namespace receipt_field;

class ReceiptScreensTest : public LedgerScreensFixture {
 protected:
  ReceiptScreensTest() {
    Db().ExecuteBatch(
        "delete from customer; delete from vendor; delete from icslm; delete from icbym; "
        "insert into glacc(acccode,accname,subtipeacc,currency,isgeneral,ischeque) values "
        "('T-CASH','Test cash',10,'IDR',0,0),('T-CHQ','Test cheques',20,'IDR',0,1),"
        "('T-AR','Test receivable',0,'IDR',0,0),('T-AP','Test payable',0,'IDR',0,0),"
        "('T-DP','Test down payment',0,'IDR',0,0); "
        "insert into customer(id,name,currency,acccode,dpacc) values ('C1','Customer One','IDR','T-AR','T-DP'); "
        "insert into vendor(id,name,currency,acccode,dpacc) values ('V1','Vendor One','IDR','T-AP','T-DP'); "
        "insert into icslm(nofaktur,becreff,tipe,custid,rate,currency,aracc,tglfaktur,jlhtotal,lastpaid) values "
        "('INV1',9001,'1','C1',1,'IDR','T-AR','2026/05/02',1000,0)");
    RegisterReceiptScreens(*window_, session_, company_.Prompts());
    window_->ApplyCommandMap();
  }
  TfReceiptEntry* Entry(const char* command, int id) {
    window_->RunCommand(command);
    auto* entry = qobject_cast<TfReceiptEntry*>(window_->Documents().DockedInstance(id));
    EXPECT_NE(entry, nullptr) << command;
    return entry;
  }
  void TypeOver(QWidget* form, const char* field, const QString& text) {
    auto* line = Control<QLineEdit>(form, field);
    line->setFocus();
    line->selectAll();
    TypeText(line, text);
  }
};

TEST_F(ReceiptScreensTest, CustomerPaymentTypedWithTheKeyboard) {
  auto* entry = Entry("scCustPayment", kCustomerReceiptScreen);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->objectName(), "TfKasMsk_In");
  EXPECT_EQ(entry->windowTitle(), "Customer Payment");
  auto* jenis = Control<QComboBox>(entry, kRegister);
  EXPECT_EQ(jenis->currentText().toStdString(), std::get<std::string>(entry->EntryModel().Value(kRegister)));
  EXPECT_TRUE(Control<QRadioButton>(entry, kCash)->isChecked());
  // The cheque tab shows only for "Cheque ".
  EXPECT_FALSE(entry->Tabs()->isTabVisible(3));
  // Tab walks the header in the order it is drawn.
  jenis->setFocus();
  std::vector<std::string> order;
  QWidget* at = jenis;
  for (int i = 0; i < 5; ++i) {
    at = at->nextInFocusChain();
    while (!(at->focusPolicy() & Qt::TabFocus) || !at->isVisibleTo(entry) || !at->isEnabled() ||
           at->objectName().startsWith("qt_"))
      at = at->nextInFocusChain();
    order.push_back(at->objectName().toStdString());
  }
  EXPECT_EQ(order, (std::vector<std::string>{kNumber, kDate, kRate, kAmount, kDescription}));
  jenis->setCurrentIndex(jenis->findText("T-CASH"));
  TypeOver(entry, kNumber, "km-1");
  TypeOver(entry, kDescription, "paid by Customer One");
  TypeOver(entry, kAmount, "1000");
  ReceiptGrid* documents = entry->Grid(0);
  documents->setFocus();
  ASSERT_TRUE(documents->AppendRow());
  TypeIntoCell(documents, 0, 0, "INV1");
  EXPECT_EQ(CellText(documents, 0, 2), "Customer One");
  EXPECT_EQ(CellText(documents, 0, 5), "1,000.00");
  EXPECT_EQ(Control<QLabel>(entry, kBalance)->text().isEmpty(), false);
  Click(entry, "btnSave");
  EXPECT_EQ(LastMessage("error"), "");
  const Result saved = Db().Query("select nobukti, jenis, jumlah, transtype, type from kasbank");
  ASSERT_EQ(saved.RowCount(), 1u);
  EXPECT_EQ(saved.First().Text("nobukti"), "KM-1");
  EXPECT_EQ(saved.First().Text("jenis"), "T-CASH");
  EXPECT_EQ(Db().Query("select paid from invoice").First().Dec("paid"), D("1000"));
  // A blank voucher follows, the register focused.
  EXPECT_EQ(entry->EntryModel().Mode(), EntryMode::New);
  EXPECT_EQ(Control<QLineEdit>(entry, kNumber)->text(), "");
  EXPECT_EQ(documents->model()->rowCount(), 0);
}

TEST_F(ReceiptScreensTest, ChequePaymentTakesItsChequeFromTheDialog) {
  auto* entry = Entry("scCustPayment", kCustomerReceiptScreen);
  ASSERT_NE(entry, nullptr);
  Control<QRadioButton>(entry, kCheque)->click();
  QApplication::processEvents();
  auto* jenis = Control<QComboBox>(entry, kRegister);
  EXPECT_EQ(jenis->currentText().toStdString(), std::get<std::string>(entry->EntryModel().Value(kRegister)));
  ASSERT_GE(jenis->findText("T-CHQ"), 0);
  jenis->setCurrentIndex(jenis->findText("T-CHQ"));
  EXPECT_TRUE(entry->Tabs()->isTabVisible(3));
  TypeOver(entry, kNumber, "KM-2");
  TypeOver(entry, kDescription, "cheque");
  TypeOver(entry, kAmount, "400");
  const size_t line = entry->EntryModel().AppendLine(true);
  entry->EntryModel().SetLineParty(line, "C1");
  entry->EntryModel().SetLineAmount(true, line, D("400"));
  OnNextDialog([](QDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Entri/Ubah Data Giro Terima");
    TypeText(Control<QLineEdit>(dialog, "eNoGiro"), "G-100");
    TypeText(Control<QLineEdit>(dialog, "eKepada"), "Owner");
    Control<QPushButton>(dialog, "btnApply")->click();
  });
  Click(entry, "btnNewGiro");
  ASSERT_EQ(entry->EntryModel().Cheques().size(), 1u);
  EXPECT_EQ(CellText(entry->Grid(3), 0, 0), "G-100");
  EXPECT_EQ(CellText(entry->Grid(3), 0, 5), "outstanding");
  Click(entry, "btnSave");
  EXPECT_EQ(LastMessage("error"), "");
  EXPECT_EQ(Db().Query("select nobukti from giroin").First().Text("nobukti"), "KM-2");
}

TEST_F(ReceiptScreensTest, FourCommandsOpenTheirForms) {
  const struct {
    const char* command;
    int screen;
    const char* form;
    int tabs;
  } cases[] = {{"scCustPayment", kCustomerReceiptScreen, "TfKasMsk_In", 4},
               {"scPayBill", kBillPaymentScreen, "TfKasKlr_In", 4},
               {"scTransOtherReceipt", kOtherReceiptScreen, "TfOtherReceipt_In", 2},
               {"scTransOtherPayment", kOtherPaymentScreen, "TfOtherPayment_In", 2}};
  for (const auto& c : cases) {
    auto* entry = Entry(c.command, c.screen);
    ASSERT_NE(entry, nullptr) << c.command;
    EXPECT_EQ(entry->objectName().toStdString(), c.form);
    EXPECT_EQ(entry->Tabs()->count(), c.tabs) << c.form;
    EXPECT_EQ(entry->findChild<QWidget*>("btnUseDP") != nullptr, c.tabs == 4) << c.form;
  }
  auto* bill = qobject_cast<TfReceiptEntry*>(window_->Documents().DockedInstance(kBillPaymentScreen));
  EXPECT_EQ(Control<QPushButton>(bill, "btnUseDP")->text(), "Credit Now");
}

}  // namespace
}  // namespace tolvek::test
