#pragma once
// The statement builder: the lines of the profit and loss and of the balance sheet, section by
// section from the chart of accounts and the column figures, with sub-totals, section totals
// and percentage columns. The lines are then kept in `gltmplayout` for the report forms.
#include <optional>
#include <string>
#include <vector>

#include "core/db/Connection.h"
#include "core/statements/StatementFigures.h"
#include "core/statements/StatementLayout.h"

namespace tolvek {

// An account of the chart as the statements read it.
struct StatementAccount {
  std::string acccode, accname;
  bool header = false;
  int tipeacc = 0;
  int poslevel = 1;
};

// Every account of the statement classes (balance sheet 1 to 10, profit and loss 50 to 55),
// in code order.
std::vector<StatementAccount> ReadStatementAccounts(Connection& db);

// The current column and, for the comparison forms, the comparison column.
struct StatementColumns {
  ColumnFigures current;
  std::optional<ColumnFigures> comparison;
};

// Section texts of the profit and loss.
namespace pl_text {
inline constexpr const char* kSales = "penjualan bersih";
inline constexpr const char* kCogs = "TOTAL OF COGS";
inline constexpr const char* kGrossProfit = "GROSS PROFIT";
inline constexpr const char* kExpense = "TOTAL OF EXPENSE";
inline constexpr const char* kIncome = "TOTAL OF INCOME";
inline constexpr const char* kOtherExpense = "TOTAL OF OTHER EXP.";
inline constexpr const char* kNettProfit = "NETT PROFIT";
}  // namespace pl_text

namespace bs_text {
inline constexpr const char* kActiva = "ACTIVA";
inline constexpr const char* kPasiva = "PASIVA";
inline constexpr const char* kCurrentAssets = "TOTAL OF CUR.ASSET";
inline constexpr const char* kFixedAssets = "TOTAL OF FIXED ASSET";
inline constexpr const char* kOtherAssets = "TOTAL OF OTHER ASSET";
inline constexpr const char* kTotalActiva = "TOTAL OF ACTIVA";
inline constexpr const char* kCurrentLiabilities = "TOTAL OF CUR.LIAB";
inline constexpr const char* kLongTermLiabilities = "TOTAL OF LONG TERM LIAB.";
inline constexpr const char* kOtherLiabilities = "TOTAL OF OTHER LIAB.";
inline constexpr const char* kTotalLiabilities = "TOTAL OF LIABILITIES";
inline constexpr const char* kTotalPasiva = "TOTAL OF PASIVA";
}  // namespace bs_text

// The lines of the profit and loss (no side).
std::vector<StatementLine> BuildProfitLossLines(const std::vector<StatementAccount>& accounts,
                                                const StatementColumns& columns);

// The lines of the balance sheet, side "1" then side "2"; the Staffel Form has the "ACTIVA"
// and "PASIVA" headings.
std::vector<StatementLine> BuildBalanceSheetLines(const std::vector<StatementAccount>& accounts,
                                                  const StatementColumns& columns, bool staffel);

}  // namespace tolvek
