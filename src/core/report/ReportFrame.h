#pragma once
// The parts of a report every dialog fills the same way: the job name, the company line, the
// heading and range line, the "printed at" footer and the company's formats.
#include <string>

#include "core/formats/NumberFormats.h"
#include "core/report/Report.h"
#include "core/state/AppState.h"

namespace tolvek {

Report ReportFrame(const AppState& state, const NumberFormats& formats, const std::string& title,
                   const std::string& heading, const std::string& period_line);

}  // namespace tolvek
