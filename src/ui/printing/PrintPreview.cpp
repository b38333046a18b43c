/*
 * Shows a laid-out document in a dialog, one page at a time. The dialog owns the document. An
 * inner PrintPageView refers to it and paints the chosen page through PaintPrintPage at the zoom
 * times the screen's dots per millimetre, sizing itself to the page so that the scroll area can
 * scroll it. Navigation and zoom clamp their targets before updating the label and the view. Print
 * and Save as PDF pass the same document to PrintOutput and report any thrown error through the
 * prompter.
 */
#include "ui/printing/PrintPreview.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/base/QtText.h"
#include "ui/printing/PrintOutput.h"
#include "ui/printing/PrintPainter.h"

namespace tolvek {

class PrintPageView : public QWidget {
 public:
  // The paint handler fills its whole rectangle with white, so Qt need not erase the background
  // first.
  explicit PrintPageView(const PlacedDocument& doc) : doc_(doc) { setAttribute(Qt::WA_OpaquePaintEvent); }
  void Show(int page, double zoom) {
    page_ = page;
    zoom_ = zoom;
    // The page size is truncated, then one pixel is added: a 210 mm page at 96 dpi and zoom 1 is
    // 793 + 1 = 794 pixels wide.
    setFixedSize(static_cast<int>(doc_.page_width * Scale()) + 1, static_cast<int>(doc_.page_height * Scale()) + 1);
    update();
  }
  double Scale() const { return zoom_ * logicalDpiX() / 25.4; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    PaintPrintPage(painter, doc_, static_cast<size_t>(page_), Scale());
  }

 private:
  // This refers to the dialog's own copy of the document, so the view must not outlive that
  // dialog.
  const PlacedDocument& doc_;
  int page_ = 0;
  double zoom_ = 1.0;
};

TfPrintPreview::TfPrintPreview(PlacedDocument doc, Prompter& prompter, QWidget* parent)
    : QDialog(parent), doc_(std::move(doc)), prompter_(prompter) {
  setObjectName(QStringLiteral("TfPrintPreview"));
  setWindowTitle(QStringLiteral("Print Preview - ") + ToQString(doc_.title));
  auto* bar = new QHBoxLayout;
  auto button = [&](const char* name, const QString& caption, auto slot) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    // With autoDefault off, a button does not become the default when it gets focus, so Enter does
    // not press it.
    b->setAutoDefault(false);
    bar->addWidget(b);
    connect(b, &QPushButton::clicked, this, slot);
    return b;
  };
  button("btnFirst", QStringLiteral("|<"), [this] { ShowPage(0); });
  button("btnPrior", QStringLiteral("<"), [this] { ShowPage(page_ - 1); });
  page_label_ = new QLabel(this);
  page_label_->setObjectName(QStringLiteral("lblPage"));
  bar->addWidget(page_label_);
  button("btnNext", QStringLiteral(">"), [this] { ShowPage(page_ + 1); });
  button("btnLast", QStringLiteral(">|"), [this] { ShowPage(PageCount() - 1); });
  button("btnZoomIn", QStringLiteral("Zoom In"), [this] { SetZoom(zoom_ * 1.25); });
  button("btnZoomOut", QStringLiteral("Zoom Out"), [this] { SetZoom(zoom_ / 1.25); });
  bar->addStretch();
  button("btnPrint", QStringLiteral("Print"), &TfPrintPreview::PrintClick);
  button("btnPdf", QStringLiteral("Save as PDF"), &TfPrintPreview::SaveAsPdfClick);
  button("btnClose", QStringLiteral("Close"), &QDialog::accept);
  view_ = new PrintPageView(doc_);
  scroll_ = new QScrollArea(this);
  scroll_->setWidget(view_);
  scroll_->setAlignment(Qt::AlignHCenter);
  scroll_->setBackgroundRole(QPalette::Dark);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(scroll_, 1);
  resize(900, 1000);
  ShowPage(0);
}

void TfPrintPreview::ShowPage(int page) {
  // The target is clamped to the valid pages: ShowPage(7) on a 5-page document shows the last
  // page, "Page 5 of 5". With no pages the result is page 0, labelled "Page 1 of 0", and the view
  // stays white.
  page_ = std::clamp(page, 0, std::max(0, PageCount() - 1));
  page_label_->setText(QStringLiteral("Page %1 of %2").arg(page_ + 1).arg(PageCount()));
  view_->Show(page_, zoom_);
}

void TfPrintPreview::SetZoom(double zoom) {
  // Each zoom step is a factor of 1.25 within 0.25 to 4. From 1.0, six Zoom In steps reach about
  // 3.81, and a seventh would give 4.77, which is held at 4.0.
  zoom_ = std::clamp(zoom, 0.25, 4.0);
  view_->Show(page_, zoom_);
}

void TfPrintPreview::PrintClick() {
  // The printer works at its own high resolution; a cancelled print dialog prints nothing.
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  try {
    PrintPlacedDocument(doc_, printer);
  } catch (const std::exception& e) {
    prompter_.Error(e.what());
  }
}

void TfPrintPreview::SaveAsPdfClick() {
  const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save as PDF"), ToQString(doc_.title) + ".pdf",
                                                    QStringLiteral("PDF files (*.pdf)"));
  // An empty path means the save dialog was cancelled.
  if (path.isEmpty()) return;
  try {
    WritePlacedDocumentPdf(doc_, path);
  } catch (const std::exception& e) {
    prompter_.Error(e.what());
  }
}

}  // namespace tolvek
