#pragma once
// The party lists' "Tracing": "Transaction Tracing" (`TfCustHist`, `TfVendorHist`), every
// document of a customer or vendor with what has been paid on it, and "DownPayment Tracing"
// (`TfCustDPHist`, `TfVdrDPHist`), the party's down-payment rows of a month or of all time
// with the beginning and ending down-payment balance. Down-payment balances follow the one
// sign rule of the down-payment ledger on both sides: Σ(`debet` − `credit`).
#include <string>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/documents/DocumentData.h"
#include "core/documents/PartySide.h"
#include "core/report/CellTable.h"

namespace tolvek {

class PartyHistory {
 public:
  PartyHistory(const PartyInfo& info, Connection& db);

  // "history of " + name + " [" + id + "] - " + currency.
  static std::string Caption(const std::string& id, const std::string& name,
                             const std::string& currency);

  // Reads the party's documents (cash ones included) with their paid amounts; returns
  // (every kind but "1") show both amounts negated. The last two columns are the amount and
  // what has been paid.
  const CellTable& Build(const std::string& id);
  const CellTable& Table() const { return table_; }

 private:
  const PartyInfo& info_;
  Connection& db_;
  CellTable table_;
};

inline constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

class DownPaymentHistory {
 public:
  DownPaymentHistory(const PartyInfo& info, Connection& db, std::string id, const Date& today);

  int Month() const { return month_; }
  int Year() const { return year_; }
  bool AllTransactions() const { return all_; }
  // Changing the month, the year or "All Transaction" reloads.
  void SetPeriod(int month, int year);
  void SetAllTransactions(bool all);
  void Reload();

  const CellTable& Table() const { return table_; }
  // "Begining Balance" (not shown with "All Transaction") and "D/P Balance".
  bool BeginningShown() const { return !all_; }
  const Decimal& BeginningBalance() const { return beginning_; }
  const Decimal& Balance() const { return balance_; }

 private:
  Decimal Sum(const char* condition, const Date& date);

  const PartyInfo& info_;
  Connection& db_;
  std::string id_;
  int month_, year_;
  bool all_ = false;
  CellTable table_;
  Decimal beginning_, balance_;
};

}  // namespace tolvek
