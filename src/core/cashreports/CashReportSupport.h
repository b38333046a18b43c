#pragma once
// What the cash and cheque reports share: the page header of a report, the register list of
// the dialogs' choosers, the checks of a date range and of a code range, and the
// per-currency totals printed under a run of cheque rows.
#include <string>
#include <utility>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/db/Connection.h"
#include "core/formats/NumberFormats.h"
#include "core/report/Report.h"
#include "core/state/AppState.h"

namespace tolvek {

// A report with the company name, the heading, the period line, the "printed at" footer and
// the company's formats filled in.
Report CashReportBase(const AppState& state, const NumberFormats& formats, const std::string& title,
                      const std::string& heading, const std::string& period_line);

struct RegisterChoice {
  std::string id, name, currency;
};
// The cash and bank registers (`qCashLookUp`): detail accounts of sub-type 10 or 20 by code.
std::vector<RegisterChoice> CashRegisters(Connection& db);

// Refuses a range whose end date is before its start date.
void CheckDateOrder(const Date& from, const Date& to);
// Refuses a code range whose "from" is above a given "to" (an empty "to" has no bound).
void CheckCodeOrder(const std::string& from, const std::string& to, const char* message);

// Totals per currency in the order the currencies first appear.
class CurrencyTotals {
 public:
  void Add(const std::string& currency, const Decimal& amount);
  bool Empty() const { return totals_.empty(); }
  const std::vector<std::pair<std::string, Decimal>>& Lines() const { return totals_; }
  void Clear() { totals_.clear(); }

 private:
  std::vector<std::pair<std::string, Decimal>> totals_;
};

// Appends one bold row per currency: `label` + currency in column `label_column`, the total
// in `amount_column`, `copy` cells taken from `model` (the hidden group keys, so that the rows
// stay inside the group they close) and "total" in the hidden column `band_column`.
void AppendCurrencyTotals(Report& report, const CurrencyTotals& totals, const std::string& label,
                          const std::string& label_column, const std::string& amount_column,
                          const std::string& band_column, std::vector<CellValue> model,
                          const std::vector<std::string>& copy);

}  // namespace tolvek
