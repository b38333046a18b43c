#pragma once
// Writing a report to a file in one of the output formats. CSV, JSON and spreadsheet files
// are written here; PDF needs the window system's painter, so it goes through a
// ReportPdfWriter that the desktop library supplies (ui/common/ReportPdfWriter.h,
// QtReportPdfWriter). tolvek-cli links that library when it is built with the desktop
// program and passes the writer; a build without it refuses PDF output.
#include <optional>
#include <string>
#include <string_view>

#include "core/report/Report.h"
#include "core/report/PagedLayout.h"
#include "core/report/ReportLayout.h"
#include "core/report/RowSource.h"

namespace tolvek {

enum class ReportFileFormat { Pdf, Csv, Json, Xlsx };

// "pdf", "csv", "json", "xlsx" (any case); nullopt for anything else.
std::optional<ReportFileFormat> ParseReportFileFormat(std::string_view name);
// The file name extension of the format, with its dot.
const char* ReportFileExtension(ReportFileFormat format);

class ReportPdfWriter {
 public:
  virtual ~ReportPdfWriter() = default;
  // Draws the laid-out pages into a PDF file at `path`; throws std::runtime_error on failure.
  virtual void WritePdf(const ReportLayout& layout, const std::string& path) = 0;
  // The same, page by page, from pages built as they are drawn. By default the pages are
  // gathered and handed to WritePdf; a writer that can draw one page at a time overrides it.
  virtual void WritePdfPages(ReportPages& pages, const std::string& path);
};

// Writes the report to `path` (replacing the file). PDF without a writer throws
// std::runtime_error; a failed write throws std::runtime_error; an invalid report definition
// throws std::invalid_argument.
void WriteReportFile(const Report& report, ReportFileFormat format, const std::string& path,
                     ReportPdfWriter* pdf = nullptr);

// The same from a paged report: rows and pages are written as they are read, so the whole
// report is never held. PDF pages are laid out in one pass over the rows.
void WritePagedReportFile(PagedReport report, ReportFileFormat format, const std::string& path,
                          ReportPdfWriter* pdf = nullptr);

// A file name made of the report title and a time stamp ("Trial_Balance_20260315_143005"),
// holding only letters, digits, "_" and "-"; the time comes from the Clock.
std::string ReportFileStem(const std::string& title);

}  // namespace tolvek
