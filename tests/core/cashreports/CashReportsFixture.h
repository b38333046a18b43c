#pragma once
// The cash fixture's company (IDR and USD registers, local currency IDR) with helpers to read
// a report's rows as short texts.
#include <string>
#include <vector>

#include "core/cash/CashFixture.h"
#include "core/formats/NumberFormats.h"
#include "core/report/Report.h"

namespace tolvek::test {

class CashReportsFixture : public CashFixture {
 protected:
  static void SetUpTestSuite() { CreateCompany("cashreports"); }

  AppState& State() { return company_->Main().State(); }
  NumberFormats Formats() { return LoadNumberFormats(Db()); }

  // Each row as its cells of the named columns joined by "|" (numbers as plain decimals,
  // dates as yyyy-mm-dd, empty cells as "").
  static std::vector<std::string> Rows(const Report& report, const std::vector<std::string>& columns) {
    std::vector<std::string> rows;
    for (size_t i = 0; i < report.rows.size(); ++i) {
      std::string text;
      for (const std::string& name : columns) {
        const CellValue& cell = report.At(i, name);
        if (!text.empty() || &name != &columns.front()) text += "|";
        if (cell.IsNumber()) text += cell.Number().ToString();
        else if (cell.IsDate()) text += cell.DateValue().Format("yyyy-mm-dd");
        else if (cell.IsText()) text += cell.Text();
      }
      rows.push_back(text);
    }
    return rows;
  }
};

}  // namespace tolvek::test
