#pragma once
// Laid-out print documents on paper, in PDF files and as images, all drawn by PrintPainter.
#include <QImage>
#include <QString>

#include "core/printing/TemplateRenderer.h"

class QPrinter;

namespace tolvek {

// Sets the printer's page to the document's sheet (no margins of its own) and prints every
// page; throws std::runtime_error when the printer cannot be opened.
void PrintPlacedDocument(const PlacedDocument& doc, QPrinter& printer);
// Writes every page to a PDF file; throws std::runtime_error when it cannot be written.
void WritePlacedDocumentPdf(const PlacedDocument& doc, const QString& path);
// One page drawn on a white image at `dpi`.
QImage RenderPageImage(const PlacedDocument& doc, size_t page, double dpi);

}  // namespace tolvek
