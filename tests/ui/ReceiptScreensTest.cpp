// The receipt and payment screens in the main window: a customer payment typed from the
// ribbon with the keyboard (header in visual Tab order, a document typed into the grid, Apply
// followed by a blank voucher), a cheque payment whose cheque comes from the dialog, and the
// four commands opening their four forms; and the four screens as a bookkeeper uses them:
// documents picked with "Invoices" and the keyboard, a discount coming out of "Paid", the
// columns' captions.
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include "LedgerScreensFixture.h"
#include "SpaceKey.h"
#include "TabOrder.h"
#include "core/database/Properties.h"
#include "ui/documents/DocumentPickerDialog.h"
#include "ui/receipts/ReceiptEntryWindow.h"
#include "ui/receipts/ReceiptGrids.h"
#include "ui/receipts/ReceiptScreens.h"

namespace tolvek::test {
namespace {

using namespace receipt_field;

// Fixture with one customer and one vendor, each holding two open documents of 1000 and 500. It
// adds test accounts for registers (T-CASH, and T-CHQ, the only one with ischeque=1), receivable,
// payable and down payment.
class ReceiptScreensTest : public LedgerScreensFixture {
 protected:
  ReceiptScreensTest() {
    // Existing parties and documents are deleted first, so each picker lists just these two
    // documents.
    Db().ExecuteBatch(
        "delete from customer; delete from vendor; delete from icslm; delete from icbym; "
        "insert into glacc(acccode,accname,subtipeacc,currency,isgeneral,ischeque) values "
        "('T-CASH','Test cash',10,'IDR',0,0),('T-CHQ','Test cheques',20,'IDR',0,1),"
        "('T-AR','Test receivable',0,'IDR',0,0),('T-AP','Test payable',0,'IDR',0,0),"
        "('T-DP','Test down payment',0,'IDR',0,0); "
        "insert into customer(id,name,currency,acccode,dpacc) values ('C1','Customer One','IDR','T-AR','T-DP'); "
        "insert into vendor(id,name,currency,acccode,dpacc) values ('V1','Vendor One','IDR','T-AP','T-DP'); "
        "insert into icslm(nofaktur,becreff,tipe,custid,rate,currency,aracc,tglfaktur,jlhtotal,lastpaid) values "
        "('INV1',9001,'1','C1',1,'IDR','T-AR','2026/05/02',1000,0),"
        "('INV2',9002,'1','C1',1,'IDR','T-AR','2026/05/03',500,0); "
        "insert into icbym(nofaktur,becreff,tipe,suppid,rate,currency,apacc,tglfaktur,jlhtotal,lastpaid,iscash) values "
        "('BILL1',9101,'1','V1',1,'IDR','T-AP','2026/05/02',1000,0,0),"
        "('BILL2',9102,'1','V1',1,'IDR','T-AP','2026/05/03',500,0,0)");
    // The screens are registered before the command map is applied, because Entry opens them by
    // command name.
    RegisterReceiptScreens(*window_, session_, company_.Prompts());
    window_->ApplyCommandMap();
  }
  // Runs a command and returns its docked screen. On failure it returns nullptr with a failure
  // naming the command, and callers still ASSERT on the result.
  TfReceiptEntry* Entry(const char* command, int id) {
    window_->RunCommand(command);
    auto* entry = qobject_cast<TfReceiptEntry*>(window_->Documents().DockedInstance(id));
    EXPECT_NE(entry, nullptr) << command;
    return entry;
  }
  // Focusing and selecting everything first makes the typed text replace the field's contents.
  void TypeOver(QWidget* form, const char* field, const QString& text) {
    auto* line = Control<QLineEdit>(form, field);
    line->setFocus();
    line->selectAll();
    TypeText(line, text);
  }
  // Counts the errors in the prompt log. Tests compare the count before and after an action to see
  // how many refusals it caused.
  size_t Errors() {
    size_t count = 0;
    for (const auto& entry : company_.Prompts().Log()) count += entry.kind == "error";
    return count;
  }
};

// One payment screen's data, for the tests that run on both the customer and the bill side.
struct PaymentCase {
  const char* command;
  int screen;
  const char* first;   // the two documents the picker lists
  const char* second;
  // "DB" on the customer side and "CR" on the bill side, as the discount test expects.
  const char* discount_status;  // the automatic discount line
  // Property that is set to the discount account before the screen is opened.
  unsigned discount_property;
  // Voucher number typed into the header.
  const char* number;
};

constexpr PaymentCase kPayments[] = {
    {"scCustPayment", kCustomerReceiptScreen, "INV1", "INV2", "DB", 7504, "KM-9"},
    {"scPayBill", kBillPaymentScreen, "BILL1", "BILL2", "CR", 7516, "KK-9"},
};

TEST_F(ReceiptScreensTest, CustomerPaymentTypedWithTheKeyboard) {
  auto* entry = Entry("scCustPayment", kCustomerReceiptScreen);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->objectName(), "TfKasMsk_In");
  EXPECT_EQ(entry->windowTitle(), "Customer Payment");
  auto* jenis = Control<QComboBox>(entry, kRegister);
  // The register combo shows the same register that the model holds.
  EXPECT_EQ(jenis->currentText().toStdString(), std::get<std::string>(entry->EntryModel().Value(kRegister)));
  EXPECT_TRUE(Control<QRadioButton>(entry, kCash)->isChecked());
  // The cheque tab shows only for "Cheque ".
  EXPECT_FALSE(entry->Tabs()->isTabVisible(3));
  // Tab walks the header in the order it is drawn.
  jenis->setFocus();
  // From the register, the loop walks five Tab stops with nextInFocusChain. It skips what Tab
  // would skip: widgets without TabFocus, hidden or disabled ones, and Qt's internal "qt_"
  // children.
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
  // The number is typed in lower case and saved as "KM-1".
  TypeOver(entry, kNumber, "km-1");
  TypeOver(entry, kDescription, "paid by Customer One");
  TypeOver(entry, kAmount, "1000");
  ReceiptGrid* documents = entry->Grid(0);
  documents->setFocus();
  // AppendRow adds row 0. Typing INV1 into column 0 fills the customer name in column 2 and puts
  // the invoice's 1000 into Paid (column 5).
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
  // The whole 1000 is recorded as paid on INV1.
  EXPECT_EQ(Db().Query("select paid from invoice").First().Dec("paid"), D("1000"));
  // A blank voucher follows, the register focused.
  EXPECT_EQ(entry->EntryModel().Mode(), EntryMode::New);
  // After saving, the screen is in New mode with an empty number and no document rows.
  EXPECT_EQ(Control<QLineEdit>(entry, kNumber)->text(), "");
  EXPECT_EQ(documents->model()->rowCount(), 0);
}

// After Apply the blank voucher stayed on the tab the saved one ended on (the down payments
// after "Debit Now"), so the next payment's documents were out of sight.
TEST_F(ReceiptScreensTest, TheBlankVoucherAfterApplyStartsOnTheFirstTab) {
  auto* entry = Entry("scCustPayment", kCustomerReceiptScreen);
  ASSERT_NE(entry, nullptr);
  auto* jenis = Control<QComboBox>(entry, kRegister);
  jenis->setCurrentIndex(jenis->findText("T-CASH"));
  TypeOver(entry, kNumber, "km-2");
  TypeOver(entry, kDescription, "paid");
  TypeOver(entry, kAmount, "500");
  ReceiptGrid* documents = entry->Grid(0);
  ASSERT_TRUE(documents->AppendRow());
  TypeIntoCell(documents, 0, 0, "INV2");
  // The voucher is saved while tab 2 is showing, so the check that follows shows Apply returning
  // to tab 0.
  entry->Tabs()->setCurrentIndex(2);
  Click(entry, "btnSave");
  EXPECT_EQ(LastMessage("error"), "");
  ASSERT_EQ(entry->EntryModel().Mode(), EntryMode::New);
  EXPECT_EQ(entry->Tabs()->currentIndex(), 0);
  // Choosing the register of a new voucher leaves the tab alone once something is typed.
  TypeOver(entry, kDescription, "next");
  // With a description already typed, picking Bank keeps tab 1 showing.
  entry->Tabs()->setCurrentIndex(1);
  Control<QRadioButton>(entry, kBank)->click();
  EXPECT_EQ(entry->Tabs()->currentIndex(), 1);
}

TEST_F(ReceiptScreensTest, ChequePaymentTakesItsChequeFromTheDialog) {
  auto* entry = Entry("scCustPayment", kCustomerReceiptScreen);
  ASSERT_NE(entry, nullptr);
  // Choosing Cheque changes the register list. processEvents lets that finish before the combo is
  // compared with the model.
  Control<QRadioButton>(entry, kCheque)->click();
  QApplication::processEvents();
  auto* jenis = Control<QComboBox>(entry, kRegister);
  EXPECT_EQ(jenis->currentText().toStdString(), std::get<std::string>(entry->EntryModel().Value(kRegister)));
  // T-CHQ is listed as the account the fixture marks as a cheque account, and choosing it shows
  // the cheque tab.
  ASSERT_GE(jenis->findText("T-CHQ"), 0);
  jenis->setCurrentIndex(jenis->findText("T-CHQ"));
  EXPECT_TRUE(entry->Tabs()->isTabVisible(3));
  TypeOver(entry, kNumber, "KM-2");
  TypeOver(entry, kDescription, "cheque");
  TypeOver(entry, kAmount, "400");
  // The document line is set through the model directly: a line for C1 of 400, matching the header
  // amount.
  const size_t line = entry->EntryModel().AppendLine(true);
  entry->EntryModel().SetLineParty(line, "C1");
  entry->EntryModel().SetLineAmount(true, line, D("400"));
  // The handler types the cheque number and recipient and applies. btnNewGiro then adds one cheque
  // to the model and to the tab 3 grid with status "outstanding".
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
  // The saved cheque carries the voucher's number.
  EXPECT_EQ(Db().Query("select nobukti from giroin").First().Text("nobukti"), "KM-2");
}

// Tab in the cheque dialogs skipped "Bank Name" (and on the paying side "Bank Account"), which
// the focus reached only after the last field.
TEST_F(ReceiptScreensTest, ChequeDialogsTabInTheOrderTheirRowsAreDrawn) {
  // Expected names for each side. Each list starts at eNoGiro and holds seven names.
  const struct {
    const char* command;
    int screen;
    std::vector<std::string> order;
  } cases[] = {
      {"scCustPayment", kCustomerReceiptScreen,
       {"eNoGiro", "eJatuhTmp", "eNilaiGiro", "eBankGiro", "eKepada", "eCustId", "eKeterangan"}},
      {"scPayBill", kBillPaymentScreen,
       {"eNoGiro", "eBankAccount", "eJatuhTmp", "eNilaiGiro", "eKeterangan", "eKepada", "eSuppId"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    auto* entry = Entry(c.command, c.screen);
    ASSERT_NE(entry, nullptr);
    Control<QRadioButton>(entry, kCheque)->click();
    std::vector<std::string> walked;
    OnNextDialog([&](QDialog* dialog) {
      // The walk starts at eNoGiro and takes six Tab steps, then Cancel closes the dialog.
      walked = TabWalk(Control<QWidget>(dialog, "eNoGiro"), 6);
      Control<QPushButton>(dialog, "btnCancel")->click();
    });
    Click(entry, "btnNewGiro");
    EXPECT_EQ(walked, c.order);
  }
}

TEST_F(ReceiptScreensTest, FourCommandsOpenTheirForms) {
  // The two payment screens have four tabs, and the other receipt and payment screens have two.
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
    // btnUseDP exists only on the four-tab forms. On the bill side it is captioned "Credit Now".
    EXPECT_EQ(entry->findChild<QWidget*>("btnUseDP") != nullptr, c.tabs == 4) << c.form;
  }
  auto* bill = qobject_cast<TfReceiptEntry*>(window_->Documents().DockedInstance(kBillPaymentScreen));
  EXPECT_EQ(Control<QPushButton>(bill, "btnUseDP")->text(), "Credit Now");
}

TEST_F(ReceiptScreensTest, InvoicesPickedBySpaceAreSavedOnceTheAmountIsTyped) {
  for (const PaymentCase& c : kPayments) {
    SCOPED_TRACE(c.command);
    auto* entry = Entry(c.command, c.screen);
    ASSERT_NE(entry, nullptr);
    auto* jenis = Control<QComboBox>(entry, kRegister);
    jenis->setCurrentIndex(jenis->findText("T-CASH"));
    TypeOver(entry, kNumber, QString::fromLatin1(c.number));
    // "Invoices" wants the description first, and puts the cursor there.
    const size_t errors = Errors();
    // Without a description, Invoices refuses with one error and moves focus to the description
    // field.
    Control<QAction>(entry, "mnInvoices")->trigger();
    EXPECT_EQ(LastMessage("error"), "please enter cash transaction description !");
    EXPECT_EQ(Errors(), errors + 1);
    EXPECT_EQ(entry->focusWidget(), Control<QWidget>(entry, kDescription));
    TypeText(Control<QLineEdit>(entry, kDescription), "settles two");

    std::vector<std::string> listed;
    OnNextDialog([&](QDialog* dialog) {
      auto* picker = qobject_cast<TfDocumentPicker*>(dialog);
      ASSERT_NE(picker, nullptr);
      QTableWidget* grid = picker->Grid();
      // The document number sits in column 3 when the side shows an area, and in column 2
      // otherwise.
      const int number = picker->Model().Side().shows_area ? 3 : 2;
      for (int r = 0; r < grid->rowCount(); ++r) listed.push_back(grid->item(r, number)->text().toStdString());
      grid->setFocus();
      // The tick column is not the current one after a click on a name: Space ticks anyway.
      grid->setCurrentCell(0, 1);
      PressSpace(grid);
      PressKey(grid, Qt::Key_Down);
      PressSpace(grid);
      PressSpace(grid);  // and again unticks
      PressSpace(grid);
      Click(picker, "btnOk");
    });
    // Both picked documents become rows, the second with 500.00 in Paid.
    Control<QAction>(entry, "mnInvoices")->trigger();
    EXPECT_EQ(listed, (std::vector<std::string>{c.first, c.second}));
    ReceiptGrid* documents = entry->Grid(0);
    ASSERT_EQ(documents->model()->rowCount(), 2);
    EXPECT_EQ(CellText(documents, 0, 0).toStdString(), c.first);
    EXPECT_EQ(CellText(documents, 1, 5), "500.00");

    // The amount is the cashier's count: Apply says so and puts the cursor on it.
    Click(entry, "btnSave");
    EXPECT_EQ(LastMessage("error"), "error in payment amount !");
    EXPECT_EQ(entry->focusWidget(), Control<QWidget>(entry, kAmount));
    TypeText(Control<QLineEdit>(entry, kAmount), "1500");
    Click(entry, "btnSave");
    EXPECT_EQ(Errors(), errors + 2) << LastMessage("error");
    // The voucher's amount and the sum paid over its invoice rows must both be 1500.
    const Result saved = Db().Query("select k.jumlah, sum(i.paid) as paid from kasbank k join invoice i on "
                                    "i.becreff=k.becreff where k.nobukti=?",
                                    {std::string(c.number)});
    ASSERT_EQ(saved.RowCount(), 1u);
    EXPECT_EQ(saved.First().Dec("jumlah"), D("1500"));
    EXPECT_EQ(saved.First().Dec("paid"), D("1500"));
  }
}

TEST_F(ReceiptScreensTest, DiscountOnARowSettledInFullComesOutOfPaid) {
  // T-DISC is set as each side's discount account before that side's screen opens.
  Db().Execute("insert into glacc(acccode,accname,subtipeacc,currency,isgeneral) values ('T-DISC','Discount',0,'IDR',0)");
  for (const PaymentCase& c : kPayments) {
    SCOPED_TRACE(c.command);
    SetPropertyValue(Db(), c.discount_property, "T-DISC");
    auto* entry = Entry(c.command, c.screen);
    ASSERT_NE(entry, nullptr);
    auto* jenis = Control<QComboBox>(entry, kRegister);
    jenis->setCurrentIndex(jenis->findText("T-CASH"));
    // The voucher numbers D-INV1 and D-BILL1 keep the two sides apart.
    TypeOver(entry, kNumber, "D-" + QString::fromLatin1(c.first));
    TypeOver(entry, kDescription, "with discount");
    TypeOver(entry, kAmount, "980");
    ReceiptGrid* documents = entry->Grid(0);
    documents->setFocus();
    ASSERT_TRUE(documents->AppendRow());
    TypeIntoCell(documents, 0, 0, c.first);
    // A part payment keeps what was typed: the discount adds to what is settled.
    TypeIntoCell(documents, 0, 5, "500");
    TypeIntoCell(documents, 0, 4, "20");
    EXPECT_EQ(CellText(documents, 0, 5), "500.00");
    EXPECT_EQ(CellText(documents, 0, 6), "480.00");
    // Settled in full, the discount is taken from "Paid", nothing is refused.
    const size_t errors = Errors();
    // The discount is cleared first, then 1000 is paid in full, then the 20 is entered again. This
    // takes the discount out of Paid: 1000 - 20 = 980 paid and a balance of 0.
    TypeIntoCell(documents, 0, 4, "0");
    TypeIntoCell(documents, 0, 5, "1000");
    TypeIntoCell(documents, 0, 4, "20");
    EXPECT_EQ(CellText(documents, 0, 5), "980.00");
    EXPECT_EQ(CellText(documents, 0, 6), "0.00");
    Click(entry, "btnSave");
    EXPECT_EQ(Errors(), errors) << LastMessage("error");
    // One discount line on T-DISC is joined to the settled document. It carries the side's status
    // and 20, while the invoice row keeps paid 1000 and nettpaid 980.
    const Result line = Db().Query(
        "select a.status, a.jumlah, i.paid, i.nettpaid, i.cashdiscount from kasbank k join avncost a on "
        "a.becreff=k.becreff join invoice i on i.becreff=k.becreff where a.acccode='T-DISC' and i.nofaktur=?",
        {std::string(c.first)});
    ASSERT_EQ(line.RowCount(), 1u);
    EXPECT_EQ(line.First().Text("status"), c.discount_status);
    EXPECT_EQ(line.First().Dec("jumlah"), D("20"));
    EXPECT_EQ(line.First().Dec("paid"), D("1000"));
    EXPECT_EQ(line.First().Dec("nettpaid"), D("980"));
  }
}

TEST_F(ReceiptScreensTest, GridsCarryTheCaptionsOfTheirForms) {
  const struct {
    const char* command;
    int screen;
    // Expected captions for tabs 0 to 3. An empty list stands for a tab whose grid is null or has
    // no columns.
    std::vector<std::vector<std::string>> grids;  // by tab
  } cases[] = {
      {"scCustPayment", kCustomerReceiptScreen,
       {{"Invoice#", "Customer", "Customer Name", "Amount", "Discount", "Paid", "Balance", "Description"},
        {"Account No.", "Description", "Amount", "DB/CR", "Cost Ctr"},
        {"Customer", "Customer Name", "Amount", "DB/CR", "Description"},
        {"Cheque No.", "Customer", "Customer Name", "DueDate", "Amount", "Status"}}},
      {"scPayBill", kBillPaymentScreen,
       {{"Invoice#", "Vendor", "Vendor Name", "Amount", "Discount", "Paid", "Balance", "Keterangan"},
        {"Account No.", "Description", "Amount", "DB/CR", "Cost Ctr"},
        {"Vendor", "Vendor Name", "Amount", "DB/CR", "Description"},
        {"Cheque No.", "Vendor", "Vendor Name", "DueDate", "Amount", "Status"}}},
      {"scTransOtherReceipt", kOtherReceiptScreen,
       {{}, {"Account No.", "Description", "Amount", "DB/CR", "Cost Ctr"}, {},
        {"Cheque No.", "Customer", "Customer Name", "DueDate", "Amount", "Status"}}},
      {"scTransOtherPayment", kOtherPaymentScreen,
       {{}, {"Account No.", "Description", "Amount", "DB/CR", "Cost Ctr"}, {},
        {"Cheque No.", "Vendor", "Vendor Name", "DueDate", "Amount", "Status"}}},
  };
  for (const auto& c : cases) {
    auto* entry = Entry(c.command, c.screen);
    ASSERT_NE(entry, nullptr);
    for (int tab = 0; tab < 4; ++tab) {
      ReceiptGrid* grid = entry->Grid(tab);
      std::vector<std::string> captions;
      // A null grid adds no captions, so it matches the empty expected list.
      for (int col = 0; grid != nullptr && col < grid->model()->columnCount(); ++col)
        captions.push_back(grid->model()->headerData(col, Qt::Horizontal).toString().toStdString());
      EXPECT_EQ(captions, c.grids[static_cast<size_t>(tab)]) << c.command << " tab " << tab;
    }
  }
}

}  // namespace
}  // namespace tolvek::test
