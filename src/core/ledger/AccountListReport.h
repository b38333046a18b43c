#pragma once
// The account list report and its dialog `TfPrAcc` ("Account List"): the accounts of a code
// range with their classification ("List"), or with their opening balance, debits, credits
// and ending balance ("Balance").
#include <string>
#include <vector>

#include "core/base/Decimal.h"
#include "core/db/Connection.h"
#include "core/state/AppState.h"
#include "core/formats/NumberFormats.h"
#include "core/report/Report.h"

namespace tolvek {

enum class AccountListForm { List, Balance };

struct AccountListRow {
  std::string acccode, accname, acctype;
  std::string normal;      // "Debit" / "Credit"
  std::string kind;        // "GENERAL" for header accounts, "SUB" for detail accounts
  std::string class_name;  // the report class name
  bool has_figures = false;  // "Balance": detail accounts only
  Decimal initbal, debit, credit, ending;  // debit-positive
};

// The rows of the range in code order ("To" empty reads as "_"). With the "Balance" form the
// detail accounts carry the figures of gl_balance, the net earnings account those of
// gl_profitloss with its own opening balance.
std::vector<AccountListRow> ReadAccountList(Connection& db, const std::string& from, const std::string& to,
                                            AccountListForm form);

// Title "Account List"; heading "Chart of Account" ("List") or "ACCOUNT LIST" ("Balance").
Report AccountListReport(const std::vector<AccountListRow>& rows, AccountListForm form, const AppState& state,
                         const NumberFormats& formats);

class AccountListDialog {
 public:
  AccountListDialog(Connection& db, const AppState& state, NumberFormats formats)
      : db_(db), state_(state), formats_(std::move(formats)) {}

  static constexpr const char* kCaption = "Account List";
  static constexpr const char* kForms[2] = {"List", "Balance"};

  std::string from, to;  // "From Account No.", "To"
  AccountListForm form = AccountListForm::List;

  // "Preview" / "Print".
  Report BuildReport();

 private:
  Connection& db_;
  const AppState& state_;
  NumberFormats formats_;
};

}  // namespace tolvek
