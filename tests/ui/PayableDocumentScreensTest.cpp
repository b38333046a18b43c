// The payable document screens in the main window: a bill typed in from the ribbon in the
// screen's Tab order and saved with its journal, a debit note from its own command, and a
// fixed-asset bill that the list refuses to open.
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPrinterInfo>
#include <filesystem>

#include "LedgerScreensFixture.h"
#include "ui/documents/DocumentEntryWindow.h"
#include "ui/documents/DocumentListWindow.h"
#include "ui/payables/PayableDocumentScreens.h"
#include "ui/documents/PartyLookupDialog.h"
#include "ui/printing/PartyDocumentPrinting.h"

namespace tolvek::test {
namespace {

using namespace document_field;

// Opens the payable entry and list screens through the main window's commands and drives them by
// focus and typing. The constructor replaces the seeded vendors and bills with one vendor, V1,
// tied to test accounts and a 10% purchase tax T10, then registers the screens and applies the
// command map. Entry opens a TfDocument_In for a command and screen id, and TypeOver types over a
// field as a user would. TabWalk and At turn the focus chain into an ordered list of names, so the
// tests can check relative order.
class PayableDocumentScreensTest : public LedgerScreensFixture {
 protected:
  PayableDocumentScreensTest() {
    // The deletes come first, so each test sees only V1 and the bills it saves itself.
    Db().ExecuteBatch(
        "delete from vendor; delete from icbym; "
        "insert into glacc(acccode,accname,subtipeacc,currency,isgeneral) values "
        "('T-AP','Test payable',0,'IDR',0),('T-EXP','Test expense',0,'IDR',0),('T-VAT','Test tax in',0,'IDR',0); "
        "insert into tax(id,salesacc,purchacc,pcttax) values ('T10','','T-VAT',10); "
        "insert into vendor(id,name,address,currency,acccode,taxcode,termsid) values "
        "('V1','Vendor One','Dock 4','','T-AP','T10','')");
    RegisterPayableDocumentScreens(*window_, session_, company_.Prompts());
    // Applied after registration, so the commands just registered are included.
    window_->ApplyCommandMap();
  }
  TfDocument_In* Entry(const char* command, int id) { return Open<TfDocument_In>(command, id); }
  void TypeOver(QWidget* form, const char* field, const QString& text) {
    auto* line = Control<QLineEdit>(form, field);
    // Focus comes first so the field's handlers see the keys; selectAll makes the typing replace
    // any default text.
    line->setFocus();
    line->selectAll();
    TypeText(line, text);
  }
  // The named controls Tab reaches from `start`, in order.
  static std::vector<std::string> TabWalk(QWidget* form, const char* start, int steps) {
    std::vector<std::string> names;
    QWidget* w = form->findChild<QWidget*>(QString::fromLatin1(start));
    // The start itself is not listed, because the first step already moves past it.
    for (int i = 0; w != nullptr && i < steps; ++i) {
      w = w->nextInFocusChain();
      // Skips widgets that Tab would not stop on: those without TabFocus, hidden ones and disabled
      // ones.
      if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled()) continue;
      QWidget* named = w;
      while (named != nullptr && named->objectName().isEmpty()) named = named->parentWidget();
      if (named == nullptr) continue;
      const std::string name = named->objectName().toStdString();
      if (names.empty() || names.back() != name) names.push_back(name);
    }
    return names;
  }
  static size_t At(const std::vector<std::string>& names, const char* name) {
    // Returns names.size() for an absent name, which the callers' ASSERT_LT against size catches.
    return static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
  }
};

TEST_F(PayableDocumentScreensTest, BillTypedInTabOrderAndSavedWithItsJournal) {
  auto* entry = Entry("scAPBill", kBillEntryScreen);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->objectName(), "TfAPBUY_In");
  EXPECT_EQ(entry->findChild<QWidget*>(kSales), nullptr);
  EXPECT_EQ(entry->findChild<QWidget*>(kDiscountAccount), nullptr);
  // Tab goes down the left column, then the right one, then the description and accounts.
  const std::vector<std::string> order = TabWalk(entry, kNumber, 200);
  const char* expected[] = {kDate, kVendor, kTermsId, kCurrency, kRate, kAmount, kTaxCode, kDescription,
                            kPurchaseAccount, kTaxAccount, kPayableAccount, kCostCentre};
  for (size_t i = 0; i < std::size(expected); ++i) {
    ASSERT_LT(At(order, expected[i]), order.size()) << expected[i];
    if (i > 0) {
      EXPECT_LT(At(order, expected[i - 1]), At(order, expected[i])) << expected[i];
    }
  }
  // Lower-case input is stored upper case: b-1 is saved as B-1 and v1 resolves to V1.
  TypeOver(entry, kNumber, "b-1");
  TypeOver(entry, kVendor, "v1");
  TypeOver(entry, kPurchaseAccount, "t-exp");
  TypeOver(entry, kAmount, "1000");
  EXPECT_EQ(Control<QLabel>(entry, kCustomerName)->text(), "Vendor One");
  EXPECT_EQ(Control<QLineEdit>(entry, kTotal)->text(), "1,000.00");  // the vendor's tax code is not copied
  // Typing T10 adds 10% of 1000, giving 1,100.00.
  TypeOver(entry, kTaxCode, "t10");
  EXPECT_EQ(Control<QLineEdit>(entry, kTotal)->text(), "1,100.00");
  EXPECT_FALSE(Control<QLabel>(entry, kCreditBalance)->text().isEmpty());
  Click(entry, "btnSave");
  EXPECT_EQ(LastMessage("error"), "");
  const Result saved = Db().Query("select * from icbym where nofaktur='B-1'");
  ASSERT_FALSE(saved.Empty());
  // The payable account comes from V1's acccode, T-AP.
  EXPECT_EQ(saved.First().Text("apacc"), "T-AP");
  EXPECT_EQ(saved.First().Dec("jlhtotal"), D("1100"));
  EXPECT_EQ(Db().Query("select count(*) as n from gljrl where nojurnal='B-1' and sourceid='payable'").First().Int("n"),
            1);
  // After a save the entry returns to New mode with a blank bill.
  EXPECT_EQ(entry->Model().Mode(), EntryMode::New);
}

TEST_F(PayableDocumentScreensTest, DebitNoteTypedAndSavedFromItsCommand) {
  auto* entry = Entry("scDebitNote", kDebitNoteEntryScreen);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->objectName(), "TfAPDN_In");
  EXPECT_EQ(entry->findChild<QWidget*>(kTermsId), nullptr);
  TypeOver(entry, kNumber, "dn-1");
  TypeOver(entry, kVendor, "V1");
  TypeOver(entry, kPurchaseAccount, "T-EXP");
  TypeOver(entry, kAmount, "200");
  Click(entry, "btnSave");
  EXPECT_EQ(LastMessage("error"), "");
  const Result saved = Db().Query("select tipe, isapmodul, jlhtotal from icbym where nofaktur='DN-1'");
  ASSERT_FALSE(saved.Empty());
  // A debit note is stored with tipe "2" and isapmodul 1.
  EXPECT_EQ(saved.First().Text("tipe"), "2");
  EXPECT_EQ(saved.First().Int("isapmodul"), 1);
}

// The vendor button opened the generic lookup; the document screens use the vendor picker.
TEST_F(PayableDocumentScreensTest, VendorButtonOpensTheVendorPickerOnTheTypedId) {
  // V2 is the typed id, and the picker must open positioned on it.
  Db().Execute("insert into vendor(id,name,address,currency,acccode) values ('V2','Vendor Two','Pier 9','','T-AP')");
  auto* entry = Entry("scAPBill", kBillEntryScreen);
  ASSERT_NE(entry, nullptr);
  TypeOver(entry, kVendor, "v2");
  std::string shown;
  // Armed before the click because the picker runs modally inside Click; it chooses row 0, which
  // is V1 here, and Return accepts it.
  OnNextDialog([&shown](QDialog* dialog) {
    shown = dialog->objectName().toStdString();
    auto* picker = qobject_cast<TfPartyLookUp*>(dialog);
    if (picker == nullptr) {
      dialog->reject();
      FAIL() << "not the party picker";
    }
    EXPECT_EQ(picker->windowTitle().toStdString(), "Vendor LookUp");
    EXPECT_EQ(picker->Grid()->CellText(picker->Grid()->CurrentRow().value_or(0), "id").toStdString(), "V2");
    picker->Grid()->SetCurrentRow(0);
    PressKey(picker->Grid()->View(), Qt::Key_Return);
  });
  Click(entry, "btnCustomer");
  EXPECT_EQ(shown, "TfVendorLookUp");
  EXPECT_EQ(Control<QLineEdit>(entry, kVendor)->text(), "V1");
  EXPECT_EQ(Control<QLabel>(entry, kCustomerName)->text(), "Vendor One");
}

// The bill and the debit note print on their own forms: "Print Template" and the "Print" menu
// of the shipped form, no print batch; printing the shown bill applies its pending edit first
// and marks it printed. Without a printer the form is written as a PDF.
TEST_F(PayableDocumentScreensTest, BillPrintsTheShownBillOnItsShippedForm) {
  // The PDF path is taken only when there is no default printer, so the test skips where one
  // exists.
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed";
  namespace fs = std::filesystem;
  const fs::path reports = fs::path(session_.Main().State().app_folder) / "reports";
  fs::create_directories(reports);
  // Both shipped forms are copied into the app folder's reports directory before printing is
  // installed.
  for (const char* file : {"apbuy_BILL.qr2", "apdn_DEBIT_NOTE.qr2"})
    fs::copy_file(fs::path(TOLVEK_SOURCE_DIR) / "data" / "reports" / file, reports / file,
                  fs::copy_options::overwrite_existing);
  // Registers BILL as the selected form for the apbuy_ prefix; no form row is added for the debit
  // note.
  Db().Execute("insert into setupform(id,formname,footnote,formtitle,isselect,filename) "
               "values ('apbuy_','BILL','','Bill',1,'apbuy_BILL.qr2')");
  InstallPartyDocumentPrinting();
  auto* note = Entry("scDebitNote", kDebitNoteEntryScreen);
  ASSERT_NE(note, nullptr);
  EXPECT_NE(note->findChild<QAction*>("mnuPrintTemplate"), nullptr);
  EXPECT_EQ(note->findChild<QAction*>("mnuPrintBatch"), nullptr);

  auto* entry = Entry("scAPBill", kBillEntryScreen);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->findChild<QAction*>("mnuPrintBatch"), nullptr);
  TypeOver(entry, kNumber, "b-7");
  TypeOver(entry, kVendor, "V1");
  TypeOver(entry, kPurchaseAccount, "T-EXP");
  TypeOver(entry, kAmount, "700");
  auto* print_menu = entry->findChild<QMenu*>("mnuPrint");
  ASSERT_NE(print_menu, nullptr);
  // The menu is filled when it opens, so aboutToShow is emitted by hand; an empty menu means no
  // form was offered.
  emit print_menu->aboutToShow();
  ASSERT_FALSE(print_menu->actions().isEmpty());
  print_menu->actions()[0]->trigger();  // the typed bill is saved first, then printed
  EXPECT_EQ(LastMessage("error"), "");
  const Result printed = Db().Query("select printed, jlhtotal from icbym where nofaktur='B-7'");
  ASSERT_FALSE(printed.Empty());
  EXPECT_EQ(printed.First().Int("printed"), 1);
  EXPECT_EQ(printed.First().Dec("jlhtotal"), D("700"));
  // The inform message names the written file, which lies under an output folder.
  EXPECT_NE(LastMessage("inform").find("/output/"), std::string::npos);
}

TEST_F(PayableDocumentScreensTest, FixedAssetBillIsNotOpenedFromTheList) {
  auto* entry = Entry("scAPBill", kBillEntryScreen);
  ASSERT_NE(entry, nullptr);
  TypeOver(entry, kNumber, "FA-1");
  TypeOver(entry, kVendor, "V1");
  TypeOver(entry, kPurchaseAccount, "T-EXP");
  TypeOver(entry, kAmount, "500");
  Click(entry, "btnSave");
  ASSERT_EQ(LastMessage("error"), "");
  // Set in the table after the save, so the stored bill becomes a fixed-asset bill when the list
  // reaches it.
  Db().Execute("update icbym set isfixedasset=1 where nofaktur='FA-1'");
  auto* list = Open<TfDocumentList>("Payable1", kBillListScreen);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->objectName(), "TfAPBuy");
  auto* filter = Control<QComboBox>(list, "cbFilterBy");
  // <All> widens the filter so that the saved bill is the list's only row.
  filter->setCurrentIndex(filter->findText("<All>"));
  QApplication::processEvents();
  ASSERT_EQ(list->Grid()->RowCount(), 1u);
  list->Grid()->SetCurrentRow(0);
  // Opening a fixed-asset bill is refused with the error, and the entry keeps what it showed
  // before.
  list->EditClick();
  QApplication::processEvents();
  EXPECT_EQ(LastMessage("error"), "this is fixed asset purchase bill !");
  // The entry still shows the blank bill that followed the save.
  EXPECT_EQ(entry->Model().Mode(), EntryMode::New);
  EXPECT_EQ(Control<QLineEdit>(entry, kNumber)->text(), "");
}

}  // namespace
}  // namespace tolvek::test
