#pragma once
// Copies every table (structure and rows) and view of one database into another on the
// same server; the target database must exist. Used by period closing.
#include <string>

#include "core/base/Prompter.h"
#include "core/state/AppState.h"

namespace tolvek {

// Progress lines follow the `TfCopyDb` window: "Reading source...", then "Writing target...".
void CopyDatabase(const AppState& state, const std::string& source, const std::string& target,
                  Progress& progress);

}  // namespace tolvek
