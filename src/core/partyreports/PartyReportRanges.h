#pragma once
// The range fields of the receivable and payable report dialogs and their conditions. An
// empty "From" text is the lowest text and an empty "To" text has no upper bound; an empty
// "From" date is 1 January 2000 and an empty "To" date 1 January 2099, both included. A range
// whose "From" lies above its "To" is refused with a clear message.
#include <string>

#include "core/base/Date.h"
#include "core/db/Connection.h"
#include "core/formats/NumberFormats.h"
#include "core/partyreports/PartyReportSide.h"
#include "core/report/Report.h"
#include "core/state/AppState.h"

namespace tolvek {

struct TextSpan {
  std::string from, to;
};
struct DateSpan {
  Date from, to;  // null = empty
};

// Whether either bound is filled in. A salesman range only applies then, so that documents
// without a salesman are reported until a salesman range is asked for.
inline bool IsSet(const TextSpan& range) { return !range.from.empty() || !range.to.empty(); }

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

// What the report dialogs of both sides hold: the company connection, the session's state
// and formats, and the side's table of differences.
class PartyReportModel {
 public:
  const PartyReportSide& Side() const { return side_; }

 protected:
  PartyReportModel(Connection& db, const AppState& state, NumberFormats formats, DocSide side)
      : db_(db), state_(state), formats_(std::move(formats)), side_(PartyReports(side)) {}

  Connection& db_;
  const AppState& state_;
  NumberFormats formats_;
  const PartyReportSide& side_;
};

// A report with the page header and footer every receivable and payable report prints.
Report PartyReportFrame(const AppState& state, const NumberFormats& formats, const std::string& title,
                        const std::string& heading, const std::string& period_line);

}  // namespace tolvek
