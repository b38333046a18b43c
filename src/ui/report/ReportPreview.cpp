/*
 * Provides the report preview dialog, printing and direct sending to the default printer; every
 * path draws pages with PaintLayoutPage. TfReportPreview owns a ReportPages source: either a
 * LayoutPagesView over its own copy of the layout, or pages handed in to be built as shown. A
 * ReportPageView inside a scroll area draws the current page, and both ShowPage and ApplyZoom end
 * in ReportPageView::Show. fit_ decides whether resize and show events recompute the zoom.
 * Printing goes through PrintReportPages, which sets A4 with no margins and paints each page at
 * the printer's resolution. PrintPages falls back to an owner-only PDF when there is no default
 * printer.
 */
#include "ui/report/ReportPreview.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/report/ReportOutput.h"
#include "ui/forms/CommandGuard.h"
#include "ui/base/QtText.h"
#include "ui/report/ReportPainter.h"
#include "ui/report/ReportPdfWriter.h"

namespace tolvek {

// One page on screen, at the preview's zoom.
class ReportPageView : public QWidget {
 public:
  // Holds a reference, so the ReportPages must outlive the view; TfReportPreview owns both. Opaque
  // painting skips Qt's background erase because paintEvent fills its whole rect white first.
  explicit ReportPageView(ReportPages& pages) : pages_(pages) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  // The fixed size is the page in points times Scale, plus one pixel for the right and bottom
  // edges. For example, a 595×842-point page at zoom 1 and 96 logical dpi gives 793×1122, then
  // 794×1123.
  void Show(int page, double zoom) {
    page_ = page;
    zoom_ = zoom;
    setFixedSize(static_cast<int>(pages_.Setup().width * Scale()) + 1,
                 static_cast<int>(pages_.Setup().height * Scale()) + 1);
    update();
  }
  double Scale() const { return zoom_ * logicalDpiX() / 72.0; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // When page_ is past the end, for example in a source with no pages, only the white sheet is
    // drawn.
    if (page_ < static_cast<int>(pages_.PageCount()))
      PaintLayoutPage(painter, pages_.Page(static_cast<size_t>(page_)), Scale());
  }

 private:
  ReportPages& pages_;
  int page_ = 0;
  double zoom_ = 1.0;
};

namespace {

// These bounds apply to SetZoom and the fit modes. FittingZoom keeps kMinZoom as its lower bound
// but caps at 1.0 instead.
constexpr double kMinZoom = 0.2;
constexpr double kMaxZoom = 5.0;

QAction* AddCommand(QToolBar* bar, const char* name, const QString& text) {
  QAction* action = bar->addAction(text);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

}  // namespace

TfReportPreview::TfReportPreview(ReportLayout layout, Prompter& prompter, QWidget* parent)
    : QDialog(parent), layout_(std::move(layout)), prompter_(prompter) {
  // Built after layout_ has been moved into the member, so the view refers to the dialog's own
  // copy.
  pages_ = std::make_unique<LayoutPagesView>(layout_);
  Build();
}

TfReportPreview::TfReportPreview(std::unique_ptr<ReportPages> pages, Prompter& prompter, QWidget* parent)
    : QDialog(parent), pages_(std::move(pages)), prompter_(prompter) {
  // Only the setup and title are copied, for the window title; layout_.pages stays empty.
  layout_.page = pages_->Setup();
  layout_.title = pages_->Title();
  Build();
}

void TfReportPreview::Build() {
  setObjectName(QStringLiteral("TfReportPreview"));
  setWindowTitle(ToQString(layout_.title));
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  auto* bar = new QToolBar(this);
  connect(AddCommand(bar, "actPrint", tr("Print")), &QAction::triggered, this, &TfReportPreview::PrintReport);
  connect(AddCommand(bar, "actSavePdf", tr("Save As PDF")), &QAction::triggered, this,
          &TfReportPreview::SaveAsPdfClick);
  bar->addSeparator();
  connect(AddCommand(bar, "actZoomIn", tr("Zoom In")), &QAction::triggered, this, &TfReportPreview::ZoomIn);
  connect(AddCommand(bar, "actZoomOut", tr("Zoom Out")), &QAction::triggered, this, &TfReportPreview::ZoomOut);
  connect(AddCommand(bar, "actPageWidth", tr("Page Width")), &QAction::triggered, this, &TfReportPreview::FitWidth);
  connect(AddCommand(bar, "actWholePage", tr("Whole Page")), &QAction::triggered, this, &TfReportPreview::WholePage);
  connect(AddCommand(bar, "actZoom100", tr("100%")), &QAction::triggered, this, [this] { SetZoom(1.0); });
  bar->addSeparator();
  connect(AddCommand(bar, "actFirstPage", tr("First Page")), &QAction::triggered, this, &TfReportPreview::FirstPage);
  connect(AddCommand(bar, "actPriorPage", tr("Prior Page")), &QAction::triggered, this, &TfReportPreview::PriorPage);
  page_label_ = new QLabel(bar);
  page_label_->setObjectName(QStringLiteral("lblPage"));
  bar->addWidget(page_label_);
  connect(AddCommand(bar, "actNextPage", tr("Next Page")), &QAction::triggered, this, &TfReportPreview::NextPage);
  connect(AddCommand(bar, "actLastPage", tr("Last Page")), &QAction::triggered, this, &TfReportPreview::LastPage);
  bar->addSeparator();
  connect(AddCommand(bar, "actClose", tr("Close")), &QAction::triggered, this, &QDialog::accept);

  // Created without a parent; setWidget hands ownership to the scroll area.
  view_ = new ReportPageView(*pages_);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("scrPage"));
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->setBackgroundRole(QPalette::Dark);
  scroll_->setWidget(view_);
  auto* layout_box = new QVBoxLayout(this);
  layout_box->setContentsMargins(0, 0, 0, 0);
  layout_box->setSpacing(0);
  layout_box->addWidget(bar);
  layout_box->addWidget(scroll_, 1);
  // The scroll area would take PageUp/PageDown to scroll within the page.
  scroll_->installEventFilter(this);
  scroll_->setFocus();
  // Comes last because ShowPage needs view_, scroll_ and page_label_. The zoom is fitted later, in
  // showEvent.
  ShowPage(0);
}

void TfReportPreview::ShowPage(int page) {
  // The upper bound is kept at least 0, so an empty source leaves page_ at 0. With 5 pages,
  // ShowPage(7) gives 4 and ShowPage(-1) gives 0.
  page_ = std::clamp(page, 0, std::max(0, PageCount() - 1));
  view_->Show(page_, zoom_);
  scroll_->verticalScrollBar()->setValue(0);
  UpdatePageLabel();
}

void TfReportPreview::SetZoom(double zoom) {
  // Any explicit zoom ends fitting, so later resizes keep it.
  fit_ = FitMode::None;
  ApplyZoom(zoom);
}

// Leaves fit_ alone, so Fit can call it without switching fitting off.
void TfReportPreview::ApplyZoom(double zoom) {
  zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
  view_->Show(page_, zoom_);
}

double TfReportPreview::WidthZoom() const {
  // The vertical scroll bar takes its width from the viewport once the page is taller.
  const double available = scroll_->width() - scroll_->verticalScrollBar()->sizeHint().width() - 20;
  return available / (pages_->Setup().width * logicalDpiX() / 72.0);
}

// Auto never enlarges past 100 %: a wide window keeps 1.0, and a narrow one shrinks the page to
// the width, down to kMinZoom.
double TfReportPreview::FittingZoom() const { return std::clamp(WidthZoom(), kMinZoom, 1.0); }

void TfReportPreview::Fit() {
  switch (fit_) {
    case FitMode::Auto: ApplyZoom(FittingZoom()); break;
    case FitMode::Width: ApplyZoom(WidthZoom()); break;
    case FitMode::Page:
      // Fits the viewport's height less a 20-pixel margin; the page's width is not taken into
      // account.
      ApplyZoom((scroll_->viewport()->height() - 20) / (pages_->Setup().height * logicalDpiY() / 72.0));
      break;
    case FitMode::None: break;
  }
}

void TfReportPreview::FitWidth() {
  fit_ = FitMode::Width;
  Fit();
}

void TfReportPreview::WholePage() {
  fit_ = FitMode::Page;
  Fit();
}

void TfReportPreview::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Fit();
}

// The scroll area has its real size only once the dialog is shown, so the first Auto zoom is
// computed here rather than in Build.
void TfReportPreview::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Fit();
}

bool TfReportPreview::PageKey(const QKeyEvent& event) {
  // Modifiers are compared exactly, so Shift+PageUp or Ctrl+Shift+End are not page keys.
  const bool ctrl = event.modifiers() == Qt::ControlModifier;
  const bool plain = event.modifiers() == Qt::NoModifier;
  if (plain && event.key() == Qt::Key_PageUp) {
    PriorPage();
  } else if (plain && event.key() == Qt::Key_PageDown) {
    NextPage();
  } else if (ctrl && event.key() == Qt::Key_Home) {
    FirstPage();
  } else if (ctrl && event.key() == Qt::Key_End) {
    LastPage();
  } else {
    return false;
  }
  return true;
}

bool TfReportPreview::eventFilter(QObject* watched, QEvent* event) {
  // Page keys are consumed before the focused scroll area can scroll with them; all other events
  // pass on.
  if (watched == scroll_ && event->type() == QEvent::KeyPress && PageKey(*static_cast<QKeyEvent*>(event)))
    return true;
  return QDialog::eventFilter(watched, event);
}

void TfReportPreview::keyPressEvent(QKeyEvent* event) {
  // Keys that are not page keys go to QDialog, which keeps Escape closing the dialog.
  if (!PageKey(*event)) QDialog::keyPressEvent(event);
}

void TfReportPreview::UpdatePageLabel() {
  page_label_->setText(tr("Page %1 of %2").arg(page_ + 1).arg(PageCount()));
}

void TfReportPreview::PrintReport() {
  RunGuarded(prompter_, [this] {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(ToQString(pages_->Title()));
    QPrintDialog dialog(&printer, this);
    // Cancelling the print dialog returns before anything is painted.
    if (dialog.exec() != QDialog::Accepted) return;
    PrintReportPages(*pages_, printer);
  });
}

void TfReportPreview::SaveAsPdfClick() {
  const QString suggested = ToQString(ReportFileStem(pages_->Title()) + ".pdf");
  QString path = QFileDialog::getSaveFileName(this, tr("Save As PDF"), suggested, tr("PDF files (*.pdf)"));
  if (path.isEmpty()) return;
  // A name typed without the extension gets .pdf appended; ".PDF" in any case is accepted as it
  // is.
  if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
  SaveAsPdf(path);
}

void TfReportPreview::SaveAsPdf(const QString& path) {
  RunGuarded(prompter_, [&] { WriteReportPdf(*pages_, path); });
}

void ShowReportPreview(const Report& report, Prompter& prompter, QWidget* parent) {
  // The whole report is laid out before the dialog opens.
  TfReportPreview preview(LayoutReport(report), prompter, parent);
  preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
  preview.exec();
}

uint64_t ShowPagedReportPreview(PagedReport report, Prompter& prompter, QWidget* parent) {
  auto pages = std::make_unique<PagedLayout>(std::move(report));
  // Read before the pages are moved into the dialog, while the pointer still owns them.
  const uint64_t rows = pages->RowCount();
  TfReportPreview preview(std::move(pages), prompter, parent);
  preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
  preview.exec();
  return rows;
}

void PrintReportLayout(const ReportLayout& layout, QPrinter& printer, Progress* progress) {
  LayoutPagesView pages(layout);
  PrintReportPages(pages, printer, progress);
}

void PrintReportPages(ReportPages& pages, QPrinter& printer, Progress* progress) {
  printer.setDocName(ToQString(pages.Title()));
  // Full page with zero margins puts the painter's origin at the paper's edge, where the layout's
  // coordinates start.
  printer.setFullPage(true);
  const bool portrait = pages.Setup().orientation == PageOrientation::Portrait;
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                    portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                                    QMarginsF(0, 0, 0, 0)));
  QPainter painter;
  if (!painter.begin(&printer)) throw std::runtime_error("the printer could not be started");
  // HighResolution printers report their device resolution; at 600 dpi this gives 600 / 72 ≈ 8.33
  // units per point.
  const double scale = printer.resolution() / 72.0;
  pages.ForEachPage([&](const LayoutPage& page, size_t i) {
    if (i > 0) printer.newPage();
    // Steps are numbered from 1 and taken before each page is painted.
    if (progress != nullptr) progress->Step("page " + std::to_string(i + 1), static_cast<int>(i + 1));
    PaintLayoutPage(painter, page, scale);
  });
  painter.end();
}

namespace {

// The default printer, or without one a PDF in the application folder's "output" folder.
std::string PrintPages(ReportPages& pages, const std::string& app_folder, Prompter& prompter, Progress* progress,
                       int page_count) {
  const QPrinterInfo printer_info = QPrinterInfo::defaultPrinter();
  // The no-printer branch starts no progress at all.
  if (printer_info.isNull()) {
    const QString folder = ToQString(app_folder) + QStringLiteral("/output");
    if (!QDir().mkpath(folder)) throw std::runtime_error("cannot create the folder " + ToStdString(folder));
    // The name comes from the title, and the open truncates, so a later report with the same title
    // replaces the file.
    const std::string path = ToStdString(folder) + "/" + ReportFileStem(pages.Title()) + ".pdf";
    WriteOwnerOnlyReportPdf(pages, path);
    prompter.Inform("no printer found, the report has been saved to:\r\n" + path, "print");
    return path;
  }
  NullProgress quiet;
  Progress& shown = progress != nullptr ? *progress : quiet;
  shown.Start("printing", pages.Title(), page_count);
  QPrinter printer(printer_info, QPrinter::HighResolution);
  // Finish runs on both success and failure; the exception then continues to the caller.
  try {
    PrintReportPages(pages, printer, &shown);
  } catch (...) {
    shown.Finish();
    throw;
  }
  shown.Finish();
  // An empty path tells the caller the report went to the printer.
  return {};
}

}  // namespace

std::string SendReportToPrinter(const Report& report, const std::string& app_folder, Prompter& prompter,
                                Progress* progress) {
  const ReportLayout layout = LayoutReport(report);
  LayoutPagesView pages(layout);
  return PrintPages(pages, app_folder, prompter, progress, static_cast<int>(layout.pages.size()));
}

std::string SendPagedReportToPrinter(PagedReport report, const std::string& app_folder, Prompter& prompter,
                                     Progress* progress) {
  StreamedReportPages pages(std::move(report));
  return PrintPages(pages, app_folder, prompter, progress, 0);  // the count comes with the pass
}

}  // namespace tolvek
