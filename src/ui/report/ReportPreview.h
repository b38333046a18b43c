#pragma once
// Showing and printing fixed reports. ShowReportPreview opens the preview window maximised
// (zoom, page navigation, print and save as PDF, no thumbnails or search); a page wider than
// the window is shown at the window's width until the user picks a zoom; PageUp/PageDown and
// Ctrl+Home/Ctrl+End move between pages. SendReportToPrinter
// prints at once on the workstation's default printer, or, on a machine without a printer,
// saves a PDF in the application folder's "output" folder and says where.
#include <QDialog>
#include <QString>
#include <memory>
#include <string>

#include "core/base/Prompter.h"
#include "core/report/PagedLayout.h"
#include "core/report/Report.h"
#include "core/report/ReportLayout.h"

class QKeyEvent;
class QLabel;
class QPrinter;
class QScrollArea;

namespace tolvek {

class ReportPageView;

class TfReportPreview : public QDialog {
  Q_OBJECT
 public:
  TfReportPreview(ReportLayout layout, Prompter& prompter, QWidget* parent = nullptr);
  // A long report: pages are built as they are shown (PagedLayout keeps the last few).
  TfReportPreview(std::unique_ptr<ReportPages> pages, Prompter& prompter, QWidget* parent = nullptr);

  // The whole layout of a short report (empty for pages built as shown).
  const ReportLayout& Layout() const { return layout_; }
  ReportPages& Pages() { return *pages_; }
  int PageCount() const { return static_cast<int>(pages_->PageCount()); }
  int CurrentPage() const { return page_; }  // 0-based
  double Zoom() const { return zoom_; }

 public slots:
  void ShowPage(int page);
  void FirstPage() { ShowPage(0); }
  void PriorPage() { ShowPage(page_ - 1); }
  void NextPage() { ShowPage(page_ + 1); }
  void LastPage() { ShowPage(PageCount() - 1); }
  void SetZoom(double zoom);
  void ZoomIn() { SetZoom(zoom_ * 1.25); }
  void ZoomOut() { SetZoom(zoom_ / 1.25); }
  // "Page Width" and "Whole Page" keep fitting the page as the window is resized, until the
  // user picks a zoom of their own.
  void FitWidth();
  void WholePage();
  // The zoom the page takes while the user has not picked one: 100 %, or the window's width
  // where the page is wider.
  double FittingZoom() const;
  // The printer dialog, then every page on the chosen printer.
  void PrintReport();
  // The save dialog ("PDF files (*.pdf)"), then SaveAsPdf.
  void SaveAsPdfClick();
  void SaveAsPdf(const QString& path);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void UpdatePageLabel();
  void Build();
  // The page keys: true when `event` moved to another page.
  bool PageKey(const QKeyEvent& event);
  void ApplyZoom(double zoom);
  void Fit();
  double WidthZoom() const;

  ReportLayout layout_;
  std::unique_ptr<ReportPages> pages_;
  Prompter& prompter_;
  int page_ = 0;
  double zoom_ = 1.0;
  enum class FitMode { Auto, Width, Page, None };
  FitMode fit_ = FitMode::Auto;  // None: the user picked a zoom, resizing keeps it
  QScrollArea* scroll_;
  ReportPageView* view_;
  QLabel* page_label_;
};

// Lays the report out and shows it in the preview window, maximised and modal.
void ShowReportPreview(const Report& report, Prompter& prompter, QWidget* parent = nullptr);
// Counts the pages of a long report and shows it, building pages as they are shown. Answers
// the number of rows read.
uint64_t ShowPagedReportPreview(PagedReport report, Prompter& prompter, QWidget* parent = nullptr);

// Prints every page of the laid-out report on the printer (A4, no margins of its own),
// stepping the progress once per page.
void PrintReportLayout(const ReportLayout& layout, QPrinter& printer, Progress* progress = nullptr);
void PrintReportPages(ReportPages& pages, QPrinter& printer, Progress* progress = nullptr);

// Prints the report on the default printer without a preview, showing progress. Without a
// printer the report is saved as a PDF in `app_folder` + "/output" and the user is told the
// file's path. Answers that path, or an empty text when the report went to the printer.
std::string SendReportToPrinter(const Report& report, const std::string& app_folder, Prompter& prompter,
                                Progress* progress = nullptr);
// The same for a long report, its pages laid out and printed one at a time.
std::string SendPagedReportToPrinter(PagedReport report, const std::string& app_folder, Prompter& prompter,
                                     Progress* progress = nullptr);

}  // namespace tolvek
