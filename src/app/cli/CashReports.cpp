/*
 * Turns a report kind and the parsed options into a Report by filling the same dialog model the
 * desktop program uses and calling its BuildReport. BuildCashReport first checks the options
 * against the kind with AllowOnly; the options in kCommon always pass. A per-kind helper then
 * copies ranges, switches and dates into the dialog's fields. Dates absent from the command line
 * keep a default: the dialog's own value, an empty Date, or the period bounds, depending on the
 * report. Wrong options or values throw std::invalid_argument. Any kind that matches none of the
 * earlier branches is built as issued-cheques, so callers test IsCashReport first.
 */
#include "app/cli/CashReports.h"

#include <algorithm>
#include <stdexcept>

#include "core/base/Text.h"
#include "core/cashreports/CashBookStatement.h"
#include "core/cashreports/CashJournalReport.h"
#include "core/cashreports/CashVoucherReport.h"
#include "core/cashreports/ChequeReport.h"
#include "core/cashreports/DepositedCheques.h"

namespace tolvek::cli {

const char* const kCashReportUsage =
    "  cash-book       the cash book statement of the registers --from..--to between --date-from\n"
    "                  and --date-to (default the period); --all for every transaction\n"
    "  cash-receipts, cash-payments\n"
    "                  the vouchers of the registers --from..--to, --date-from..--date-to or --all;\n"
    "                  --summary; --filter party|other|all\n"
    "  cash-receipts-journal, cash-disbursement-journal\n"
    "                  the cash journals --date-from..--date-to\n"
    "  received-cheques, issued-cheques\n"
    "                  --number-from/--number-to (received), --party-from/--party-to,\n"
    "                  --bank-from/--bank-to, --date-from/--date-to (received or issued),\n"
    "                  --due-from/--due-to, --deposit-from/--deposit-to (received);\n"
    "                  --types outstanding,deposit,canceled (default all);\n"
    "                  --sort number|owner|date|due|bank (received), bank|payee|date|due (issued)\n"
    "  deposited-cheques\n"
    "                  the cleared cheques --date-from..--date-to by processing date (--by-due: by\n"
    "                  due date); --print all|received|issued\n";

// Given to ParseOptions as switches; without them, "--all" would take the next argument as its
// value.
const std::vector<std::string> kCashReportSwitches = {"all", "summary", "by-due"};

namespace {

// Options every cash report accepts; AllowOnly skips them without comparing against the kind's own
// list.
const std::vector<std::string> kCommon = {"company", "period", "format", "out", "app", "server-dir"};

// Only named options are checked; positional arguments are not. Switches are stored in `values`
// too, so they are checked as well. The map iterates in name order, so the first unaccepted name
// alphabetically is reported. Example: cash-book with --summary throws "--summary is not for
// cash-book".
void AllowOnly(const std::string& kind, const Options& o, const std::vector<std::string>& allowed) {
  for (const auto& [option, value] : o.values) {
    if (std::find(kCommon.begin(), kCommon.end(), option) != kCommon.end()) continue;
    if (std::find(allowed.begin(), allowed.end(), option) == allowed.end())
      throw std::invalid_argument("--" + option + " is not for " + kind);
  }
}

// An absent option gives `fallback`. A value that TryParse rejects throws instead of falling back,
// so a mistyped date never silently widens the range.
Date DateOption(const Options& o, const char* name, const Date& fallback) {
  if (!o.Has(name)) return fallback;
  if (auto date = Date::TryParse(o.Get(name))) return *date;
  throw std::invalid_argument(std::string("--") + name + " needs a date (yyyy-mm-dd)");
}

// Substring test: "cash-receipts" and "cash-receipts-journal" give Receipts; "cash-payments" and
// "cash-disbursement-journal" give Payments.
CashSide SideOf(const std::string& kind) {
  return kind.find("receipts") != std::string::npos ? CashSide::Receipts : CashSide::Payments;
}

// An absent --from or --to leaves that register bound an empty string. The dates fall back to
// whatever the dialog set on construction.
Report CashBook(MainModule& main, const NumberFormats& formats, const Options& o) {
  CashBookStatementDialog d(main.Db(), main.State(), formats);
  d.bank_from = o.Get("from");
  d.bank_to = o.Get("to");
  // Daily listing unless --all asks for every transaction.
  d.daily = !o.Has("all");
  d.from = DateOption(o, "date-from", d.from);
  d.to = DateOption(o, "date-to", d.to);
  return d.BuildReport();
}

Report Vouchers(const std::string& kind, MainModule& main, const NumberFormats& formats, const Options& o) {
  CashVoucherReportDialog d(main.Db(), main.State(), formats, SideOf(kind));
  d.bank_from = o.Get("from");
  d.bank_to = o.Get("to");
  d.daily = !o.Has("all");
  d.from = DateOption(o, "date-from", d.from);
  d.to = DateOption(o, "date-to", d.to);
  // --summary turns off the detail lines.
  d.detail = !o.Has("summary");
  // The filter is the position of the lower-cased word in keys. For example, "--filter Other"
  // gives 1 and the default "all" gives 2. The -1 start marks no match, which throws below.
  const std::string filter = ToLower(o.Get("filter", "all"));
  const char* keys[3] = {"party", "other", "all"};
  d.filter = -1;
  for (int i = 0; i < 3; ++i)
    if (filter == keys[i]) d.filter = i;
  if (d.filter < 0) throw std::invalid_argument("unknown --filter " + filter);
  return d.BuildReport();
}

// The dialog's sort is an index into the side's offered sorts, not a ChequeKey. "owner" and
// "payee" both mean Party, so either word works on either side that offers Party. Example: if
// side.sorts holds Bank, Party, Date, Due, then "payee" gives 1. An unknown word or a key the side
// does not offer throws.
int SortIndex(const ChequeSide& side, const std::string& key) {
  static const std::pair<const char*, ChequeKey> names[] = {{"number", ChequeKey::Number}, {"owner", ChequeKey::Party},
                                                            {"payee", ChequeKey::Party},   {"date", ChequeKey::Date},
                                                            {"due", ChequeKey::Due},       {"bank", ChequeKey::Bank}};
  for (const auto& [name, value] : names) {
    if (key != name) continue;
    for (size_t i = 0; i < side.sorts.size(); ++i)
      if (side.sorts[i].key == value) return static_cast<int>(i);
  }
  throw std::invalid_argument("--sort " + key + " is not offered for this report");
}

// Absent range options become empty strings, and absent dates become an empty Date.
Report Cheques(ChequeKind kind, MainModule& main, const NumberFormats& formats, const Options& o) {
  ChequeReportDialog d(main.Db(), main.State(), formats, kind);
  d.number = {o.Get("number-from"), o.Get("number-to")};
  d.party = {o.Get("party-from"), o.Get("party-to")};
  d.bank = {o.Get("bank-from"), o.Get("bank-to")};
  d.date_from = DateOption(o, "date-from", {});
  d.date_to = DateOption(o, "date-to", {});
  d.due_from = DateOption(o, "due-from", {});
  d.due_to = DateOption(o, "due-to", {});
  d.deposit_from = DateOption(o, "deposit-from", {});
  d.deposit_to = DateOption(o, "deposit-to", {});
  // Naming any type clears all types first, so only the listed ones stay set. Entry i of d.types
  // matches names[i] (outstanding, deposit, canceled). Example: "--types Outstanding, canceled"
  // sets entries 0 and 2; parts are lower-cased and trimmed.
  if (o.Has("types")) {
    d.all_types = false;
    std::fill(d.types.begin(), d.types.end(), false);
    const char* names[3] = {"outstanding", "deposit", "canceled"};
    for (const std::string& part : Split(ToLower(o.Get("types")), ',')) {
      size_t i = 0;
      while (i < d.types.size() && Trim(part) != names[i]) ++i;
      if (i == d.types.size()) throw std::invalid_argument("unknown cheque type " + part);
      d.types[i] = true;
    }
  }
  // Offered sorts differ between received and issued, so the index is looked up on this dialog's
  // side.
  if (o.Has("sort")) d.sort = SortIndex(d.Side(), ToLower(o.Get("sort")));
  return d.BuildReport();
}

// The dates default to the company's current period bounds from the state. --by-due chooses
// whether they fill the due range or the processing-date (cair) range; the other pair keeps the
// dialog's own values.
Report Deposited(MainModule& main, const NumberFormats& formats, const Options& o) {
  DepositedChequesDialog d(main.Db(), main.State(), formats);
  d.by_processing_date = !o.Has("by-due");
  const Date from = DateOption(o, "date-from", main.State().period_start);
  const Date to = DateOption(o, "date-to", main.State().period_end);
  (d.by_processing_date ? d.cair_from : d.due_from) = from;
  (d.by_processing_date ? d.cair_to : d.due_to) = to;
  // Lower-cased, so "Received" is accepted; anything other than the three words throws.
  const std::string choice = ToLower(o.Get("print", "all"));
  if (choice == "all") d.print_by = DepositedChoice::All;
  else if (choice == "received") d.print_by = DepositedChoice::Received;
  else if (choice == "issued") d.print_by = DepositedChoice::Issued;
  else throw std::invalid_argument("unknown --print " + choice);
  return d.BuildReport();
}

}  // namespace

// Lists the same eight kinds that BuildCashReport handles.
bool IsCashReport(const std::string& kind) {
  for (const char* name : {"cash-book", "cash-receipts", "cash-payments", "cash-receipts-journal",
                           "cash-disbursement-journal", "received-cheques", "issued-cheques", "deposited-cheques"})
    if (kind == name) return true;
  return false;
}

Report BuildCashReport(const std::string& kind, MainModule& main, const NumberFormats& formats, const Options& o) {
  if (kind == "cash-book") {
    AllowOnly(kind, o, {"from", "to", "all", "date-from", "date-to"});
    return CashBook(main, formats, o);
  }
  if (kind == "cash-receipts" || kind == "cash-payments") {
    AllowOnly(kind, o, {"from", "to", "all", "date-from", "date-to", "summary", "filter"});
    return Vouchers(kind, main, formats, o);
  }
  // The journals take only a date range; absent dates keep the dialog's defaults.
  if (kind == "cash-receipts-journal" || kind == "cash-disbursement-journal") {
    AllowOnly(kind, o, {"date-from", "date-to"});
    CashJournalReportDialog d(main.Db(), main.State(), formats, SideOf(kind));
    d.from = DateOption(o, "date-from", d.from);
    d.to = DateOption(o, "date-to", d.to);
    return d.BuildReport();
  }
  if (kind == "deposited-cheques") {
    AllowOnly(kind, o, {"by-due", "date-from", "date-to", "print"});
    return Deposited(main, formats, o);
  }
  // Received cheques also take number and deposit-date ranges. Any other kind reaching this point
  // is treated as issued.
  const bool received = kind == "received-cheques";
  std::vector<std::string> allowed = {"party-from", "party-to", "bank-from", "bank-to", "date-from",
                                      "date-to",    "due-from", "due-to",    "types",     "sort"};
  if (received) allowed.insert(allowed.end(), {"number-from", "number-to", "deposit-from", "deposit-to"});
  AllowOnly(kind, o, allowed);
  return Cheques(received ? ChequeKind::Received : ChequeKind::Issued, main, formats, o);
}

}  // namespace tolvek::cli
