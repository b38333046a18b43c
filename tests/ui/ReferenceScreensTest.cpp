// The master lists window: opened from its command with its six tabs, an area typed into its
// grid and posted, a refused tax row keeping its message and its edit, terms typed into their
// fields, the salesman dialog and the base-currency dialog.
#include <QKeyEvent>
#include <QLineEdit>
#include <QEventLoop>
#include <QTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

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

// Clicking "..." in the tax's Sales Acc. moved the cursor on to Purchase Acc. behind the
// user's back, so the Tab that followed went past Purchase Acc.; F2 still picks and goes on.
TEST_F(ReferenceScreensTest, TabAfterTheLookupButtonGoesToTheNextAccount) {
  TfInventoryDefault* screen = OpenWindow();
  ASSERT_NE(screen, nullptr);
  screen->Tabs()->setCurrentIndex(3);
  ReferenceGrid* grid = screen->Grid(RefTable::Tax);
  ASSERT_TRUE(grid->AppendRow());
  TypeIntoCell(grid, 0, 0, "PPN");
  TypeIntoCell(grid, 0, 1, "VAT");
  const QModelIndex sales = grid->model()->index(0, 3);
  grid->setFocus();
  grid->setCurrentIndex(sales);
  grid->edit(sales);
  auto* button = grid->indexWidget(sales)->findChild<QToolButton*>("btnLookup");
  ASSERT_NE(button, nullptr);
  OnNextDialog([](QDialog* picker) {
    test::TypeText(Control<QLineEdit>(picker, "mSearch"), "1112");
    test::PressKey(Control<QLineEdit>(picker, "mSearch"), Qt::Key_Return);
  });
  button->click();
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  EXPECT_TRUE(CellText(grid, 0, 3).startsWith("1112"));
  EXPECT_EQ(grid->currentIndex(), sales);
  PressKey(grid, Qt::Key_Tab);
  EXPECT_EQ(grid->currentIndex().column(), 4) << "Purchase Acc.";
  EXPECT_NE(grid->indexWidget(grid->currentIndex()), nullptr);
}

// The area, currency, tax and business-type grids added a row only with Down on the last row:
// Insert, the "New" button and the pop-up add one; Delete, Ctrl+Delete and the "Delete" button
// ask before the row goes.
TEST_F(ReferenceScreensTest, GridsTakeInsertDeleteTheirButtonsAndThePopUp) {
  Db().Execute("insert into bstype(id) values ('RETAIL'),('SHOP'),('WHOLESALE')");
  TfInventoryDefault* screen = OpenWindow();
  ASSERT_NE(screen, nullptr);
  ReferenceGrid* grid = screen->Grid(RefTable::BsType);
  ASSERT_NE(grid, nullptr);
  screen->Tabs()->setCurrentIndex(4);
  grid->setFocus();
  grid->setCurrentIndex(grid->model()->index(0, 0));
  struct Case {
    const char* how;
    std::function<void()> run;
    Answer answer;  // to the delete question
    int rows_after;
    bool asks;
  };
  const Case cases[] = {
      {"Insert", [&] { PressKey(grid, Qt::Key_Insert); }, Answer::No, 4, false},
      {"button New", [&] {
         grid->Rows()->CancelPending();
         Click(screen, "btnNewBsType");
       }, Answer::No, 4, false},
      {"pop-up New", [&] {
         grid->Rows()->CancelPending();
         Trigger(grid, "pmNewBsType");
       }, Answer::No, 4, false},
      {"Delete answered No", [&] {
         grid->Rows()->CancelPending();
         grid->setCurrentIndex(grid->model()->index(0, 0));
         PressKey(grid, Qt::Key_Delete);
       }, Answer::No, 3, true},
      {"Delete answered Yes", [&] { PressKey(grid, Qt::Key_Delete); }, Answer::Yes, 2, true},
      {"Ctrl+Delete", [&] {
         QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
         QApplication::sendEvent(grid, &press);
       }, Answer::Yes, 1, true},
      {"button Delete", [&] { Click(screen, "btnDelBsType"); }, Answer::Yes, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    company_.Prompts().Clear();
    if (c.asks) company_.Prompts().Answers({c.answer});
    c.run();
    QApplication::processEvents();
    EXPECT_EQ(grid->Rows()->rowCount(), c.rows_after);
    const auto& log = company_.Prompts().Log();
    EXPECT_EQ(!log.empty() && log.front().text == References::kDeleteQuestion, c.asks);
  }
  EXPECT_EQ(One("select count(*) from bstype"), "0");
  // Every tab offers its commands in a pop-up menu.
  for (RefTable table : {RefTable::Sales, RefTable::Area, RefTable::Currency, RefTable::Tax, RefTable::Terms})
    EXPECT_GE(screen->Grid(table)->actions().size(), 2) << static_cast<int>(table);
}

// After Return saved a row, Insert added one but what was typed next went nowhere.
TEST_F(ReferenceScreensTest, InsertOpensTheNewRowsFirstCellForTyping) {
  TfInventoryDefault* screen = OpenWindow();
  ASSERT_NE(screen, nullptr);
  screen->Tabs()->setCurrentIndex(1);
  ReferenceGrid* grid = screen->Grid(RefTable::Area);
  grid->setFocus();
  ASSERT_TRUE(grid->AppendRow());
  TypeIntoCell(grid, 0, 0, "NORTH");
  TypeIntoCell(grid, 0, 1, "North side");
  PressKey(grid->OpenEditor() ? grid->OpenEditor() : grid, Qt::Key_Escape);
  QApplication::processEvents();
  PressKey(grid, Qt::Key_Insert);
  QApplication::processEvents();
  EXPECT_EQ(One("select count(*) from area"), "1");  // the row left was saved
  ASSERT_EQ(grid->Rows()->rowCount(), 2);
  EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 0));
  QWidget* editor = grid->OpenEditor();
  ASSERT_NE(editor, nullptr);
  auto* line = qobject_cast<QLineEdit*>(editor);
  if (line == nullptr) line = editor->findChild<QLineEdit*>();
  ASSERT_NE(line, nullptr);
  TypeText(line, "SOUTH");
  PressKey(line, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(CellText(grid, 1, 0), "SOUTH");
}

// An empty new row could only go with the Delete button; leaving it, Exit or closing the
// window said "please enter area code !" or "please enter currency id !" from a hidden tab.
TEST_F(ReferenceScreensTest, UntouchedNewRowIsDroppedWithoutAWord) {
  TfInventoryDefault* screen = OpenWindow();
  ASSERT_NE(screen, nullptr);
  Db().Execute("insert into area(areacode,areaname) values ('EAST','East')");
  ReferenceGrid* area = screen->Grid(RefTable::Area);
  area->Rows()->Reload();
  screen->Tabs()->setCurrentIndex(1);
  area->setFocus();
  struct Case {
    const char* how;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"Escape", [&] {
         PressKey(area, Qt::Key_Insert);
         QWidget* editor = area->OpenEditor();
         ASSERT_NE(editor, nullptr);
         QWidget* line = editor->findChild<QLineEdit*>() ? editor->findChild<QLineEdit*>() : editor;
         PressKey(line, Qt::Key_Escape);
       }},
      {"Delete", [&] {
         area->AppendRow();
         PressKey(area, Qt::Key_Delete);
       }},
      {"leaving it", [&] {
         area->AppendRow();
         area->setCurrentIndex(area->model()->index(0, 1));
       }},
      {"changing tab", [&] {
         PressKey(area, Qt::Key_Insert);
         screen->Tabs()->setCurrentIndex(2);
         screen->Tabs()->setCurrentIndex(1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    company_.Prompts().Clear();
    c.run();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(area->Rows()->rowCount(), 1);
    EXPECT_FALSE(area->Rows()->Pending().has_value());
    EXPECT_TRUE(company_.Prompts().Log().empty());
  }
  // A leftover currency row does not block closing the window from another tab.
  ASSERT_TRUE(screen->Grid(RefTable::Currency)->AppendRow());
  screen->Tabs()->setCurrentIndex(0);
  company_.Prompts().Clear();
  EXPECT_TRUE(screen->PostPending());
  EXPECT_TRUE(company_.Prompts().Log().empty());
  EXPECT_EQ(One("select count(*) from area"), "1");
}

TEST_F(ReferenceScreensTest, TypedNewRowKeepsItsChecksShownOverItsTab) {
  TfInventoryDefault* screen = OpenWindow();
  ASSERT_NE(screen, nullptr);
  ReferenceGrid* grid = screen->Grid(RefTable::Currency);
  ASSERT_TRUE(grid->AppendRow());
  const int row = grid->Rows()->rowCount() - 1;
  TypeIntoCell(grid, row, 1, "Euro");
  screen->Tabs()->setCurrentIndex(0);
  EXPECT_FALSE(screen->PostPending());
  EXPECT_EQ(LastMessage("error"), "please enter currency id !");
  EXPECT_EQ(screen->Tabs()->tabText(screen->Tabs()->currentIndex()), "Currency");
  EXPECT_TRUE(grid->Rows()->Pending().has_value());
}

// The business-type and terms grids keep the widths the user drags, per user.
TEST_F(ReferenceScreensTest, BusinessTypeAndTermsGridsKeepDraggedColumnWidths) {
  TfInventoryDefault* screen = OpenWindow();
  ASSERT_NE(screen, nullptr);
  screen->Grid(RefTable::BsType)->setColumnWidth(0, 211);
  screen->Grid(RefTable::Terms)->setColumnWidth(1, 97);
  QEventLoop wait;  // the widths are saved shortly after the drag ends
  QTimer::singleShot(700, &wait, &QEventLoop::quit);
  wait.exec();
  EXPECT_EQ(One("select group_concat(concat(compname,'=',propvalue) order by compname) from usertemplate "
                "where userid='ADMIN' and formname='tfinventorydefault'"),
            "grdbstype.id=211,grdterms.netdue=97");
  window_->Documents().Reset();
  screen = OpenWindow();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->Grid(RefTable::BsType)->columnWidth(0), 211);
  EXPECT_EQ(screen->Grid(RefTable::Terms)->columnWidth(1), 97);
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
