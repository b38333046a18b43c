// tolvek-cli check: the read-only integrity report of a company, for users and cron jobs.
#include <iostream>
#include <stdexcept>

#include "app/cli/CliSupport.h"
#include "app/cli/Commands.h"
#include "core/base/Errors.h"
#include "core/checking/IntegrityCheck.h"
#include "core/state/MainModule.h"

namespace tolvek::cli {
namespace {

// Findings and a check that cannot run both exit with 1; only the usage errors below exit with 2.
const char* const kCheckUsage =
    "usage: tolvek-cli check COMPANY [--format text|json] [--app DIR | --server-dir D]\n"
    "\n"
    "  checks the company's books and prints each finding with the record it concerns\n"
    "  (table, record number, document number, what is wrong). Changes nothing.\n"
    "  Exit status: 0 no findings, 1 findings (or the check could not run), 2 wrong usage.\n";

}  // namespace

// ParseOptions errors are caught here, so a missing option value exits with 2 and the usage, not
// an uncaught exception.
int RunCheckCommand(const std::vector<std::string>& args) {
  Options o;
  try {
    o = ParseOptions(args, {"help"});
  } catch (const std::invalid_argument& e) {
    std::cerr << e.what() << '\n' << kCheckUsage;
    return 2;
  }
  // The format is validated before any connection; anything other than text or json counts as
  // wrong usage.
  const std::string format = o.Get("format", "text");
  if (o.Has("help") || o.positional.size() != 1 || (format != "text" && format != "json")) {
    (o.Has("help") ? std::cout : std::cerr) << kCheckUsage;
    return o.Has("help") ? 0 : 2;
  }
  try {
    TerminalPrompter prompter;
    MainModule main(prompter);
    OpenCompanyDatabase(main, o, o.positional[0]);
    // The same check list feeds the run and the JSON report, so the JSON output can name every
    // check and not only those that found something.
    const std::vector<IntegrityCheckDef> checks = AllIntegrityChecks();
    const std::vector<IntegrityFinding> findings = RunIntegrityCheck(main.Db(), checks);
    std::cout << (format == "json" ? IntegrityReportJson(main.State().company_db, checks, findings)
                                   : IntegrityReportText(findings));
    return findings.empty() ? 0 : 1;
  } catch (const UserError& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
}

}  // namespace tolvek::cli
