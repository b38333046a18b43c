/*
 * Fills a fresh Report with its frame only: the given title, heading and period line, the state's
 * company name, a printed-at footer and the formats; everything else keeps its default.
 */
#include "core/report/ReportFrame.h"

#include "core/formats/ReportTexts.h"

namespace tolvek {

Report ReportFrame(const AppState& state, const NumberFormats& formats, const std::string& title,
                   const std::string& heading, const std::string& period_line) {
  Report report;
  report.title = title;
  report.company = state.company_name;
  report.heading = heading;
  report.period_line = period_line;
  report.footer_text = PrintedAtLine(state, formats);
  report.formats = formats;
  return report;
}

}  // namespace tolvek
