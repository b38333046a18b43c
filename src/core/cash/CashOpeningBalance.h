#pragma once
// "Cash Opening Balance" `TfInitCash`: every register with its opening balance in its own
// currency, edited in a scratch table of this workstation and written back on "Update". A
// local-currency register keeps its chart opening balance and its register opening balance
// equal; a register in another currency gets only its register-currency opening balance.
#include <string>
#include <vector>

#include "core/base/Decimal.h"
#include "core/base/Prompter.h"
#include "core/ledger/LedgerData.h"
#include "core/state/AppState.h"

namespace tolvek {

struct CashOpeningRow {
  std::string acccode;   // "Account"
  std::string accname;   // "Description"
  std::string currency;  // "Curr"
  Decimal initbal;       // "Begining Bal." in the register's currency
};

inline constexpr const char* kCashOpeningUpdated = "opening balance updated !";

class CashOpeningBalance {
 public:
  // Takes the scratch table name and loads.
  CashOpeningBalance(LedgerData& gl, const AppState& state, Prompter& prompter);
  ~CashOpeningBalance();  // drops the scratch table
  CashOpeningBalance(const CashOpeningBalance&) = delete;
  CashOpeningBalance& operator=(const CashOpeningBalance&) = delete;

  static constexpr const char* kCaption = "Cash Opening Balance";
  static constexpr const char* kColumns[] = {"Account", "Description", "Curr", "Begining Bal."};
  static constexpr const char* kAmountFormat = ",0.##";

  const std::string& ScratchTable() const { return table_; }
  const std::vector<CashOpeningRow>& Rows() const { return rows_; }
  // Nothing can be changed while a past period is viewed.
  bool ReadOnly() const { return state_.ReadOnly(); }

  // An edit of "Begining Bal." goes to the scratch table at once. An amount the column
  // cannot hold is refused (UserError) and nothing changes.
  void SetOpening(size_t index, const Decimal& amount);
  // "Update": the scratch table's balances into `glacc`, then the chart opening balance of
  // the local-currency registers; reports kCashOpeningUpdated.
  void Update();
  // "Cancel" and "Refresh": load again from `glacc`.
  void Cancel() { Load(); }
  void Refresh() { Load(); }

 private:
  void Load();

  LedgerData& gl_;
  const AppState& state_;
  Prompter& prompter_;
  std::string table_;
  std::vector<CashOpeningRow> rows_;
};

}  // namespace tolvek
