#pragma once
// "Account Reconciliation" `TfReconciliationBank`: the journal lines of one cash or bank
// register in a date range, ticked one by one as the bank statement confirms them (ticking
// locks the journal and its source document), the book balance beside the reconciled one, and
// "Change Transaction Date" with its cascades. Amounts are in the register's own currency
// (docs/CASH.md, "Reconciling in the register's currency").
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/cash/CashData.h"

namespace tolvek {

// One row of `Bank`: a journal line of the register.
struct ReconciliationRow {
  int64_t becreff = 0;    // record number of the journal
  std::string nobukti;    // journal number (the source document's number)
  Date tglbukti;          // journal date
  std::string keterangan; // journal narrative
  Decimal debet, kredit;  // in the register's currency
  bool ischeck = false;   // the journal's `islocked`
  int tipe = 0;           // kind of source document (SourceKindOf)
};

// " Balance Info " and " Reconcile ": initial, debit, credit, ending.
struct ReconciliationBalance {
  Decimal initial, debit, credit, ending;
};

// The source kind of a journal from its source id (ASCII case ignored): 0 general, 1 cash,
// bank and fund transfer (`kasbank`), 2 purchase side (`icbym`), 3 sales side (`icslm`),
// 4 inventory journals, 5 fixed assets (`icbym`); unknown ids count as 0.
int SourceKindOf(const std::string& sourceid);

namespace reconciliation_message {
inline constexpr const char* kDateOutsidePeriod =
    "the new transaction date must lie within the accounting period !";
inline constexpr const char* kNoDate = "please enter the new transaction date !";
}  // namespace reconciliation_message

class Reconciliation {
 public:
  explicit Reconciliation(CashData& cash) : cash_(cash) {}

  static constexpr const char* kCaption = "Account Reconciliation";
  static constexpr const char* kModule = "jenis";

  // "Current Period": the first to the last day of today's month; "From Date": the two dates.
  void SetCurrentPeriod();
  void SetRange(const Date& from, const Date& to);
  bool CurrentPeriod() const { return current_period_; }
  const Date& From() const { return from_; }
  const Date& To() const { return to_; }

  // Chooses the register; loads nothing by itself.
  void SetRegister(const std::string& account) { account_ = account; }
  const std::string& Register() const { return account_; }
  // Reads the register (name, currency, kind), the lines of the range and the balances. An
  // unknown or empty register leaves the screen empty.
  void Load();

  const std::string& RegisterName() const { return name_; }
  const std::string& RegisterCurrency() const { return currency_; }
  // K: 0 cash (`subtipeacc` 10), 2 cheque account, otherwise 1 (the `cashtype` of new vouchers).
  int RegisterKind() const { return kind_; }

  const std::vector<ReconciliationRow>& Rows() const { return rows_; }
  const ReconciliationBalance& Book() const { return book_; }
  const ReconciliationBalance& Reconciled() const { return reconciled_; }

  // Ticks or unticks a row: written at once on the journal and its source document, then the
  // reconciled balance is recomputed. Refused in a read-only period.
  void SetChecked(size_t row, bool checked);
  // "Change Transaction Date": the journal, its source document and a cleared cheque of the
  // same number move to `date`, which must lie within the working period and after the lock
  // date (as must the current date). Refused in a read-only period.
  void ChangeTransactionDate(size_t row, const Date& date);

 private:
  void Recompute();

  CashData& cash_;
  std::string account_;
  bool current_period_ = true;
  Date from_, to_;
  std::string name_, currency_;
  int kind_ = 1;
  std::vector<ReconciliationRow> rows_;
  ReconciliationBalance book_, reconciled_;
};

}  // namespace tolvek
