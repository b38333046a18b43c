// The receivable tools beside the documents: "Customer Opening Balance" opened from its
// command and filled through its header and grid, and the "Receivable Note" picker driven as
// the customer payment screen shows it.
#include <QComboBox>
#include <QKeyEvent>

#include "LedgerScreensFixture.h"
#include "PartyOpeningSupport.h"
#include "core/receivables/CustomerOpening.h"
#include "ui/forms/EntryGrid.h"
#include "ui/forms/FieldEditors.h"
#include "ui/forms/GridCells.h"
#include "ui/receivables/CustomerOpeningWindow.h"
#include "ui/receivables/ReceivablePickerDialog.h"
#include "ui/receivables/ReceivableToolScreens.h"

namespace tolvek::test {
namespace {

// Grid columns of the customer screen, in order.
struct OCol {
  enum { kType, kInvoice, kDate, kTerms, kSales, kRate, kAmount };
};

class CustomerOpeningScreensTest : public LedgerScreensFixture {
 protected:
  CustomerOpeningScreensTest() {
    RegisterReceivableToolScreens(*window_, session_, company_.Prompts());
    window_->ApplyCommandMap();
    Result accounts = Db().Query("select acccode from glacc where isgeneral=0 order by acccode limit 2");
    for (Row row : accounts) accounts_.push_back(row.Text("acccode"));
  }
  // Two customers on their own receivable accounts, a salesman and 30-day terms.
  void AddCustomers() {
    Db().Execute("insert into customer(id,name,currency,acccode) values ('OC1','Opening One','IDR',?),"
                 "('OC2','Opening Two','IDR',?)",
                 {accounts_.at(0), accounts_.at(1)});
    Db().Execute("insert into sales(id,name) values ('S1','Sam')");
    Db().Execute("insert into deftop(termsid,netdue) values ('N30',30)");
  }
  int64_t Count(const std::string& statement) { return Db().Query(statement).First().Int(size_t{0}); }
  Decimal InitialBalance(const std::string& account) {
    return Db().Query("select initbal from glacc where acccode=?", {account}).First().Dec("initbal");
  }
  void Choose(TfInitCustomer* screen, const QString& id) {
    QLineEdit* edit = Control<LookupEdit>(screen, "mCustID")->Edit();
    edit->setFocus();
    edit->selectAll();
    TypeText(edit, id);
    PressKey(edit, Qt::Key_Return);
    QApplication::processEvents();
  }
  // One opening document typed into `row`; empty texts leave their cell alone.
  void TypeDocument(TfInitCustomer* screen, int row, const std::vector<QString>& cells) {
    for (size_t c = 0; c < cells.size(); ++c) {
      if (cells[c].isEmpty()) continue;
      if (c == OCol::kType)
        ChooseInCell(screen->Grid(), row, OCol::kType, cells[c]);
      else
        TypeIntoCell(screen->Grid(), row, static_cast<int>(c), cells[c]);
    }
  }
  std::vector<std::string> accounts_;
};

TEST_F(CustomerOpeningScreensTest, OpeningDocumentsEnteredRefusedAndUpdated) {
  AddCustomers();
  Db().Execute("insert into icslm(nofaktur,becreff,tipe,custid,tglfaktur,jlhtotal,rate,islastnote,isarmodul,iscash) "
               "values ('OB-2',8001,'1','OC2','2026/03/01',40,2,1,1,0)");
  auto* screen = Open<TfInitCustomer>("SaldoAwalPiutang1", kCustomerOpeningScreen);
  ASSERT_NE(screen, nullptr);
  // Nothing is editable before a customer is chosen.
  EXPECT_FALSE(Control<DecimalEdit>(screen, "mDPBalance")->isEnabled());
  EXPECT_EQ(screen->Rows()->rowCount(), 0);

  Choose(screen, "oc1");
  EXPECT_EQ(Control<QLineEdit>(screen, "mCustName")->text(), "Opening One");
  EXPECT_EQ(Control<QLineEdit>(screen, "mCurrency")->text(), "IDR");
  EXPECT_FALSE(screen->UpdateButton()->isEnabled());  // until something is edited
  ASSERT_EQ(screen->Rows()->rowCount(), 1);           // the blank row of a new document

  TypeDocument(screen, 0, {"sales", "ob-1", "04/15/2026", "N30", "S1", "", "1,000"});
  Click(screen, "btnSaveRow");
  ASSERT_EQ(Count("select count(*) from icslm where custid='OC1'"), 1) << LastMessage("error");
  Result saved = Db().Query("select duedate, posted, jlhtotal, jlhdpp from icslm where nofaktur='OB-1'");
  EXPECT_EQ(saved.First().DateValue("duedate"), Date(2026, 5, 15));
  EXPECT_EQ(saved.First().Int("posted"), 1);
  EXPECT_EQ(saved.First().Dec("jlhtotal"), D("1000"));
  EXPECT_EQ(saved.First().Dec("jlhdpp"), D("1000"));
  EXPECT_EQ(Count("select count(*) from gljrl"), 0);  // opening documents are never posted

  // A document dated on the first day of the period is refused and stays in edit.
  TypeDocument(screen, 1, {"credit note", "ob-cn", "05/01/2026", "", "S1", "", "300"});
  Click(screen, "btnSaveRow");
  EXPECT_EQ(LastMessage("error"), CustomerOpening::kWithinPeriod);
  EXPECT_EQ(Count("select count(*) from icslm where custid='OC1'"), 1);
  EXPECT_EQ(screen->Rows()->PendingRow(), 1);
  EXPECT_EQ(CellText(screen->Grid(), 1, OCol::kType), "credit note");

  // The day before is taken by "Update", which recomputes every customer's account.
  TypeIntoCell(screen->Grid(), 1, OCol::kDate, "04/30/2026");
  Click(screen, "btnUpdate");
  EXPECT_EQ(LastMessage("inform"), "initial balance of Opening One already updated !");
  EXPECT_EQ(Count("select count(*) from icslm where custid='OC1' and tipe='2'"), 1);
  EXPECT_EQ(InitialBalance(accounts_[0]), D("700"));
  EXPECT_EQ(InitialBalance(accounts_[1]), D("80"));  // the other customer, at its rate
  EXPECT_EQ(Control<QLabel>(screen, "lblTotal")->text(), "Total: 700.00");
  EXPECT_FALSE(screen->UpdateButton()->isEnabled());
}

TEST_F(CustomerOpeningScreensTest, RefusalsShowTheirMessageInOrder) {
  AddCustomers();
  auto* screen = Open<TfInitCustomer>("SaldoAwalPiutang1", kCustomerOpeningScreen);
  ASSERT_NE(screen, nullptr);
  Choose(screen, "OC1");
  struct Case {
    std::vector<QString> cells;
    const char* message;
  } cases[] = {
      {{"sales", "r-1", "", "", "S1", "", "10"}, CustomerOpening::kNoDate},
      {{"", "", "04/01/2026", "", "", "", "0"}, CustomerOpening::kNoAmount},
      {{"", "", "", "", " ", "", "10"}, CustomerOpening::kNoSales},  // a blank clears the salesman
  };
  for (const Case& c : cases) {
    TypeDocument(screen, 0, c.cells);
    Click(screen, "btnSaveRow");
    EXPECT_EQ(LastMessage("error"), c.message);
    EXPECT_EQ(Count("select count(*) from icslm"), 0);
  }
  // A type other than the two is not taken.
  EXPECT_FALSE(screen->Rows()->setData(screen->Rows()->index(0, OCol::kType), QStringLiteral("cash")));
  EXPECT_EQ(CellText(screen->Grid(), 0, OCol::kType), "sales");
}

// Tab and Enter move cell by cell through a row as in every entry grid; the "Type" cell is a
// drop-down of the two types; leaving the last cell saves the row and opens the next one.
TEST_F(CustomerOpeningScreensTest, KeyboardWalksTheRowCellByCell) {
  AddCustomers();
  auto* screen = Open<TfInitCustomer>("SaldoAwalPiutang1", kCustomerOpeningScreen);
  ASSERT_NE(screen, nullptr);
  Choose(screen, "OC1");
  EntryGrid* grid = screen->Grid();
  grid->setFocus();
  grid->setCurrentIndex(screen->Rows()->index(0, OCol::kType));
  TypeText(grid, "c");  // typing opens the drop-down on the entry starting with it
  auto* type = qobject_cast<QComboBox*>(grid->OpenEditor());
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->count(), 2);
  EXPECT_EQ(type->currentText(), "credit note");
  PressKey(type, Qt::Key_Up);
  EXPECT_EQ(type->currentText(), "sales");
  PressKey(type, Qt::Key_Down);
  const std::vector<int> by_tab = WalkRow(grid, {"", "ob-k", "03/31/2026", "N30", "S1", ""}, Qt::Key_Tab);
  EXPECT_EQ(by_tab, (std::vector<int>{OCol::kType, OCol::kInvoice, OCol::kDate, OCol::kTerms, OCol::kSales,
                                      OCol::kRate}));
  EXPECT_EQ(grid->currentIndex().column(), static_cast<int>(OCol::kAmount));
  // Enter from the last cell saves the row; the cursor goes on to the new blank row.
  WalkRow(grid, {"250"}, Qt::Key_Return);
  ASSERT_EQ(Count("select count(*) from icslm where custid='OC1' and tipe='2' and nofaktur='OB-K'"), 1)
      << LastMessage("error");
  EXPECT_EQ(grid->currentIndex().row(), 1);
  EXPECT_EQ(grid->currentIndex().column(), static_cast<int>(OCol::kType));
  EXPECT_EQ(Control<QLabel>(screen, "lblTotal")->text(), "Total: (250.00)");
  // Enter walks the same way, Shift+Tab goes back.
  const std::vector<int> by_enter = WalkRow(grid, {"", "ob-e"}, Qt::Key_Return);
  EXPECT_EQ(by_enter, (std::vector<int>{OCol::kType, OCol::kInvoice}));
  EXPECT_EQ(grid->currentIndex().column(), static_cast<int>(OCol::kDate));
  QKeyEvent back(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
  QApplication::sendEvent(grid->OpenEditor(), &back);
  EXPECT_EQ(grid->currentIndex().column(), static_cast<int>(OCol::kInvoice));
}

TEST_F(CustomerOpeningScreensTest, DownPaymentReplacedOnEveryChange) {
  AddCustomers();
  auto* screen = Open<TfInitCustomer>("SaldoAwalPiutang1", kCustomerOpeningScreen);
  ASSERT_NE(screen, nullptr);
  Choose(screen, "OC1");
  auto* dp = Control<DecimalEdit>(screen, "mDPBalance");
  ASSERT_TRUE(dp->isEnabled());
  for (const char* amount : {"250", "300"}) {
    dp->setFocus();
    dp->selectAll();
    TypeText(dp, amount);
    PressKey(dp, Qt::Key_Return);
  }
  Result rows = Db().Query("select tanggal, debet from dptrans where sourceid='OC1' and reffid='initbal'");
  ASSERT_EQ(rows.RowCount(), 1u);
  EXPECT_EQ(rows.First().DateValue("tanggal"), Date(2026, 4, 30));
  EXPECT_EQ(rows.First().Dec("debet"), D("300"));
  Choose(screen, "OC2");
  Choose(screen, "OC1");
  EXPECT_EQ(dp->Value(), D("300"));
}

TEST_F(CustomerOpeningScreensTest, CommandRefusedWithoutCustomers) {
  window_->RunCommand("SaldoAwalPiutang1");
  EXPECT_EQ(window_->Documents().DockedInstance(kCustomerOpeningScreen), nullptr);
  EXPECT_EQ(LastMessage("error"), "please enter customer list first !");
}

// The picker over two customers: an invoice partly paid by a receipt, a credit note partly
// used, a fully paid invoice and a cash sale.
class ReceivablePickerDialogTest : public CustomerOpeningScreensTest {
 protected:
  ReceivablePickerDialogTest() {
    Db().Execute("insert into area(areacode,areaname) values ('N','North')");
    Db().Execute("insert into customer(id,name,currency,areacode) values ('P1','Picker One','IDR','N'),"
                 "('P2','Picker Two','USD',null)");
    Db().Execute(
        "insert into icslm(nofaktur,becreff,tipe,custid,tglfaktur,jlhtotal,lastpaid,iscash,currency) values "
        "('PK-1',7001,'1','P1','2026/05/05',1000,0,0,'IDR'),('PK-CN',7002,'2','P1','2026/05/06',500,200,0,'IDR'),"
        "('PK-PAID',7003,'1','P1','2026/05/07',300,300,0,'IDR'),('PK-CASH',7004,'1','P1','2026/05/07',90,0,1,'IDR'),"
        "('PK-2',7005,'1','P2','2026/05/08',80,0,0,'USD')");
    Db().Execute("insert into kasbank(nobukti,becreff,transtype,tglbukti,custid) values "
                 "('PK-R',7101,'1','2026/05/09','P1')");
    Db().Execute("insert into invoice(becreff,nofaktur,amount,paid,type) values (7101,'PK-1',400,400,'F')");
  }
  std::optional<std::vector<PickerRow>> Show(PickerFilter kind, const std::string& text,
                                             std::function<void(TfListAR*)> drive) {
    OnNextDialog([drive = std::move(drive)](QDialog* dialog) {
      auto* picker = qobject_cast<TfListAR*>(dialog);
      ASSERT_NE(picker, nullptr);
      drive(picker);
    });
    return ChooseReceivables(Db(), session_.Formats(), company_.Prompts(), window_.get(), kind, text);
  }
};

TEST_F(ReceivablePickerDialogTest, FiltersShowSignedOpenAmountsAndTickedRowsAreChosen) {
  std::vector<std::vector<std::string>> shown;
  const auto chosen = Show(PickerFilter::Customer, "Picker One", [&](TfListAR* picker) {
    QTableWidget* grid = picker->Grid();
    auto capture = [&] {
      std::vector<std::string> rows;
      for (int r = 0; r < grid->rowCount(); ++r)
        rows.push_back(grid->item(r, 3)->text().toStdString() + " " + grid->item(r, 6)->text().toStdString());
      shown.push_back(rows);
    };
    capture();
    picker->FilterKind()->setCurrentIndex(static_cast<int>(PickerFilter::Area));
    capture();  // a new kind lists nothing until its text is chosen
    ASSERT_EQ(picker->FilterText()->count(), 1);
    picker->TextChosen(0);
    capture();
    picker->FilterKind()->setCurrentIndex(static_cast<int>(PickerFilter::All));
    capture();
    grid->item(1, 0)->setCheckState(Qt::Checked);  // PK-CN
    grid->item(0, 0)->setCheckState(Qt::Checked);
    grid->item(0, 0)->setCheckState(Qt::Unchecked);
    Click(picker, "btnOk");
  });
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0], (std::vector<std::string>{"PK-1 600.00", "PK-CN (300.00)"}));
  EXPECT_EQ(shown[1], shown[0]);  // a new kind keeps the rows until its text is chosen
  EXPECT_EQ(shown[2], shown[0]);
  EXPECT_EQ(shown[3], (std::vector<std::string>{"PK-1 600.00", "PK-CN (300.00)", "PK-2 80.00"}));
  ASSERT_TRUE(chosen.has_value());
  ASSERT_EQ(chosen->size(), 1u);
  EXPECT_EQ((*chosen)[0].nofaktur, "PK-CN");
  EXPECT_EQ((*chosen)[0].amtpaid, D("-300"));
}

TEST_F(ReceivablePickerDialogTest, CancelChoosesNothing) {
  const auto chosen = Show(PickerFilter::All, {}, [&](TfListAR* picker) {
    ASSERT_EQ(picker->Grid()->rowCount(), 3);
    picker->Grid()->item(0, 0)->setCheckState(Qt::Checked);
    Click(picker, "btnCancel");
  });
  EXPECT_FALSE(chosen.has_value());
}

}  // namespace
}  // namespace tolvek::test
