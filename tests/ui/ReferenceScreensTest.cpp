// The master lists window: opened from its command with its six tabs, an area typed into its
// grid and posted, a refused tax row keeping its message and its edit, terms typed into their
// fields, the salesman dialog and the base-currency dialog.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "LedgerScreensFixture.h"
#include "ui/documents/DocumentScreens.h"
#include "ui/documents/InventoryDefaultWindow.h"
#include "ui/documents/ReferenceDialogs.h"
#include "ui/documents/ReferenceRows.h"

namespace tolvek::test {
namespace {

class ReferenceScreensTest : public LedgerScreensFixture {
 protected:
  ReferenceScreensTest() {
    RegisterDocumentScreens(*window_, session_, company_.Prompts());
    window_->ApplyCommandMap();
  }
  TfInventoryDefault* OpenWindow() {
    return Open<TfInventoryDefault>("InventoryDefaults1", kMasterListsScreen);
  }
  std::string One(const std::string& sql) {
    Result r = Db().Query(sql);
    return r.Empty() ? std::string("<none>") : r.First().Text(size_t{0});
  }
};

TEST_F(ReferenceScreensTest, CommandOpensTheWindowWithItsSixTabs) {
  TfInventoryDefault* screen = OpenWindow();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->windowTitle(), "Inventory Item Defaults");
  QStringList captions;
  for (int i = 0; i < screen->Tabs()->count(); ++i) captions << screen->Tabs()->tabText(i);
  EXPECT_EQ(captions, (QStringList{"Sales Person", "Sales Area", "Currency", "Tax", "Business Type",
                                   "Terms of Payment"}));
  EXPECT_EQ(screen->Tabs()->currentIndex(), 0);
  // The company's own currency is listed.
  EXPECT_GE(screen->Grid(RefTable::Currency)->Rows()->rowCount(), 1);
}

TEST_F(ReferenceScreensTest, AreaTypedIntoTheGridIsPostedWhenTheWindowCloses) {
  TfInventoryDefault* screen = OpenWindow();
  ASSERT_NE(screen, nullptr);
  ReferenceGrid* grid = screen->Grid(RefTable::Area);
  ASSERT_TRUE(grid->AppendRow());
  TypeIntoCell(grid, 0, 0, "NORTH");
  TypeIntoCell(grid, 0, 1, "North side");
  EXPECT_EQ(One("select count(*) from area"), "0");  // still in edit
  EXPECT_TRUE(screen->close());
  QApplication::processEvents();
  EXPECT_EQ(One("select concat(areacode,'|',areaname,'|',userid) from area"),
            "NORTH|North side|ADMIN");
}

TEST_F(ReferenceScreensTest, RefusedTaxRowShowsItsMessageAndStaysInEdit) {
  TfInventoryDefault* screen = OpenWindow();
  ASSERT_NE(screen, nullptr);
  ReferenceGrid* grid = screen->Grid(RefTable::Tax);
  ASSERT_TRUE(grid->AppendRow());
  TypeIntoCell(grid, 0, 0, "PPN");
  TypeIntoCell(grid, 0, 2, "10");
  EXPECT_EQ(CellText(grid, 0, 8), "10");  // the sum follows its component
  EXPECT_FALSE(screen->PostPending());
  EXPECT_EQ(LastMessage("error"), "please enter tax description !");
  EXPECT_TRUE(grid->Rows()->Pending().has_value());
  TypeIntoCell(grid, 0, 1, "VAT");
  EXPECT_FALSE(screen->PostPending());
  EXPECT_EQ(LastMessage("error"), "please enter purchase tax account !");
  EXPECT_EQ(One("select count(*) from tax"), "0");
}

TEST_F(ReferenceScreensTest, TermsTypedIntoTheirFieldsGetTheirId) {
  TfInventoryDefault* screen = OpenWindow();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->TermsField("netdue")->isEnabled());
  Click(screen, "btnNewTerms");
  ASSERT_TRUE(screen->TermsField("netdue")->isEnabled());
  screen->TermsField("netdue")->setText("30");
  screen->TermsField("discpct")->setText("2");
  screen->TermsField("discday")->setText("10");
  Click(screen, "btnSaveTerms");
  EXPECT_EQ(One("select termsid from deftop where netdue=30"), "30/2/10");
  // After a new row the next one is started.
  EXPECT_TRUE(screen->TermsField("netdue")->isEnabled());
  Click(screen, "btnCancelTerms");
  EXPECT_FALSE(screen->TermsField("netdue")->isEnabled());
}

TEST_F(ReferenceScreensTest, SalesmanDialogSavesAndStartsTheNext) {
  TfInventoryDefault* screen = OpenWindow();
  ASSERT_NE(screen, nullptr);
  TfSALES_In dialog(screen->Model(), Db(), company_.Prompts(), std::nullopt, screen);
  EXPECT_EQ(dialog.windowTitle(), "Edit Sales Rep. Record");
  auto* cancel = dialog.findChild<QPushButton*>("btnCancel");
  EXPECT_EQ(cancel->text(), "&close");
  TypeText(dialog.Field("id"), "S1");
  EXPECT_EQ(cancel->text(), "&cancel");
  dialog.ApplyClick();
  EXPECT_EQ(LastMessage("error"), "please enter sales name !");
  TypeText(dialog.Field("name"), "Budi");
  dialog.ApplyClick();
  EXPECT_EQ(One("select concat(id,'|',name,'|',iscashier,'|',userid) from sales"),
            "S1|Budi|0|ADMIN");
  EXPECT_TRUE(dialog.Field("id")->text().isEmpty());
  EXPECT_EQ(cancel->text(), "&close");
  // The accounts are the salesman's only with the sales type 3.
  EXPECT_FALSE(dialog.Field("saleacc")->isEnabled());
}

TEST_F(ReferenceScreensTest, ChooseCurrencyListsEveryCodeWithTheFirstSelected) {
  TfChooseCurrency dialog({"AUD", "IDR", "USD"});
  EXPECT_EQ(dialog.windowTitle(), "Select Currency");
  EXPECT_EQ(dialog.List()->count(), 3);
  EXPECT_EQ(dialog.Chosen(), "AUD");
  dialog.List()->setCurrentRow(2);
  EXPECT_EQ(dialog.Chosen(), "USD");
}

}  // namespace
}  // namespace tolvek::test
