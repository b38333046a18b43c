/*
 * Reads the accounts of a code range from glacc into list rows, adds balance figures for the
 * balance form, and lays the rows out as a report table. ReadAccountList builds the rows, and
 * AddFigures matches them to ReadChartFigures by a normalized code. AccountListReport turns the
 * rows into columns and cells, and AccountListDialog::BuildReport chains the two using the
 * dialog's range and form.
 */
#include "core/ledger/AccountListReport.h"

#include <unordered_map>

#include "core/base/Text.h"
#include "core/database/AccountTemplates.h"
#include "core/formats/ReportTexts.h"
#include "core/ledger/Balances.h"

namespace tolvek {

namespace {

// Upper case with trailing blanks removed, so "1100a  " becomes "1100A". Leading blanks are kept.
std::string FigureKey(const std::string& code) {
  std::string key = ToUpper(code);
  while (!key.empty() && key.back() == ' ') key.pop_back();
  return key;
}

void AddFigures(Connection& db, std::vector<AccountListRow>& rows) {
  const ChartBalances chart = ReadChartFigures(db);
  std::unordered_map<std::string, size_t> index;
  // emplace keeps the first index when two codes give the same key.
  for (size_t i = 0; i < chart.accounts.size(); ++i) index.emplace(FigureKey(chart.accounts[i].acccode), i);
  for (AccountListRow& row : rows) {
    auto it = index.find(FigureKey(row.acccode));
    // Rows with no match and header rows keep has_figures false and are printed without figure
    // cells.
    if (it == index.end() || chart.accounts[it->second].IsHeader()) continue;
    const AccountBalanceRow& a = chart.accounts[it->second];
    row.has_figures = true;
    row.initbal = a.initbal;
    // The net earnings account shows the period's profit and loss postings and balance instead of
    // its own, while its opening balance is still its own.
    if (chart.IsNetEarnings(a)) {
      row.debit = chart.profit_loss.postdb;
      row.credit = chart.profit_loss.postcr;
      row.ending = chart.profit_loss.curbal;
    } else {
      row.debit = a.postdb;
      row.credit = a.postcr;
      row.ending = a.curbal;
    }
  }
}

}  // namespace

std::vector<AccountListRow> ReadAccountList(Connection& db, const std::string& from, const std::string& to,
                                            AccountListForm form) {
  // An empty upper bound is replaced by "_". An empty lower bound stays "", which starts the range
  // at the lowest code.
  const std::string upper = Trim(to).empty() ? "_" : Trim(to);
  std::vector<AccountListRow> rows;
  // Between includes both ends of the range.
  for (Row r : db.Query("select * from glacc where acccode between ? and ? order by acccode", {Trim(from), upper})) {
    AccountListRow row;
    row.acccode = r.Text("acccode");
    row.accname = r.Text("accname");
    row.acctype = r.Text("acctype");
    row.normal = NormalBalanceName(static_cast<int>(r.Int("accdb")));
    // Any nonzero isgeneral counts as a header.
    row.kind = r.Int("isgeneral") != 0 ? "GENERAL" : "SUB";
    row.class_name = ReportClassName(static_cast<int>(r.Int("tipeacc")));
    rows.push_back(std::move(row));
  }
  if (form == AccountListForm::Balance) AddFigures(db, rows);
  return rows;
}

Report AccountListReport(const std::vector<AccountListRow>& rows, AccountListForm form, const AppState& state,
                         const NumberFormats& formats) {
  const bool balance = form == AccountListForm::Balance;
  Report report;
  report.title = "Account List";
  report.company = state.company_name;
  report.heading = balance ? "ACCOUNT LIST" : "Chart of Account";
  report.period_line = state.period_name;
  report.footer_text = PrintedAtLine(state, formats);
  report.formats = formats;
  // The balance form is landscape to make room for its four extra number columns.
  report.orientation = balance ? PageOrientation::Landscape : PageOrientation::Portrait;
  report.columns = {TableColumn::Text("acccode", "Acc No.", 60), TableColumn::Text("accname", "Account Name", 160),
                    TableColumn::Text("acctype", "Acc Type", 80), TableColumn::Text("normal", "Normal Bal.", 50),
                    TableColumn::Text("kind", "Gen./Sub", 50), TableColumn::Text("class", "Report Class", 90)};
  if (balance) {
    report.columns.push_back(TableColumn::Number("initbal", "Begining Bal.", 70));
    report.columns.push_back(TableColumn::Number("debit", "Debit", 70));
    report.columns.push_back(TableColumn::Number("credit", "Credit", 70));
    report.columns.push_back(TableColumn::Number("ending", "Ending Bal.", 70));
  }
  for (const AccountListRow& r : rows) {
    std::vector<CellValue> cells = {r.acccode, r.accname, r.acctype, r.normal, r.kind, r.class_name};
    // In the balance form, a row without figures gets only the six text cells.
    if (balance && r.has_figures) {
      cells.insert(cells.end(), {r.initbal, r.debit, r.credit, r.ending});
    }
    report.AddRow(std::move(cells));
  }
  return report;
}

Report AccountListDialog::BuildReport() {
  return AccountListReport(ReadAccountList(db_, from, to, form), form, state_, formats_);
}

}  // namespace tolvek
