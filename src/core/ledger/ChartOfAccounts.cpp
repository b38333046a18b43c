/*
 * Supports the chart of accounts screen. A fixed table maps group numbers to captions and report
 * classes. Permissions come from the period state, the sub-company property and a right check, and
 * ChartOfAccounts keeps ChartRow entries built from LoadChartBalances. Open must run first, since
 * it reads the permissions that DownLevel, UpLevel and Delete check. Every change to glacc is
 * followed by Refresh, which rebuilds rows, balances and gl_generalbalance.
 */
#include "core/ledger/ChartOfAccounts.h"

#include <algorithm>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/ledger/AccountEntry.h"
#include "core/database/Properties.h"

namespace tolvek {

const std::vector<AccountGroup>& AccountGroups() {
  static const std::vector<AccountGroup> groups = {
      {10, "Cash", "Cash", 1},
      {20, "Bank", "Bank", 1},
      {30, "Account Receivable", "Account Receivable", 1},
      {40, "Inventory", "Inventory", 1},
      {50, "Other Current Asset", "Other Current Asset", 1},
      {60, "Fixed Asset", "Fixed Asset", 2},
      {70, "Other Asset", "Other Asset", 3},
      {80, "Account Payable", "Account Payable", 4},
      {90, "Other Current Liab.", "Other Current Liab.", 4},
      {100, "Long Terms Liab.", "Long Term Liabilities", 5},
      {110, "Other Liab.", "Other Liabilities", 6},
      {120, "Equity", "Equity", 7},
      {130, "Retained Earning", "Retained Earnings", 10},
      {140, "Loss / Profit", "Loss/Profit", 9},
      {150, "Historycal Balance", "Historical Balance", 8},
      {500, "Sales", "Sales", 50},
      {510, "Cost of Sales", "Cost Of Sales", 55},
      {520, "Expenses", "Expenses", 51},
      {530, "Other Incomes", "Other Income", 54},
      {540, "Other Expenses", "Other Expenses", 53},
  };
  return groups;
}

std::vector<AccountGroup> GroupsForType(const std::string& acctype) {
  const bool balance_sheet = EqualsNoCase(Trim(acctype), kBalanceSheet);
  std::vector<AccountGroup> groups;
  for (const AccountGroup& g : AccountGroups())
    if ((g.group < 500) == balance_sheet) groups.push_back(g);
  return groups;
}

std::string GroupListCaption(const std::string& acctype) {
  return EqualsNoCase(Trim(acctype), kBalanceSheet) ? "Balance Sheet " : "Income Statement";
}

std::optional<int> ReportClassOfGroup(int group) {
  for (const AccountGroup& g : AccountGroups())
    if (g.group == group) return g.report_class;
  // An unlisted group up to 50 falls back to class 1, for example 25 → 1, while 55 has no class.
  if (group <= 50) return 1;
  return std::nullopt;
}

std::string GroupListName(int group) {
  for (const AccountGroup& g : AccountGroups())
    if (g.group == group) return g.list_name;
  return {};
}

ChartPermissions ReadChartPermissions(Connection& db, const AppState& state, const RightCheck& rights) {
  ChartPermissions p;
  // The screen is read-only when viewing a past period or when viewed_period is zero or negative.
  p.read_only = IsPastPeriod(state) || state.viewed_period <= 0;
  p.sub_company = !Trim(PropertyValue(db, property::kSubCompanyId)).empty();
  // With no right check set, every right is false.
  auto has = [&rights](const char* right) { return rights && rights(kAccountModule, right); };
  p.ins = has("ins");
  p.edit = has("edit");
  p.del = has("del");
  p.view = has("view");
  p.export_ = has("export");
  return p;
}

std::string ChartRow::IndentedName() const {
  // Five blanks per level below the first: level 3 gets 10 blanks, and levels 1 and lower get
  // none.
  return std::string(static_cast<size_t>(std::max(poslevel - 1, 0)) * 5, ' ') + accname;
}

ChartOfAccounts::ChartOfAccounts(LedgerData& gl, const AppState& state, Prompter& prompter, RightCheck rights)
    : gl_(gl), state_(state), prompter_(prompter), rights_(std::move(rights)) {}

const std::vector<std::string>& ChartOfAccounts::ColumnCaptions() {
  static const std::vector<std::string> captions = {"Account No.", "Account Name", "Balance", "Acc Type",
                                                    "Acc. Group", "Header", "User"};
  return captions;
}

const std::vector<std::string>& ChartOfAccounts::ViewCaptions() {
  static const std::vector<std::string> captions = {"All Account", "Sub Account", "General Account"};
  return captions;
}

void ChartOfAccounts::Open() {
  permissions_ = ReadChartPermissions(gl_.Db(), state_, rights_);
  Refresh();
}

void ChartOfAccounts::Refresh() {
  // Each refresh rewrites gl_generalbalance through LoadChartBalances. shown_balance is the
  // balance negated for Credit-normal accounts.
  balances_ = LoadChartBalances(gl_.Db());
  rows_.clear();
  rows_.reserve(balances_.accounts.size());
  for (size_t i = 0; i < balances_.accounts.size(); ++i) {
    const AccountBalanceRow& a = balances_.accounts[i];
    ChartRow row{a.acccode, a.accname, a.acctype, a.userid, a.subtipeacc, a.accdb, a.isgeneral, a.poslevel,
                 GroupListName(a.subtipeacc), balances_.Balance(i), {}};
    row.shown_balance = ShownBalance(row.balance, a.DebitNormal());
    rows_.push_back(std::move(row));
  }
}

std::vector<const ChartRow*> ChartOfAccounts::VisibleRows() const {
  // The pointers refer into rows_ and stop being valid at the next Refresh.
  std::vector<const ChartRow*> visible;
  for (const ChartRow& row : rows_) {
    if (view_ == ChartView::Sub && row.IsHeader()) continue;
    if (view_ == ChartView::General && !row.IsHeader()) continue;
    visible.push_back(&row);
  }
  return visible;
}

const ChartRow* ChartOfAccounts::Find(const std::string& acccode) const {
  // Codes match ignoring case and trailing blanks.
  for (const ChartRow& row : rows_)
    if (SameAccount(row.acccode, acccode)) return &row;
  return nullptr;
}

bool ChartOfAccounts::DownLevel(const std::string& acccode) {
  if (!permissions_.CanChangeLevel()) return false;
  Connection& db = gl_.Db();
  // Only a header with a smaller code must exist; its level is not compared. Without one a
  // UserError is thrown and nothing is changed.
  if (db.Query("select acccode from glacc where isgeneral=1 and acccode<? limit 1", {acccode}).Empty())
    throw UserError(account_message::kNoHeaderAbove);
  db.Execute("update glacc set poslevel=poslevel+1 where acccode=?", {acccode});
  Refresh();
  return true;
}

bool ChartOfAccounts::UpLevel(const std::string& acccode) {
  if (!permissions_.CanChangeLevel()) return false;
  // The poslevel>1 condition keeps level 1 as the floor; the view refreshes even when no row
  // changed.
  gl_.Db().Execute("update glacc set poslevel=poslevel-1 where acccode=? and poslevel>1", {acccode});
  Refresh();
  return true;
}

bool ChartOfAccounts::Delete(const std::string& acccode) {
  if (!permissions_.CanDelete()) return false;
  Connection& db = gl_.Db();
  // Posted lines block deletion before any prompt. Any answer other than Yes returns false and
  // leaves the account in place.
  if (AccountHasLines(db, acccode)) throw UserError(account_message::kHasTransactions);
  if (prompter_.Ask(account_message::kConfirmDelete, "delete", Buttons::YesNo, Answer::No) != Answer::Yes)
    return false;
  DeleteAccount(db, acccode);
  Refresh();
  return true;
}

// Import is offered only for an empty chart and only to users who may add accounts.
bool ChartOfAccounts::OffersImport() const { return rows_.empty() && permissions_.CanNew(); }

bool ChartOfAccounts::OffersDefaultExport() const { return !rows_.empty() && !permissions_.sub_company; }

}  // namespace tolvek
