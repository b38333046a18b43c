/*
 * Reads every cash (group 10) and bank (group 20) account of a code range in one query, with
 * ledger and currency-value sums. Consecutive rows are grouped by currency, and the groups become
 * a Report whose currency grouping prints per-currency totals. The dialog chains ReadCashBalances
 * and CashBalanceReport with its from and to fields.
 */
#include "core/ledger/CashBalanceReport.h"

#include "core/base/Text.h"
#include "core/formats/ReportTexts.h"

namespace tolvek {

namespace {

// The subquery sums only lines of group 10 and 20 accounts. The upper bound is bound twice, once
// for the empty test and once for the comparison. An empty lower bound lets every code through.
constexpr const char* kCashAccounts =
    "select g.acccode, g.accname, g.currency, g.subtipeacc, g.ischeque, ifnull(g.initbal,0) as initbal, "
    "ifnull(g.initrealvalue,0) as initrealvalue, ifnull(s.db,0) as db, ifnull(s.cr,0) as cr, "
    "ifnull(s.rdb,0) as rdb, ifnull(s.rcr,0) as rcr "
    "from glacc g left join (select n.acccode, sum(n.amtdb) as db, sum(n.amtcr) as cr, "
    "sum(n.dbrealvalue) as rdb, sum(n.crrealvalue) as rcr from gltrn n "
    "join glacc a on a.acccode=n.acccode where a.subtipeacc=10 or a.subtipeacc=20 group by n.acccode) s "
    "on s.acccode=g.acccode "
    "where (g.subtipeacc=10 or g.subtipeacc=20) and g.acccode>=? and (?='' or g.acccode<=?) "
    "order by g.currency, g.acccode";

std::string RegisterType(int64_t group, bool cheque) {
  // Any group other than 10 counts as a bank; the cheque flag only tells cheque accounts apart
  // from plain banks.
  if (group == 10) return "Cash";
  return cheque ? "Cheque Account" : "Bank";
}

}  // namespace

std::vector<CashBalanceGroup> ReadCashBalances(Connection& db, const std::string& from, const std::string& to) {
  const std::string upper = Trim(to);
  std::vector<CashBalanceGroup> groups;
  for (Row r : db.Query(kCashAccounts, {Trim(from), upper, upper})) {
    CashBalanceRow row;
    row.acccode = r.Text("acccode");
    row.accname = r.Text("accname");
    row.currency = r.Text("currency");
    row.type = RegisterType(r.Int("subtipeacc"), r.Int("ischeque") == 1);
    row.gl_balance = r.Dec("initbal") + r.Dec("db") - r.Dec("cr");
    row.currency_balance = r.Dec("initrealvalue") + r.Dec("rdb") - r.Dec("rcr");
    // A new group starts whenever the currency differs, ignoring case, from the previous row's.
    // This makes one group per currency only because the query orders by currency.
    if (groups.empty() || !EqualsNoCase(groups.back().currency, row.currency)) groups.push_back({row.currency, {}, {}, {}});
    CashBalanceGroup& group = groups.back();
    group.total_gl += row.gl_balance;
    group.total_currency += row.currency_balance;
    group.rows.push_back(std::move(row));
  }
  return groups;
}

Report CashBalanceReport(const std::vector<CashBalanceGroup>& groups, const AppState& state,
                         const NumberFormats& formats) {
  Report report;
  report.title = "Cash Book Balance";
  report.company = state.company_name;
  report.heading = "Cash Book Balance";
  report.period_line = state.period_name;
  report.footer_text = PrintedAtLine(state, formats);
  report.formats = formats;
  report.columns = {TableColumn::Text("currency", "Currency").Hidden(),
                    TableColumn::Text("acccode", "Acc No.", 70),
                    TableColumn::Text("accname", "Account Name", 180),
                    TableColumn::Text("type", "Type", 80),
                    TableColumn::Number("glbalance", "GL Acc Balance", 90),
                    TableColumn::Number("currbalance", "Curr Balance", 90)};
  // The rows are flattened into the report; group.total_gl and total_currency are not passed on
  // here, and the report's grouping sums the columns itself.
  for (const CashBalanceGroup& group : groups)
    for (const CashBalanceRow& r : group.rows)
      report.AddRow({r.currency, r.acccode, r.accname, r.type, r.gl_balance, r.currency_balance});
  // The hidden currency column exists only to serve as this group key and the header and footer
  // text.
  report.groups = {{.keys = {"currency"},
                    .header = "Currency : {currency}",
                    .footer = "total in {currency}",
                    .totals = {"glbalance", "currbalance"}}};
  return report;
}

Report CashBalanceDialog::BuildReport() { return CashBalanceReport(ReadCashBalances(db_, from, to), state_, formats_); }

}  // namespace tolvek
