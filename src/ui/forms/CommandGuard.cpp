/*
 * Catches UserError, DbError or any std::exception thrown by the command, shows its message
 * through the Prompter and answers false.
 */
#include "ui/forms/CommandGuard.h"

#include <exception>

#include "core/base/Errors.h"

namespace tolvek {

bool RunGuarded(Prompter& prompter, const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (const UserError& e) {
    prompter.Error(e.what());
  } catch (const DbError& e) {
    prompter.Error(e.what());
  } catch (const std::exception& e) {
    prompter.Error(e.what());
  }
  return false;
}

}  // namespace tolvek
