// The report preview, the PDF writer and printing without a printer, over reports whose
// page count the layout fixes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QTemporaryDir>
#include <regex>

#include "UiTestSupport.h"
#include "core/base/Clock.h"
#include "core/base/Text.h"
#include "core/report/PagedLayout.h"
#include "core/report/ReportOutput.h"
#include "support/ScriptedPrompter.h"
#include "ui/base/QtText.h"
#include "ui/report/ReportPdfWriter.h"
#include "ui/report/ReportPreview.h"

namespace tolvek {
namespace {

using test::Control;

// Builds a report in which row i holds the number i, the text "row i" and the amount i, with a
// summary that totals the amount column. Its title is also expected as the preview's window title
// and, with an underscore for the space, in the printer file name.
Report Numbers(int rows, PageOrientation orientation = PageOrientation::Portrait) {
  Report report;
  report.title = "Numbered List";
  report.company = "PT Contoh";
  report.heading = "Numbered List";
  report.footer_text = "printed at: 03/15/2026 10:00:00   by: ADMIN";
  report.orientation = orientation;
  report.columns = {TableColumn::Number("no", "No.", 40, "0"), TableColumn::Text("text", "Text"),
                    TableColumn::Number("amount", "Amount", 90)};
  report.summary = {"Total :", {"amount"}};
  for (int i = 1; i <= rows; ++i) report.AddRow({CellValue::Int(i), "row " + std::to_string(i), Decimal::FromInt(i)});
  return report;
}

// Pages of a PDF file: its "/Type /Page" objects (not "/Pages").
int PdfPageCount(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const std::string data = file.readAll().toStdString();
  // rfind at position 0 can only match at the start, so this checks that the file begins with
  // "%PDF". Otherwise the function returns -1, as it does when the file cannot be opened.
  if (data.rfind("%PDF", 0) != 0) return -1;
  // The "[^s]" keeps "/Type /Pages" out of the count. It needs one more character after "Page", so
  // a match at the very end of the file is not counted.
  static const std::regex page("/Type\\s*/Page[^s]");
  return static_cast<int>(std::distance(std::sregex_iterator(data.begin(), data.end(), page), std::sregex_iterator()));
}

TEST(ReportPreview, ShowsEveryPageOfTheLayout) {
  // An empty report still lays out as one page; 30 rows also fit on one page and 200 rows take
  // four.
  for (int rows : {0, 30, 200}) {
    SCOPED_TRACE(rows);
    const Report report = Numbers(rows);
    const size_t pages = LayoutReport(report).pages.size();
    ASSERT_EQ(pages, rows == 200 ? 4u : 1u);
    test::ScriptedPrompter prompts;
    TfReportPreview preview(LayoutReport(report), prompts);
    preview.show();
    EXPECT_EQ(preview.PageCount(), static_cast<int>(pages));
    EXPECT_EQ(Control<QLabel>(&preview, "lblPage")->text(), QStringLiteral("Page 1 of %1").arg(pages));
    Control<QAction>(&preview, "actLastPage")->trigger();
    EXPECT_EQ(preview.CurrentPage(), static_cast<int>(pages) - 1);
    // Next on the last page leaves the page unchanged, and Prior on the first page does the same.
    Control<QAction>(&preview, "actNextPage")->trigger();  // no page after the last
    EXPECT_EQ(preview.CurrentPage(), static_cast<int>(pages) - 1);
    Control<QAction>(&preview, "actFirstPage")->trigger();
    Control<QAction>(&preview, "actPriorPage")->trigger();
    EXPECT_EQ(preview.CurrentPage(), 0);
    EXPECT_EQ(preview.windowTitle(), "Numbered List");
  }
}

// A long report shown page by page: the preview counts its pages, shows page N when the user
// goes there and keeps only the last few pages built.
TEST(ReportPreview, ShowsPageNOfALongReportBuildingOnlyThePagesShown) {
  const Report whole = Numbers(3000);
  const ReportLayout layout = LayoutReport(whole);
  // The definition keeps everything but its rows. The rows come from the TableRowSource, so
  // PagedLayout builds each page from that source when it is needed.
  PagedReport paged;
  paged.definition = whole;
  paged.definition.rows.clear();
  paged.source = std::make_unique<TableRowSource>(whole.rows);
  // The later check expects no more than 3 pages cached, which matches this argument.
  auto pages = std::make_unique<PagedLayout>(std::move(paged), 3);
  // Taken before `pages` is moved into the preview; the reference stays usable while the preview
  // that owns the layout lives.
  PagedLayout& built = *pages;
  test::ScriptedPrompter prompts;
  TfReportPreview preview(std::move(pages), prompts);
  preview.resize(800, 600);
  preview.show();
  ASSERT_EQ(preview.PageCount(), static_cast<int>(layout.pages.size()));
  EXPECT_EQ(Control<QLabel>(&preview, "lblPage")->text(), QStringLiteral("Page 1 of %1").arg(layout.pages.size()));
  // The first rows of a page show the numbers the whole layout puts there.
  auto first_row_shown = [&built](int page) {
    // Text in column 1 of the page's first detail band, which is "row k".
    return built.Page(static_cast<size_t>(page)).Bands(BandKind::Detail).front()->InColumn(1)->text;
  };
  Control<QAction>(&preview, "actLastPage")->trigger();
  // Painting makes the preview build the page shown.
  preview.grab();  // paints the page shown
  EXPECT_EQ(preview.CurrentPage(), preview.PageCount() - 1);
  // The last text of a page's last band is the "Page: N" footer.
  EXPECT_EQ(built.Page(static_cast<size_t>(preview.CurrentPage())).bands.back().texts.back().text,
            "Page: " + std::to_string(layout.pages.size()));
  // Five steps back from the last index, P-1, land on P-6.
  for (int i = 0; i < 5; ++i) Control<QAction>(&preview, "actPriorPage")->trigger();
  preview.grab();
  const int n = preview.PageCount() - 6;
  EXPECT_EQ(preview.CurrentPage(), n);
  EXPECT_EQ(Control<QLabel>(&preview, "lblPage")->text(),
            QStringLiteral("Page %1 of %2").arg(n + 1).arg(layout.pages.size()));
  // DetailRows holds zero-based row indexes, while the text counts from 1: index 2900 shows as
  // "row 2901".
  const size_t first_row = layout.pages[static_cast<size_t>(n)].DetailRows().front();
  EXPECT_EQ(first_row_shown(n), "row " + std::to_string(first_row + 1));
  EXPECT_LE(built.CachedPages(), 3u);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("paged.pdf"));
  // The PDF is expected to hold every page, not only the few the cache keeps.
  preview.SaveAsPdf(path);
  EXPECT_EQ(PdfPageCount(path), static_cast<int>(layout.pages.size()));
}

// PageUp/PageDown step through the pages and Ctrl+Home/Ctrl+End go to the first and the last,
// also while the scroll area (which scrolls on those keys) has the focus.
TEST(ReportPreview, PageKeysMoveBetweenPages) {
  test::ScriptedPrompter prompts;
  TfReportPreview preview(LayoutReport(Numbers(200)), prompts);
  preview.show();
  // 200 rows make four pages, indexes 0 to 3.
  ASSERT_EQ(preview.PageCount(), 4);
  auto press = [](QWidget* target, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &event);
  };
  struct Step {
    int key;
    Qt::KeyboardModifiers modifiers;
    int page;  // shown after the key
  };
  // PageDown on the last page and PageUp on the first stay put, and End without Ctrl is expected
  // not to change the page.
  const Step steps[] = {{Qt::Key_PageDown, Qt::NoModifier, 1},   {Qt::Key_PageDown, Qt::NoModifier, 2},
                        {Qt::Key_PageUp, Qt::NoModifier, 1},     {Qt::Key_End, Qt::ControlModifier, 3},
                        {Qt::Key_PageDown, Qt::NoModifier, 3},   {Qt::Key_Home, Qt::ControlModifier, 0},
                        {Qt::Key_PageUp, Qt::NoModifier, 0},     {Qt::Key_End, Qt::NoModifier, 0}};
  // Each step list ends on page 0, so the second target starts where the first target left off.
  for (QWidget* target : {static_cast<QWidget*>(Control<QScrollArea>(&preview, "scrPage")),
                          static_cast<QWidget*>(&preview)}) {
    for (const Step& step : steps) {
      SCOPED_TRACE(step.key);
      press(target, step.key, step.modifiers);
      EXPECT_EQ(preview.CurrentPage(), step.page);
    }
    EXPECT_EQ(Control<QLabel>(&preview, "lblPage")->text(), QStringLiteral("Page 1 of 4"));
  }
}

// A landscape page wider than the window is shown at the window's width; a portrait page that
// fits stays at 100 %, and a zoom the user picks survives a resize.
TEST(ReportPreview, AWidePageFitsTheWindowUntilAZoomIsPicked) {
  for (PageOrientation orientation : {PageOrientation::Portrait, PageOrientation::Landscape}) {
    SCOPED_TRACE(static_cast<int>(orientation));
    test::ScriptedPrompter prompts;
    TfReportPreview preview(LayoutReport(Numbers(5, orientation)), prompts);
    // At 1000 pixels wide, the portrait page fits at 100 % and the landscape page does not.
    preview.resize(1000, 700);
    preview.show();
    auto* scroll = Control<QScrollArea>(&preview, "scrPage");
    // The page's width on screen is that of the scroll area's inner widget.
    const int page_width = scroll->widget()->width();
    if (orientation == PageOrientation::Portrait) {
      EXPECT_DOUBLE_EQ(preview.Zoom(), 1.0);
    } else {
      EXPECT_LT(preview.Zoom(), 1.0);
      EXPECT_LE(page_width, scroll->width());
      // Fitting the page means the width is at most the viewport's width but more than three
      // quarters of it.
      EXPECT_GT(page_width, scroll->width() * 3 / 4);
    }
    preview.resize(500, 700);
    EXPECT_LE(scroll->widget()->width(), scroll->width());
    // "Page Width" keeps fitting when the window shrinks after it (a maximised window does).
    Control<QAction>(&preview, "actPageWidth")->trigger();
    preview.resize(450, 700);
    EXPECT_LE(scroll->widget()->width(), scroll->width());
    EXPECT_GT(scroll->widget()->width(), scroll->width() * 3 / 4);
    // After the user picks 100 %, a resize must not switch back to fitting the page.
    Control<QAction>(&preview, "actZoom100")->trigger();
    preview.resize(400, 700);
    EXPECT_DOUBLE_EQ(preview.Zoom(), 1.0);
  }
}

TEST(ReportPreview, ZoomStaysWithinItsBounds) {
  test::ScriptedPrompter prompts;
  TfReportPreview preview(LayoutReport(Numbers(5)), prompts);
  preview.show();
  const double start = preview.Zoom();
  Control<QAction>(&preview, "actZoomIn")->trigger();
  EXPECT_GT(preview.Zoom(), start);
  // Forty steps each way reach both limits: 0.2 below and 5.0 above.
  for (int i = 0; i < 40; ++i) preview.ZoomOut();
  EXPECT_GE(preview.Zoom(), 0.2);
  for (int i = 0; i < 40; ++i) preview.ZoomIn();
  EXPECT_LE(preview.Zoom(), 5.0);
}

TEST(ReportPreview, SavesThePagesItShowsAsPdf) {
  QTemporaryDir dir;
  for (PageOrientation orientation : {PageOrientation::Portrait, PageOrientation::Landscape}) {
    const ReportLayout layout = LayoutReport(Numbers(200, orientation));
    test::ScriptedPrompter prompts;
    TfReportPreview preview(layout, prompts);
    const QString path = dir.filePath(QStringLiteral("preview%1.pdf").arg(static_cast<int>(orientation)));
    preview.SaveAsPdf(path);
    // A write that succeeds shows no prompt.
    EXPECT_TRUE(prompts.Log().empty());
    EXPECT_EQ(PdfPageCount(path), static_cast<int>(layout.pages.size()));
  }
  test::ScriptedPrompter prompts;
  TfReportPreview preview(LayoutReport(Numbers(1)), prompts);
  // A folder that does not exist makes the write fail, which must give exactly one error prompt.
  preview.SaveAsPdf(QStringLiteral("/nonexistent-folder/x.pdf"));
  ASSERT_EQ(prompts.Log().size(), 1u);
  EXPECT_EQ(prompts.Log()[0].kind, "error");
}

TEST(ReportPreview, WriteReportFileTakesTheQtPdfWriter) {
  QTemporaryDir dir;
  const std::string path = ToStdString(dir.filePath(QStringLiteral("report.pdf")));
  QtReportPdfWriter writer;
  // Passing the Qt writer makes WriteReportFile produce a PDF with as many pages as the layout.
  WriteReportFile(Numbers(120), ReportFileFormat::Pdf, path, &writer);
  EXPECT_EQ(PdfPageCount(ToQString(path)), static_cast<int>(LayoutReport(Numbers(120)).pages.size()));
}

TEST(SendReportToPrinter, WithoutAPrinterSavesAPdfInTheOutputFolder) {
  // Only a machine with no default printer takes the path that saves a file instead.
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
  // The fixed clock makes the file name's stamp predictable: the date as yyyymmdd and the time as
  // hhmmss.
  ScopedClock clock(std::make_shared<FixedClock>(DateTime{Date(2026, 3, 15), 9, 8, 7, 0}));
  QTemporaryDir app_folder;
  test::ScriptedPrompter prompts;
  const std::string path = SendReportToPrinter(Numbers(70), ToStdString(app_folder.path()), prompts);
  const std::string expected = ToStdString(app_folder.path()) + "/output/Numbered_List_20260315_090807.pdf";
  EXPECT_EQ(path, expected);
  // 70 rows lay out as two pages.
  EXPECT_EQ(PdfPageCount(ToQString(path)), 2);
  ASSERT_EQ(prompts.Log().size(), 1u);
  EXPECT_EQ(prompts.Log()[0].kind, "inform");
  // The one inform prompt must name the saved file's path.
  EXPECT_NE(prompts.Log()[0].text.find(expected), std::string::npos);
}

// A report saved for a missing printer may hold salaries and balances: its owner reads it, no
// one else, also when a file of that name was there before.
TEST(SendReportToPrinter, APdfSavedWithoutAPrinterIsReadableByItsOwnerOnly) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
  ScopedClock clock(std::make_shared<FixedClock>(DateTime{Date(2026, 3, 15), 9, 8, 7, 0}));
  QTemporaryDir app_folder;
  const std::string stale =
      ToStdString(app_folder.path()) + "/output/Numbered_List_20260315_090807.pdf";
  // The second pass writes over the file the first pass left, after its mode has been widened to
  // 0644.
  for (bool existed : {false, true}) {
    SCOPED_TRACE(existed ? "over an open file" : "a new file");
    if (existed) {
      QFile old(ToQString(stale));
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      // Owner read and write plus group and other read is 0644. Saving must narrow it back to 0600
      // rather than keep the mode it found.
      old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                         QFileDevice::ReadOther);
    }
    test::ScriptedPrompter prompts;
    const std::string path =
        SendReportToPrinter(Numbers(70), ToStdString(app_folder.path()), prompts);
    ASSERT_EQ(path, stale);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Only the permission bits are compared: read and write for the owner, and none for anyone
    // else.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(PdfPageCount(ToQString(path)), 2);
  }
}

}  // namespace
}  // namespace tolvek
