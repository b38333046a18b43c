/*
 * Builds one fully populated cash voucher template and data that fits it, for the designer, file,
 * fuzz and renderer tests. MakeItem fills only the geometry, kind, text and mask of a PrintItem.
 * VoucherTemplate uses it for the items of each band. VoucherData fills the datasets whose names
 * and fields those items refer to, so the template renders against it without a missing-dataset
 * error. Both return fresh values on each call, so a test may change its copy freely.
 */
#pragma once
// Templates and data the printing tests share: a cash voucher form with a detail band over
// its lines, page totals and page numbers.
#include <string>

#include "core/printing/PrintData.h"
#include "core/printing/PrintTemplate.h"

namespace tolvek::test {

// Every PrintItem member other than these six keeps its default. The empty default mask is the one
// the renderer tests show printing a value unformatted.
inline PrintItem MakeItem(PrintItemKind kind, std::string text, double x, double y, double width, double height,
                          std::string mask = {}) {
  PrintItem item;
  item.kind = kind;
  item.text = std::move(text);
  item.x = x;
  item.y = y;
  item.width = width;
  item.height = height;
  item.mask = std::move(mask);
  return item;
}

// A4, margins 15 mm: 267 mm of content. Page header 20, document header 30, detail header 8,
// detail rows 6, document footer 25, page footer 10.
inline PrintTemplate VoucherTemplate() {
  using K = PrintItemKind;
  PrintTemplate t;
  // The designer and fuzz tests look this kind up with FindPrintKind("cashin_"), so it has to stay
  // a known kind.
  t.kind = "cashin_";
  t.title = "Receipt Voucher";
  t.detail_dataset = "Print_Cash_Detail";
  // Bands come back with visible set. The renderer test that clears visible on the detail bands
  // shows that a hidden band lays out nothing. Returning the band by reference lets each call
  // below assign its items in one statement.
  auto band = [&](PrintBandKind kind, double height) -> PrintBand& {
    PrintBand& b = t.Band(kind);
    b.visible = true;
    b.height = height;
    return b;
  };
  band(PrintBandKind::PageHeader, 20).items = {MakeItem(K::Field, "Company_Info.company_name", 0, 0, 120, 7),
                                               MakeItem(K::Text, "RECEIPT VOUCHER", 120, 0, 60, 7)};
  band(PrintBandKind::DocumentHeader, 30).items = {
      MakeItem(K::Field, "PrintCashVoucher.voucher_no", 0, 0, 50, 6),
      MakeItem(K::Field, "PrintCashVoucher.voucher_date", 60, 0, 30, 6, "dd/mm/yyyy"),
      MakeItem(K::Calculated, "UPPER(PrintCashVoucher.voucher_receive_from)", 0, 10, 180, 6)};
  band(PrintBandKind::DetailHeader, 8).items = {MakeItem(K::Text, "Description", 0, 1, 120, 6),
                                                MakeItem(K::Text, "Amount", 140, 1, 40, 6),
                                                MakeItem(K::Line, "", 0, 7.5, 180, 0)};
  // The running total sits at x 180 with width 0, right at the band's edge. The renderer finds it
  // at 15 + 180 and expects "595" on row 33, the sum of amounts 1..34.
  band(PrintBandKind::Detail, 6).items = {
      MakeItem(K::Field, "Print_Cash_Detail.Description", 0, 0, 120, 6),
      MakeItem(K::Field, "Print_Cash_Detail.Amount", 140, 0, 40, 6, "#,##0.00"),
      MakeItem(K::Calculated, "RUNSUM(Print_Cash_Detail.Amount)", 180, 0, 0, 6, "#,##0")};
  // SUM and COUNT cover every detail row. For 90 lines that gives 90 * 91 / 2 = "4,095.00" and "90
  // lines".
  band(PrintBandKind::DocumentFooter, 25).items = {
      MakeItem(K::Calculated, "SUM(Print_Cash_Detail.Amount)", 140, 2, 40, 6, "#,##0.00"),
      MakeItem(K::Calculated, "COUNT(Print_Cash_Detail) & ' lines'", 0, 2, 40, 6),
      MakeItem(K::Rectangle, "", 0, 0, 180, 20)};
  // PAGESUM covers only the rows placed on the current page. A page that holds no rows shows
  // "0.00".
  band(PrintBandKind::PageFooter, 10).items = {
      MakeItem(K::Calculated, "PAGESUM(Print_Cash_Detail.Amount)", 140, 0, 40, 5, "#,##0.00"),
      MakeItem(K::Calculated, "'Page ' & PAGE() & ' of ' & PAGES()", 0, 0, 60, 5)};
  return t;
}

// The voucher's data with `lines` detail lines of amounts 1, 2, 3 ...
inline PrintDataSource VoucherData(size_t lines) {
  PrintDataSource data;
  data.Put("Company_Info").rows.push_back(PrintRow().Set("company_name", std::string("PT Sinar Jaya")));
  data.Put("PrintCashVoucher")
      .rows.push_back(PrintRow()
                          .Set("voucher_no", std::string("KM-0001"))
                          .Set("voucher_date", Date::Parse("2026/03/05"))
                          .Set("voucher_receive_from", std::string("Toko Maju")));
  PrintDataset& detail = data.Put("Print_Cash_Detail");
  // Counting from 1 makes row r hold amount r + 1. With lines = 0 the detail dataset still exists
  // but has no rows, which renders as "0 lines".
  for (size_t i = 1; i <= lines; ++i) {
    detail.rows.push_back(PrintRow()
                              .Set("Description", "line " + std::to_string(i))
                              .Set("Amount", Decimal::FromInt(static_cast<int64_t>(i))));
  }
  return data;
}

}  // namespace tolvek::test
