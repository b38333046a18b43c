// The spreadsheet readers: the used range, values as text, and damaged files refused with a
// clear message (including a bounded seeded mutation run over each format).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "core/base/Errors.h"
#include "core/import/Spreadsheet.h"
#include "core/import/XlsxFixture.h"
#include "support/CompanyDatabase.h"

namespace tolvek {
namespace {

// Reads the whole used range row by row. Every row gets ColumnCount cells, so cells a row lacks
// come back as empty text.
std::vector<std::vector<std::string>> Grid(const Sheet& s) {
  std::vector<std::vector<std::string>> g(s.RowCount());
  for (size_t r = 0; r < s.RowCount(); ++r)
    for (size_t c = 0; c < s.ColumnCount(); ++c) g[r].push_back(s.Cell(r, c));
  return g;
}

using G = std::vector<std::vector<std::string>>;

// A semicolon in the header makes it the separator, so "1,5" stays one field. Doubled quotes
// inside quotes give one quote, a quoted line break stays in the value, and a leading byte order
// mark is skipped. Trailing empty rows and columns are trimmed, while empty cells inside the range
// remain.
TEST(CsvReader, ReadsQuotedFieldsSeparatorsAndLineEnds) {
  struct Case {
    const char* name;
    std::string text;
    G expected;
  } cases[] = {
      {"plain", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
      {"crlf, no final newline", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
      {"quotes with separator, newline and doubled quote",
       "code,name\nC1,\"O'Brien, \"\"Jr\"\"\nline 2\"\n", {{"code", "name"}, {"C1", "O'Brien, \"Jr\"\nline 2"}}},
      {"semicolons win over commas in the header", "a;b\n1,5;2\n", {{"a", "b"}, {"1,5", "2"}}},
      {"byte order mark skipped", "\xEF\xBB\xBFx,y\n", {{"x", "y"}}},
      {"empty header cell keeps its place", "a,,c\n1,2,3\n", {{"a", "", "c"}, {"1", "2", "3"}}},
      {"trailing empty rows and cells trimmed", "a,b,\n1,,\n\n\n", {{"a", "b"}, {"1", ""}}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Grid(ReadCsvText(c.text, "t.csv")), c.expected) << c.name;
}

// The message names the file and the reason, and the read throws instead of returning a partial
// grid.
TEST(CsvReader, RefusesAnUnclosedQuote) {
  try {
    ReadCsvText("a,b\n\"open,2\n", "bad.csv");
    FAIL();
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), "spreadsheet file bad.csv cannot be read: a quoted value is not closed");
  }
}

class XlsxReader : public ::testing::Test {
 protected:
  // Paths point into the fixture's own test folder.
  std::string Path(const std::string& name) { return folder_.File(name); }
  test::AppFolder folder_{false};
};

// Shared text 0 gives "code", and the two rich-text runs of entry 1 join into "O'Brien". Style 1
// has the date picture, so serial 46005 shows as 2025-12-14, while style 2 keeps 0.1 a number, and
// a boolean 1 shows as TRUE. The missing row 3 still appears as an empty row, D4 widens every row
// to four cells, and the upper-case extension is accepted.
TEST_F(XlsxReader, ReadsSharedInlineNumberDateAndBooleanCells) {
  const std::string data =
      R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="C1" t="inlineStr"><is><t>balance</t></is></c></row>)"
      R"(<row r="2"><c r="A2" t="s"><v>1</v></c><c r="B2" s="1"><v>46005</v></c><c r="C2"><v>1250.5</v></c></row>)"
      R"(<row r="4"><c r="A4" t="b"><v>1</v></c><c r="C4" s="2"><v>0.1</v></c><c r="D4" t="str"><v>x</v></c></row>)";
  const std::string sst = R"(<si><t>code</t></si><si><r><t>O'Bri</t></r><r><t>en</t></r></si>)";
  ASSERT_TRUE(test::WriteZip(Path("book.XLSX"), test::XlsxWorkbook(data, sst)));
  EXPECT_EQ(Grid(ReadSpreadsheet(Path("book.XLSX"))),
            (G{{"code", "", "balance", ""},
               {"O'Brien", "2025-12-14", "1250.5", ""},
               {"", "", "", ""},
               {"TRUE", "", "0.1", "x"}}));
}

// Each damaged workbook, written anew per case, must be refused with a UserError whose message
// carries the file name and the specific reason: no workbook part, shared index 7 with an empty
// table, a column beyond the sheet, or row 0.
TEST_F(XlsxReader, RefusesDamagedWorkbooksWithAClearMessage) {
  struct Case {
    const char* name;
    test::XlsxParts parts;
    std::string why;
  } cases[] = {
      {"no workbook part", {{"x.xml", "<a/>"}}, "the part xl/workbook.xml is missing"},
      {"shared text out of range", test::XlsxWorkbook(R"(<row r="1"><c r="A1" t="s"><v>7</v></c></row>)"),
       "a cell refers to a text that is not in the workbook"},
      {"cell outside the sheet", test::XlsxWorkbook(R"(<row r="1"><c r="ZZZZ1"><v>1</v></c></row>)"),
       "the cell reference ZZZZ1 is not valid"},
      {"row outside the sheet", test::XlsxWorkbook(R"(<row r="0"><c><v>1</v></c></row>)"),
       "a row lies outside the sheet"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(test::WriteZip(Path("bad.xlsx"), c.parts));
    try {
      ReadSpreadsheet(Path("bad.xlsx"));
      ADD_FAILURE() << c.name;
    } catch (const UserError& e) {
      EXPECT_EQ(e.what(), "spreadsheet file bad.xlsx cannot be read: " + c.why) << c.name;
    }
    std::filesystem::remove(Path("bad.xlsx"));
  }
}

// Text in place of a workbook, an unknown extension and a missing file all end in UserError.
TEST_F(XlsxReader, RefusesFilesThatAreNotSpreadsheets) {
  std::ofstream(Path("notes.xls")) << "this is not a workbook";
  std::ofstream(Path("notes.xlsx")) << "nor is this";
  std::ofstream(Path("notes.doc")) << "x";
  for (const char* name : {"notes.xls", "notes.xlsx", "notes.doc", "missing.csv"})
    EXPECT_THROW(ReadSpreadsheet(Path(name)), UserError) << name;
}

// A bounded seeded mutation run: every damaged variant either reads or is refused with a
// UserError; under the sanitizers any memory fault fails the test.
TEST_F(XlsxReader, SurvivesMutatedFiles) {
  // The seed changes on every run and is attached to any failure through SCOPED_TRACE, so a
  // failing run reports the seed that produced it.
  const unsigned seed = std::random_device{}();
  std::mt19937 rng(seed);
  SCOPED_TRACE("seed " + std::to_string(seed));
  const std::string data = R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>2.5</v></c></row>)"
                           R"(<row r="2"><c r="A2" t="inlineStr"><is><t>x</t></is></c><c r="B2" s="1"><v>3</v></c></row>)";
  const test::XlsxParts base = test::XlsxWorkbook(data, "<si><t>code</t></si>");
  // Each call makes 1 to 6 edits: overwrite a byte, erase up to 15 characters, insert a copy of up
  // to 63 characters from elsewhere, or insert a cell at the last column and row with a huge
  // shared index. The loop stops once the text is empty, which keeps the modulo by size away from
  // zero.
  auto mutate = [&](std::string s) {
    const int edits = 1 + static_cast<int>(rng() % 6);
    for (int i = 0; i < edits && !s.empty(); ++i) {
      const size_t at = rng() % s.size();
      switch (rng() % 4) {
        case 0: s[at] = static_cast<char>(rng()); break;
        case 1: s.erase(at, rng() % 16); break;
        case 2: s.insert(at, s.substr(rng() % s.size(), rng() % 64)); break;
        default: s.insert(at, "<c r=\"XFD1048576\" t=\"s\"><v>99999999999</v></c>"); break;
      }
    }
    return s;
  };
  // Runs 300 rounds, each writing a workbook with one part replaced by mutated text. Only
  // UserError is caught, so any other exception fails the test.
  for (int round = 0; round < 300; ++round) {
    test::XlsxParts parts = base;
    parts[rng() % parts.size()].second = mutate(parts[rng() % parts.size()].second);
    ASSERT_TRUE(test::WriteZip(Path("m.xlsx"), parts));
    try {
      ReadSpreadsheet(Path("m.xlsx"));
    } catch (const UserError&) {
    }
    std::filesystem::remove(Path("m.xlsx"));
    // The raw bytes of a file, damaged, as .xls, .xlsx and .csv.
    std::string raw = mutate("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(600, '\0') + data);
    // The same damaged bytes are written under each of the three extensions, so every reader meets
    // them.
    for (const char* name : {"r.xls", "r.xlsx", "r.csv"}) {
      std::ofstream(Path(name), std::ios::binary) << raw;
      try {
        ReadSpreadsheet(Path(name));
      } catch (const UserError&) {
      }
    }
  }
}

// Whole numbers print without a point and large ones in full digits, never in exponent form. A
// date serial prints as year-month-day, and with the time requested the .5 fraction becomes
// 12:00:00.
TEST(SheetText, NumbersAndDatesAsTheUserSeesThem) {
  EXPECT_EQ(SheetNumberText(1250), "1250");
  EXPECT_EQ(SheetNumberText(0.1), "0.1");
  EXPECT_EQ(SheetNumberText(-3.75), "-3.75");
  EXPECT_EQ(SheetNumberText(1e20), "100000000000000000000");
  EXPECT_EQ(SheetDateText(46005, false), "2025-12-14");
  EXPECT_EQ(SheetDateText(46005.5, true), "2025-12-14 12:00:00");
}

}  // namespace
}  // namespace tolvek
