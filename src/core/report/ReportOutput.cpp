/*
 * Maps format names to formats and extensions, writes whole or paged reports to files, and builds
 * time-stamped file names. CSV, JSON and XLSX go through the text and spreadsheet writers. PDF is
 * delegated to a ReportPdfWriter: a whole report is laid out in full first, while a paged one is
 * streamed through StreamedReportPages. The default WritePdfPages gathers the streamed pages into
 * one ReportLayout and hands it to WritePdf.
 */
#include "core/report/ReportOutput.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "core/base/Clock.h"
#include "core/base/Text.h"
#include "core/report/ReportText.h"
#include "core/report/XlsxExport.h"

namespace tolvek {

std::optional<ReportFileFormat> ParseReportFileFormat(std::string_view name) {
  // Lowercasing first lets "PDF" and "Pdf" match as well.
  const std::string lower = ToLower(name);
  if (lower == "pdf") return ReportFileFormat::Pdf;
  if (lower == "csv") return ReportFileFormat::Csv;
  if (lower == "json") return ReportFileFormat::Json;
  if (lower == "xlsx") return ReportFileFormat::Xlsx;
  return std::nullopt;
}

const char* ReportFileExtension(ReportFileFormat format) {
  switch (format) {
    case ReportFileFormat::Pdf: return ".pdf";
    case ReportFileFormat::Csv: return ".csv";
    case ReportFileFormat::Json: return ".json";
    case ReportFileFormat::Xlsx: return ".xlsx";
  }
  // Reached only for a value outside the four named formats.
  return "";
}

void WriteReportFile(const Report& report, ReportFileFormat format, const std::string& path,
                     ReportPdfWriter* pdf) {
  switch (format) {
    case ReportFileFormat::Csv: WriteFileText(path, ReportToCsv(report)); return;
    case ReportFileFormat::Json: WriteFileText(path, ReportToJson(report)); return;
    case ReportFileFormat::Xlsx: WriteReportXlsx(path, report); return;
    case ReportFileFormat::Pdf:
      if (pdf == nullptr) throw std::runtime_error("PDF output needs the desktop build");
      // LayoutReport runs with default metrics here, so the PDF gets the standard band heights and
      // font sizes.
      pdf->WritePdf(LayoutReport(report), path);
      return;
  }
}

void ReportPdfWriter::WritePdfPages(ReportPages& pages, const std::string& path) {
  ReportLayout layout;
  layout.page = pages.Setup();
  layout.title = pages.Title();
  // Every page is copied into the layout, so this default holds the whole report's pages in memory
  // at once.
  pages.ForEachPage([&layout](const LayoutPage& page, size_t) { layout.pages.push_back(page); });
  WritePdf(layout, path);
}

void WritePagedReportFile(PagedReport report, ReportFileFormat format, const std::string& path,
                          ReportPdfWriter* pdf) {
  if (format == ReportFileFormat::Pdf) {
    if (pdf == nullptr) throw std::runtime_error("PDF output needs the desktop build");
    // The report is moved into the page stream, so from here on only `pages` reads its rows.
    StreamedReportPages pages(std::move(report));
    pdf->WritePdfPages(pages, path);
    return;
  }
  if (format == ReportFileFormat::Xlsx) {
    WritePagedReportXlsx(path, report);
    return;
  }
  // Truncating starts an existing file empty; a failure to open throws before anything is
  // streamed.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  if (format == ReportFileFormat::Csv) {
    WriteCsv(report, out);
  } else {
    WriteJson(report, out);
  }
  // Closing flushes the buffer, so a write error that only shows up on flushing is caught by the
  // check after it.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReportFileStem(const std::string& title) {
  std::string stem;
  // Each run of disallowed characters collapses into one underscore, and those before the first
  // kept character are dropped; "Trial Balance: Q1" becomes "Trial_Balance_Q1".
  for (char c : title) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '_') {
      stem += c;
    } else if (!stem.empty() && stem.back() != '_') {
      stem += '_';
    }
  }
  while (!stem.empty() && stem.back() == '_') stem.pop_back();
  // A title without any letter, digit, "-" or "_" falls back on "report".
  if (stem.empty()) stem = "report";
  const DateTime now = Clock::Now();
  char stamp[32];
  // Appends "_YYYYMMDD_HHMMSS" with every field zero-padded.
  std::snprintf(stamp, sizeof stamp, "_%04d%02d%02d_%02d%02d%02d", now.date.Year(), now.date.Month(),
                now.date.Day(), now.hour, now.minute, now.second);
  return stem + stamp;
}

}  // namespace tolvek
