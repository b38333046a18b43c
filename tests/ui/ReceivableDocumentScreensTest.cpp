// The receivable document screens in the main window: an invoice typed in from the ribbon,
// saved and followed by a blank one, listed and opened again from the list; a paid invoice
// opened read-only; a credit note typed in from its own command.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include "LedgerScreensFixture.h"
#include "ui/forms/DataGrid.h"
#include "ui/documents/DocumentListWindow.h"
#include "ui/receivables/ReceivableDocumentScreens.h"
#include "ui/documents/DocumentEntryWindow.h"

namespace tolvek::test {
namespace {

using namespace document_field;

// Each test starts from the data the constructor writes: one customer, C1, whose tax code adds 10
// percent, so an amount of 1000 totals 1100 and 200 totals 220. Each test reaches the screens only
// through commands run on the main window.
class ReceivableDocumentScreensTest : public LedgerScreensFixture {
 protected:
  ReceivableDocumentScreensTest() {
    // The customer, sales and icslm rows are deleted first, so the one saved document is the first
    // row of icslm. C1 has a plafon of 0 and empty currency and terms, and the invoice test
    // expects a plafon of 0 to show as "unlimited".
    Db().ExecuteBatch(
        "delete from customer; delete from sales; delete from icslm; "
        "insert into glacc(acccode,accname,subtipeacc,currency,isgeneral) values "
        "('T-AR','Test receivable',0,'IDR',0),('T-SALE','Test sales',0,'IDR',0),"
        "('T-RET','Test return',0,'IDR',0),('T-TAX','Test tax',0,'IDR',0); "
        "insert into sales(id,name) values ('S1','Sally'); "
        "insert into tax(id,salesacc,pcttax) values ('T10','T-TAX',10); "
        "insert into customer(id,name,address,currency,acccode,salesid,taxcode,termsid,plafon) values "
        "('C1','Customer One','Main St 1','','T-AR','S1','T10','',0)");
    // The screens are registered before the command map is applied; both steps run before any test
    // body calls RunCommand.
    RegisterReceivableDocumentScreens(*window_, session_, company_.Prompts());
    window_->ApplyCommandMap();
  }
  // Runs the command, then fetches the docked screen by its id. It uses EXPECT rather than ASSERT
  // because gtest's ASSERT macros only work in functions returning void, so each caller asserts on
  // the null pointer itself.
  TfDocument_In* Entry(const char* command, int id) {
    window_->RunCommand(command);
    auto* entry = qobject_cast<TfDocument_In*>(window_->Documents().DockedInstance(id));
    EXPECT_NE(entry, nullptr) << command;
    return entry;
  }
  // Typed over what the field shows.
  void TypeOver(QWidget* form, const char* field, const QString& text) {
    auto* line = Control<QLineEdit>(form, field);
    // Focus and select-all make the typed text replace what the field held instead of being added
    // to it.
    line->setFocus();
    line->selectAll();
    TypeText(line, text);
  }
  // Number, customer, credit account and amount typed into the screen.
  void TypeDocument(TfDocument_In* entry, const QString& number, const QString& account,
                    const QString& amount) {
    TypeOver(entry, kNumber, number);
    // The customer is typed in lower case, yet the tests expect C1's name to be shown.
    TypeOver(entry, kCustomer, "c1");
    TypeOver(entry, kSaleAccount, account);
    TypeOver(entry, kAmount, amount);
  }
  // Reads the text of a QLabel found by its name on the form.
  QString Shown(QWidget* form, const char* name) { return Control<QLabel>(form, name)->text(); }
};

TEST_F(ReceivableDocumentScreensTest, InvoiceTypedSavedListedAndOpenedAgain) {
  auto* entry = Entry("scARInvoice", kInvoiceEntryScreen);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->objectName(), "TfARSAL_In");
  // The number is typed as "inv-1" and the saved row is expected to hold "INV-1".
  TypeDocument(entry, "inv-1", "T-SALE", "1000");
  EXPECT_EQ(Shown(entry, kCustomerName), "Customer One");
  // 1000 plus 10 percent from tax T10 gives 1,100.00.
  EXPECT_EQ(Control<QLineEdit>(entry, kTotal)->text(), "1,100.00");
  EXPECT_EQ(Shown(entry, kPlafonRemains), "unlimited");
  Click(entry, "btnSave");
  EXPECT_EQ(LastMessage("error"), "");
  const Result saved_rows = Db().Query("select * from icslm");
  ASSERT_FALSE(saved_rows.Empty());
  const Row saved = saved_rows.First();
  EXPECT_EQ(saved.Text("nofaktur"), "INV-1");
  EXPECT_EQ(saved.Dec("jlhtotal"), D("1100"));
  // A new invoice is started at once.
  EXPECT_EQ(Control<QLineEdit>(entry, kNumber)->text(), "");
  EXPECT_EQ(entry->Model().Mode(), EntryMode::New);

  window_->RunCommand("Receivable1");
  auto* list = qobject_cast<TfDocumentList*>(window_->Documents().DockedInstance(kInvoiceListScreen));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->objectName(), "TfARSAL");
  auto* filter = Control<QComboBox>(list, "cbFilterBy");
  // "<All>" keeps the list from being narrowed by a filter, so the saved invoice is listed.
  filter->setCurrentIndex(filter->findText("<All>"));
  // Lets the filter change reach the grid before its rows are counted.
  QApplication::processEvents();
  ASSERT_EQ(list->Grid()->RowCount(), 1u);
  EXPECT_EQ(list->Grid()->CellText(0, "nofaktur").toStdString(), "INV-1");
  list->Grid()->SetCurrentRow(0);
  // The checks that follow read `entry`, so editing from the list is expected to fill the same
  // docked entry screen.
  list->EditClick();
  QApplication::processEvents();
  EXPECT_EQ(Control<QLineEdit>(entry, kNumber)->text(), "INV-1");
  // The invoice has no payment yet, so its amount stays editable.
  EXPECT_TRUE(Control<QLineEdit>(entry, kAmount)->isEnabled());
}

TEST_F(ReceivableDocumentScreensTest, PaidInvoiceOpensReadOnly) {
  auto* entry = Entry("scARInvoice", kInvoiceEntryScreen);
  ASSERT_NE(entry, nullptr);
  TypeDocument(entry, "INV-2", "T-SALE", "500");
  Click(entry, "btnSave");
  const int64_t becreff = Db().Query("select becreff from icslm").First().Int("becreff");
  // A receipt with becreff 77 pays 100 against INV-2 through the invoice table. The invoice itself
  // keeps the becreff read above.
  Db().ExecuteBatch(
      "insert into kasbank(nobukti,becreff,transtype,tglbukti,custid) values ('R-1',77,'1','2026/05/20','C1');"
      "insert into invoice(becreff,nofaktur,amount,paid,type) values (77,'INV-2',100,100,'F')");
  entry->OpenRecord({becreff, {}, {}, {}});
  QApplication::processEvents();
  // The payment written above is expected to show in the Paid field.
  EXPECT_EQ(Control<QLineEdit>(entry, kPaid)->text(), "100.00");
  // Once an invoice has a payment, each identifying and amount field is expected to be disabled.
  for (const char* name : {kNumber, kAmount, kCustomer, kSaleAccount, kDescription})
    EXPECT_FALSE(Control<QWidget>(entry, name)->isEnabled()) << name;
}

TEST_F(ReceivableDocumentScreensTest, CreditNoteTypedAndSavedFromItsCommand) {
  auto* entry = Entry("scCreditNote", kCreditNoteEntryScreen);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->objectName(), "TfCN_In");
  // The credit note screen is expected to have no terms field.
  EXPECT_EQ(entry->findChild<QWidget*>(kTermsId), nullptr);
  TypeDocument(entry, "cn-1", "T-RET", "200");
  Click(entry, "btnSave");
  EXPECT_EQ(LastMessage("error"), "");
  const Result saved_rows = Db().Query("select * from icslm");
  ASSERT_FALSE(saved_rows.Empty());
  const Row saved = saved_rows.First();
  // Credit notes are saved with tipe "2", and 200 plus 10 percent tax is 220.
  EXPECT_EQ(saved.Text("tipe"), "2");
  EXPECT_EQ(saved.Dec("jlhtotal"), D("220"));
  window_->RunCommand("CreditNote1");
  auto* list = qobject_cast<TfDocumentList*>(window_->Documents().DockedInstance(kCreditNoteListScreen));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->objectName(), "TfCN");
}

TEST_F(ReceivableDocumentScreensTest, RefusedSaveShowsTheMessageAndKeepsTheValues) {
  auto* entry = Entry("scARInvoice", kInvoiceEntryScreen);
  ASSERT_NE(entry, nullptr);
  // No number is typed, so saving must stop with the no-number message.
  TypeOver(entry, kCustomer, "C1");
  TypeOver(entry, kAmount, "10");
  Click(entry, "btnSave");
  EXPECT_EQ(LastMessage("error"), document_message::kNoNumber);
  EXPECT_EQ(Control<QLineEdit>(entry, kCustomer)->text(), "C1");
  // The refused save must not write any row.
  EXPECT_EQ(Db().Query("select count(*) from icslm").First().Int(size_t{0}), 0);
}

}  // namespace
}  // namespace tolvek::test
