#pragma once
// PDF files of reports, drawn with QPdfWriter from the same page layout the preview shows.
#include <QString>
#include <string>

#include "core/report/ReportOutput.h"

namespace tolvek {

// Writes the pages to `path` (A4 in the layout's orientation); throws std::runtime_error
// when the file cannot be written. Needs a QGuiApplication (see QtReportPdfWriter).
void WriteReportPdf(const ReportLayout& layout, const QString& path);
// The same from pages built as they are drawn (each page is drawn, then let go).
void WriteReportPdf(ReportPages& pages, const QString& path);
// The same into a file only its owner may read (mode 0600, also when it existed before); a
// symbolic link at `path` is refused. For reports saved without being asked where.
void WriteOwnerOnlyReportPdf(const ReportLayout& layout, const std::string& path);
void WriteOwnerOnlyReportPdf(ReportPages& pages, const std::string& path);

// The PDF writer WriteReportFile takes. It works with or without a running application: a
// program without one (tolvek-cli) gets an off-screen QGuiApplication for the time of the
// write.
class QtReportPdfWriter : public ReportPdfWriter {
 public:
  void WritePdf(const ReportLayout& layout, const std::string& path) override;
  void WritePdfPages(ReportPages& pages, const std::string& path) override;
};

}  // namespace tolvek
