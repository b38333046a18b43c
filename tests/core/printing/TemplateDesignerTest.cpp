// The designer's model: new templates of a kind, the edits of the mouse and the keyboard with
// undo and redo, and a template saved by the designer that reads back the same.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "PrintTestTemplates.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/printing/TemplateDesigner.h"
#include "core/printing/TemplateFile.h"

namespace tolvek {
namespace {

namespace fs = std::filesystem;

// Each process gets its own temporary folder, so runs in parallel do not share saved files.
// TearDown removes the folder with everything in it.
class TemplateDesignerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tolvek-designer-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(TemplateDesignerTest, NewTemplateOfAKindRepeatsItsLineDataset) {
  struct Case {
    const char* file;
    const char* kind;
    const char* detail;
  };
  // The second case takes its kind from the argument, because the file name has no known prefix.
  // The last case shows that an upper-case name still finds its kind. Kinds without a line dataset
  // leave the detail band hidden.
  const Case cases[] = {{"cashin_RECEIPT.qr2", "", "Print_Cash_Detail"},
                        {"anything.qr2", "OTHEROUT_", "Print_Cash_Detail"},
                        {"TRFUND_TRANSFER.qr2", "", ""},
                        {"CN_NOTE.QR2", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const TemplateDesigner d = TemplateDesigner::Open(Path(c.file), c.kind);
    ASSERT_NE(d.Kind(), nullptr);
    EXPECT_EQ(d.Template().detail_dataset, c.detail);
    EXPECT_EQ(d.Template().Band(PrintBandKind::Detail).visible, std::string(c.detail) != "");
    EXPECT_FALSE(d.Dirty());
  }
  // A kind argument naming no known kind is refused rather than opening an untyped template.
  EXPECT_THROW(TemplateDesigner::Open(Path("x.qr2"), "evil_"), UserError);
}

TEST_F(TemplateDesignerTest, EditsStayInsideTheirBandAndUndoAndRedoStepByStep) {
  TemplateDesigner d = TemplateDesigner::Open(Path("cashout_PAY.qr2"), "");
  // The mask and right alignment come from the field added, not from the caller.
  const ItemRef amount = d.AddField(PrintBandKind::Detail, "Print_Cash_Detail", "Amount", 150, 0);
  EXPECT_EQ(d.Item(amount)->mask, "#,##0.00");
  EXPECT_EQ(d.Item(amount)->align, PrintAlign::Right);
  EXPECT_DOUBLE_EQ(d.Item(amount)->x, 150);  // 30 wide: still inside the 180 mm band
  // The clamped positions asserted below imply that a default item is 30 mm wide and 5 mm high.
  const ItemRef text = d.AddItem(PrintBandKind::Detail, PrintItem{});
  // Adding an item leaves only that item selected, so this move reaches `text` and not `amount`.
  d.MoveSelection(500, 500);  // dragged far off the band: stops at its edge
  EXPECT_DOUBLE_EQ(d.Item(text)->x, 180 - 30);
  EXPECT_DOUBLE_EQ(d.Item(text)->y, 6 - 5);
  // From x 150 and y 1 the move gives 149.96 and 0.667, which are kept as 150 and 0.7.
  d.MoveSelection(-0.04, -0.333);  // kept to a tenth of a millimetre
  EXPECT_DOUBLE_EQ(d.Item(text)->y, 0.7);
  d.Select(amount);
  // Passing true adds to the selection instead of replacing it.
  d.Select(text, true);
  // Top alignment moves every selected item to the highest top among them: amount's y of 0.
  d.AlignSelection(ItemAlignment::Top);
  EXPECT_DOUBLE_EQ(d.Item(text)->y, 0);
  d.ChangeSelection([](PrintItem& item) { item.font.bold = true; });
  EXPECT_TRUE(d.Item(amount)->font.bold && d.Item(text)->font.bold);
  d.DeleteSelection();
  EXPECT_TRUE(d.Template().Band(PrintBandKind::Detail).items.empty());
  // Seven steps back reach the new template; forward again reaches the deletion.
  const PrintTemplate deleted = d.Template();
  // The seven steps are AddField, AddItem, two moves, the alignment, the change and the deletion.
  for (int i = 0; i < 7; ++i) d.Undo();
  EXPECT_FALSE(d.CanUndo());
  EXPECT_EQ(d.Template(), NewTemplate(FindPrintKind("cashout_")));
  // The first redo brings back only the first edit, the Amount field.
  d.Redo();
  ASSERT_EQ(d.Template().Band(PrintBandKind::Detail).items.size(), 1u);
  while (d.CanRedo()) d.Redo();
  EXPECT_EQ(d.Template(), deleted);
  // A new edit after an undo drops what could be redone.
  d.Undo();
  d.SetBandHeight(PrintBandKind::Detail, 8);
  EXPECT_FALSE(d.CanRedo());
}

TEST_F(TemplateDesignerTest, ItemsMoveAcrossBandsAndBandsNeverCutThemOff) {
  TemplateDesigner d = TemplateDesigner::Open(Path("cashin_R.qr2"), "");
  const ItemRef company = d.AddField(PrintBandKind::PageHeader, "Company_Info", "company_name", 0, 0);
  d.SetGeometry(company, 0, 10, 100, 8);
  // The height asked for, 5, is raised to 18, which is the item's y of 10 plus its height of 8.
  d.SetBandHeight(PrintBandKind::PageHeader, 5);
  EXPECT_DOUBLE_EQ(d.Template().Band(PrintBandKind::PageHeader).height, 18);
  // The move returns a fresh ItemRef, because the item now lives in another band.
  const ItemRef moved = d.MoveItemTo(company, PrintBandKind::DocumentFooter, 20, 3);
  EXPECT_TRUE(d.Template().Band(PrintBandKind::PageHeader).items.empty());
  EXPECT_EQ(d.Item(moved)->text, "Company_Info.company_name");
  EXPECT_DOUBLE_EQ(d.Item(moved)->x, 20);
  // (25, 5) falls inside the moved item, which spans x 20..120 and y 3..11. (150, 20) falls inside
  // none.
  EXPECT_EQ(d.ItemAt(PrintBandKind::DocumentFooter, 25, 5), moved);
  EXPECT_FALSE(d.ItemAt(PrintBandKind::DocumentFooter, 150, 20).has_value());
  // The field must exist in the kind's dataset. A header dataset such as PrintCashVoucher cannot
  // serve as the detail dataset.
  EXPECT_THROW(d.AddField(PrintBandKind::Detail, "Print_Cash_Detail", "Password", 0, 0), UserError);
  EXPECT_THROW(d.SetDetailDataset("PrintCashVoucher"), UserError);
}

TEST_F(TemplateDesignerTest, TemplateSavedByTheDesignerLoadsTheSame) {
  TemplateDesigner d = TemplateDesigner::Open(Path("cashin_RECEIPT.qr2"), "");
  d.AddField(PrintBandKind::PageHeader, "Company_Info", "company_name", 0, 0);
  d.AddField(PrintBandKind::DocumentHeader, "PrintCashVoucher", "voucher_date", 120, 2);
  d.AddItem(PrintBandKind::DocumentFooter,
            test::MakeItem(PrintItemKind::Calculated, "SUM(Print_Cash_Detail.Amount)", 0, 0, 40, 5, "#,##0.00"));
  // The selection at this point is only the SUM item just added.
  d.ChangeSelection([](PrintItem& item) { item.border.bottom = true; });
  d.AddItem(PrintBandKind::DocumentFooter, test::MakeItem(PrintItemKind::Line, "", 0, 10, 180, 0));
  // The quotes, ampersand and angle brackets must survive the file's escaping for the comparisons
  // below to hold.
  d.SetTitle("Kwitansi \"Penerimaan\" & <Kas>");
  d.Save();
  EXPECT_FALSE(d.Dirty());
  EXPECT_EQ(LoadTemplateFile(Path("cashin_RECEIPT.qr2")), d.Template());
  // Opened again, the designer shows the same template.
  EXPECT_EQ(TemplateDesigner::Open(Path("cashin_RECEIPT.qr2"), "").Template(), d.Template());
}

TEST_F(TemplateDesignerTest, TemplateThatWouldNotLoadIsNotSaved) {
  PrintTemplate t = NewTemplate(nullptr);
  t.Band(PrintBandKind::Detail).visible = true;  // over no dataset
  // Built directly from a template and path, the designer skips Open's kind lookup. This lets a
  // template that is invalid on its own reach Save.
  TemplateDesigner d(t, Path("broken.qr2"));
  try {
    d.Save();
    FAIL() << "saved";
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), "template file broken.qr2 cannot be read: the detail band names no dataset");
  }
  // A refused save leaves no file behind.
  EXPECT_FALSE(fs::exists(Path("broken.qr2")));
}

TEST_F(TemplateDesignerTest, PreviewFillsTheKindsDatasetsWithSampleRows) {
  TemplateDesigner d = TemplateDesigner::Open(Path("cashin_R.qr2"), "");
  d.AddField(PrintBandKind::Detail, "Print_Cash_Detail", "Amount", 100, 0);
  // The argument is the number of sample rows filled into each dataset of the kind.
  const PlacedDocument doc = d.Preview(3);
  ASSERT_EQ(doc.pages.size(), 1u);
  EXPECT_EQ(doc.pages[0].DetailRows(), (std::vector<size_t>{0, 1, 2}));
}

}  // namespace
}  // namespace tolvek
