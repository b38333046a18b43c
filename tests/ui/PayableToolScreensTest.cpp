// The payable tools opened from their commands in the main window: "Vendor Activity" over a
// vendor with a bill partly paid, and "Vendor Opening Balance" filled from the keyboard.
#include "LedgerScreensFixture.h"
#include "PartyOpeningSupport.h"
#include "core/payables/VendorOpening.h"
#include "ui/forms/DataGrid.h"
#include "ui/forms/FieldEditors.h"
#include "ui/forms/GridCells.h"
#include "ui/payables/PayableToolScreens.h"
#include "ui/payables/VendorActivityWindow.h"
#include "ui/payables/VendorOpeningWindow.h"

namespace tolvek::test {
namespace {

// Grid columns of the vendor screen, in order: no salesman.
struct VCol {
  // Column indices 0 to 5, so kRate is 4 and kAmount is 5. The opening test asserts that the model
  // has exactly these six columns and that column kRate is captioned "Rate".
  enum { kType, kInvoice, kDate, kTerms, kRate, kAmount };
};

// Fixture that puts the payable tool screens on the fixture's main window and keeps two posting
// accounts for the vendors that AddVendors creates.
class PayableToolScreensTest : public LedgerScreensFixture {
 protected:
  PayableToolScreensTest() {
    // The screens are registered before ApplyCommandMap, so the map is applied with their commands
    // present, and the tests then open the screens by command name.
    RegisterPayableToolScreens(*window_, session_, company_.Prompts());
    window_->ApplyCommandMap();
    // Takes the first two non-general accounts by code. AddVendors reads them with at(), which
    // throws std::out_of_range if the query found fewer than two.
    Result accounts = Db().Query("select acccode from glacc where isgeneral=0 order by acccode limit 2");
    for (Row row : accounts) accounts_.push_back(row.Text("acccode"));
  }
  // Two vendors on their own payable accounts and 30-day terms.
  void AddVendors() {
    // Each vendor gets its own account, so the opening test can read each vendor's initial balance
    // separately from glacc.
    Db().Execute("insert into vendor(id,name,currency,acccode) values ('OV1','Opening Vendor','IDR',?),"
                 "('OV2','Other Vendor','IDR',?)",
                 {accounts_.at(0), accounts_.at(1)});
    // "N30" is the terms code typed into every document's Terms cell.
    Db().Execute("insert into deftop(termsid,netdue) values ('N30',30)");
  }
  // Reads the first column of the first result row as an integer, so it suits single-value queries
  // such as count(*).
  int64_t Count(const std::string& statement) { return Db().Query(statement).First().Int(size_t{0}); }
  Decimal InitialBalance(const std::string& account) {
    return Db().Query("select initbal from glacc where acccode=?", {account}).First().Dec("initbal");
  }
  // Replaces whatever the lookup holds with the id and confirms with Enter. processEvents lets
  // queued work finish before the caller checks the vendor name. The opening test passes "ov1" in
  // lower case and still gets "Opening Vendor".
  void Choose(TfInitVendor* screen, const QString& id) {
    QLineEdit* edit = Control<LookupEdit>(screen, "mVendorID")->Edit();
    edit->setFocus();
    edit->selectAll();
    TypeText(edit, id);
    PressKey(edit, Qt::Key_Return);
    QApplication::processEvents();
  }
  // Types one document into the blank row from its "Type" cell on, Tab between the cells and
  // Enter after the amount.
  void TypeDocument(TfInitVendor* screen, const QString& type, const std::vector<QString>& cells) {
    EntryGrid* grid = screen->Grid();
    // The last model row is the blank one that new documents are typed into.
    const int row = screen->Rows()->rowCount() - 1;
    grid->setFocus();
    grid->setCurrentIndex(screen->Rows()->index(row, VCol::kType));
    // Only the first letter is typed, "p" for purchase or "d" for debit note, and the cell then
    // shows the full word, as the opening test checks.
    TypeText(grid, type.left(1));
    // The leading empty entry stands for the Type cell, which already has its letter. For
    // {"b-1","04/15/2026","N30","","1,000"} the tabbed list becomes
    // {"","b-1","04/15/2026","N30",""} over Type, Invoice, Date, Terms and Rate, and "1,000" goes
    // into Amount followed by Enter. cells must not be empty, since end() - 1 and back() need an
    // element.
    std::vector<QString> tabbed(cells.begin(), cells.end() - 1);
    tabbed.insert(tabbed.begin(), QString());
    WalkRow(grid, tabbed, Qt::Key_Tab);
    WalkRow(grid, {cells.back()}, Qt::Key_Return);
  }
  // Codes of the two accounts found in the constructor, in code order.
  std::vector<std::string> accounts_;
};

TEST_F(PayableToolScreensTest, VendorActivityListsBalancesAndRefreshes) {
  Db().Execute("insert into vendor(id,name,currency,acccode) values ('VA1','Activity Vendor','IDR','2101')");
  // One purchase bill of 1000 for VA1, so purchase and balance both start at 1,000.00.
  Db().Execute("insert into icbym(nofaktur,becreff,tipe,suppid,tglfaktur,jlhtotal) values "
               "('VB-1',9001,'1','VA1','2026/01/05',1000)");
  auto* screen = Open<TfVdrAct>("VendorBalance2", kVendorActivityScreen);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->windowTitle(), "Vendor Activity");
  DataGrid* grid = screen->Grid();
  ASSERT_EQ(grid->RowCount(), 1u);
  EXPECT_EQ(grid->CellText(0, "id").toStdString(), "VA1");
  EXPECT_EQ(grid->CellText(0, "purchase").toStdString(), "1,000.00");
  EXPECT_EQ(grid->CellText(0, "balance").toStdString(), "1,000.00");

  // A bill payment counts; a voucher of another kind does not.
  Db().Execute("insert into kasbank(nobukti,becreff,transtype,tglbukti,suppid) values "
               "('VA-P',9002,'2','2026/01/09','VA1'),('VA-X',9003,'4','2026/01/09','VA1')");
  // Both invoice rows point at VB-1 and at a voucher through becreff: 9002 is the transtype '2'
  // voucher and 9003 the transtype '4' one. After refresh the payment is 400 and the balance is
  // 1000 - 400 = 600, with the 50 left out.
  Db().Execute("insert into invoice(becreff,nofaktur,amount,paid,type) values (9002,'VB-1',400,400,'F'),"
               "(9003,'VB-1',50,50,'F')");
  Click(screen, "btnRefresh");
  EXPECT_EQ(grid->CellText(0, "payment").toStdString(), "400.00");
  EXPECT_EQ(grid->CellText(0, "balance").toStdString(), "600.00");
  // With a single vendor row, the footer total equals that row's balance.
  EXPECT_EQ(grid->FooterText("balance").toStdString(), "600.00");

  // "History" opens the transaction tracing of the current row's vendor.
  grid->SetCurrentRow(0);
  std::string shown;
  // The handler records which dialog opened and rejects it, so the dialog closes and the test goes
  // on.
  OnNextDialog([&shown](QDialog* dialog) {
    shown = dialog->objectName().toStdString();
    dialog->reject();
  });
  Click(screen, "btnHistory");
  EXPECT_EQ(shown, "TfVendorHist");
}

TEST_F(PayableToolScreensTest, OpeningBillsAndDebitNoteEnteredByKeyboardAndUpdated) {
  AddVendors();
  // OV2 already holds a bill of 40 at rate 2, which the update turns into 40 × 2 = 80 on OV2's
  // account.
  Db().Execute("insert into icbym(nofaktur,becreff,tipe,suppid,tglfaktur,jlhtotal,rate,islastnote,isapmodul,iscash) "
               "values ('OV-2',8001,'1','OV2','2026/03/01',40,2,1,1,0)");
  auto* screen = Open<TfInitVendor>("SaldoAwalHutang1", kVendorOpeningScreen);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->windowTitle(), "Vendor Opening Balance");
  // The down payment field stays disabled while no vendor is chosen.
  EXPECT_FALSE(Control<DecimalEdit>(screen, "mDPBalance")->isEnabled());
  ASSERT_EQ(screen->Rows()->columnCount(), 6);
  EXPECT_EQ(screen->Rows()->headerData(VCol::kRate, Qt::Horizontal).toString(), "Rate");

  // Two purchases and one debit note for OV1: 1000 + 500 - 200 gives the 1,300.00 total and the
  // -1300 initial balance checked below.
  Choose(screen, "ov1");
  EXPECT_EQ(Control<QLineEdit>(screen, "mVendorName")->text(), "Opening Vendor");
  TypeDocument(screen, "purchase", {"b-1", "04/15/2026", "N30", "", "1,000"});
  TypeDocument(screen, "purchase", {"b-2", "04/20/2026", "N30", "", "500"});
  TypeDocument(screen, "debit note", {"dn-1", "04/25/2026", "N30", "", "200"});
  // Streaming the last error explains why a document was refused.
  ASSERT_EQ(Count("select count(*) from icbym where suppid='OV1'"), 3) << LastMessage("error");
  // The debit note is stored with tipe '2' and its number upper-cased from "dn-1".
  EXPECT_EQ(Count("select count(*) from icbym where suppid='OV1' and tipe='2' and nofaktur='DN-1'"), 1);
  EXPECT_EQ(CellText(screen->Grid(), 0, VCol::kType), "purchase");
  EXPECT_EQ(Control<QLabel>(screen, "lblTotal")->text(), "Total: 1,300.00");

  Click(screen, "btnUpdate");
  EXPECT_EQ(LastMessage("inform"), "initial balance of Opening Vendor already updated !");
  // The balances are stored negative: -1300 for OV1 and -80 for OV2.
  EXPECT_EQ(InitialBalance(accounts_[0]), D("-1300"));
  EXPECT_EQ(InitialBalance(accounts_[1]), D("-80"));  // the other vendor, at its rate

  // The down payment is held in debet of the vendor's kind.
  auto* dp = Control<DecimalEdit>(screen, "mDPBalance");
  dp->setFocus();
  dp->selectAll();
  TypeText(dp, "75");
  PressKey(dp, Qt::Key_Return);
  // Enter on the field stores the 75 at once, as a dptrans row for OV1 with debet 75 and credit 0.
  EXPECT_EQ(Count("select count(*) from dptrans where sourceid='OV1' and tipe='1' and debet=75 and credit=0"), 1);
}

// The cases build on the same row 0, each adding one field, so each refusal reports the first
// check still failing. An amount alone lacks a number, a number lacks a date, "05/01/2026" meets
// kWithinPeriod, and "04/01/2026" moves on to terms. An amount of 0 still reports missing terms,
// so terms are checked before the amount.
TEST_F(PayableToolScreensTest, OpeningRefusalsShowTheirMessageInOrder) {
  AddVendors();
  auto* screen = Open<TfInitVendor>("SaldoAwalHutang1", kVendorOpeningScreen);
  ASSERT_NE(screen, nullptr);
  Choose(screen, "OV1");
  struct Case {
    int column;
    QString text;
    const char* message;
  } cases[] = {
      {VCol::kAmount, "10", VendorOpening::kNoNumber},
      {VCol::kInvoice, "r-1", VendorOpening::kNoDate},
      {VCol::kDate, "05/01/2026", VendorOpening::kWithinPeriod},
      {VCol::kDate, "04/01/2026", VendorOpening::kNoTerms},
      {VCol::kAmount, "0", VendorOpening::kNoTerms},
  };
  for (const Case& c : cases) {
    TypeIntoCell(screen->Grid(), 0, c.column, c.text);
    // Clearing the prompts before each click makes LastMessage report that click alone.
    company_.Prompts().Clear();
    Click(screen, "btnSaveRow");
    EXPECT_EQ(LastMessage("error"), c.message);
    // A refused row writes nothing to icbym and leaves no row pending.
    EXPECT_EQ(Count("select count(*) from icbym"), 0);
    EXPECT_EQ(screen->Rows()->PendingRow(), 0);
  }
  // With terms filled in, the zero amount left by the last case is the only thing left to refuse.
  TypeIntoCell(screen->Grid(), 0, VCol::kTerms, "N30");
  Click(screen, "btnSaveRow");
  EXPECT_EQ(LastMessage("error"), VendorOpening::kNoAmount);
}

TEST_F(PayableToolScreensTest, OpeningCommandRefusedWithoutVendors) {
  // No vendors exist in this test, so the command refuses to open the screen and nothing is
  // docked.
  window_->RunCommand("SaldoAwalHutang1");
  EXPECT_EQ(window_->Documents().DockedInstance(kVendorOpeningScreen), nullptr);
  EXPECT_EQ(LastMessage("error"), "please enter vendor list first !");
}

}  // namespace
}  // namespace tolvek::test
