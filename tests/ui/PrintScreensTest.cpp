// The template dialog and the print batch bound to their models: a new template file shown
// by its form name, a tick without a title refused, and the batch's "Will Not Print".
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPrinterInfo>
#include <QLineEdit>
#include <QTableWidget>
#include <filesystem>
#include <fstream>

#include "LedgerScreensFixture.h"
#include "core/printing/PrintBatch.h"
#include "core/printing/TemplateFile.h"
#include "core/printing/TemplateSetup.h"
#include "ui/printing/DocumentPrinting.h"
#include "ui/printing/PartyDocumentPrinting.h"
#include "ui/printing/PrintBatchWindow.h"

namespace tolvek::test {
namespace {

// Security code dialog that answers every request with no code.
class NoCode : public SecurityCodeDialog {
 public:
  std::optional<std::string> AskSecurityCode() override { return std::nullopt; }
};

class PrintScreensTest : public LedgerScreensFixture {
 protected:
  // The template folder derived from the session's application folder.
  std::string Templates() { return TemplateFolder(session_.Main().State().app_folder); }
};

TEST_F(PrintScreensTest, TemplateDialogShowsNewFileAndRefusesTickWithoutTitle) {
  // Removing the shipped form leaves the test's file as the only "apbuy_" template, so the grid
  // holds one row.
  std::filesystem::remove(Templates() + "/apbuy_BILL.qr2");  // the shipped form is not this test's
  // The contents don't matter: the dialog lists the file by its name.
  std::ofstream(Templates() + "/apbuy_BILL_A4.qr2") << "x";
  TfSetupForm dialog(std::make_unique<TemplateSetup>(Db(), Templates(), "apbuy_"), nullptr, company_.Prompts());
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(dialog.windowTitle(), "Select Forms");
  QTableWidget* grid = dialog.Grid();
  ASSERT_EQ(grid->rowCount(), 1);
  // Column 1 shows the form name taken from the file name. "apbuy_BILL_A4.qr2" without its prefix
  // and extension, with the underscore as a space, gives "BILL A4".
  EXPECT_EQ(grid->item(0, 1)->text(), "BILL A4");
  EXPECT_EQ(grid->item(0, 0)->checkState(), Qt::Unchecked);
  // Ticking a form whose title (column 2) is empty makes Close refuse with kNoTitle and keep the
  // dialog open.
  grid->item(0, 0)->setCheckState(Qt::Checked);
  Click(&dialog, "btnClose");
  EXPECT_EQ(LastMessage("error"), setupform_message::kNoTitle);
  EXPECT_TRUE(dialog.isVisible());  // the row stays in edit
  grid->item(0, 2)->setText("Bill");
  Click(&dialog, "btnClose");
  EXPECT_FALSE(dialog.isVisible());
  // Once Close succeeds, the ticked form's title is what is stored for the prefix.
  EXPECT_EQ(TemplateTitles(Db(), "apbuy_"), std::vector<std::string>{"Bill"});
}

TEST_F(PrintScreensTest, PrintBatchWillNotPrintDismissesTickedVouchers) {
  // Three unprinted vouchers (printed=0, isprint=1) of the same kinds, with a payment voucher
  // template selected for "cashout_".
  Db().Execute(
      "insert into kasbank(becreff,transtype,type,nobukti,tglbukti,jenis,jumlah,keterangan,userid,printed,isprint) "
      "values (901,'2','4','OP-1','2026/05/01','1101',10,'stamps','ADMIN',0,1),"
      "(902,'2','4','OP-2','2026/05/02','1101',20,'parking','ADMIN',0,1),"
      "(903,'2','4','OP-3','2026/05/03','1101',30,'water','ADMIN',0,1)");
  Db().Execute("insert into setupform(id,formname,footnote,formtitle,isselect,filename) "
               "values ('cashout_','PAYMENT VOUCHER','','Payment',1,'CASHOUT_PAYMENT_VOUCHER.QR2')");
  NoCode codes;
  // The batch gets NoCode, so any request for a security code gets no code back.
  TfPrintBatch batch(std::make_unique<PrintBatch>(Db(), session_.Main().State(), 53, 1520, "otherpayment", "print"),
                     codes, nullptr, session_.Main().State().app_folder, "dd/mm/yyyy", company_.Prompts());
  batch.show();
  QApplication::processEvents();
  // The not-printed filter starts ticked, which lists all three vouchers.
  EXPECT_TRUE(Control<QCheckBox>(&batch, "chkNotPrinted")->isChecked());
  QTableWidget* grid = batch.Grid();
  ASSERT_EQ(grid->rowCount(), 3);
  // Dates follow the "dd/mm/yyyy" format passed in, so 2026/05/02 becomes "02/05/2026".
  EXPECT_EQ(grid->item(1, 2)->text(), "02/05/2026");
  grid->item(0, 0)->setCheckState(Qt::Checked);
  grid->item(2, 0)->setCheckState(Qt::Checked);
  // The ticked OP-1 and OP-3 leave the list and are stored with printed=1 and isprint=0, leaving
  // only OP-2.
  Click(&batch, "btnWillNotPrint");
  ASSERT_EQ(grid->rowCount(), 1);
  EXPECT_EQ(grid->item(0, 1)->text(), "OP-2");
  EXPECT_EQ(Db().Query("select count(*) from kasbank where printed=1 and isprint=0").First().Int(size_t{0}), 2);
}

// A credit note printed through the document screens' print commands: the "Print" menu lists
// the offered titles, printing without a printer writes a PDF and marks the note printed; the
// "Print Batch" and "Print Template" commands are enabled once the connector is installed.
TEST_F(PrintScreensTest, CreditNotePrintCommandsPrintTheShownNote) {
  // The test expects a PDF, which is written only when no printer is installed, so it skips on a
  // machine that has one.
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed";
  Db().Execute("insert into customer(id,name,acccode,currency) values ('C9','Toko Sembilan','1101','IDR')");
  // Credit note CN-77 (tipe '2', becreff 77) has not yet been printed. The "cn_" template titled
  // "Credit" is what the menu should offer.
  Db().Execute(
      "insert into icslm(becreff,nofaktur,tipe,custid,tglfaktur,currency,rate,jlhfaktur,jlhdpp,jlhtotal,uraian,"
      "printed,isprint) values (77,'CN-77','2','C9','2026/05/20','IDR',1,1500,1500,1500,'returned',0,1)");
  Db().Execute("insert into setupform(id,formname,footnote,formtitle,isselect,filename) "
               "values ('cn_','CREDIT NOTE','','Credit',1,'CN_CREDIT_NOTE.QR2')");
  // The owner widget parents the two actions and the menu handed to the print commands.
  QWidget owner;
  QAction print_template(&owner);
  QAction print_batch(&owner);
  QMenu print_menu(&owner);
  DocumentPrintCommands commands{&print_template, &print_menu, &print_batch};
  // With no connector installed, the commands connect to nothing, so the print menu and the batch
  // action stay disabled.
  SetDocumentPrintingConnector(nullptr);
  ConnectDocumentPrintCommands("cn_", commands, &owner, session_, company_.Prompts(), {});
  EXPECT_FALSE(print_menu.isEnabled());  // nothing installed: nothing to run
  EXPECT_FALSE(print_batch.isEnabled());

  InstallPartyDocumentPrinting();
  int printed = 0, saved = 0;
  // After installation, the callbacks give the shown document's becreff 77, a save that counts and
  // succeeds, and a count of prints.
  ConnectDocumentPrintCommands("cn_", commands, &owner, session_, company_.Prompts(),
                               {[] { return std::optional<int64_t>(77); },
                                [&saved] {
                                  ++saved;
                                  return true;
                                },
                                [&printed] { ++printed; }});
  EXPECT_TRUE(print_template.isEnabled());
  EXPECT_TRUE(print_batch.isEnabled());
  // Emitting aboutToShow fills the menu, as opening it would, with one action per offered title.
  emit print_menu.aboutToShow();
  ASSERT_EQ(print_menu.actions().size(), 1);
  EXPECT_EQ(print_menu.actions()[0]->text(), "Credit");
  // Triggering the action saves once, prints once and marks the note with isprint 0 and printed 1.
  print_menu.actions()[0]->trigger();
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(printed, 1) << LastMessage("error");
  EXPECT_EQ(Db().Query("select concat(isprint,'/',printed) from icslm where becreff=77").First().Text(size_t{0}),
            "0/1");
  // The inform message names a file under the application folder's output directory.
  EXPECT_NE(LastMessage("inform").find(session_.Main().State().app_folder + "/output/"), std::string::npos);
}

}  // namespace
}  // namespace tolvek::test
