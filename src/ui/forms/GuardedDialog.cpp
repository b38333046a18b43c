/*
 * Runs dialog commands under a guard and carries any non-validation exception out of the modal
 * loop: Guard stores it and rejects, and ExecChecked rethrows it once exec has returned.
 */
#include "ui/forms/GuardedDialog.h"

#include <utility>

#include "core/base/Errors.h"

namespace tolvek {

GuardedDialog::GuardedDialog(Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter) {}

int GuardedDialog::ExecChecked() {
  failure_ = nullptr;
  const int result = exec();
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  return result;
}

void GuardedDialog::Guard(const std::function<void()>& command) {
  try {
    command();
  } catch (const UserError& e) {
    prompter_.Error(e.what());
  } catch (...) {
    failure_ = std::current_exception();
    reject();
  }
}

}  // namespace tolvek
