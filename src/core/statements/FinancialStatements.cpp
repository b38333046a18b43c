/*
 * Drives the two statement dialogs. The chosen period index picks a list of forms, and the chosen
 * form picks what fills the comparison column. BuildReport writes the computed lines under the
 * owner key and reads them back into a report. Period index 0 is the whole period; higher indexes
 * are its months. The balances flag picks balance figures or movement figures, and it also changes
 * how the period caption reads. Derived constructors call SetPeriodIndex, so forms_ is filled
 * through their own FormsFor.
 */
#include "core/statements/FinancialStatements.h"

#include <algorithm>

#include "core/base/Errors.h"
#include "core/db/WorkstationKey.h"
#include "core/formats/ReportTexts.h"
#include "core/statements/StatementReports.h"

namespace tolvek {

const char* StatementFormName(StatementForm form) {
  switch (form) {
    case StatementForm::CurrentMonth: return "Current Month";
    case StatementForm::CurrentMonthLastMonth: return "Current Month - Last Month";
    case StatementForm::CurrentMonthYearToDate: return "Current Month - Year To Date";
    case StatementForm::CurrentMonthLastYear: return "Current Month - Current Month Of Last Year";
    case StatementForm::CurrentYear: return "Current Year";
    case StatementForm::CurrentYearLastYear: return "Current Year - Last Year";
  }
  return "";
}

// owner_ is the key under which BuildReport writes and reads its lines, made from the workstation
// key and the user id.
StatementDialog::StatementDialog(Connection& db, const AppState& state, NumberFormats formats, bool balances)
    : db_(db),
      state_(state),
      formats_(std::move(formats)),
      periods_(db, state),
      balances_(balances),
      owner_(StatementOwner(WorkstationKey(), state.user_id)) {}

// The form index goes back to 0 because the new list can be shorter: a Profit And Loss month
// offers four forms but the whole period only two.
void StatementDialog::ResetForms() {
  forms_ = FormsFor(period_index_);
  form_index_ = 0;
}

void StatementDialog::SetPeriodIndex(int index) {
  // An out-of-range index throws before anything changes. With an empty period list even index 0
  // throws, so the derived constructors fail too.
  if (index < 0 || index >= static_cast<int>(PeriodItems().size())) throw UserError("please select the period !");
  period_index_ = index;
  ResetForms();
}

void StatementDialog::SetFormIndex(int index) {
  if (forms_.empty()) ResetForms();
  // An out-of-range index is ignored and the previous form stays chosen.
  if (index >= 0 && index < static_cast<int>(forms_.size())) form_index_ = index;
}

ColumnFigures StatementDialog::Read(Connection& db, const DateRange& range) const {
  return balances_ ? BalanceFigures(db, range) : MovementFigures(db, range);
}

// Figures of a range of the previous period, from its archive; zero when there is none.
ColumnFigures StatementDialog::PreviousPeriodFigures(const std::optional<DateRange>& range) {
  if (!range) return {};
  auto figures = ReadPreviousPeriod(db_, state_, [&](Connection& db) { return Read(db, *range); });
  // A missing range and a missing previous-period archive both give default figures, the zero
  // column.
  return figures ? *figures : ColumnFigures{};
}

// From the period start to the month's end; a month listed before the start of a short first
// period is its own year to date.
DateRange StatementDialog::YearToDate(const DateRange& month) const {
  // Example: a period starting 15 March lists March as 1 to 31 March. Its year to date is then 1
  // March to 31 March.
  return {std::min(periods_.Whole().start, month.start), month.end};
}

StatementColumns StatementDialog::Columns() {
  // Columns can run before any form was chosen, so Form() needs a filled list here.
  if (forms_.empty()) ResetForms();
  const DateRange& range = periods_.Range(period_index_);
  StatementColumns columns{Read(db_, range), std::nullopt};
  switch (Form()) {
    case StatementForm::CurrentMonth:
    case StatementForm::CurrentYear:
      break;
    case StatementForm::CurrentMonthLastMonth:
      // From month 2 on, last month is the previous index of this period. Month 1 compares with
      // month 12 of the previous period, read from its archive.
      columns.comparison = period_index_ > 1 ? Read(db_, periods_.Range(period_index_ - 1))
                                             : PreviousPeriodFigures(periods_.PreviousMonth(12));
      break;
    case StatementForm::CurrentMonthYearToDate:
      columns.comparison = Read(db_, YearToDate(range));
      break;
    case StatementForm::CurrentMonthLastYear:
      columns.comparison = PreviousPeriodFigures(periods_.PreviousMonth(period_index_));
      break;
    case StatementForm::CurrentYearLastYear:
      columns.comparison = PreviousPeriodFigures(periods_.PreviousWhole());
      break;
  }
  return columns;
}

std::string StatementDialog::PeriodCaption() const {
  const DateRange& range = periods_.Range(period_index_);
  const auto span = [this](const DateRange& r, const char* joint) {
    return formats_.FormatDate(r.start) + joint + formats_.FormatDate(r.end);
  };
  // Index 0, the whole period, shows its date span. When comparing with last year it also shows
  // the previous period's span.
  if (!periods_.IsMonth(period_index_)) {
    if (Form() == StatementForm::CurrentYearLastYear && periods_.PreviousWhole())
      return span(range, " - ") + " / " + span(*periods_.PreviousWhole(), " - ");
    return span(range, " - ");
  }
  std::optional<DateRange> other;
  const char* joint = " - ";
  switch (Form()) {
    case StatementForm::CurrentMonthLastMonth:
      other = period_index_ > 1 ? std::optional(periods_.Range(period_index_ - 1)) : periods_.PreviousMonth(12);
      break;
    case StatementForm::CurrentMonthYearToDate:
      other = YearToDate(range);
      joint = " to ";
      break;
    case StatementForm::CurrentMonthLastYear:
      other = periods_.PreviousMonth(period_index_);
      break;
    default:
      break;
  }
  // Without a comparison range, as for Current Month, only the month's end is shown.
  if (!other) return "at " + formats_.FormatDate(range.end);
  // Balance figures stand at a date, so both columns are named by their end dates only.
  if (balances_) return "at " + formats_.FormatDate(range.end) + " / " + formats_.FormatDate(other->end);
  // Year to date joins its dates with " to "; the other forms use " - ".
  return span(range, " - ") + " / " + span(*other, joint);
}

std::string StatementDialog::CurrentHeading() const {
  return periods_.IsMonth(period_index_) ? "Current Month" : "Current Year";
}

std::string StatementDialog::ComparisonHeading() const {
  switch (Form()) {
    case StatementForm::CurrentMonthLastMonth: return "Last Month";
    case StatementForm::CurrentMonthYearToDate: return "Year To Date";
    case StatementForm::CurrentMonthLastYear: return "Current Month Of Last Year";
    case StatementForm::CurrentYearLastYear: return "Last Year";
    default: return "";
  }
}

Report StatementDialog::NewReport(const std::string& heading) const {
  Report report;
  report.title = heading;
  report.company = state_.company_name;
  report.heading = heading;
  report.period_line = PeriodCaption();
  report.footer_text = PrintedAtLine(state_, formats_);
  report.formats = formats_;
  return report;
}

// ---- Profit And Loss ----

ProfitLossDialog::ProfitLossDialog(Connection& db, const AppState& state, NumberFormats formats)
    : StatementDialog(db, state, std::move(formats), false) {
  // This runs in the derived constructor because FormsFor is pure virtual in the base, where the
  // call could not reach this class.
  SetPeriodIndex(0);
}

std::vector<StatementForm> ProfitLossDialog::FormsFor(int period_index) const {
  if (period_index == 0) return {StatementForm::CurrentYear, StatementForm::CurrentYearLastYear};
  return {StatementForm::CurrentMonth, StatementForm::CurrentMonthLastMonth, StatementForm::CurrentMonthYearToDate,
          StatementForm::CurrentMonthLastYear};
}

Report ProfitLossDialog::BuildReport() {
  const StatementColumns columns = Columns();
  // The report is built from the lines read back under Owner(), not from the lines just computed.
  WriteStatementLines(db_, Owner(), BuildProfitLossLines(ReadStatementAccounts(db_), columns));
  return StatementListReport(NewReport(kCaption), ReadStatementLines(db_, Owner(), false),
                             {CurrentHeading(), ComparisonHeading()});
}

// ---- Balance Sheet ----

BalanceSheetDialog::BalanceSheetDialog(Connection& db, const AppState& state, NumberFormats formats)
    : StatementDialog(db, state, std::move(formats), true) {
  SetPeriodIndex(0);
}

std::vector<StatementForm> BalanceSheetDialog::FormsFor(int period_index) const {
  // The balance sheet has no year-to-date form, and its whole period has no comparison form.
  if (period_index == 0) return {StatementForm::CurrentYear};
  return {StatementForm::CurrentMonth, StatementForm::CurrentMonthLastMonth, StatementForm::CurrentMonthLastYear};
}

Report BalanceSheetDialog::BuildReport() {
  const StatementColumns columns = Columns();
  // staffel also goes to the line builder, so the stored lines differ between the two forms. The
  // read then passes !staffel.
  WriteStatementLines(db_, Owner(), BuildBalanceSheetLines(ReadStatementAccounts(db_), columns, staffel));
  const std::vector<StatementLine> lines = ReadStatementLines(db_, Owner(), !staffel);
  const StatementHeadings headings{CurrentHeading(), ComparisonHeading()};
  if (staffel) {
    // The Staffel list uses the heading "balance sheet"; only its title becomes kCaption.
    Report report = StatementListReport(NewReport("balance sheet"), lines, headings);
    report.title = kCaption;
    return report;
  }
  return ScontroReport(NewReport(kCaption), lines, headings);
}

}  // namespace tolvek
