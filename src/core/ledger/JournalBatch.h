#pragma once
// A journal written in the same round trip as the rest of a save: its record number, header,
// lines and totals go into the save's statement batch instead of to the server one by one.
// The save hands over the lock date it has read already.
#include <optional>
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/db/Script.h"
#include "core/ledger/JournalPosting.h"

namespace tolvek {

// A journal line as a writer holds it before posting (amounts already cut to the column).
struct PostingLine {
  int number = 0;
  std::string account, narrative, cost_centre;
  Decimal debit, credit, debit_real, credit_real;
};

// The lines of journal `record` (a number, or the variable a batch set) rounded to `decimals`
// with zero lines dropped, as the VALUES list of one multi-row insert into `gltrn`, and their
// totals (rounded, checked against the ledger's limit).
struct PostedLines {
  std::string values;
  Decimal total_db, total_cr;
};
PostedLines RenderPostedLines(Connection& db, const SqlArg& record, std::vector<PostingLine>& lines, int decimals);

// The statement that gives the cash and bank lines in the local currency their real values.
std::string RealValueUpdate(Connection& db, const SqlArg& record, const std::string& local_currency);

// The same steps as JournalPosting (create, add lines, post) for one journal, with the same
// checks, whose statements are added to `batch` by PostJournal. A journal whose totals are
// both zero adds nothing.
class JournalBatch {
 public:
  JournalBatch(Connection& db, PostingSettings settings, std::optional<Date> lock_date, StatementBatch& batch)
      : db_(db), settings_(std::move(settings)), lock_date_(lock_date), batch_(batch) {}

  const PostingSettings& Settings() const { return settings_; }
  // Answers 0: the record number is known only when the batch runs (as @tolvek_journal).
  int64_t CreateJournal(const std::string& number, const std::string& source_id, const std::string& narrative,
                        const Date& date);
  void AddJournalLine(int64_t record, const std::string& account, const std::string& narrative, const Decimal& debit,
                      const Decimal& credit, const std::string& cost_centre, const Decimal& debit_real,
                      const Decimal& credit_real);
  void PostJournal(int64_t record);

 private:
  Connection& db_;
  PostingSettings settings_;
  std::optional<Date> lock_date_;
  StatementBatch& batch_;
  std::string number_, source_id_, narrative_;
  Date date_;
  std::vector<PostingLine> lines_;
};

}  // namespace tolvek
