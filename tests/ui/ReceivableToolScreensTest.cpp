// "Customer Activity" opened from its command in the main window, over a customer with an
// invoice partly paid, and its "History" opening the customer's transaction tracing.
#include "LedgerScreensFixture.h"
#include "ui/forms/DataGrid.h"
#include "ui/receivables/CustomerActivityWindow.h"
#include "ui/receivables/ReceivableToolScreens.h"

namespace tolvek::test {
namespace {

class ReceivableToolScreensTest : public LedgerScreensFixture {
 protected:
  ReceivableToolScreensTest() {
    RegisterReceivableToolScreens(*window_, session_, company_.Prompts());
    window_->ApplyCommandMap();
  }
};

TEST_F(ReceivableToolScreensTest, CustomerActivityListsBalancesAndRefreshes) {
  Db().Execute("insert into customer(id,name,currency,acccode) values ('CA1','Activity One','IDR','1301')");
  Db().Execute("insert into icslm(nofaktur,becreff,tipe,custid,tglfaktur,jlhtotal) values "
               "('ACT-1',9001,'1','CA1','2026/01/05',1000)");
  auto* screen = Open<TfCustAct>("CustomerBalance2", kCustomerActivityScreen);
  ASSERT_NE(screen, nullptr);
  DataGrid* grid = screen->Grid();
  ASSERT_EQ(grid->RowCount(), 1u);
  EXPECT_EQ(grid->CellText(0, "id").toStdString(), "CA1");
  EXPECT_EQ(grid->CellText(0, "balance").toStdString(), "1,000.00");

  Db().Execute("insert into kasbank(nobukti,becreff,transtype,tglbukti,custid) values ('ACT-R',9002,'1',"
               "'2026/01/09','CA1')");
  Db().Execute("insert into invoice(becreff,nofaktur,amount,paid,type) values (9002,'ACT-1',400,400,'F')");
  Click(screen, "btnRefresh");
  EXPECT_EQ(grid->CellText(0, "payment").toStdString(), "400.00");
  EXPECT_EQ(grid->CellText(0, "balance").toStdString(), "600.00");
  EXPECT_EQ(grid->FooterText("balance").toStdString(), "600.00");

  // "History" opens the transaction tracing of the current row's customer.
  grid->SetCurrentRow(0);
  std::string shown;
  OnNextDialog([&shown](QDialog* dialog) {
    shown = dialog->objectName().toStdString();
    dialog->reject();
  });
  Click(screen, "btnHistory");
  EXPECT_EQ(shown, "TfCustHist");
}

}  // namespace
}  // namespace tolvek::test
