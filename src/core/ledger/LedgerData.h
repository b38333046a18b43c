#pragma once
// The ledger data module: its own connection to the working period's database, the
// application properties, the posting service, the ledger setup and the daily tasks.
#include <memory>
#include <optional>
#include <string>

#include "core/db/Connection.h"
#include "core/state/AppState.h"
#include "core/ledger/JournalPosting.h"

namespace tolvek {

// The three earnings accounts of `glsetup` (empty when the chart has none).
struct LedgerSetup {
  std::string net_earnings;       // LRACC, class 8
  std::string current_earnings;   // LRTHN, class 9
  std::string retained_earnings;  // LRTHNGLB, class 10
};

class LedgerData {
 public:
  explicit LedgerData(const AppState& state) : state_(state) {}

  // Opens the connection, seeds the properties, reads the local currency and decimals, runs
  // the once-a-day tasks (guarded between workstations by setup.isotheropt). Only the
  // company's open period is written: an archived period is connected read-only.
  void Connect();
  void Disconnect();
  bool Connected() const { return db_.IsOpen(); }

  Connection& Db() { return db_; }
  JournalPosting& Posting() { return *posting_; }
  const std::string& LocalCurrency() const { return local_currency_; }
  int Decimals() const { return decimals_; }

  // Deletes glsetup and writes the first account of class 8, 9 and 10 (open period only).
  void RebuildLedgerSetup();
  LedgerSetup ReadLedgerSetup();
  // The depreciation journals of the working period from the fixed-asset tables (open period
  // only).
  void RunDepreciationJournals();
  // True while the session works in the company's own database at its open period.
  bool WorkingInOpenPeriod() const;
  // The cost centres every lookup offers (detail and active ones).
  Result CostCentres();

 private:
  void RunDailyTasks();
  const AppState& state_;
  Connection db_;
  std::unique_ptr<JournalPosting> posting_;
  std::string local_currency_;
  int decimals_ = 2;
};

}  // namespace tolvek
