#pragma once
// The chart of accounts: the account groups with the report class each one sets, and the
// account list screen `TfGLACC` ("Chart of Account") with its balances, hierarchy by level,
// view filters, level commands and delete.
#include <optional>
#include <string>
#include <vector>

#include "core/base/Prompter.h"
#include "core/state/AppState.h"
#include "core/ledger/Balances.h"
#include "core/ledger/LedgerData.h"
#include "core/ledger/PeriodLock.h"

namespace tolvek {

// The rights module of the chart and its rights.
inline constexpr const char* kAccountModule = "glacc";

inline constexpr const char* kBalanceSheet = "Balance Sheet";
inline constexpr const char* kIncomeStatement = "Income Statement";

// One account group (`subtipeacc`).
struct AccountGroup {
  int group;
  const char* entry_name;  // as the account entry screen lists it
  const char* list_name;   // as the account list shows it (`descsubtipeacc`)
  int report_class;        // the `tipeacc` the group sets
};

// Every group, balance-sheet groups (below 500) first, in code order.
const std::vector<AccountGroup>& AccountGroups();
// The groups the entry screen offers for an account type (compared without case):
// balance-sheet groups for "Balance Sheet", income-statement groups otherwise.
std::vector<AccountGroup> GroupsForType(const std::string& acctype);
// The caption of the group list shown for an account type.
std::string GroupListCaption(const std::string& acctype);
// The report class a group sets: the table's class, 1 for any other group of 50 or below,
// none for an unknown group above 50.
std::optional<int> ReportClassOfGroup(int group);
// The group's name in the account list; empty for a group outside the table.
std::string GroupListName(int group);
// True for income-statement classes (50 and above).
inline bool IsIncomeClass(int report_class) { return report_class >= 50; }

// Messages of the chart screens.
namespace account_message {
inline constexpr const char* kNoHeaderAbove = "general account not found for this sub account !";
inline constexpr const char* kHasTransactions =
    "Unable to delete this account !\r\nthis account already have transactions !";
inline constexpr const char* kConfirmDelete = "are you sure deleting current record ?";
inline constexpr const char* kConfirmSave = "save current editing record ?";
}  // namespace account_message

// What the chart's commands are allowed to do for the logged-in user in this session.
struct ChartPermissions {
  bool read_only = false;    // past period or no period: New, Edit, Delete disabled
  bool sub_company = false;  // property 8502 set: read-only, no level commands, no export,
                             // no balance column
  bool ins = false, edit = false, del = false, view = false, export_ = false;

  bool CanNew() const { return ins && !read_only && !sub_company; }
  bool CanEdit() const { return edit && !read_only && !sub_company; }
  bool CanDelete() const { return del && !read_only && !sub_company; }
  bool CanChangeLevel() const { return CanEdit(); }
  bool CanExport() const { return export_ && !sub_company; }
  bool ShowsBalance() const { return !sub_company; }
};
// Reads property 8502 and the rights of module "glacc".
ChartPermissions ReadChartPermissions(Connection& db, const AppState& state, const RightCheck& rights);

enum class ChartView { All, Sub, General };  // "All Account", "Sub Account", "General Account"

// One row of the account list.
struct ChartRow {
  std::string acccode, accname, acctype, userid;
  int subtipeacc = 0, accdb = 1, isgeneral = 0, poslevel = 1;
  std::string descsubtipeacc;
  Decimal balance;        // debit-positive, by the balance rules
  Decimal shown_balance;  // with the display sign

  // "Account Name": indented by 5 blanks per level above 1.
  std::string IndentedName() const;
  bool IsHeader() const { return isgeneral != 0; }
};

class ChartOfAccounts {
 public:
  ChartOfAccounts(LedgerData& gl, const AppState& state, Prompter& prompter, RightCheck rights);

  static constexpr const char* kCaption = "Chart of Account";
  // Column captions, in order.
  static const std::vector<std::string>& ColumnCaptions();
  static const std::vector<std::string>& ViewCaptions();  // of ChartView, in order

  // Reads permissions and the list (rebuilding the header balances).
  void Open();
  // "Refresh": the list again with fresh balances.
  void Refresh();

  const std::vector<ChartRow>& Rows() const { return rows_; }
  // The rows the chosen view shows.
  std::vector<const ChartRow*> VisibleRows() const;
  ChartView View() const { return view_; }
  void SetView(ChartView view) { view_ = view; }
  const ChartRow* Find(const std::string& acccode) const;
  const ChartBalances& Balances() const { return balances_; }
  const ChartPermissions& Permissions() const { return permissions_; }

  // "Down Level" (Ctrl+Right): level + 1, refused when no header account has a lower code.
  // False (nothing done) while the level commands are disabled.
  bool DownLevel(const std::string& acccode);
  // "Up Level" (Ctrl+Left): level - 1, not below 1.
  bool UpLevel(const std::string& acccode);
  // "Delete": refused for an account with journal lines; asks; then the entry screen's delete
  // rules. True when the account was deleted (the list is then read again).
  bool Delete(const std::string& acccode);

  // "Import Default Account" and "Import From Excel" while the chart is empty; "Eksport
  // Default Account" while it is not.
  bool OffersImport() const;
  bool OffersDefaultExport() const;

 private:
  LedgerData& gl_;
  const AppState& state_;
  Prompter& prompter_;
  RightCheck rights_;
  ChartPermissions permissions_;
  ChartBalances balances_;
  std::vector<ChartRow> rows_;
  ChartView view_ = ChartView::All;
};

}  // namespace tolvek
