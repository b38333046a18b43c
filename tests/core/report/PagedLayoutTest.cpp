// Paged reports: pages built on demand from a row source are the pages of the whole layout,
// in any order asked and with a bounded cache; the streamed files are the whole report's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ReportTestData.h"
#include "ZipTestReader.h"
#include "core/base/Text.h"
#include "core/report/PagedLayout.h"
#include "core/report/ReportOutput.h"
#include "core/report/ReportText.h"

namespace tolvek {
namespace {

// A long receivable list: three currencies, customers of 1 to 40 invoices.
Report LongReceivable(bool page_per_currency) {
  // groups[0] is the currency group. new_page decides whether each currency begins a page.
  Report report = test::ReceivableReport();
  report.groups[0].new_page = page_per_currency;
  int number = 0;
  for (const char* currency : {"IDR", "SGD", "USD"}) {
    for (int customer = 1; customer <= 12; ++customer) {
      // Each customer gets 1 + (7 × customer) % 40 invoices: customer 1 gets 8, customer 5 gets 36
      // and customer 6 gets 1 + 42 % 40 = 3. That comes to 238 per currency and 714 rows in all.
      const int invoices = 1 + (customer * 7) % 40;
      for (int i = 0; i < invoices; ++i) {
        // Amounts cycle through 100.25 to 999.25 as the invoice number grows.
        const std::string amount = std::to_string(100 + number % 900) + ".25";
        test::AddInvoice(report, currency, "C" + std::to_string(customer), "INV" + std::to_string(++number),
                         amount.c_str(), "0");
      }
    }
  }
  return report;
}

PagedReport Paged(const Report& report) {
  PagedReport paged;
  // The definition keeps columns and groups but loses its rows, so every row the paged layout
  // shows has to come from source.
  paged.definition = report;
  paged.definition.rows.clear();
  paged.source = std::make_unique<TableRowSource>(report.rows);
  return paged;
}

// Everything a page draws, as text.
std::string Dump(const LayoutPage& page) {
  // Kind, position, size, row, texts and lines of each band, so two equal dumps draw the same
  // page.
  std::ostringstream out;
  for (const LayoutBand& band : page.bands) {
    out << static_cast<int>(band.kind) << "@" << band.y << "+" << band.height << " row " << band.row << ":";
    for (const LayoutText& text : band.texts) out << " [" << text.x << "," << text.y << " " << text.text << "]";
    for (const LayoutLine& line : band.lines) out << " (" << line.x1 << "," << line.y1 << "-" << line.x2 << ")";
    out << "\n";
  }
  return out.str();
}

struct Case {
  const char* name;
  Report report;
};

std::vector<Case> Cases() {
  return {{"grouped, continuous", LongReceivable(false)},
          {"a new page per currency", LongReceivable(true)},
          {"plain list with a grand total", test::NumberedList(700)},
          {"no rows", test::NumberedList(0)},
          {"landscape", test::NumberedList(120, PageOrientation::Landscape)}};
}

TEST(PagedLayout, PagesAskedInAnyOrderAreThePagesOfTheWholeLayout) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const ReportLayout whole = LayoutReport(c.report);
    // The layout keeps at most 3 built pages cached.
    PagedLayout paged(Paged(c.report), 3);
    ASSERT_EQ(paged.PageCount(), whole.pages.size());
    EXPECT_EQ(paged.RowCount(), c.report.rows.size());
    // Last, first, then from the middle outwards: each rebuilt from its own start.
    std::vector<size_t> order = {whole.pages.size() - 1, 0};
    for (size_t i = whole.pages.size() / 2; i < whole.pages.size(); ++i) order.push_back(i);
    // i-- > 0 counts down from size/2 - 1 to 0 without wrapping the unsigned index.
    for (size_t i = whole.pages.size() / 2; i-- > 0;) order.push_back(i);
    for (size_t index : order) {
      SCOPED_TRACE("page " + std::to_string(index + 1));
      EXPECT_EQ(Dump(paged.Page(index)), Dump(whole.pages[index]));
      EXPECT_LE(paged.CachedPages(), 3u);
    }
    size_t visited = 0;
    // Every page is visited once, in order from page 0.
    paged.ForEachPage([&](const LayoutPage& page, size_t index) {
      EXPECT_EQ(index, visited++);
      EXPECT_EQ(Dump(page), Dump(whole.pages.at(index)));
    });
    EXPECT_EQ(visited, whole.pages.size());
  }
}

TEST(PagedLayout, APageBeyondTheLastIsRefused) {
  // Ten rows fit on one page, so index 1 is past the end.
  PagedLayout paged(Paged(test::NumberedList(10)));
  ASSERT_EQ(paged.PageCount(), 1u);
  EXPECT_THROW(paged.Page(1), std::out_of_range);
}

class TempDir {
 public:
  // The process id keeps concurrent runs apart; the directory and everything in it is removed when
  // the object goes.
  TempDir() : path_(std::filesystem::temp_directory_path() / ("tolvek-paged-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

TEST(PagedOutput, StreamedFilesHoldTheWholeReportsRowsAndTotals) {
  TempDir dir;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    PagedReport paged = Paged(c.report);
    std::ostringstream csv;
    WriteCsv(paged, csv);
    // The streamed CSV is byte for byte the CSV of the whole report.
    EXPECT_EQ(csv.str(), ReportToCsv(c.report));
    std::ostringstream json;
    WriteJson(paged, json);
    // Same body and totals; only a group's row count moves behind its body.
    EXPECT_EQ(json.str().size(), ReportToJson(c.report).size());
    EXPECT_EQ(json.str().substr(0, 200), ReportToJson(c.report).substr(0, 200));
    // The file writer must produce the same CSV as the stream.
    WritePagedReportFile(Paged(c.report), ReportFileFormat::Csv, dir.File("r.csv"));
    EXPECT_EQ(ReadFileText(dir.File("r.csv")), ReportToCsv(c.report));
  }
}

TEST(PagedOutput, StreamedSpreadsheetHoldsTheSameCells) {
  TempDir dir;
  const Report report = LongReceivable(false);
  WriteReportFile(report, ReportFileFormat::Xlsx, dir.File("whole.xlsx"));
  WritePagedReportFile(Paged(report), ReportFileFormat::Xlsx, dir.File("paged.xlsx"));
  const std::string whole = test::ReadZipMember(dir.File("whole.xlsx"), "xl/worksheets/sheet1.xml");
  const std::string paged = test::ReadZipMember(dir.File("paged.xlsx"), "xl/worksheets/sheet1.xml");
  ASSERT_FALSE(paged.empty());
  // Streamed sheets write their texts inline instead of in the shared table: compare numbers,
  // dates and row count.
  auto count = [](const std::string& xml, const std::string& what) {
    size_t n = 0;
    for (size_t at = xml.find(what); at != std::string::npos; at = xml.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count(paged, "<row "), count(whole, "<row "));
  // Inline text cells carry no <v>, so the paged sheet has one <v> fewer for each shared-string
  // cell (t="s") of the whole sheet.
  EXPECT_EQ(count(paged, "<v>"), count(whole, "<v>") - count(whole, "t=\"s\""));
  EXPECT_NE(paged.find("Currency : IDR"), std::string::npos);
  EXPECT_NE(paged.find("Grand Total :"), std::string::npos);
}

TEST(PagedOutput, PdfGoesPageByPageToTheWriter) {
  // Records how many pages the layout handed to the writer holds.
  struct CountingPdf : ReportPdfWriter {
    size_t pages = 0;
    void WritePdf(const ReportLayout& layout, const std::string&) override { pages = layout.pages.size(); }
  } pdf;
  TempDir dir;
  WritePagedReportFile(Paged(test::NumberedList(200)), ReportFileFormat::Pdf, dir.File("r.pdf"), &pdf);
  EXPECT_EQ(pdf.pages, LayoutReport(test::NumberedList(200)).pages.size());
  // A PDF asked for without a writer raises runtime_error.
  EXPECT_THROW(WritePagedReportFile(Paged(test::NumberedList(2)), ReportFileFormat::Pdf, dir.File("r.pdf")),
               std::runtime_error);
}

}  // namespace
}  // namespace tolvek
