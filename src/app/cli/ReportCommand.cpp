// tolvek-cli report: the ledger's balance reports, financial statements and ledger reports
// written to a file from the same report models the desktop program previews and prints.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "app/cli/CashReports.h"
#include "app/cli/CliSupport.h"
#include "app/cli/Commands.h"
#include "app/cli/PartyReports.h"
#include "app/cli/StatementReports.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/PeriodSwitch.h"
#include "core/database/Periods.h"
#include "core/db/Identifier.h"
#include "core/state/MainModule.h"
#include "core/formats/NumberFormats.h"
#include "core/ledger/AccountListReport.h"
#include "core/ledger/CashBalanceReport.h"
#include "core/ledger/TrialBalance.h"
#include "core/report/ReportOutput.h"
#ifdef TOLVEK_CLI_PDF
#include "ui/report/ReportPdfWriter.h"
#endif

namespace tolvek::cli {
namespace {

// PrintUsage joins this head with the statement, party and cash report parts and kUsageTail, in
// that order.
const char* const kUsageHead =
    "usage: tolvek-cli report NAME --company DB [--period N] [--month M] [--from CODE] [--to CODE]\n"
    "                  [--balance] [--form F] [--scontro] [--date-from D] [--date-to D] [--per-page]\n"
    "                  [--voucher-from V] [--voucher-to V] [--book B]\n"
    "                  [--format pdf|csv|json|xlsx] [--out FILE] [--app DIR | --server-dir D]\n"
    "\n"
    "  trial-balance   opening balance, movements and ending balance of every detail account;\n"
    "                  --month M (1 to 12) takes the M-th month of the period, 0 or none the\n"
    "                  whole period\n"
    "  account-list    the accounts with their classification; with --balance their opening\n"
    "                  balance, debits, credits and ending balance\n"
    "  cash-balance    the cash and bank accounts with their balances, by currency\n";

const char* const kUsageTail =
    "\n"
    "  --company DB       the company database\n"
    "  --period N         the period to report (default: the open period); a closed period is\n"
    "                     read from its archive\n"
    "  --from, --to       the account code range (default: every account)\n"
    "  --format F         output format (default: the --out file's extension, else pdf when\n"
    "                     this build can draw it, else csv)\n"
    "  --out FILE         the file to write (default: the report's title and the time, in the\n"
    "                     current folder); its path is printed\n"
    "  --app DIR          application folder (settings file)\n"
    "  --server-dir D     use the private server of folder D instead of the settings\n";

// The name printed in the reports' "printed at ... by:" line.
constexpr const char* kReportUser = "TOLVEK-CLI";

// Parses the whole text as a non-negative int: "12" gives 12. "12a" fails because parsing stops
// before the end, "-1" is rejected by the sign check, and "" or a value beyond int's range fail
// through the error code.
int ParseWhole(const std::string& text, const char* option) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0)
    throw std::invalid_argument(std::string("--") + option + " needs a whole number");
  return value;
}

// Connects to the company and fills the state the report models read: company name, open
// period, the viewed period with its name and dates (a closed period from its archive).
void OpenCompanyPeriod(MainModule& main, const Options& o) {
  AppState& s = main.State();
  // Lowercased and checked with CheckIdentifier before it is used in the existence check and the
  // connection.
  s.company_db = ToLower(o.Get("company"));
  CheckIdentifier(s.company_db);
  if (!main.DatabaseExists(s.company_db)) throw UserError("company " + s.company_db + " not found !");
  main.ConnectMain(s.company_db);
  // Reads the first row of setup for the company name, address lines and open period (curgen).
  Result setup = main.Db().Query("select company, addr1, addr2, curgen from setup limit 1");
  if (setup.Empty()) throw UserError("company " + s.company_db + " has no profile !");
  s.company_name = setup.First().Text("company");
  s.addr1 = setup.First().Text("addr1");
  s.addr2 = setup.First().Text("addr2");
  s.open_period = static_cast<int>(setup.First().Int("curgen"));
  s.viewed_period = o.Has("period") ? ParseWhole(o.Get("period"), "period") : s.open_period;
  // Another period is read from its own database. The loop keeps the last choice whose period
  // matches, and that database name is checked before connecting to it.
  if (s.viewed_period != s.open_period) {
    std::optional<PeriodChoice> found;
    for (const PeriodChoice& choice : ListPeriodChoices(main))
      if (choice.period == s.viewed_period) found = choice;
    if (!found) throw UserError("period " + std::to_string(s.viewed_period) + " not found !");
    s.company_db = CheckIdentifier(found->database);
    main.ConnectMain(s.company_db);
  }
  // The period's dates and name are read from the database now connected, which is the archive
  // when one was chosen.
  if (!PeriodDates(main.Db(), s.viewed_period, s.period_start, s.period_end))
    throw UserError("period " + std::to_string(s.viewed_period) + " not found !");
  s.period_name = PeriodName(main.Db(), s.viewed_period);
  // The fixed name from kReportUser replaces any user id in the state, so every report's
  // printed-by line shows it.
  s.user_id = kReportUser;
}

Report BuildTrialBalance(MainModule& main, const NumberFormats& formats, const Options& o) {
  TrialBalanceDialog dialog(main.Db(), main.State(), formats);
  // ParseWhole already excludes negatives. With n period items, 0 to n-1 is accepted, and 0, which
  // is also the default, selects the first item.
  const int month = o.Has("month") ? ParseWhole(o.Get("month"), "month") : 0;
  if (month >= static_cast<int>(dialog.PeriodItems().size()))
    throw std::invalid_argument("--month should be 0 to " + std::to_string(dialog.PeriodItems().size() - 1));
  dialog.SetPeriodIndex(month);
  dialog.SetToAccount(o.Get("to"));
  dialog.SetFromAccount(o.Get("from"));
  return dialog.BuildReport();
}

void PrintUsage(std::ostream& out) {
  out << kUsageHead << kStatementUsage << kPartyUsage << kCashReportUsage << kUsageTail;
}

bool IsKnownReport(const std::string& kind) {
  // A name outside these lists is refused in RunReportCommand before any connection is made.
  return kind == "trial-balance" || kind == "account-list" || kind == "cash-balance" || IsStatementReport(kind) ||
         IsPartyReport(kind) || IsCashReport(kind);
}

Report BuildReport(const std::string& kind, MainModule& main, const NumberFormats& formats, const Options& o) {
  // Cash reports return before the checks below, so BuildCashReport has to check their options
  // itself.
  if (IsCashReport(kind)) return BuildCashReport(kind, main, formats, o);
  for (const auto& [option, value] : o.values)
    if (!IsPartyReport(kind) && UsesPartyOption(option)) throw std::invalid_argument("--" + option + " is not for " + kind);
  if (IsPartyReport(kind)) return BuildPartyReport(kind, main, formats, o);
  // Statement options are refused for every report that is neither a statement nor a party report;
  // party kinds refuse them inside BuildPartyReport instead.
  if (!IsStatementReport(kind)) {
    for (const auto& [option, value] : o.values)
      if (UsesStatementOption(option)) throw std::invalid_argument("--" + option + " is not for " + kind);
  }
  if (IsStatementReport(kind)) {
    if (o.Has("balance")) throw std::invalid_argument("--balance is for account-list");
    return BuildStatementReport(kind, main, formats, o);
  }
  // At this point kind is one of trial-balance, account-list or cash-balance.
  if (kind != "trial-balance" && o.Has("month")) throw std::invalid_argument("--month is for trial-balance");
  if (kind != "account-list" && o.Has("balance")) throw std::invalid_argument("--balance is for account-list");
  if (kind == "trial-balance") return BuildTrialBalance(main, formats, o);
  if (kind == "account-list") {
    AccountListDialog dialog(main.Db(), main.State(), formats);
    dialog.from = o.Get("from");
    dialog.to = o.Get("to");
    dialog.form = o.Has("balance") ? AccountListForm::Balance : AccountListForm::List;
    return dialog.BuildReport();
  }
  // IsKnownReport has already limited kind, so what reaches here is cash-balance.
  CashBalanceDialog dialog(main.Db(), main.State(), formats);
  dialog.from = o.Get("from");
  dialog.to = o.Get("to");
  return dialog.BuildReport();
}

ReportFileFormat ChooseFormat(const Options& o) {
  // An explicit --format that is not recognised throws. An --out extension that is not recognised
  // just falls back to the build default.
  if (o.Has("format")) {
    if (auto format = ParseReportFileFormat(o.Get("format"))) return *format;
    throw std::invalid_argument("unknown --format " + o.Get("format"));
  }
  if (o.Has("out")) {
    // The extension is taken without its dot: "tb.xlsx" tries "xlsx", while "tb" or "tb." fall
    // through to the build default.
    const std::string extension = std::filesystem::path(o.Get("out")).extension().string();
    if (extension.size() > 1) {
      if (auto format = ParseReportFileFormat(extension.substr(1))) return *format;
    }
  }
#ifdef TOLVEK_CLI_PDF
  return ReportFileFormat::Pdf;
#else
  return ReportFileFormat::Csv;
#endif
}

// Messages of the models go to standard error; no question is ever asked.
class TerminalPrompter : public Prompter {
 public:
  // Model messages go to standard error, so standard output carries only the written file's path.
  void Inform(const std::string& text, const std::string&) override { std::cerr << text << '\n'; }
  void Error(const std::string& text, const std::string&) override { std::cerr << text << '\n'; }
  // Every question is answered Cancel, so a model that asks never waits on the terminal.
  Answer Ask(const std::string&, const std::string&, Buttons, Answer) override { return Answer::Cancel; }
};

// Long reports: rows and pages go to the file as they are read.
int WritePagedReport(PagedReport report, ReportFileFormat format, const Options& o) {
  // Without --out the file goes to the current folder, named from the report's title plus the
  // chosen format's extension.
  const std::string path =
      o.Has("out") ? o.Get("out") : ReportFileStem(report.definition.title) + ReportFileExtension(format);
#ifdef TOLVEK_CLI_PDF
  QtReportPdfWriter pdf;
  // The report is moved in, so rows and pages are written while they are read rather than built up
  // in memory first.
  WritePagedReportFile(std::move(report), format, path, &pdf);
#else
  WritePagedReportFile(std::move(report), format, path);
#endif
  std::cout << path << '\n';
  return 0;
}

int WriteReport(const std::string& kind, const Options& o) {
  if (!o.Has("company")) throw std::invalid_argument(kind + " needs --company");
  // The format is chosen before connecting, so a bad --format fails without touching the database.
  const ReportFileFormat format = ChooseFormat(o);
  TerminalPrompter prompter;
  MainModule main(prompter);
  main.State() = ServerState(o);
  OpenCompanyPeriod(main, o);
  // Number formats come from the connected database, which is the archive when --period chose one.
  const NumberFormats formats = LoadNumberFormats(main.Db());
  // A kind that is not paged returns nullopt and is built whole through BuildReport.
  if (std::optional<PagedReport> paged = BuildPagedStatementReport(kind, main, formats, o))
    return WritePagedReport(std::move(*paged), format, o);
  const Report report = BuildReport(kind, main, formats, o);
  const std::string path = o.Has("out") ? o.Get("out") : ReportFileStem(report.title) + ReportFileExtension(format);
#ifdef TOLVEK_CLI_PDF
  QtReportPdfWriter pdf;
  WriteReportFile(report, format, path, &pdf);
#else
  WriteReportFile(report, format, path);
#endif
  // Prints the path written, whether it came from --out or was generated.
  std::cout << path << '\n';
  return 0;
}

}  // namespace

int RunReportCommand(const std::vector<std::string>& args) {
  std::vector<std::string> switches = {"help", "balance", "scontro", "per-page", "summary", "already-dued"};
  // The cash reports' switches are added so they parse without a value.
  switches.insert(switches.end(), kCashReportSwitches.begin(), kCashReportSwitches.end());
  Options o = ParseOptions(args, switches);
  if (o.Has("help") || o.positional.empty()) {
    PrintUsage(std::cout);
    return o.Has("help") ? 0 : 2;
  }
  const std::string kind = o.positional[0];
  // The command takes exactly one positional, the report name.
  if (o.positional.size() != 1 || !IsKnownReport(kind)) {
    PrintUsage(std::cerr);
    return 2;
  }
  // Exit status 1 for a UserError, 2 for a usage error, which also reprints the usage.
  try {
    return WriteReport(kind, o);
  } catch (const UserError& e) {
    std::cerr << e.what() << '\n';
    return 1;
  } catch (const std::invalid_argument& e) {
    std::cerr << e.what() << '\n';
    PrintUsage(std::cerr);
    return 2;
  }
}

}  // namespace tolvek::cli
