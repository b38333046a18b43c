#pragma once
// The range fields of the receivable and payable report dialogs and their conditions. An
// empty "From" text is the lowest text and an empty "To" text has no upper bound; an empty
// "From" date is 1 January 2000 and an empty "To" date 1 January 2099, both included. A range
// whose "From" lies above its "To" is refused with a clear message.
#include <string>

#include "core/base/Date.h"
#include "core/db/Connection.h"
#include "core/formats/NumberFormats.h"
#include "core/report/Report.h"
#include "core/state/AppState.h"

namespace tolvek {

struct TextSpan {
  std::string from, to;
};
struct DateSpan {
  Date from, to;  // null = empty
};

inline const Date kEmptyFromDate{2000, 1, 1};
inline const Date kEmptyToDate{2099, 1, 1};

Date RangeFrom(const DateSpan& range);
Date RangeTo(const DateSpan& range);

// Throws UserError "the first <word> is above the last <word> !" when both bounds are given
// and "From" sorts above "To" (case ignored).
void CheckTextSpan(const TextSpan& range, const std::string& word);
// Throws UserError "the end date is before the start date !" for a reversed range.
void CheckDateSpan(const DateSpan& range);

// " and <column> >= 'from' and ('to'='' or <column> <= 'to')" for a program-written column.
std::string TextSpanSql(Connection& db, const std::string& column, const TextSpan& range);
// " and <column> between 'from' and 'to'" with the empty bounds filled in.
std::string DateSpanSql(Connection& db, const std::string& column, const DateSpan& range);

// A report with the page header and footer every receivable and payable report prints.
Report PartyReportFrame(const AppState& state, const NumberFormats& formats, const std::string& title,
                        const std::string& heading, const std::string& period_line);

}  // namespace tolvek
