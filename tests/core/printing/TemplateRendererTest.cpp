// The renderer: page breaks of a long detail band, the bands every page repeats, the totals
// of pages and of the document, masks, and data that does not fit the template.
#include <gtest/gtest.h>

#include <numeric>

#include "PrintTestTemplates.h"
#include "core/base/Errors.h"
#include "core/printing/PrintKinds.h"
#include "core/printing/TemplateFile.h"
#include "core/printing/TemplateRenderer.h"

namespace tolvek {
namespace {

using test::VoucherData;
using test::VoucherTemplate;

std::vector<std::string> Texts(const PlacedPage& page, PrintBandKind band) {
  std::vector<std::string> out;
  for (const PlacedItem* item : page.Items(band)) {
    if (item->kind == PrintItemKind::Text) out.push_back(item->text);
  }
  return out;
}

// Sum of 1..n as the mask "#,##0.00" shows it.
std::string Total(size_t first, size_t last) {
  size_t sum = 0;
  for (size_t i = first; i <= last; ++i) sum += i;
  std::string digits = std::to_string(sum), grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped + ".00";
}

TEST(TemplateRendererTest, DetailOverThreePagesRepeatsHeadersAndKeepsEveryRowOnce) {
  // Content 267 mm: page 1 holds 20 + 30 + 8 header mm and 33 rows before the 10 mm footer,
  // later pages 38 rows; 90 rows leave 19 for page 3 with room for the document footer.
  const PrintTemplate t = VoucherTemplate();
  const PlacedDocument doc = RenderTemplate(t, VoucherData(90), "cashin_VOUCHER.qr2");
  ASSERT_EQ(doc.pages.size(), 3u);
  const size_t expected_rows[3][2] = {{0, 32}, {33, 70}, {71, 89}};
  std::vector<size_t> all_rows;
  for (size_t p = 0; p < 3; ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const PlacedPage& page = doc.pages[p];
    EXPECT_EQ(Texts(page, PrintBandKind::PageHeader), (std::vector<std::string>{"PT Sinar Jaya", "RECEIPT VOUCHER"}));
    EXPECT_EQ(Texts(page, PrintBandKind::DetailHeader), (std::vector<std::string>{"Description", "Amount"}));
    EXPECT_EQ(page.Items(PrintBandKind::DocumentHeader).empty(), p != 0);
    EXPECT_EQ(page.Items(PrintBandKind::DocumentFooter).empty(), p != 2);
    const std::vector<size_t> rows = page.DetailRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), expected_rows[p][0]);
    EXPECT_EQ(rows.back(), expected_rows[p][1]);
    all_rows.insert(all_rows.end(), rows.begin(), rows.end());
    // The page footer: this page's total and the page number, at the foot of the sheet.
    const auto footer = page.Items(PrintBandKind::PageFooter);
    ASSERT_EQ(footer.size(), 2u);
    EXPECT_EQ(footer[0]->text, Total(expected_rows[p][0] + 1, expected_rows[p][1] + 1));
    EXPECT_EQ(footer[1]->text, "Page " + std::to_string(p + 1) + " of 3");
    EXPECT_DOUBLE_EQ(footer[0]->y, 297 - 15 - 10);
    for (const PlacedItem& item : page.items) {
      if (item.band == PrintBandKind::PageFooter) continue;
      EXPECT_LE(item.y + item.height, 297 - 15 - 10 + 1e-9) << item.text;
    }
  }
  std::vector<size_t> expected(90);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(all_rows, expected);
  // The document footer's total and count follow the last row.
  const auto footer = Texts(doc.pages[2], PrintBandKind::DocumentFooter);
  EXPECT_EQ(footer, (std::vector<std::string>{"4,095.00", "90 lines"}));
  // The running total on the first row of page 2 carries page 1's rows.
  for (const PlacedItem* item : doc.pages[1].Items(PrintBandKind::Detail)) {
    if (item->row == 33 && item->x == 15 + 180) {
      EXPECT_EQ(item->text, "595");  // 1..34
    }
  }
}

TEST(TemplateRendererTest, DocumentFooterThatDoesNotFitMovesToANewPage) {
  // 33 rows fill page 1 to 256 mm of 272; the 25 mm document footer goes to page 2, which
  // repeats the page header but has no detail header (no rows remain).
  const PlacedDocument doc = RenderTemplate(VoucherTemplate(), VoucherData(33), "t.qr2");
  ASSERT_EQ(doc.pages.size(), 2u);
  EXPECT_TRUE(doc.pages[1].DetailRows().empty());
  EXPECT_FALSE(doc.pages[1].Items(PrintBandKind::PageHeader).empty());
  EXPECT_TRUE(doc.pages[1].Items(PrintBandKind::DetailHeader).empty());
  EXPECT_EQ(Texts(doc.pages[1], PrintBandKind::DocumentFooter)[0], "561.00");
  EXPECT_EQ(Texts(doc.pages[1], PrintBandKind::PageFooter)[0], "0.00");
}

TEST(TemplateRendererTest, FieldsShowTheirMasksAndPlaceFromTheMargins) {
  const PlacedDocument doc = RenderTemplate(VoucherTemplate(), VoucherData(0), "t.qr2");
  ASSERT_EQ(doc.pages.size(), 1u);
  EXPECT_EQ(Texts(doc.pages[0], PrintBandKind::DocumentHeader),
            (std::vector<std::string>{"KM-0001", "05/03/2026", "TOKO MAJU"}));
  const PlacedItem* date = doc.pages[0].Items(PrintBandKind::DocumentHeader)[1];
  EXPECT_DOUBLE_EQ(date->x, 15 + 60);
  EXPECT_DOUBLE_EQ(date->y, 15 + 20);
  EXPECT_EQ(Texts(doc.pages[0], PrintBandKind::DocumentFooter), (std::vector<std::string>{"0.00", "0 lines"}));
}

TEST(TemplateRendererTest, MasksFormatNumbersAndDates) {
  const Date date = Date::Parse("2026/03/05");
  struct Case {
    PrintValue value;
    const char* mask;
    const char* shown;
  };
  const Case table[] = {
      {Decimal::Parse("1234.5"), "#,##0.00", "1,234.50"},
      {Decimal::Parse("-1234.5"), "#,##0.00;(#,##0.00)", "(1,234.50)"},
      {Decimal::Parse("1234.5"), "", "1234.5"},
      {date, "dd mmmm yyyy", "05 March 2026"},
      {date, "d-MMM-yy", "5-Mar-26"},
      {date, "", "2026/03/05"},
      {Date(), "dd/mm/yyyy", ""},
      {std::string("abc"), "#,##0", "abc"},
      {std::monostate{}, "#,##0", ""},
  };
  for (const Case& c : table) {
    EXPECT_EQ(FormatPrintValue(c.value, c.mask), c.shown) << c.mask;
  }
}

TEST(TemplateRendererTest, ValuesThatAreMissingOrBadShowNothing) {
  PrintTemplate t = VoucherTemplate();
  auto& items = t.Band(PrintBandKind::DocumentHeader).items;
  items.push_back(test::MakeItem(PrintItemKind::Field, "PrintCashVoucher.voucher_amount", 0, 20, 30, 5, "#,##0"));
  items.push_back(test::MakeItem(PrintItemKind::Calculated, "10 / (COUNT(Print_Cash_Detail) - 0)", 40, 20, 30, 5));
  const PlacedDocument doc = RenderTemplate(t, VoucherData(0), "t.qr2");
  const auto texts = Texts(doc.pages[0], PrintBandKind::DocumentHeader);
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[3], "");  // the voucher row has no amount
  EXPECT_EQ(texts[4], "");  // a division by zero
}

TEST(TemplateRendererTest, MissingDatasetIsRefusedWithTheTemplateName) {
  PrintDataSource data = VoucherData(3);
  PrintDataSource without_company;
  for (const auto& d : data.Datasets()) {
    if (d.name != "Company_Info") without_company.Put(d.name).rows = d.rows;
  }
  try {
    RenderTemplate(VoucherTemplate(), without_company, "cashin_VOUCHER.qr2");
    FAIL() << "rendered without Company_Info";
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), "template file cashin_VOUCHER.qr2 cannot be read: the dataset \"Company_Info\" is missing");
  }
}

TEST(TemplateRendererTest, TemplateWithoutDetailBandIsOnePage) {
  PrintTemplate t = VoucherTemplate();
  t.Band(PrintBandKind::Detail).visible = false;
  t.Band(PrintBandKind::DetailHeader).visible = false;
  const PlacedDocument doc = RenderTemplate(t, VoucherData(500), "t.qr2");
  ASSERT_EQ(doc.pages.size(), 1u);
  EXPECT_TRUE(doc.pages[0].DetailRows().empty());
  EXPECT_EQ(Texts(doc.pages[0], PrintBandKind::DocumentFooter)[0], "125,250.00");
}

}  // namespace
}  // namespace tolvek

namespace tolvek {
namespace {

// The forms shipped in data/reports read, belong to the kind their names say, and lay a
// voucher of a few lines out on one page with every band in its place.
TEST(ShippedTemplates, ReadAndLayOutAVoucherOnOnePage) {
  const std::string folder = std::string(TOLVEK_SOURCE_DIR) + "/data/reports";
  const std::vector<std::string> files = ListTemplateFiles(folder);
  ASSERT_GE(files.size(), 5u);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const PrintTemplate t = LoadTemplateFile(folder + "/" + file);
    const PrintKindInfo* kind = PrintKindOfFile(file);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(t.kind, kind->id);
    const PlacedDocument doc = RenderTemplate(t, SamplePrintData(*kind, 6), file);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_FALSE(doc.pages[0].Items(PrintBandKind::DocumentFooter).empty());
    for (const PlacedItem& item : doc.pages[0].items) {
      EXPECT_GE(item.x, t.margin_left - 1e-9);
      EXPECT_LE(item.x + item.width, t.page_width - t.margin_right + 1e-9) << item.text;
      EXPECT_LE(item.y + item.height, t.page_height - t.margin_bottom + 1e-9) << item.text;
    }
  }
}

}  // namespace
}  // namespace tolvek
