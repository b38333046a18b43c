#pragma once
// Cost-centre maintenance (`costctr`) with its budget rows (`costbudget`): the rules any
// cost-centre screen applies. Renaming a cost centre rewrites every reference to it.
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/base/Prompter.h"
#include "core/db/Script.h"
#include "core/state/AppState.h"
#include "core/ledger/LedgerData.h"
#include "core/ledger/PeriodLock.h"

namespace tolvek {

inline constexpr const char* kCostCentreModule = "costctr";

namespace cost_message {
inline constexpr const char* kNoId = "please enter cost id !";
inline constexpr const char* kNoDescription = "please enter description cost-center !";
inline constexpr const char* kNoMaterial = "kode material harus di-entri !";
inline constexpr const char* kNoMaterialAmount =
    "jumlah material yang dianggarkan harus di-entri !";
inline constexpr const char* kConfirmDelete = "are you sure deleting current record ?";
inline constexpr const char* kIdExists = "cost id already exists !";
inline constexpr const char* kInvalidBudget = "you must specify a valid budget amount !";
}  // namespace cost_message

struct CostCentre {
  std::string costid, costdesc, userid;
  int64_t becreff = 0;
  bool isgeneral = false;
  std::string uraian, contact, manager;
  Date startdate, finishdate;
  std::string custid;
  int costlevel = 1;
  bool isactive = true;
};

// One budget row of the cost centre in the working period.
struct CostBudgetRow {
  std::string acccode;  // an account (tipe 0) or a stock item (tipe 1)
  std::string name;     // the account's name; empty for items (no stock table here)
  Decimal budgetamt;
};

class CostCentres {
 public:
  CostCentres(LedgerData& gl, const AppState& state, Prompter& prompter, RightCheck rights);

  // The cost centres every lookup offers (detail and active ones).
  Result Lookup() { return gl_.CostCentres(); }

  // New: the current user and a fresh record number from counter "newcost".
  void New();
  // Loads a stored cost centre; false when there is none of that id.
  bool Load(const std::string& costid);
  CostCentre& Current() { return current_; }
  const CostCentre& Current() const { return current_; }
  bool IsNew() const { return !stored_; }

  // Save: checks, then the row; a changed id is rewritten in every table that refers to it
  // (one batch). Then, in the open period, a zero budget row for every income-statement
  // account the cost centre has none for in this period.
  void Save();
  // Delete: asks, then removes the budget rows and the cost centre. True when deleted.
  bool Delete();

  bool CanNew() const;
  bool CanEdit() const;
  bool CanDelete() const;

  // The account budget (tipe 0) of the current cost centre in the working period.
  std::vector<CostBudgetRow> BudgetRows();
  void SetBudgetAmount(const std::string& acccode, const Decimal& amount);
  // The amount as typed in the budget grid (blank = 0, grouping commas allowed); text that
  // is not a number is refused with cost_message::kInvalidBudget and nothing is written.
  // Answers the amount written.
  Decimal SetBudgetAmountText(const std::string& acccode, const std::string& text);
  // Material budget rows (tipe 1).
  std::vector<CostBudgetRow> MaterialRows();
  void AddMaterialRow(const std::string& item, const Decimal& amount);
  void DeleteMaterialRow(const std::string& item);

 private:
  void AddMissingBudgetRows();
  void WriteRow(StatementBatch& batch, Connection& db);

  LedgerData& gl_;
  const AppState& state_;
  Prompter& prompter_;
  RightCheck rights_;
  CostCentre current_;
  bool stored_ = false;
  std::string stored_id_;  // the id as stored, to notice a rename
};

}  // namespace tolvek
