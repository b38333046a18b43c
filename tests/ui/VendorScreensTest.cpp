// The vendor screens in the main window: the list opened from its command with its caption
// and import, a vendor typed in Tab order into the entry screen and saved, the
// liabilities-account refusal, the ribbon's "Edit Vendor Rec." lookup, the vendor picker,
// and an edit discarded when the focus moves to another window.
#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QTabWidget>

#include "LedgerScreensFixture.h"
#include "TabOrder.h"
#include "core/payables/VendorParty.h"
#include "ui/documents/PartyListWindow.h"
#include "ui/forms/DataGrid.h"
#include "ui/forms/LookupDialog.h"
#include "ui/payables/VendorEntryWindow.h"
#include "ui/payables/VendorLookupDialog.h"
#include "ui/payables/VendorScreens.h"

namespace tolvek::test {
namespace {

using namespace vendor_field;

// Fixture that adds the vendor screens to the main window of LedgerScreensFixture and looks up,
// once per test, the two accounts the tests save vendors against.
class VendorScreensTest : public LedgerScreensFixture {
 protected:
  VendorScreensTest() {
    // Registers the vendor screens and then applies the command map; the tests reach the screens
    // only through commands such as "Vendor1", "scNewVendor" and "scEditVendor".
    RegisterVendorScreens(*window_, session_, company_.Prompts());
    window_->ApplyCommandMap();
    // payable_ takes the first account of tipeacc 4 and asset_ the first of tipeacc 1; either is
    // empty when there is none, which the first two tests check before use.
    payable_ = FirstAccount(4);
    asset_ = FirstAccount(1);
  }
  // Lowest acccode among non-general accounts of the given tipeacc; an empty result gives an empty
  // string instead of reading a missing first row.
  std::string FirstAccount(int type) {
    const Result r = Db().Query(
        "select acccode from glacc where tipeacc=? and isgeneral=0 order by acccode limit 1",
        {int64_t{type}});
    return r.Empty() ? std::string() : r.First().Text("acccode");
  }
  // Reads column 0 of the first row as an integer, so the statement must return a row, as a
  // count(*) always does.
  int64_t Count(const std::string& statement) {
    return Db().Query(statement).First().Int(size_t{0});
  }
  TfVendor_In* Entry() {
    return qobject_cast<TfVendor_In*>(window_->Documents().DockedInstance(kVendorEntryScreen));
  }
  // Selecting the whole text makes the typed characters replace what is there; the focus also
  // decides where a following Tab press starts.
  void Type(QWidget* form, const char* name, const QString& text) {
    auto* line = Control<QLineEdit>(form, name);
    line->setFocus();
    line->selectAll();
    TypeText(line, text);
  }
  std::string payable_, asset_;
};

TEST_F(VendorScreensTest, NewVendorTypedInTabOrderSavedAndListed) {
  ASSERT_FALSE(payable_.empty());
  // With no vendors yet, the list shows import and hides export; the end of the test checks that
  // one saved vendor reverses both.
  auto* list = Open<TfPartyList>("Vendor1", kVendorListScreen);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->objectName().toStdString(), "TfVendor");
  EXPECT_EQ(list->windowTitle().toStdString(), "Vendor List");
  list->UpdateImportExport();
  EXPECT_TRUE(Control<QAction>(list, "mnuImport")->isVisible());
  EXPECT_FALSE(Control<QAction>(list, "mnuExport")->isVisible());

  list->NewClick();
  QApplication::processEvents();
  TfVendor_In* entry = Entry();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->windowTitle().toStdString(), kVendorNewCaption);
  const std::vector<std::string> expected = {kName,    kAddress, kCity,     kState,
                                             kZipCode, kCountry, kPhone,    kFax,
                                             kEmail,   kTermsId, kCurrency, kTaxCode};
  // The walk starts on the name field, which is already the first expected entry, so it takes one
  // step fewer than there are names: 11 steps for 12.
  EXPECT_EQ(TabWalk(Control<QLineEdit>(entry, kName), static_cast<int>(expected.size()) - 1),
            expected);

  Type(entry, kId, "v-001");
  // The id reads back upper case; the name is saved upper case too while the address keeps its
  // case, as the query below shows.
  EXPECT_EQ(Control<QLineEdit>(entry, kId)->text(), "V-001");
  Type(entry, kName, "Pabrik Jaya");
  // Tab from the name lands on the address, so the next text goes to whatever field now has the
  // focus.
  PressKey(entry->window()->focusWidget(), Qt::Key_Tab);
  TypeText(entry->window()->focusWidget(), "Jl. Industri 4");
  Type(entry, kAccCode, QString::fromStdString(payable_));
  Click(entry, "btnSave");
  // The last error message is printed when the row is missing, to show why the save was refused.
  ASSERT_EQ(Count("select count(*) from vendor where id='V-001' and name='PABRIK JAYA' and "
                  "address='Jl. Industri 4'"),
            1)
      << LastMessage("error");
  // After a save the form is cleared for the next vendor and returns to its first tab.
  EXPECT_TRUE(Control<QLineEdit>(entry, kId)->text().isEmpty());
  EXPECT_EQ(entry->Tabs()->currentIndex(), 0);

  // Running the command with the list already open; the test keeps using the same list pointer and
  // refreshes it to see the saved vendor.
  window_->RunCommand("Vendor1");
  QApplication::processEvents();
  list->RefreshClick();
  ASSERT_EQ(list->Grid()->RowCount(), 1u);
  EXPECT_EQ(list->Grid()->CellText(0, "id").toStdString(), "V-001");
  list->UpdateImportExport();
  EXPECT_FALSE(Control<QAction>(list, "mnuImport")->isVisible());
  EXPECT_TRUE(Control<QAction>(list, "mnuExport")->isVisible());
}

TEST_F(VendorScreensTest, AnAssetAccountIsRefusedAsPayableAccount) {
  ASSERT_FALSE(asset_.empty());
  window_->RunCommand("scNewVendor");
  QApplication::processEvents();
  TfVendor_In* entry = Entry();
  ASSERT_NE(entry, nullptr);
  Type(entry, kId, "V2");
  Type(entry, kName, "Toko");
  Type(entry, kAccCode, QString::fromStdString(asset_));
  Click(entry, "btnSave");
  EXPECT_EQ(LastMessage("error"), vendor_message::kNotLiabilityAccount);
  EXPECT_EQ(Count("select count(*) from vendor"), 0);
}

TEST_F(VendorScreensTest, RibbonEditVendorRecordOpensTheChosenVendorWithItsFieldsFixed) {
  Db().Execute(
      "insert into vendor(id,name,currency,acccode,becreff) values ('ALPHA','First','IDR',?,1),"
      "('BETA','Second','IDR',?,2)",
      {payable_, payable_});
  // The lookup is modal and opens inside RunCommand, so its handler must be set first; it moves to
  // BETA and accepts.
  OnNextDialog([](QDialog* dialog) {
    auto* lookup = qobject_cast<LookupDialog*>(dialog);
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(lookup->windowTitle().toStdString(), "lookup vendor");
    ASSERT_TRUE(lookup->PositionOn("BETA"));
    lookup->accept();
  });
  window_->RunCommand("scEditVendor");
  QApplication::processEvents();
  TfVendor_In* entry = Entry();
  ASSERT_NE(entry, nullptr);
  // The stored name 'Second' is shown upper case; an existing record keeps its id read-only and
  // its currency disabled.
  EXPECT_EQ(Control<QLineEdit>(entry, kName)->text(), "SECOND");
  EXPECT_EQ(entry->windowTitle().toStdString(), kVendorEntryCaption);
  EXPECT_TRUE(Control<QLineEdit>(entry, kId)->isReadOnly());
  EXPECT_FALSE(Control<QComboBox>(entry, kCurrency)->isEnabled());
}

TEST_F(VendorScreensTest, LeavingForAnotherWindowDiscardsTheEditAndCloses) {
  Db().Execute(
      "insert into vendor(id,name,currency,acccode,becreff) values ('V1','Kept','IDR',?,1)",
      {payable_});
  window_->RunCommand("scNewVendor");
  QApplication::processEvents();
  QPointer<TfVendor_In> entry = Entry();
  ASSERT_NE(entry, nullptr);
  entry->OpenRecord(LookupChoice{0, "V1", {}, {}});
  Type(entry, kName, "Changed");
  ASSERT_TRUE(entry->Model().IsModified());
  // A dialog (a picker, a message) is not another window: the edit stays.
  QDialog own;
  QLineEdit inside(&own);
  entry->FocusMoved(Control<QLineEdit>(entry, kName), &inside);
  QApplication::processEvents();
  ASSERT_FALSE(entry.isNull());
  EXPECT_TRUE(entry->Model().IsModified());

  QWidget other;
  QLineEdit elsewhere(&other);
  other.show();
  other.activateWindow();
  elsewhere.setFocus();
  QApplication::processEvents();
  // The real focus change may already have closed the screen, so the direct call is made only
  // while it still exists.
  if (!entry.isNull()) entry->FocusMoved(Control<QLineEdit>(entry, kName), &elsewhere);
  QApplication::processEvents();
  // processEvents outside a running event loop does not carry out deferred deletions; flushing
  // them here lets the QPointer become null.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(entry.isNull());
  EXPECT_EQ(Count("select count(*) from vendor where name='Kept'"), 1);
}

// Destroying a focused child moves the focus while the screen is being torn down: the focus
// watcher must be gone by then (it ran on a half-destroyed screen when a pop-up menu closed
// with it).
TEST_F(VendorScreensTest, ClosingWithTheFocusInsideIsSafe) {
  window_->RunCommand("scNewVendor");
  QApplication::processEvents();
  QPointer<TfVendor_In> entry = Entry();
  ASSERT_NE(entry, nullptr);
  entry->window()->activateWindow();
  Control<QLineEdit>(entry, kName)->setFocus();
  QApplication::processEvents();
  delete entry.data();
  QApplication::processEvents();
  EXPECT_TRUE(entry.isNull());
}

TEST_F(VendorScreensTest, PickerPositionsOnThePartialIdAndAnswersTheChosenOne) {
  Db().Execute(
      "insert into vendor(id,name,address) values "
      "('ALPHA','A','x'),('BETA','B','y'),('BETTER','C','z')");
  OnNextDialog([](QDialog* dialog) {
    auto* picker = qobject_cast<TfVendorLookUp*>(dialog);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->objectName().toStdString(), "TfVendorLookUp");
    EXPECT_EQ(picker->windowTitle().toStdString(), "Vendor LookUp");
    // The lower-case "bet" puts the picker on row 1, BETA, among ALPHA, BETA and BETTER; the
    // handler then takes row 2, and Return makes Choose answer BETTER.
    EXPECT_EQ(picker->Grid()->CurrentRow(), 1u);
    picker->Grid()->SetCurrentRow(2);
    PressKey(picker->Grid()->View(), Qt::Key_Return);
  });
  EXPECT_EQ(TfVendorLookUp::Choose(Db(), company_.Prompts(), "bet", window_.get()), "BETTER");
}

}  // namespace
}  // namespace tolvek::test
