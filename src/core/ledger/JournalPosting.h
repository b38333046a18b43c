#pragma once
// The journal posting service every module writes the ledger through: a journal is one
// header row in `gljrl` and its lines in `gltrn`.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/db/Connection.h"

namespace tolvek {

// What the service needs to know of the open company.
struct PostingSettings {
  int decimals = 2;             // setup.DecDigit (negative counts as 0)
  std::string local_currency;   // property 8105, upper case
  std::string user_id;          // the logged-in user
};

// The source ids of the modules that write journals.
namespace source {
inline constexpr const char* kGeneral = "GENERAL";
inline constexpr const char* kCashReceipts = "CASH RECEIPTS";
inline constexpr const char* kCashPayments = "CASH PAYMENTS";
inline constexpr const char* kFundTransfer = "FUND TRANSFER";
inline constexpr const char* kReceivable = "receivable";
inline constexpr const char* kCreditNote = "credit note";
inline constexpr const char* kPayable = "payable";
inline constexpr const char* kDebitNote = "debit note";
inline constexpr const char* kFixedAsset = "fixed asset";
}  // namespace source

// Reads setup.DecDigit (negative or missing = 0 / 2) for the posting settings.
int CompanyDecimals(Connection& db);

// The amount limit of the ledger: amounts are stored as decimal(20,4), and a value the column
// cannot hold (which the server would clip) throws UserError("amount X is too large !").
// Writers check every amount with it before their first write.
void CheckJournalAmount(const Decimal& value);

class JournalPosting {
 public:
  JournalPosting(Connection& db, PostingSettings settings) : db_(db), settings_(std::move(settings)) {}

  const PostingSettings& Settings() const { return settings_; }
  void SetSettings(PostingSettings settings) { settings_ = std::move(settings); }

  // Every write refuses a journal dated on or before the company lock date (CheckLockDate):
  // the date a journal is created with and the date of every journal it deletes.
  // Removes the journal of that number and source id (source compared without case).
  void DeleteJournal(const std::string& number, const std::string& source_id);
  // Writes the header (totals 0, not yet posted) and answers its record number. A null date
  // throws UserError before a record number is taken.
  int64_t CreateJournal(const std::string& number, const std::string& source_id,
                        const std::string& narrative, const Date& date);
  // Appends a line; amounts are local currency, real values in the account's currency.
  void AddJournalLine(int64_t record, const std::string& account, const std::string& narrative,
                      const Decimal& debit, const Decimal& credit, const std::string& cost_centre,
                      const Decimal& debit_real, const Decimal& credit_real);
  // Rounds the lines to the company's decimals, fills real values of cash and bank accounts
  // in the local currency, drops zero lines, stores the totals and marks it posted; a
  // journal whose totals are both zero is removed.
  void PostJournal(int64_t record);

 private:
  struct Line {
    int number;
    std::string account, narrative, cost_centre;
    Decimal debit, credit, debit_real, credit_real;
  };
  struct Pending {
    int next_line = 1;
    std::vector<Line> lines;
  };
  void PostStoredJournal(int64_t record);
  Decimal ToColumn(const Decimal& value) const { return value.Round(4); }

  Connection& db_;
  PostingSettings settings_;
  // Journals this writer created and has not posted yet: their lines wait here and reach
  // the server together when the journal is posted.
  std::unordered_map<int64_t, Pending> pending_;
};

}  // namespace tolvek
