/*
 * Turns options of the report command into settings on the dialog models of five statement kinds,
 * then asks those models for the finished report. BuildStatementReport makes one dialog per kind,
 * fills in its period and form, date range, account range, voucher range or journal book from the
 * options, and returns that dialog's BuildReport. BuildPagedStatementReport fills the
 * general-ledger and journal dialogs the same way but returns their paged reports. Bad option
 * values throw std::invalid_argument before any report is built. IsStatementReport and
 * UsesStatementOption let the caller send a kind here and keep these options away from other
 * reports.
 */
#include "app/cli/StatementReports.h"

#include <charconv>
#include <stdexcept>

#include "core/base/Text.h"
#include "core/statements/FinancialStatements.h"
#include "core/statements/GeneralLedger.h"
#include "core/statements/JournalReport.h"
#include "core/statements/Worksheet.h"

namespace tolvek::cli {

// Each option named here, apart from --month, --from and --to, is also listed in
// UsesStatementOption.
const char* const kStatementUsage =
    "  profit-loss     the profit and loss; --month M (1 to 12, 0 or none the whole period),\n"
    "                  --form current|last-month|year-to-date|last-year\n"
    "  balance-sheet   the balance sheet (Staffel Form; --scontro for the Scontro Form);\n"
    "                  --month M, --form current|last-month|last-year\n"
    "  general-ledger  every line of the accounts --from..--to with running balances between\n"
    "                  --date-from and --date-to (yyyy-mm-dd; default the period); --per-page\n"
    "  worksheet       trial balance, adjustments, profit and loss and balance sheet; --month M\n"
    "  journal         the journals --date-from..--date-to, --voucher-from, --voucher-to,\n"
    "                  --book general|cash|purchase|sales|inventory|all\n";

namespace {

// Only a whole, non-negative number in int range passes. "3" gives 3; "3a" stops early, while
// "-1", "+3" and a value past int range all throw; 0 is allowed.
int Whole(const std::string& text, const char* option) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0)
    throw std::invalid_argument(std::string("--") + option + " needs a whole number");
  return value;
}

// A missing option gives the fallback, but a present one that cannot be parsed throws instead of
// falling back.
Date DateOption(const Options& o, const char* name, const Date& fallback) {
  if (!o.Has(name)) return fallback;
  if (auto date = Date::TryParse(o.Get(name))) return *date;
  throw std::invalid_argument(std::string("--") + name + " needs a date (yyyy-mm-dd)");
}

// Month 0 is the whole period, and with N period items the last accepted month is N-1; with 13
// items, 12 passes and 13 throws. The period is set before the forms are searched, because the
// refusal below depends on what this period offers.
void ChoosePeriod(StatementDialog& dialog, const Options& o) {
  const int month = o.Has("month") ? Whole(o.Get("month"), "month") : 0;
  if (month >= static_cast<int>(dialog.PeriodItems().size()))
    throw std::invalid_argument("--month should be 0 to " + std::to_string(dialog.PeriodItems().size() - 1));
  dialog.SetPeriodIndex(month);
  if (!o.Has("form")) return;
  const std::string key = ToLower(o.Get("form"));
  for (size_t i = 0; i < dialog.Forms().size(); ++i) {
    const StatementForm form = dialog.Forms()[i];
    // One key, current, serves both the month form and the whole-period form, whichever of them
    // the dialog lists.
    const bool current = form == StatementForm::CurrentMonth || form == StatementForm::CurrentYear;
    const bool match = (key == "current" && current) ||
                       (key == "last-month" && form == StatementForm::CurrentMonthLastMonth) ||
                       (key == "year-to-date" && form == StatementForm::CurrentMonthYearToDate) ||
                       (key == "last-year" && (form == StatementForm::CurrentMonthLastYear ||
                                               form == StatementForm::CurrentYearLastYear));
    // The first matching form wins. Without --form the dialog keeps whatever form index it already
    // had.
    if (match) {
      dialog.SetFormIndex(static_cast<int>(i));
      return;
    }
  }
  throw std::invalid_argument("--form " + key + " is not offered for this period");
}

// Case is ignored and a missing --book means all, so --book Sales gives SalesReceivable.
JournalBook BookOption(const Options& o) {
  const std::string key = ToLower(o.Get("book", "all"));
  if (key == "general") return JournalBook::General;
  if (key == "cash") return JournalBook::Cash;
  if (key == "purchase") return JournalBook::PurchasePayable;
  if (key == "sales") return JournalBook::SalesReceivable;
  if (key == "inventory") return JournalBook::Inventory;
  if (key == "all") return JournalBook::All;
  throw std::invalid_argument("unknown --book " + key);
}

GeneralLedgerDialog LedgerDialog(MainModule& main, const NumberFormats& formats, const Options& o) {
  const AppState& state = main.State();
  GeneralLedgerDialog dialog(main.Db(), state, formats);
  // An omitted --date-from or --date-to takes the matching bound of the state's period.
  dialog.range = {o.Get("from"), o.Get("to"), DateOption(o, "date-from", state.period_start),
                  DateOption(o, "date-to", state.period_end)};
  // Only the presence of --per-page counts; any value is ignored.
  dialog.one_account_per_page = o.Has("per-page");
  return dialog;
}

JournalReportDialog JournalDialog(MainModule& main, const NumberFormats& formats, const Options& o) {
  const AppState& state = main.State();
  JournalReportDialog dialog(main.Db(), state, formats);
  dialog.from = DateOption(o, "date-from", state.period_start);
  dialog.to = DateOption(o, "date-to", state.period_end);
  // The voucher bounds are passed through as text, unchecked here.
  dialog.voucher_from = o.Get("voucher-from");
  dialog.voucher_to = o.Get("voucher-to");
  dialog.book = BookOption(o);
  return dialog;
}

}  // namespace

bool IsStatementReport(const std::string& kind) {
  return kind == "profit-loss" || kind == "balance-sheet" || kind == "general-ledger" || kind == "worksheet" ||
         kind == "journal";
}

bool UsesStatementOption(const std::string& option) {
  for (const char* name : {"form", "scontro", "date-from", "date-to", "per-page", "voucher-from", "voucher-to", "book"})
    if (option == name) return true;
  return false;
}

// Any kind other than the four tested here falls through to the journal.
Report BuildStatementReport(const std::string& kind, MainModule& main, const NumberFormats& formats,
                            const Options& o) {
  const AppState& state = main.State();
  if (kind == "profit-loss") {
    ProfitLossDialog dialog(main.Db(), state, formats);
    ChoosePeriod(dialog, o);
    return dialog.BuildReport();
  }
  if (kind == "balance-sheet") {
    BalanceSheetDialog dialog(main.Db(), state, formats);
    // Staffel is the default; --scontro switches it, and only its presence counts.
    dialog.staffel = !o.Has("scontro");
    ChoosePeriod(dialog, o);
    return dialog.BuildReport();
  }
  if (kind == "worksheet") {
    WorksheetDialog dialog(main.Db(), state, formats);
    // The worksheet is given a period but no form, and its month is checked just as ChoosePeriod
    // checks it.
    const int month = o.Has("month") ? Whole(o.Get("month"), "month") : 0;
    if (month >= static_cast<int>(dialog.PeriodItems().size()))
      throw std::invalid_argument("--month should be 0 to " + std::to_string(dialog.PeriodItems().size() - 1));
    dialog.SetPeriodIndex(month);
    return dialog.BuildReport();
  }
  if (kind == "general-ledger") return LedgerDialog(main, formats, o).BuildReport();
  return JournalDialog(main, formats, o).BuildReport();
}

std::optional<PagedReport> BuildPagedStatementReport(const std::string& kind, MainModule& main,
                                                     const NumberFormats& formats, const Options& o) {
  // Checked before the kind, so any kind given --balance throws here, even one that would answer
  // nullopt.
  if (o.Has("balance")) throw std::invalid_argument("--balance is for account-list");
  if (kind == "general-ledger") return LedgerDialog(main, formats, o).BuildPagedReport();
  if (kind == "journal") return JournalDialog(main, formats, o).BuildPagedReport();
  return std::nullopt;
}

}  // namespace tolvek::cli
