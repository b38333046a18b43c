#pragma once
// The account opening balance screen `TfInitBal` ("Account Opening Balance"): the detail
// balance-sheet accounts with their opening balance split into debit and credit, edited in a
// scratch table of this workstation and written back to `glacc` on "Update".
#include <string>
#include <vector>

#include "core/base/Decimal.h"
#include "core/base/Prompter.h"
#include "core/state/AppState.h"
#include "core/ledger/LedgerData.h"

namespace tolvek {

struct OpeningBalanceRow {
  std::string acccode;  // "Account No."
  std::string accname;  // "Account Name"
  Decimal postdb;       // "Debit"
  Decimal postcr;       // "Credit"
};

inline constexpr const char* kOpeningBalanceUpdated = "opening balance updated !";

class OpeningBalances {
 public:
  // Builds the scratch table from `glacc`.
  OpeningBalances(LedgerData& gl, const AppState& state, Prompter& prompter);
  // Drops the scratch table (the screen closes).
  ~OpeningBalances();
  OpeningBalances(const OpeningBalances&) = delete;
  OpeningBalances& operator=(const OpeningBalances&) = delete;

  static constexpr const char* kCaption = "Account Opening Balance";
  static const std::vector<std::string>& ColumnCaptions();

  const std::string& ScratchTable() const { return table_; }
  // The rows ordered by account code.
  const std::vector<OpeningBalanceRow>& Rows() const { return rows_; }
  // Edits are refused while a past period is worked in.
  bool ReadOnly() const;
  // One side per row (LineAmounts.h): an amount clears the other side, a negative one goes
  // there as a positive one.
  void SetDebit(size_t index, const Decimal& amount);
  void SetCredit(size_t index, const Decimal& amount);

  // "Update": every account's opening balance from the rows (debit when above 0, else minus
  // the credit when above 0, else 0; debits and credits need not balance), then the real
  // opening value of local-currency cash and bank accounts; reports kOpeningBalanceUpdated.
  void Update();
  // "Cancel" and "Refresh": rebuild the rows from `glacc`.
  void Cancel() { Rebuild(); }
  void Refresh() { Rebuild(); }
  // Drops the scratch table now (also done on destruction).
  void Close();

 private:
  void Rebuild();
  void SetSide(size_t index, const Decimal& amount, bool on_debit);
  void LoadRows();

  LedgerData& gl_;
  const AppState& state_;
  Prompter& prompter_;
  std::string table_;
  std::vector<OpeningBalanceRow> rows_;
};

}  // namespace tolvek
