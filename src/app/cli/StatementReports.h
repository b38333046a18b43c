#pragma once
// tolvek-cli report: the financial statements and ledger reports (profit-loss, balance-sheet,
// general-ledger, worksheet, journal) from the same dialog models the desktop program uses.
#include <optional>
#include <string>

#include "app/cli/CliSupport.h"
#include "core/formats/NumberFormats.h"
#include "core/report/Report.h"
#include "core/report/RowSource.h"
#include "core/state/MainModule.h"

namespace tolvek::cli {

// The usage lines of these reports.
extern const char* const kStatementUsage;

bool IsStatementReport(const std::string& kind);
// The options only these reports take (refused for the others).
bool UsesStatementOption(const std::string& option);

// Throws std::invalid_argument for a bad option value, UserError for what the dialogs refuse.
Report BuildStatementReport(const std::string& kind, MainModule& main, const NumberFormats& formats,
                            const Options& o);
// The general ledger and the journal as paged reports, whose rows go to the file as they are
// read; nullopt for the other reports.
std::optional<PagedReport> BuildPagedStatementReport(const std::string& kind, MainModule& main,
                                                     const NumberFormats& formats, const Options& o);

}  // namespace tolvek::cli
