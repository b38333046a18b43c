// The template dialog and the print batch bound to their models: a new template file shown
// by its form name, a tick without a title refused, and the batch's "Will Not Print".
#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>
#include <fstream>

#include "LedgerScreensFixture.h"
#include "core/printing/PrintBatch.h"
#include "core/printing/TemplateFile.h"
#include "core/printing/TemplateSetup.h"
#include "ui/printing/DocumentPrinting.h"
#include "ui/printing/PrintBatchWindow.h"

namespace tolvek::test {
namespace {

class NoCode : public SecurityCodeDialog {
 public:
  std::optional<std::string> AskSecurityCode() override { return std::nullopt; }
};

class PrintScreensTest : public LedgerScreensFixture {
 protected:
  std::string Templates() { return TemplateFolder(session_.Main().State().app_folder); }
};

TEST_F(PrintScreensTest, TemplateDialogShowsNewFileAndRefusesTickWithoutTitle) {
  std::ofstream(Templates() + "/apbuy_BILL_A4.qr2") << "x";
  TfSetupForm dialog(std::make_unique<TemplateSetup>(Db(), Templates(), "apbuy_"), nullptr, company_.Prompts());
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(dialog.windowTitle(), "Select Forms");
  QTableWidget* grid = dialog.Grid();
  ASSERT_EQ(grid->rowCount(), 1);
  EXPECT_EQ(grid->item(0, 1)->text(), "BILL A4");
  EXPECT_EQ(grid->item(0, 0)->checkState(), Qt::Unchecked);
  grid->item(0, 0)->setCheckState(Qt::Checked);
  Click(&dialog, "btnClose");
  EXPECT_EQ(LastMessage("error"), setupform_message::kNoTitle);
  EXPECT_TRUE(dialog.isVisible());  // the row stays in edit
  grid->item(0, 2)->setText("Bill");
  Click(&dialog, "btnClose");
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(TemplateTitles(Db(), "apbuy_"), std::vector<std::string>{"Bill"});
}

TEST_F(PrintScreensTest, PrintBatchWillNotPrintDismissesTickedVouchers) {
  Db().Execute(
      "insert into kasbank(becreff,transtype,type,nobukti,tglbukti,jenis,jumlah,keterangan,userid,printed,isprint) "
      "values (901,'2','4','OP-1','2026/05/01','1101',10,'stamps','ADMIN',0,1),"
      "(902,'2','4','OP-2','2026/05/02','1101',20,'parking','ADMIN',0,1),"
      "(903,'2','4','OP-3','2026/05/03','1101',30,'water','ADMIN',0,1)");
  Db().Execute("insert into setupform(id,formname,footnote,formtitle,isselect,filename) "
               "values ('cashout_','PAYMENT VOUCHER','','Payment',1,'CASHOUT_PAYMENT_VOUCHER.QR2')");
  NoCode codes;
  TfPrintBatch batch(std::make_unique<PrintBatch>(Db(), session_.Main().State(), 53, 1520, "otherpayment", "print"),
                     codes, nullptr, session_.Main().State().app_folder, "dd/mm/yyyy", company_.Prompts());
  batch.show();
  QApplication::processEvents();
  EXPECT_TRUE(Control<QCheckBox>(&batch, "chkNotPrinted")->isChecked());
  QTableWidget* grid = batch.Grid();
  ASSERT_EQ(grid->rowCount(), 3);
  EXPECT_EQ(grid->item(1, 2)->text(), "02/05/2026");
  grid->item(0, 0)->setCheckState(Qt::Checked);
  grid->item(2, 0)->setCheckState(Qt::Checked);
  Click(&batch, "btnWillNotPrint");
  ASSERT_EQ(grid->rowCount(), 1);
  EXPECT_EQ(grid->item(0, 1)->text(), "OP-2");
  EXPECT_EQ(Db().Query("select count(*) from kasbank where printed=1 and isprint=0").First().Int(size_t{0}), 2);
}

}  // namespace
}  // namespace tolvek::test
