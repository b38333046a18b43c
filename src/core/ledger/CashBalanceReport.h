#pragma once
// The cash book balance report and its dialog `TfPrSaldo` ("Cash Book Balance"): every cash
// and bank account of a code range with its ledger balance and its balance in its own
// currency, grouped by currency.
#include <string>
#include <vector>

#include "core/base/Decimal.h"
#include "core/db/Connection.h"
#include "core/state/AppState.h"
#include "core/formats/NumberFormats.h"
#include "core/report/Report.h"

namespace tolvek {

struct CashBalanceRow {
  std::string acccode, accname, currency;
  std::string type;          // "Cash", "Cheque Account" or "Bank"
  Decimal gl_balance;        // "GL Acc Balance": opening + debits - credits (local currency)
  Decimal currency_balance;  // "Curr Balance": the same in the account's currency
};

struct CashBalanceGroup {
  std::string currency;
  std::vector<CashBalanceRow> rows;
  Decimal total_gl, total_currency;  // "total in " + currency
};

// The accounts of groups 10 and 20 from `from` to `to` (empty: no upper bound), by currency
// and code; every line of an account counts, whatever its date.
std::vector<CashBalanceGroup> ReadCashBalances(Connection& db, const std::string& from, const std::string& to);

Report CashBalanceReport(const std::vector<CashBalanceGroup>& groups, const AppState& state,
                         const NumberFormats& formats);

class CashBalanceDialog {
 public:
  CashBalanceDialog(Connection& db, const AppState& state, NumberFormats formats)
      : db_(db), state_(state), formats_(std::move(formats)) {}

  static constexpr const char* kCaption = "Cash Book Balance";

  std::string from, to;  // "Cash/Bank Book" from, "To"

  // "Preview" / "Print".
  Report BuildReport();

 private:
  Connection& db_;
  const AppState& state_;
  NumberFormats formats_;
};

}  // namespace tolvek
