#pragma once
// The demo company's year of activity: customers and vendors, invoices, credit notes, bills,
// debit notes, customer payments with discounts and cheques, bill payments, cheque deposits,
// a rejected and replaced cheque, issued cheques drawn, fund transfers between the home
// currency and a foreign one, other receipts and payments, manual journals and a closed
// month. Every document is built as the JSON a script would hand in and saved through the
// document scripts (`tolvek-cli doc save`), so it took every check of its screen.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/scripting/ScriptSession.h"

namespace tolvek {

struct DemoOptions {
  int year = 0;          // the fiscal year the activity falls in
  bool large = false;    // tens of thousands of documents instead of a few hundred
  uint64_t seed = 2026;  // the same seed gives the same company
  bool lock_january = true;  // the closed month; off for fixtures that add January documents
};

struct DemoOutcome {
  size_t saved = 0;
  std::vector<std::string> refused;  // "kind position: message", none for a sound generator
};

// The chart the activity is written against: the accounts of the shipped trading company
// template ("TRADING COMPANY"), which the company must have been created with.
// `progress` is told each step ("March: 24 documents") as it finishes.
DemoOutcome FillDemoCompany(ScriptSession& session, const DemoOptions& options,
                            const std::function<void(const std::string&)>& progress);

}  // namespace tolvek
