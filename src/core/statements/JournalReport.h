#pragma once
// The journal report `TfPrJournal` ("Journal"): the journals of a date and number range with
// their lines, optionally only one journal book (general, cash, purchase and payable, sales
// and receivable, inventory), and the grand total of debits and credits.
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/db/Connection.h"
#include "core/formats/NumberFormats.h"
#include "core/report/Report.h"
#include "core/report/RowSource.h"
#include "core/state/AppState.h"

namespace tolvek {

enum class JournalBook { General, Cash, PurchasePayable, SalesReceivable, Inventory, All };

struct JournalBookInfo {
  JournalBook book;
  const char* choice;    // as the dialog lists it
  const char* subtitle;  // printed under the heading; empty for all journals
};
const std::vector<JournalBookInfo>& JournalBooks();

class JournalReportDialog {
 public:
  JournalReportDialog(Connection& db, const AppState& state, NumberFormats formats);
  static constexpr const char* kCaption = "Journal Transaction Report";
  static constexpr const char* kTitle = "Journal";

  Date from, to;                // "Journal Date" (required)
  std::string voucher_from;     // "Voucher No."
  std::string voucher_to;       // empty: no upper bound
  JournalBook book = JournalBook::All;

  Report BuildReport();
  // The same report with its rows read a week of journals at a time as the pages need them
  // (the preview of a long journal, its files). Checks the fields as BuildReport.
  PagedReport BuildPagedReport();

 private:
  Report Definition() const;
  std::string Statement() const;

  Connection& db_;
  const AppState& state_;
  NumberFormats formats_;
};

}  // namespace tolvek
