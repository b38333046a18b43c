/*
 * Turns the dialogs' text and date ranges into range checks and SQL conditions. Empty date bounds
 * become the fixed kEmpty dates in both places, so a check and its query always see the same
 * range.
 */
#include "core/partyreports/PartyReportRanges.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/report/ReportFrame.h"

namespace tolvek {

Date RangeFrom(const DateSpan& range) { return range.from.IsNull() ? kEmptyFromDate : range.from; }
Date RangeTo(const DateSpan& range) { return range.to.IsNull() ? kEmptyToDate : range.to; }

void CheckTextSpan(const TextSpan& range, const std::string& word) {
  // Both bounds are trimmed and upper-cased before comparing, so "b" to "A" is refused while "a"
  // to "B" passes; an empty "To" is never compared.
  const std::string from = ToUpper(Trim(range.from)), to = ToUpper(Trim(range.to));
  if (!to.empty() && from > to) throw UserError("the first " + word + " is above the last " + word + " !");
}

void CheckDateSpan(const DateSpan& range) {
  if (RangeTo(range) < RangeFrom(range)) throw UserError("the end date is before the start date !");
}

std::string TextSpanSql(Connection& db, const std::string& column, const TextSpan& range) {
  const std::string from = Trim(range.from), to = Trim(range.to);
  // `to` is bound twice so that the ?='' test can drop the upper bound when "To" is empty, while
  // an empty "From" leaves a >= '' test.
  return db.Render(" and " + column + ">=? and (?='' or " + column + "<=?)", {from, to, to});
}

std::string DateSpanSql(Connection& db, const std::string& column, const DateSpan& range) {
  return db.Render(" and " + column + " between ? and ?", {RangeFrom(range), RangeTo(range)});
}

Report PartyReportFrame(const AppState& state, const NumberFormats& formats, const std::string& title,
                        const std::string& heading, const std::string& period_line) {
  return ReportFrame(state, formats, title, heading, period_line);
}

}  // namespace tolvek
