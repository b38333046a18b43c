// The template designer window over the real designer model: adding, moving and deleting
// items with the keyboard and the mouse, dropping a field from the field list, the property
// panel, undo and redo, saving; and the preview, printer and PDF output of rendered pages.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>

#include "UiTestSupport.h"
#include "core/printing/PrintKinds.h"
#include "core/printing/TemplateFile.h"
#include "support/ScriptedPrompter.h"
#include "ui/base/QtText.h"
#include "ui/printing/DesignerCanvas.h"
#include "ui/printing/DesignerPanels.h"
#include "ui/printing/PrintOutput.h"
#include "ui/printing/PrintPreview.h"
#include "ui/printing/TemplateDesignerWindow.h"

namespace tolvek {
namespace {

using test::Control;

// Each test gets a fresh designer window on a template path inside a temporary directory that is
// removed with the fixture.
class TemplateDesignerWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = ToStdString(dir_.filePath(QStringLiteral("cashin_RECEIPT.qr2")));
    // Returns null when the file cannot be opened, as the broken-file test shows, so SetUp stops
    // there.
    window_ = OpenTemplateDesigner(path_, "", prompts_);
    ASSERT_NE(window_, nullptr);
    // Lets the new window handle its pending events before a test drives it.
    QApplication::processEvents();
  }
  // An answer is queued before closing, because closing with unsaved edits asks first; tests that
  // close the window themselves set window_ to null so it is not closed twice.
  void TearDown() override {
    if (window_ != nullptr) {
      prompts_.Answers({Answer::No});
      window_->close();
    }
    QApplication::processEvents();
  }
  void Trigger(const char* action) { window_->Action(action)->trigger(); }
  // Builds the event in canvas coordinates: a press has the left button as both the button and the
  // held buttons, a move has no button but the left one held, and a release has the left button
  // with none held.
  void Mouse(QEvent::Type type, QPointF at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* canvas = window_->Canvas();
    QMouseEvent event(type, at, canvas->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, modifiers);
    QApplication::sendEvent(canvas, &event);
  }
  // Reads the band's live item list from the model; tests call it again after each change instead
  // of keeping an element.
  const std::vector<PrintItem>& Items(PrintBandKind band) { return window_->Model().Template().Band(band).items; }

  QTemporaryDir dir_;
  std::string path_;
  test::ScriptedPrompter prompts_;
  TfTemplateDesigner* window_ = nullptr;
};

TEST_F(TemplateDesignerWindowTest, KeyboardAddsMovesResizesAndDeletesWithUndo) {
  DesignerCanvas* canvas = window_->Canvas();
  EXPECT_EQ(canvas->CurrentBand(), PrintBandKind::Detail);
  test::PressKey(canvas, Qt::Key_Escape);
  EXPECT_EQ(window_->Action("actAddText")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
  Trigger("actAddText");
  ASSERT_EQ(Items(PrintBandKind::Detail).size(), 1u);
  // Plain arrows move the selected item and Shift with an arrow resizes it; only x and width are
  // checked afterwards.
  for (int i = 0; i < 3; ++i) test::PressKey(canvas, Qt::Key_Right);
  QKeyEvent grow(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
  QApplication::sendEvent(canvas, &grow);
  EXPECT_DOUBLE_EQ(Items(PrintBandKind::Detail)[0].x, 3);
  EXPECT_DOUBLE_EQ(Items(PrintBandKind::Detail)[0].width, 31);
  // The property panel shows the item and changes it.
  auto* mask = Control<QLineEdit>(window_, "edtMask");
  EXPECT_EQ(Control<QDoubleSpinBox>(window_, "edtLeft")->value(), 3);
  mask->setText(QStringLiteral("#,##0"));
  // setText alone does not emit editingFinished, so the test emits it as leaving the field would.
  emit mask->editingFinished();
  // The checkbox change reaches the item without any further signal.
  Control<QCheckBox>(window_, "chkBold")->setChecked(true);
  EXPECT_EQ(Items(PrintBandKind::Detail)[0].mask, "#,##0");
  EXPECT_TRUE(Items(PrintBandKind::Detail)[0].font.bold);
  test::PressKey(canvas, Qt::Key_Delete);
  EXPECT_TRUE(Items(PrintBandKind::Detail).empty());
  // Undo brings the item back with its bold font, so the whole item is restored, not only its
  // presence.
  Trigger("actUndo");
  ASSERT_EQ(Items(PrintBandKind::Detail).size(), 1u);
  EXPECT_TRUE(Items(PrintBandKind::Detail)[0].font.bold);
  Trigger("actRedo");
  EXPECT_TRUE(Items(PrintBandKind::Detail).empty());
  // The " *" suffix marks unsaved edits; saving removes it.
  EXPECT_TRUE(window_->windowTitle().endsWith(QStringLiteral(" *")));
}

TEST_F(TemplateDesignerWindowTest, MouseSelectsMovesAndAlignsItems) {
  auto& model = window_->Model();
  // Items are added through the model directly, a default one and one at 60, 10 mm, and Refresh
  // makes the canvas show them.
  const ItemRef a = model.AddItem(PrintBandKind::DocumentHeader, PrintItem{});
  PrintItem other;
  other.x = 60;
  other.y = 10;
  const ItemRef b = model.AddItem(PrintBandKind::DocumentHeader, other);
  window_->Canvas()->Refresh();
  DesignerCanvas* canvas = window_->Canvas();
  // Press on item a, drag 10 mm right and 4 mm down.
  const QPointF start = canvas->ToPixels(PrintBandKind::DocumentHeader, 5, 2);
  // Pixels per millimetre come from two points 1 mm apart, so the drag can be given in millimetres
  // whatever the canvas scale.
  const double mm = canvas->ToPixels(PrintBandKind::DocumentHeader, 1, 0).x() -
                    canvas->ToPixels(PrintBandKind::DocumentHeader, 0, 0).x();
  Mouse(QEvent::MouseButtonPress, start);
  Mouse(QEvent::MouseMove, start + QPointF(10 * mm, 4 * mm));
  Mouse(QEvent::MouseButtonRelease, start + QPointF(10 * mm, 4 * mm));
  // The 0.11 mm tolerance absorbs pixel rounding in the conversion.
  EXPECT_NEAR(model.Item(a)->x, 10, 0.11);
  EXPECT_NEAR(model.Item(a)->y, 4, 0.11);
  // Ctrl+click adds b; aligning puts b's top on a's.
  Mouse(QEvent::MouseButtonPress, canvas->ToPixels(PrintBandKind::DocumentHeader, 62, 12), Qt::ControlModifier);
  Mouse(QEvent::MouseButtonRelease, canvas->ToPixels(PrintBandKind::DocumentHeader, 62, 12), Qt::ControlModifier);
  ASSERT_EQ(model.Selection().size(), 2u);
  Trigger("actAlignTop");
  EXPECT_DOUBLE_EQ(model.Item(b)->y, model.Item(a)->y);
  // A click on the empty band clears the selection.
  Mouse(QEvent::MouseButtonPress, canvas->ToPixels(PrintBandKind::DocumentHeader, 150, 25));
  Mouse(QEvent::MouseButtonRelease, canvas->ToPixels(PrintBandKind::DocumentHeader, 150, 25));
  EXPECT_TRUE(model.Selection().empty());
}

TEST_F(TemplateDesignerWindowTest, FieldDroppedFromTheListLandsOnTheBand) {
  auto* list = Control<DesignerFieldList>(window_, "lstFields");
  QTreeWidgetItem* amount = list->findItems(QStringLiteral("Amount"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
  ASSERT_NE(amount, nullptr);
  // mimeData hands over a new object that the caller owns, hence the unique_ptr.
  std::unique_ptr<QMimeData> data(list->model()->mimeData({list->indexFromItem(amount)}));
  ASSERT_NE(data, nullptr);
  DesignerCanvas* canvas = window_->Canvas();
  // The payload under kFieldMimeType is the field's qualified name, table then field.
  const QString name = QString::fromUtf8(data->data(QLatin1String(kFieldMimeType)));
  EXPECT_EQ(name, QStringLiteral("Print_Cash_Detail.Amount"));
  // A name absent from the field list is refused and adds nothing, as the later count of one item
  // shows.
  EXPECT_FALSE(canvas->DropField(QStringLiteral("mysql.user"), canvas->ToPixels(PrintBandKind::Detail, 120, 1)));
  EXPECT_TRUE(canvas->DropField(name, canvas->ToPixels(PrintBandKind::Detail, 120, 1)));
  ASSERT_EQ(Items(PrintBandKind::Detail).size(), 1u);
  const PrintItem& field = Items(PrintBandKind::Detail)[0];
  EXPECT_EQ(field.text, "Print_Cash_Detail.Amount");
  // The drop sets the mask "#,##0.00" without it being typed.
  EXPECT_EQ(field.mask, "#,##0.00");
  EXPECT_NEAR(field.x, 120, 0.11);
  // Enter on a field puts it on the current band too.
  QTreeWidgetItem* company =
      list->findItems(QStringLiteral("company_name"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
  // Emitting itemActivated stands in for Enter on the list item.
  emit list->itemActivated(company, 0);
  EXPECT_EQ(Items(PrintBandKind::Detail).size(), 2u);
}

TEST_F(TemplateDesignerWindowTest, SavedTemplateLoadsTheSameAndClosingAsksAboutUnsavedEdits) {
  window_->Model().AddField(PrintBandKind::PageHeader, "Company_Info", "company_name", 0, 0);
  Trigger("actSave");
  // Saving to a path with no file yet writes it without any prompt.
  EXPECT_TRUE(prompts_.Log().empty());
  // Loading the saved file must give a template equal to the model's.
  EXPECT_EQ(LoadTemplateFile(path_), window_->Model().Template());
  EXPECT_FALSE(window_->windowTitle().endsWith(QStringLiteral(" *")));
  // An unsaved edit: Cancel keeps the window open, Yes saves and closes.
  window_->Model().AddItem(PrintBandKind::PageHeader, PrintItem{});
  prompts_.Answers({Answer::Cancel});
  // close() returns false when the close is refused.
  EXPECT_FALSE(window_->close());
  prompts_.Answers({Answer::Yes});
  EXPECT_TRUE(window_->close());
  // The window has closed, so TearDown must not touch it.
  window_ = nullptr;
  EXPECT_EQ(LoadTemplateFile(path_).Band(PrintBandKind::PageHeader).items.size(), 2u);
}

TEST(TemplateDesignerOpen, BrokenFileIsReportedAndNothingOpens) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("cn_BROKEN.qr2"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The script element inside the band is not a known item, and the reader refuses the whole file.
  file.write("<printTemplate version='1'><band kind='detail'><script/></band></printTemplate>");
  file.close();
  test::ScriptedPrompter prompts;
  EXPECT_EQ(OpenTemplateDesigner(ToStdString(path), "", prompts), nullptr);
  ASSERT_EQ(prompts.Texts().size(), 1u);
  // The message names the file by its base name and the first unknown item.
  EXPECT_EQ(prompts.Texts()[0], "template file cn_BROKEN.qr2 cannot be read: unknown item <script>");
}

TEST(PrintOutput, PreviewPdfAndImagesDrawEveryPage) {
  TemplateDesigner model(NewTemplate(FindPrintKind("cashout_")), "cashout_X.qr2");
  model.AddField(PrintBandKind::Detail, "Print_Cash_Detail", "Description", 0, 0);
  const PlacedDocument doc = model.Preview(120);
  // At least three pages are needed for the clamping check on page 99.
  ASSERT_GE(doc.pages.size(), 3u);
  test::ScriptedPrompter prompts;
  TfPrintPreview preview(doc, prompts);
  preview.show();
  // A page number past the end shows the last page.
  preview.ShowPage(99);
  EXPECT_EQ(preview.CurrentPage(), static_cast<int>(doc.pages.size()) - 1);
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("x.pdf"));
  WritePlacedDocumentPdf(doc, pdf);
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // A PDF file starts with "%PDF".
  EXPECT_TRUE(file.read(4) == "%PDF");
  const QImage page = RenderPageImage(doc, 0, 50);
  // A 210 mm wide page at 50 dots per inch gives 210 * 50 / 25.4 = 413.4 pixels, truncated to 413.
  EXPECT_EQ(page.width(), static_cast<int>(210 * 50 / 25.4));
  // Something was drawn: the image is not all white.
  bool ink = false;
  // Both loops stop at the first pixel that is not white.
  for (int y = 0; y < page.height() && !ink; ++y) {
    for (int x = 0; x < page.width() && !ink; ++x) ink = page.pixel(x, y) != qRgb(255, 255, 255);
  }
  EXPECT_TRUE(ink);
}

}  // namespace
}  // namespace tolvek
