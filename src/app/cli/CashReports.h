#pragma once
// tolvek-cli report: the cash and cheque reports (cash-book, cash-receipts, cash-payments,
// cash-receipts-journal, cash-disbursement-journal, received-cheques, issued-cheques,
// deposited-cheques) from the same dialog models the desktop program uses.
#include <string>
#include <vector>

#include "app/cli/CliSupport.h"
#include "core/formats/NumberFormats.h"
#include "core/report/Report.h"
#include "core/state/MainModule.h"

namespace tolvek::cli {

extern const char* const kCashReportUsage;
// The options these reports take that need no value.
extern const std::vector<std::string> kCashReportSwitches;

bool IsCashReport(const std::string& kind);

// Throws std::invalid_argument for an option the report does not take or a bad value,
// UserError for what the dialogs refuse.
Report BuildCashReport(const std::string& kind, MainModule& main, const NumberFormats& formats, const Options& o);

}  // namespace tolvek::cli
