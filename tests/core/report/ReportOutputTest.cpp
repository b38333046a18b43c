// Reports and tables written as CSV, JSON and spreadsheet files, and rows read from a query.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "ReportTestData.h"
#include "ZipTestReader.h"
#include "core/base/Clock.h"
#include "core/base/Text.h"
#include "core/db/Connection.h"
#include "core/report/ReportOutput.h"
#include "core/report/ReportText.h"
#include "core/report/XlsxExport.h"
#include "support/CompanyDatabase.h"

namespace tolvek {
namespace {

// Scratch folder under the system temp directory, created on construction and removed with its
// contents on destruction. The name depends only on the process id, so all instances in one
// process share one folder and the first destroyed removes it; each test here holds one at a time.
class TempDir {
 public:
  TempDir() : path_(std::filesystem::temp_directory_path() / ("tolvek-report-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// One customer "A" in IDR with two invoices: "INV,1" carries a comma and CN "1" carries quotes, so
// CSV quoting is exercised, and the totals come to 1000 + (-200.25) = 799.75 invoiced and 300 + 0
// = 300 paid.
Report SmallReceivable() {
  Report report = test::ReceivableReport();
  test::AddInvoice(report, "IDR", "A", "INV,1", "1000", "300");
  test::AddInvoice(report, "IDR", "A", "CN \"1\"", "-200.25", "0");
  return report;
}

TEST(ReportCsv, OneLinePerBandWithPlainValues) {
  // The three hidden columns get no CSV column; a leading "band" column tags each line as heading,
  // detail or footer instead. The customer footer precedes the currency footer, and both show the
  // same totals because there is only one customer.
  const std::string expected =
      "band,Date,Invoice#,Invoice Amt,Paid\r\n"
      "heading,Currency : IDR,,,\r\n"
      "heading,Customer A,,,\r\n"
      "detail,2026-03-01,\"INV,1\",1000,300\r\n"
      "detail,2026-03-01,\"CN \"\"1\"\"\",-200.25,0\r\n"
      "footer,Sub Total :,,799.75,300\r\n"
      "footer,Grand Total :,,799.75,300\r\n";
  EXPECT_EQ(ReportToCsv(SmallReceivable()), expected);
}

// An account or document named like a formula must reach a spreadsheet as text, while
// negative amounts stay numbers.
TEST(ReportCsv, TextThatLooksLikeAFormulaIsNeverAFormula) {
  // Each pair is input and expected field: a leading "=", "+", "-", "@", tab or carriage return
  // gets an apostrophe, and the field is then quoted if it holds a quote, comma or carriage
  // return, with inner quotes doubled. An "=" that is not first, as in "a=1", and the empty string
  // pass unchanged.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
      {"+1+2", "'+1+2"},
      {"-2+3", "'-2+3"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\t=1", "'\t=1"},
      {"\r=1", "\"'\r=1\""},
      {"a=1", "a=1"},
      {"", ""}};
  for (const auto& [text, field] : cases) EXPECT_EQ(CsvTextField(text), field) << text;

  // The same rule inside a whole report: the caption of column 4 (Invoice#) becomes "@Invoice" and
  // gains an apostrophe, while the number columns print -200.25 and -1 plainly, without one.
  Report report = test::ReceivableReport();
  test::AddInvoice(report, "IDR", "A", "=HYPERLINK(\"http://x\")", "-200.25", "-1");
  report.columns[4].caption = "@Invoice";
  const std::string csv = ReportToCsv(report);
  EXPECT_NE(csv.find("band,Date,'@Invoice,Invoice Amt,Paid\r\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("detail,2026-03-01,\"'=HYPERLINK(\"\"http://x\"\")\",-200.25,-1\r\n"),
            std::string::npos)
      << csv;
}

// The formula-like invoice number must not become a formula element: the sheet holds no "<f>" at
// all, the amount is still a numeric value, and the text lands in the shared strings table.
TEST(XlsxExport, TextThatLooksLikeAFormulaStaysAString) {
  TempDir dir;
  const std::string path = dir.File("formula.xlsx");
  Report report = test::ReceivableReport();
  test::AddInvoice(report, "IDR", "A", "=HYPERLINK(\"http://x\")", "-200.25", "0");
  WriteReportFile(report, ReportFileFormat::Xlsx, path);
  const std::string sheet = test::ReadZipMember(path, "xl/worksheets/sheet1.xml");
  EXPECT_EQ(sheet.find("<f>"), std::string::npos) << "no cell is a formula";
  EXPECT_NE(sheet.find("<v>-200.25</v>"), std::string::npos);
  EXPECT_NE(test::ReadZipMember(path, "xl/sharedStrings.xml").find("=HYPERLINK("),
            std::string::npos);
}

TEST(ReportJson, NestsGroupsWithTheirTotals) {
  Report report = test::NumberedList(1);
  // Groups by the text column with heading "{text}" and footer "Sub" totalling amount; with one
  // row of amount 1, the group footer and the summary both total 1.
  report.groups = {{{"text"}, "{text}", "Sub", {"amount"}, false}};
  report.notes = {"note \"x\""};
  const std::string expected =
      "{\"title\":\"Numbers\",\"company\":\"PT Contoh\",\"heading\":\"Numbered List\",\"period_line\":\"\","
      "\"notes\":[\"note \\\"x\\\"\"],\"footer\":\"\",\"orientation\":\"portrait\",\"columns\":["
      "{\"name\":\"no\",\"caption\":\"No.\",\"kind\":\"number\",\"mask\":\"0\",\"visible\":true},"
      "{\"name\":\"text\",\"caption\":\"Text\",\"kind\":\"text\",\"mask\":\"\",\"visible\":true},"
      "{\"name\":\"amount\",\"caption\":\"Amount\",\"kind\":\"number\",\"mask\":\"\",\"visible\":true}],"
      "\"body\":[{\"text\":\"row 1\",\"level\":0,\"rows\":1,\"body\":[{\"row\":{\"no\":\"1\",\"text\":\"row 1\","
      "\"amount\":\"1\"}}],\"footer\":{\"label\":\"Sub\",\"totals\":{\"amount\":\"1\"}}}],"
      "\"summary\":{\"label\":\"Total :\",\"totals\":{\"amount\":\"1\"}}}\n";
  EXPECT_EQ(ReportToJson(report), expected);
  EXPECT_EQ(JsonString(std::string("a\\b\n\x01")), "\"a\\\\b\\n\\u0001\"");
}

TEST(XlsxExport, PicturesBecomeSpreadsheetFormats) {
  // A leading "," in a picture expands to "#,##0", formats already in spreadsheet form pass
  // through, an empty picture becomes "General", and a single-quoted literal is re-quoted with
  // double quotes.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {",0.##;(,0.##)", "#,##0.##;(#,##0.##)"},
      {"#,##0.00;(#,##0.00)", "#,##0.00;(#,##0.00)"},
      {",0", "#,##0"},
      {"#,##0", "#,##0"},
      {"0.000", "0.000"},
      {"0", "0"},
      {"", "General"},
      {"#,##0.00 'kg'", "#,##0.00 \"kg\""},
  };
  for (const auto& [picture, excel] : cases) EXPECT_EQ(ExcelNumberFormat(picture), excel) << picture;
  // Month letters are lower-cased; a pattern already in lower case is unchanged.
  EXPECT_EQ(ExcelDateFormat("dd/MM/yyyy"), "dd/mm/yyyy");
  EXPECT_EQ(ExcelDateFormat("m-d-yy"), "m-d-yy");
}

TEST(XlsxExport, WritesTypedCellsThatReadBack) {
  TempDir dir;
  const std::string path = dir.File("report.xlsx");
  WriteReportFile(SmallReceivable(), ReportFileFormat::Xlsx, path);
  const std::string sheet = test::ReadZipMember(path, "xl/worksheets/sheet1.xml");
  ASSERT_FALSE(sheet.empty());
  // Amounts are numbers, dates are date serials (1 March 2026 = 46082).
  EXPECT_NE(sheet.find("<v>1000</v>"), std::string::npos);
  EXPECT_NE(sheet.find("<v>-200.25</v>"), std::string::npos);
  EXPECT_NE(sheet.find("<v>799.75</v>"), std::string::npos);
  EXPECT_NE(sheet.find("<v>46082</v>"), std::string::npos);
  const std::string strings = test::ReadZipMember(path, "xl/sharedStrings.xml");
  for (const char* text : {"Invoice Amt", "Currency : IDR", "INV,1", "Grand Total :"}) {
    EXPECT_NE(strings.find(text), std::string::npos) << text;
  }
  EXPECT_EQ(strings.find("Customer\"</t>"), std::string::npos);  // hidden columns stay out
  const std::string styles = test::ReadZipMember(path, "xl/styles.xml");
  EXPECT_NE(styles.find("#,##0.##;(#,##0.##)"), std::string::npos);
  const std::string book = test::ReadZipMember(path, "xl/workbook.xml");
  EXPECT_NE(book.find("name=\"Receivable\""), std::string::npos);
}

TEST(XlsxExport, UnwritableFileIsAnError) {
  CellTable table;
  table.columns = {TableColumn::Text("a", "A")};
  // A path inside a folder that does not exist makes WriteXlsx throw.
  EXPECT_THROW(WriteXlsx("/nonexistent-folder/x.xlsx", table, NumberFormats()), std::runtime_error);
}

TEST(ReportOutput, FormatsByNameAndPdfNeedsAWriter) {
  // Names match regardless of case; a name with no matching format gives nullopt.
  EXPECT_EQ(ParseReportFileFormat("PDF"), ReportFileFormat::Pdf);
  EXPECT_EQ(ParseReportFileFormat("json"), ReportFileFormat::Json);
  EXPECT_EQ(ParseReportFileFormat("xls"), std::nullopt);
  TempDir dir;
  EXPECT_THROW(WriteReportFile(SmallReceivable(), ReportFileFormat::Pdf, dir.File("r.pdf")), std::runtime_error);

  struct RecordingPdf : ReportPdfWriter {
    size_t pages = 0;
    std::string path;
    void WritePdf(const ReportLayout& layout, const std::string& to) override {
      pages = layout.pages.size();
      path = to;
    }
  } pdf;
  WriteReportFile(test::NumberedList(200), ReportFileFormat::Pdf, dir.File("r.pdf"), &pdf);
  // The writer receives the layout of the report, so its page count equals that of a separate
  // LayoutReport of an identical list, and the target path reaches it unchanged.
  EXPECT_EQ(pdf.pages, LayoutReport(test::NumberedList(200)).pages.size());
  EXPECT_EQ(pdf.path, dir.File("r.pdf"));
  WriteReportFile(SmallReceivable(), ReportFileFormat::Csv, dir.File("r.csv"));
  EXPECT_EQ(ReadFileText(dir.File("r.csv")), ReportToCsv(SmallReceivable()));
}

TEST(ReportOutput, FileStemIsSafeAndStamped) {
  // A fixed clock makes the stamp appended to every stem predictable: the date digits, an
  // underscore, then the time digits.
  ScopedClock clock(std::make_shared<FixedClock>(DateTime{Date(2026, 3, 15), 14, 30, 5, 0}));
  // Spaces become underscores, leading "../" parts are dropped and the remaining slash becomes an
  // underscore, and an empty title falls back to "report".
  EXPECT_EQ(ReportFileStem("Receivable - Sales Person"), "Receivable_-_Sales_Person_20260315_143005");
  EXPECT_EQ(ReportFileStem("../../etc/passwd"), "etc_passwd_20260315_143005");
  EXPECT_EQ(ReportFileStem(""), "report_20260315_143005");
}

TEST(CellTable, AppendsTypedRowsFromAQuery) {
  Connection db(test::TestParams());
  CellTable table;
  // "amount" takes its value from the query column "amt"; "missing" has no query column at all,
  // and "empty" is null in the first row and an empty string in the second.
  table.columns = {TableColumn::Text("code", "Code"), TableColumn::Number("amount", "Amount").From("amt"),
                   TableColumn::DateColumn("tgl", "Date"), TableColumn::Number("missing", "Missing"),
                   TableColumn::Text("empty", "Empty")};
  table.AppendRows(db.Query(
      "select 'A-1' as code, cast(12345678901234.5678 as decimal(20,4)) as amt, date('2026-03-05') as tgl, "
      "null as empty union all select 'B', -0.0001, null, ''"));
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.At(0, "code"), CellValue("A-1"));
  EXPECT_EQ(table.At(0, "amount"), CellValue(Decimal::Parse("12345678901234.5678")));
  EXPECT_EQ(table.At(0, "tgl"), CellValue(Date(2026, 3, 5)));
  // A column the query lacks and a null value both give an empty cell, while the empty string in
  // row 1 stays a distinct empty-text value.
  EXPECT_TRUE(table.At(0, "missing").IsEmpty());
  EXPECT_TRUE(table.At(0, "empty").IsEmpty());
  EXPECT_TRUE(table.At(1, "tgl").IsEmpty());
  EXPECT_EQ(table.At(1, "empty"), CellValue(""));
  // Sum(1) adds column index 1 exactly: 12345678901234.5678 + (-0.0001) = 12345678901234.5677,
  // more digits than a double keeps.
  EXPECT_EQ(table.Sum(1), Decimal::Parse("12345678901234.5677"));
}

}  // namespace
}  // namespace tolvek
