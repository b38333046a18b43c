/*
 * Builds the receivable and payable reports for the report command. It checks which options each
 * kind accepts, copies the option values onto the fields of the matching dialog model (ageing,
 * document list, balance or party list) and returns the report that dialog builds. The receivable
 * or payable side comes from the kind's name, and absent dates fall back either to the viewed
 * period in main's state or to a default Date(). kPartyOptions is the shared list: ReportCommand
 * refuses these options for every other report through UsesPartyOption, while Allow refuses the
 * ones a particular kind here does not take.
 */
#include "app/cli/PartyReports.h"

#include <stdexcept>

#include "core/base/Text.h"
#include "core/partyreports/PartyAgeing.h"
#include "core/partyreports/PartyBalance.h"
#include "core/partyreports/PartyDocumentList.h"
#include "core/partyreports/PartyListReport.h"

namespace tolvek::cli {

// The party-report part of the report usage, printed by ReportCommand's PrintUsage between the
// statement and cash report parts.
const char* const kPartyUsage =
    "  receivable-ageing, payable-ageing\n"
    "                  open invoices (bills) by due date as of today; --from, --to the party,\n"
    "                  --due-from, --due-to (default the period), --date-from, --date-to the\n"
    "                  invoice date (default the period), --sales-from, --sales-to,\n"
    "                  --already-dued (default: will due)\n"
    "  receivable-list, receivable-list-sales, receivable-list-area, payable-list\n"
    "                  documents with what was paid up to --as-of (default the period end);\n"
    "                  --status outstanding|paid|all, --filter invoices|notes|both, --from, --to,\n"
    "                  --due-from, --due-to, --date-from, --date-to (default the period),\n"
    "                  --sales-from, --sales-to, --area-from, --area-to\n"
    "  receivable-balance, payable-balance\n"
    "                  one balance per party as of --as-of (default every document); --from,\n"
    "                  --to, --summary\n"
    "  customer-list, vendor-list\n"
    "                  the parties whose names lie between --from and --to\n";

namespace {

// Options only party reports take. Allow checks just these, so --from, --to, --date-from and
// --date-to are checked separately where a kind refuses them.
constexpr const char* kPartyOptions[] = {"due-from", "due-to", "sales-from", "sales-to", "area-from", "area-to",
                                         "as-of",    "status", "filter",     "summary",  "already-dued"};

// Accepts whatever Date::TryParse accepts, with no extra format check. An absent option gives the
// caller's fallback.
Date DateOption(const Options& o, const char* name, const Date& fallback) {
  if (!o.Has(name)) return fallback;
  if (auto date = Date::TryParse(o.Get(name))) return *date;
  throw std::invalid_argument(std::string("--") + name + " needs a date (yyyy-mm-dd)");
}

// payable-ageing, payable-list, payable-balance and vendor-list are Payable. Every other kind,
// customer-list included, is Receivable.
DocSide SideOf(const std::string& kind) {
  return StartsWith(kind, "payable") || kind == "vendor-list" ? DocSide::Payable : DocSide::Receivable;
}

// Throws for the first party option present that is not in `allowed`. For example,
// receivable-ageing with --as-of gives "--as-of is not for receivable-ageing".
void Allow(const std::string& kind, const Options& o, std::initializer_list<const char*> allowed) {
  for (const char* option : kPartyOptions) {
    if (!o.Has(option)) continue;
    bool ok = false;
    for (const char* name : allowed) ok = ok || std::string(name) == option;
    if (!ok) throw std::invalid_argument(std::string("--") + option + " is not for " + kind);
  }
}

// The value is case-insensitive and defaults to outstanding; "paid" selects PaidFull.
ListStatus StatusOption(const Options& o) {
  const std::string key = ToLower(o.Get("status", "outstanding"));
  if (key == "outstanding") return ListStatus::Outstanding;
  if (key == "paid") return ListStatus::PaidFull;
  if (key == "all") return ListStatus::All;
  throw std::invalid_argument("unknown --status " + key);
}

// The value is case-insensitive and defaults to both.
ListFilter FilterOption(const Options& o) {
  const std::string key = ToLower(o.Get("filter", "both"));
  if (key == "invoices") return ListFilter::InvoicesOnly;
  if (key == "notes") return ListFilter::NotesOnly;
  if (key == "both") return ListFilter::Both;
  throw std::invalid_argument("unknown --filter " + key);
}

Report Ageing(const std::string& kind, MainModule& main, const NumberFormats& formats, const Options& o) {
  // Ageing takes no --as-of, --status, --filter, --summary or area range.
  Allow(kind, o, {"due-from", "due-to", "sales-from", "sales-to", "already-dued"});
  const AppState& s = main.State();
  PartyAgeingDialog dialog(main.Db(), s, formats, SideOf(kind));
  dialog.party = {o.Get("from"), o.Get("to")};
  // Both the due range and the invoice-date range default to the viewed period's start and end.
  dialog.due = {DateOption(o, "due-from", s.period_start), DateOption(o, "due-to", s.period_end)};
  dialog.invoice = {DateOption(o, "date-from", s.period_start), DateOption(o, "date-to", s.period_end)};
  dialog.salesman = {o.Get("sales-from"), o.Get("sales-to")};
  // Without --already-dued the report shows what will fall due.
  dialog.mode = o.Has("already-dued") ? AgeingMode::AlreadyDued : AgeingMode::WillDue;
  return dialog.BuildReport();
}

Report DocumentList(const std::string& kind, MainModule& main, const NumberFormats& formats, const Options& o) {
  // "receivable-list-sales" groups by salesman, "receivable-list-area" by area, and
  // "receivable-list" or "payable-list" by party.
  const ListGrouping grouping = EndsWith(kind, "-sales") ? ListGrouping::Salesman
                                : EndsWith(kind, "-area") ? ListGrouping::Area
                                                          : ListGrouping::Party;
  // Only the area grouping accepts --area-from and --area-to.
  if (grouping == ListGrouping::Area)
    Allow(kind, o, {"due-from", "due-to", "sales-from", "sales-to", "area-from", "area-to", "as-of", "status", "filter"});
  else
    Allow(kind, o, {"due-from", "due-to", "sales-from", "sales-to", "as-of", "status", "filter"});
  const AppState& s = main.State();
  PartyDocumentListDialog dialog(main.Db(), s, formats, SideOf(kind), grouping);
  dialog.status = StatusOption(o);
  dialog.filter = FilterOption(o);
  dialog.party = {o.Get("from"), o.Get("to")};
  // The due range defaults to default Date() values here, not to the period as in ageing.
  dialog.due = {DateOption(o, "due-from", Date()), DateOption(o, "due-to", Date())};
  dialog.invoice = {DateOption(o, "date-from", s.period_start), DateOption(o, "date-to", s.period_end)};
  dialog.salesman = {o.Get("sales-from"), o.Get("sales-to")};
  dialog.area = {o.Get("area-from"), o.Get("area-to")};
  // Payments are counted up to --as-of, which defaults to the viewed period's end.
  dialog.as_of = DateOption(o, "as-of", s.period_end);
  return dialog.BuildReport();
}

}  // namespace

// Exact match against the ten party kinds this file builds.
bool IsPartyReport(const std::string& kind) {
  for (const char* name : {"receivable-ageing", "payable-ageing", "receivable-list", "receivable-list-sales",
                           "receivable-list-area", "payable-list", "receivable-balance", "payable-balance",
                           "customer-list", "vendor-list"})
    if (kind == name) return true;
  return false;
}

bool UsesPartyOption(const std::string& option) {
  for (const char* name : kPartyOptions)
    if (option == name) return true;
  return false;
}

Report BuildPartyReport(const std::string& kind, MainModule& main, const NumberFormats& formats, const Options& o) {
  // These options belong to the statement reports and are refused for every party kind.
  for (const char* statement_only : {"form", "scontro", "per-page", "voucher-from", "voucher-to", "book", "month",
                                     "balance"})
    if (o.Has(statement_only)) throw std::invalid_argument(std::string("--") + statement_only + " is not for " + kind);
  // Dispatch is by suffix. customer-list and vendor-list also contain "-list", so they are
  // excluded explicitly to reach the party list at the end.
  if (EndsWith(kind, "-ageing")) return Ageing(kind, main, formats, o);
  if (kind.find("-list") != std::string::npos && kind != "customer-list" && kind != "vendor-list")
    return DocumentList(kind, main, formats, o);
  if (EndsWith(kind, "-balance")) {
    Allow(kind, o, {"as-of", "summary"});
    // Balances take a single --as-of date, which defaults to default Date(); the usage describes
    // that default as every document.
    if (o.Has("date-from") || o.Has("date-to")) throw std::invalid_argument("--date-from and --date-to are not for " + kind);
    PartyBalanceDialog dialog(main.Db(), main.State(), formats, SideOf(kind));
    dialog.party = {o.Get("from"), o.Get("to")};
    dialog.as_of = DateOption(o, "as-of", Date());
    dialog.summary = o.Has("summary");
    return dialog.BuildReport();
  }
  // An empty allowed list refuses every party option for customer-list and vendor-list.
  Allow(kind, o, {});
  if (o.Has("date-from") || o.Has("date-to")) throw std::invalid_argument("--date-from and --date-to are not for " + kind);
  PartyListDialog dialog(main.Db(), main.State(), formats, SideOf(kind));
  // Here --from and --to bound the party names rather than codes.
  dialog.name = {o.Get("from"), o.Get("to")};
  return dialog.BuildReport();
}

}  // namespace tolvek::cli
