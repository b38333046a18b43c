#pragma once
// Runs a screen command so that no exception crosses the window system's event loop: a
// validation failure (UserError), a server error (DbError) or any other failure is shown
// through the Prompter's error box and the screen stays as it is.
#include <functional>

#include "core/base/Prompter.h"

namespace tolvek {

// Answers true when the command ran to its end.
bool RunGuarded(Prompter& prompter, const std::function<void()>& command);

}  // namespace tolvek
