// The customer screens in the main window: the list opened from its command (import offered
// while it is empty), a customer typed into the entry screen and saved (the list then shows it
// and offers the export), a refusal with its message, a customer opened from the list with its
// fixed fields, and the contact grid's keys.
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>

#include "LedgerScreensFixture.h"
#include "TabOrder.h"
#include "core/receivables/CustomerEntry.h"
#include "ui/forms/LookupDialog.h"
#include "ui/receivables/CustomerEntryWindow.h"
#include "ui/documents/PartyListWindow.h"
#include "ui/receivables/CustomerLookupDialog.h"
#include "ui/receivables/CustomerScreens.h"

namespace tolvek::test {
namespace {

class CustomerScreensTest : public LedgerScreensFixture {
 protected:
  CustomerScreensTest() {
    // Registers the customer screens with the fixture's prompter, so their questions and errors
    // land in company_.Prompts() where the tests answer them and read them back, and then applies
    // the window's command map.
    RegisterCustomerScreens(*window_, session_, company_.Prompts());
    window_->ApplyCommandMap();
    // Takes the lowest matching account code; receivable_ stays empty when no row matches, which
    // the first test asserts against before it relies on the value.
    const Result r = Db().Query("select acccode from glacc where tipeacc=1 and isgeneral=0 order by acccode limit 1");
    if (!r.Empty()) receivable_ = r.First().Text("acccode");
  }
  // Reads the first cell by position, so the statement must return at least one row, as a count(*)
  // always does.
  int64_t Count(const std::string& statement) { return Db().Query(statement).First().Int(size_t{0}); }
  // The entry screen docked in the main window's document area; null when it is not docked, or
  // when qobject_cast finds that the docked widget is not a TfCust_In.
  TfCust_In* Entry() {
    return qobject_cast<TfCust_In*>(window_->Documents().DockedInstance(kCustomerEntryScreen));
  }
  // Focusing the edit and selecting all of its text makes the typed keys replace the old value
  // instead of appending to it, and the screen's own input handling (the upper-casing checked
  // below) still runs.
  void Type(QWidget* form, const char* name, const QString& text) {
    auto* line = Control<QLineEdit>(form, name);
    line->setFocus();
    line->selectAll();
    TypeText(line, text);
  }
  // Account code put into new customers' acccode by the tests.
  std::string receivable_;
};

TEST_F(CustomerScreensTest, NewCustomerTypedSavedAndListedWithItsBalance) {
  ASSERT_FALSE(receivable_.empty());
  // With no customers the grid is empty, so only the import action is offered.
  auto* list = Open<TfPartyList>("Customer1", kCustomerListScreen);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->windowTitle().toStdString(), "Customer List");
  EXPECT_EQ(list->Grid()->RowCount(), 0u);
  list->UpdateImportExport();
  EXPECT_TRUE(Control<QAction>(list, "mnuImport")->isVisible());
  EXPECT_FALSE(Control<QAction>(list, "mnuExport")->isVisible());

  // processEvents lets the docked entry screen appear before Entry() looks it up.
  list->NewClick();
  QApplication::processEvents();
  TfCust_In* entry = Entry();
  ASSERT_NE(entry, nullptr);
  // A new record carries the new-record caption, on its tab too.
  EXPECT_EQ(entry->windowTitle().toStdString(), CustomerEntry::kNewCaption);
  EXPECT_EQ(window_->Documents().tabText(window_->Documents().indexOf(entry)).toStdString(),
            CustomerEntry::kNewCaption);
  EXPECT_FALSE(Control<QLineEdit>(entry, customer_field::kId)->isReadOnly());
  // The id is typed in lower case and the field upper-cases it, so the save writes C-001; the name
  // is stored as TOKO MAKMUR in the same way.
  Type(entry, customer_field::kId, "c-001");
  EXPECT_EQ(Control<QLineEdit>(entry, customer_field::kId)->text(), "C-001");
  Type(entry, customer_field::kName, "Toko Makmur");
  Type(entry, customer_field::kAccCode, QString::fromStdString(receivable_));
  Click(entry, "btnSave");
  // If the save is refused, the last error message tells why.
  ASSERT_EQ(Count("select count(*) from customer where id='C-001' and name='TOKO MAKMUR'"), 1)
      << LastMessage("error");
  // The next customer starts on the first tab.
  EXPECT_TRUE(Control<QLineEdit>(entry, customer_field::kId)->text().isEmpty());
  EXPECT_EQ(entry->Tabs()->currentIndex(), 0);

  // An invoice of 1250 for C-001 gives the list a balance to show, formatted with a thousands
  // separator and two decimals as 1,250.00.
  Db().Execute("insert into icslm(nofaktur,tipe,custid,tglfaktur,jlhtotal,iscash) values "
               "('INV-1','1','C-001','2026/05/02',1250,0)");
  // The list command runs again while the list is already open, and an explicit refresh then
  // rereads its rows.
  window_->RunCommand("Customer1");
  QApplication::processEvents();
  list->RefreshClick();
  ASSERT_EQ(list->Grid()->RowCount(), 1u);
  EXPECT_EQ(list->Grid()->CellText(0, "id").toStdString(), "C-001");
  EXPECT_EQ(list->Grid()->CellText(0, "curbal").toStdString(), "1,250.00");
  // With one row the offer is reversed: export is shown and import is hidden.
  list->UpdateImportExport();
  EXPECT_FALSE(Control<QAction>(list, "mnuImport")->isVisible());
  EXPECT_TRUE(Control<QAction>(list, "mnuExport")->isVisible());
}

TEST_F(CustomerScreensTest, TabOnTheCompanyPageFollowsTheVisualOrder) {
  window_->RunCommand("scNewCustomer");
  QApplication::processEvents();
  TfCust_In* entry = Entry();
  ASSERT_NE(entry, nullptr);
  using namespace customer_field;
  // Down the left column (an address typed after the company lands in Address), then the right.
  const std::vector<std::string> expected = {kName,  kAddress, kCity, kState, kZipCode, kCountry, kBusiness,
                                             kPhone, kFax,     kPager, kEmail, kPlafon,  kOverdue, kNpwp,
                                             kTaxCode};
  // The walk starts on the name field and takes size-1 Tab steps, so the names it reaches are
  // compared against all fifteen expected fields.
  EXPECT_EQ(TabWalk(Control<QLineEdit>(entry, kName), static_cast<int>(expected.size()) - 1), expected);
  Type(entry, kName, "Toko");
  // The Tab lands wherever focus goes next, and the typing goes to that widget; the check then
  // proves it was Address.
  PressKey(entry->window()->focusWidget(), Qt::Key_Tab);
  TypeText(entry->window()->focusWidget(), "Jl. Merdeka 1");
  EXPECT_EQ(Control<QLineEdit>(entry, kAddress)->text(), "Jl. Merdeka 1");
  EXPECT_TRUE(Control<QComboBox>(entry, kBusiness)->currentText().isEmpty());
}

TEST_F(CustomerScreensTest, RibbonNewCustomerRefusesAnIdOfPunctuationOnly) {
  window_->RunCommand("scNewCustomer");
  QApplication::processEvents();
  TfCust_In* entry = Entry();
  ASSERT_NE(entry, nullptr);
  // An id of punctuation alone is refused with kIdWithoutLetters, and the customer table stays
  // empty.
  Type(entry, customer_field::kId, "-.-");
  Type(entry, customer_field::kName, "Nobody");
  Click(entry, "btnSave");
  EXPECT_EQ(LastMessage("error"), customer_message::kIdWithoutLetters);
  EXPECT_EQ(Count("select count(*) from customer"), 0);
  // The refusal leaves the typed fields in place, the name already upper-cased.
  EXPECT_EQ(Control<QLineEdit>(entry, customer_field::kName)->text(), "NOBODY");
}

TEST_F(CustomerScreensTest, ListOpensTheCustomerWithIdAndCurrencyFixedAndContactsByKey) {
  // The shared becreff value 5 ties the contact inserted next to this customer.
  Db().Execute("insert into customer(id,name,currency,acccode,becreff) values ('C1','First','IDR',?,5)",
               {receivable_});
  Db().Execute("insert into custctt(becreff,first,phone) values (5,'Ani','021')");
  auto* list = Open<TfPartyList>("Customer1", kCustomerListScreen);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Grid()->RowCount(), 1u);
  // Edit acts on the current row, so a row is selected first.
  list->Grid()->SetCurrentRow(0);
  list->EditClick();
  QApplication::processEvents();
  TfCust_In* entry = Entry();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(Control<QLineEdit>(entry, customer_field::kId)->text(), "C1");
  EXPECT_EQ(entry->windowTitle().toStdString(), CustomerEntry::kCaption);
  // For a customer that already exists, the id is read-only and the currency and the implicit
  // checkbox are disabled; for a new record the id stays editable.
  EXPECT_TRUE(Control<QLineEdit>(entry, customer_field::kId)->isReadOnly());
  EXPECT_FALSE(Control<QComboBox>(entry, customer_field::kCurrency)->isEnabled());
  EXPECT_FALSE(Control<QCheckBox>(entry, customer_field::kImplicit)->isEnabled());
  ASSERT_EQ(entry->ContactGrid()->RowCount(), 1u);
  EXPECT_EQ(entry->ContactGrid()->CellText(0, "first").toStdString(), "Ani");

  // "." in the contact grid asks, then removes the contact until "Apply".
  entry->Tabs()->setCurrentIndex(1);
  entry->ContactGrid()->SetCurrentRow(0);
  // The queued Yes answers the confirmation. The custctt count of 1 afterwards shows that the
  // removal is only pending in the grid.
  company_.Prompts().Answers({Answer::Yes});
  PressKey(entry->ContactGrid()->View(), Qt::Key_Period);
  EXPECT_EQ(company_.Prompts().Log().back().text, contact_message::kConfirmDelete);
  EXPECT_EQ(entry->ContactGrid()->RowCount(), 0u);
  EXPECT_EQ(Count("select count(*) from custctt"), 1);
  // Saving the entry carries out the pending removal.
  Click(entry, "btnSave");
  EXPECT_EQ(Count("select count(*) from custctt"), 0) << LastMessage("error");
}

TEST_F(CustomerScreensTest, RibbonEditCustomerRecordChoosesFromTheLookup) {
  Db().Execute("insert into customer(id,name,currency) values ('ALPHA','First','IDR'),('BETA','Second','IDR')");
  // The lookup opens modally from the command. The handler positions it on BETA and accepts, and
  // the entry then shows BETA with its name upper-cased to SECOND.
  OnNextDialog([](QDialog* dialog) {
    auto* lookup = qobject_cast<LookupDialog*>(dialog);
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(lookup->windowTitle().toStdString(), "lookup customer");
    ASSERT_TRUE(lookup->PositionOn("BETA"));
    lookup->accept();
  });
  window_->RunCommand("scEditCustomer");
  QApplication::processEvents();
  TfCust_In* entry = Entry();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(Control<QLineEdit>(entry, customer_field::kId)->text(), "BETA");
  EXPECT_EQ(Control<QLineEdit>(entry, customer_field::kName)->text(), "SECOND");
}

TEST_F(CustomerScreensTest, PickerPositionsOnThePartialIdAndAnswersTheChosenOne) {
  Db().Execute("insert into customer(id,name) values ('ALPHA','A'),('BETA','B'),('BETTER','C')");
  OnNextDialog([](QDialog* dialog) {
    auto* picker = qobject_cast<TfCustLookUp*>(dialog);
    ASSERT_NE(picker, nullptr);
    // The partial id "bet" first matches BETA, at row 1 of ALPHA, BETA, BETTER. Return on row 2
    // makes Choose answer BETTER.
    EXPECT_EQ(picker->Grid()->CurrentRow(), 1u);
    picker->Grid()->SetCurrentRow(2);
    PressKey(picker->Grid()->View(), Qt::Key_Return);
  });
  EXPECT_EQ(TfCustLookUp::Choose(Db(), company_.Prompts(), "bet", window_.get()), "BETTER");
}

}  // namespace
}  // namespace tolvek::test
