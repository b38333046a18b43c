#pragma once
// tolvek-cli report: the receivable and payable reports (ageing, document lists, balances,
// customer and vendor lists) from the same dialog models the desktop program uses.
#include <string>

#include "app/cli/CliSupport.h"
#include "core/formats/NumberFormats.h"
#include "core/report/Report.h"
#include "core/state/MainModule.h"

namespace tolvek::cli {

// The usage lines of these reports.
extern const char* const kPartyUsage;

bool IsPartyReport(const std::string& kind);
// The options only these reports take (refused for the others).
bool UsesPartyOption(const std::string& option);

// Throws std::invalid_argument for a bad option value, UserError for what the dialogs refuse.
Report BuildPartyReport(const std::string& kind, MainModule& main, const NumberFormats& formats, const Options& o);

}  // namespace tolvek::cli
