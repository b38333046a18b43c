#pragma once
// The general ledger `TfPrBKBSR` ("General Ledger"): per account of a code range, its opening
// balance at the first journal date, every line dated within the range with its running
// balance, and the sums of debits and credits. Income-statement accounts open at zero;
// balance-sheet accounts carry their opening balance and every earlier line. An account
// without lines in the range is printed when its opening balance is not zero. The report forms
// `TfRBKBSR` (continuous) and `TfRBKBSRPage` (one account per page) share the data.
#include <functional>
#include <string>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/db/Connection.h"
#include "core/formats/NumberFormats.h"
#include "core/report/Report.h"
#include "core/report/RowSource.h"
#include "core/statements/LedgerLines.h"
#include "core/state/AppState.h"

namespace tolvek {

struct LedgerRange {
  std::string from_account;  // empty: from the lowest code
  std::string to_account;    // empty: no upper bound
  Date from, to;             // journal dates, both required
};

struct LedgerAccount {
  std::string acccode, accname;
  bool debit_normal = true;
  Decimal opening;  // debit-positive
};

struct LedgerLine {
  Date date;
  std::string nojurnal, uraian;
  Decimal debit, credit;
};

// Receives the accounts in code order, each followed by its lines in print order (date,
// debits before credits, journal number).
class LedgerSink {
 public:
  virtual ~LedgerSink() = default;
  virtual void Account(const LedgerAccount& account) = 0;
  virtual void Line(const LedgerAccount& account, const LedgerLine& line) = 0;
};

// Checks the range ("please enter journal date !", reversed dates or accounts) and reads the
// ledger into the sink.
void ReadGeneralLedger(Connection& db, const LedgerRange& range, LedgerSink& sink);

// The dialog `TfPrBKBSR`.
class GeneralLedgerDialog {
 public:
  GeneralLedgerDialog(Connection& db, const AppState& state, NumberFormats formats);
  static constexpr const char* kCaption = "General Ledger";

  LedgerRange range;          // dates default to the viewed period
  bool one_account_per_page = false;  // "Print 1 Account Per Page" (TfRBKBSRPage)

  Report BuildReport();
  // The same report with its rows read account by account as the pages need them (the
  // preview of a long ledger, its files). Checks the range as BuildReport.
  PagedReport BuildPagedReport();

 private:
  Report Definition() const;

  Connection& db_;
  const AppState& state_;
  NumberFormats formats_;
};

// The rows of the general ledger report read account by account: per account the "INIT BAL."
// row, then its lines with the running balance; only one account's lines are held, except
// while the whole book is read in order (ReadToEnd), when one pass reads every account's lines. The same
// rows, in the same order, as GeneralLedgerDialog::BuildReport. Marks carry the running
// balance, so a page in the middle of an account reads only that account.
class GeneralLedgerSource : public RowSource {
 public:
  // Checks the range and reads the accounts with their openings.
  GeneralLedgerSource(Connection& db, const LedgerRange& range);
  ~GeneralLedgerSource() override;
  bool Next(CellRow& row) override;
  SourceMark Mark() const override;
  void Seek(const SourceMark& mark) override;
  // The lines of every account still to come are read in one pass (until the next Seek).
  void ReadToEnd() override;

 private:
  void LoadLines();

  Connection& db_;
  LedgerRange range_;
  std::vector<LedgerAccount> accounts_;
  size_t account_ = 0;  // the account being read
  AccountLines lines_;  // its lines, once loaded
  bool loaded_ = false;
  bool reading_to_end_ = false;
  std::vector<AccountLines> ahead_;  // read to the end: the lines of accounts_[ahead_from_..]
  size_t ahead_from_ = 0;
  uint64_t offset_ = 0;  // rows of the account given: 0 = its opening row is next
  Decimal balance_;
  uint64_t row_ = 0;
};

// The shown balance: as is for Debit-normal accounts, negated for Credit-normal ones.
Decimal LedgerShown(const LedgerAccount& account, const Decimal& balance);

}  // namespace tolvek
