/*
 * Helpers shared by the cash and cheque dialogs. They provide a thin wrapper around ReportFrame
 * for the page frame, the register list for choosers, and range checks that throw UserError. They
 * also hold an insertion-ordered accumulator of per-currency totals, which AppendCurrencyTotals
 * turns into bold rows.
 */
#include "core/cashreports/CashReportSupport.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/formats/ReportTexts.h"
#include "core/report/ReportFrame.h"

namespace tolvek {

Report CashReportBase(const AppState& state, const NumberFormats& formats, const std::string& title,
                      const std::string& heading, const std::string& period_line) {
  return ReportFrame(state, formats, title, heading, period_line);
}

std::vector<RegisterChoice> CashRegisters(Connection& db) {
  std::vector<RegisterChoice> registers;
  // This is the same account filter the cash book statement uses, so the chooser offers exactly
  // the registers the report can print.
  for (Row r : db.Query("select acccode as id, accname as name, currency from glacc "
                        "where (subtipeacc=10 or subtipeacc=20) and isgeneral=0 order by id"))
    registers.push_back({r.Text("id"), r.Text("name"), r.Text("currency")});
  return registers;
}

void CheckDateOrder(const Date& from, const Date& to) {
  // A null end is not compared, so a half-open range passes, and equal dates pass.
  if (!from.IsNull() && !to.IsNull() && to < from) throw UserError("the end date is before the start date !");
}

void CheckCodeOrder(const std::string& from, const std::string& to, const char* message) {
  // The comparison is lexicographic on trimmed, upper-cased text. "b2" against "A9" compares "B2"
  // > "A9" and is refused, while "10" against "9" passes because "1" sorts before "9".
  const std::string last = ToUpper(Trim(to));
  if (!last.empty() && ToUpper(Trim(from)) > last) throw UserError(message);
}

void CurrencyTotals::Add(const std::string& currency, const Decimal& amount) {
  // A linear scan keeps first-seen order: adding USD 5, EUR 2 and USD 3 gives USD 8 then EUR 2.
  for (auto& [code, total] : totals_)
    if (code == currency) {
      total += amount;
      return;
    }
  totals_.emplace_back(currency, amount);
}

void AppendCurrencyTotals(Report& report, const CurrencyTotals& totals, const std::string& label,
                          const std::string& label_column, const std::string& amount_column,
                          const std::string& band_column, std::vector<CellValue> model,
                          const std::vector<std::string>& copy) {
  const size_t width = report.columns.size();
  for (const auto& [currency, total] : totals.Lines()) {
    std::vector<CellValue> cells(width);
    for (const std::string& name : copy) {
      const size_t i = report.RequireColumn(name);
      // A copied cell is taken only when model reaches that column; otherwise it stays empty.
      if (i < model.size()) cells[i] = model[i];
    }
    cells[report.RequireColumn(label_column)] = label + currency;
    cells[report.RequireColumn(amount_column)] = total;
    cells[report.RequireColumn(band_column)] = "total";
    std::vector<CellStyle> styles(width);
    styles[report.RequireColumn(label_column)].bold = true;
    styles[report.RequireColumn(amount_column)].bold = true;
    // cell_styles is padded to the row count before the row is added, so the pushed styles land at
    // the new row's index; earlier rows get default styles.
    report.cell_styles.resize(report.rows.size());
    report.AddRow(std::move(cells));
    report.cell_styles.push_back(std::move(styles));
  }
}

}  // namespace tolvek
