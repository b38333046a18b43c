/*
 * Sends a laid-out document to a printer, a PDF file or an image, drawing every page through
 * PrintPainter. The printer and the PDF writer first take the document's sheet size in millimetres
 * with zero margins. Both then use PaintPages, which opens one painter and starts a new device
 * page before each page after the first.
 */
#include "ui/printing/PrintOutput.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <stdexcept>

#include "ui/base/QtText.h"
#include "ui/printing/PrintPainter.h"

namespace tolvek {

namespace {

QPageLayout SheetOf(const PlacedDocument& doc) {
  return QPageLayout(QPageSize(QSizeF(doc.page_width, doc.page_height), QPageSize::Millimeter),
                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// Every page on a device that is already set up; `next` starts a new page.
template <typename Device>
void PaintPages(const PlacedDocument& doc, Device& device, const std::string& what) {
  QPainter painter;
  if (!painter.begin(&device)) throw std::runtime_error("cannot write " + what);
  // Device units per millimetre: at the PDF writer's 300 dpi this is 300 / 25.4, about 11.81, so a
  // 210 mm sheet spans about 2480 units.
  const double scale = device.resolution() / 25.4;
  for (size_t i = 0; i < doc.pages.size(); ++i) {
    if (i > 0) device.newPage();
    PaintPrintPage(painter, doc, i, scale);
  }
  painter.end();
}

}  // namespace

void PrintPlacedDocument(const PlacedDocument& doc, QPrinter& printer) {
  printer.setFullPage(true);
  printer.setPageLayout(SheetOf(doc));
  printer.setDocName(ToQString(doc.title));
  PaintPages(doc, printer, "to the printer");
}

void WritePlacedDocumentPdf(const PlacedDocument& doc, const QString& path) {
  QPdfWriter writer(path);
  writer.setCreator(QStringLiteral("Tolvek"));
  writer.setTitle(ToQString(doc.title));
  writer.setPageLayout(SheetOf(doc));
  writer.setResolution(300);
  PaintPages(doc, writer, ToStdString(path));
}

QImage RenderPageImage(const PlacedDocument& doc, size_t page, double dpi) {
  const double scale = dpi / 25.4;
  // The pixel size of the whole sheet is truncated: 210 × 297 mm at 96 dpi gives 793 × 1122
  // pixels.
  QImage image(static_cast<int>(doc.page_width * scale), static_cast<int>(doc.page_height * scale),
               QImage::Format_RGB32);
  image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254));
  image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254));
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintPrintPage(painter, doc, page, scale);
  return image;
}

}  // namespace tolvek
