/*
 * Gives the users service its Qt dialogs. Each entry point builds one dialog on the stack and runs
 * it modally, then returns its input or std::nullopt when the dialog was not accepted.
 */
#include "ui/users/UserWindows.h"

#include "ui/users/UserLoginWindows.h"
#include "ui/users/UserMaintenanceWindow.h"

namespace tolvek {

QtUserDialogs::QtUserDialogs(MainModule& main, Prompter& prompter, QWidget* parent)
    : main_(main), prompter_(prompter), parent_(parent) {}

std::optional<FirstUserInput> QtUserDialogs::EnterFirstUser() {
  TfFirstUsr dialog(prompter_, parent_);
  // Any result other than Accepted, such as closing the window, yields no input.
  if (dialog.ExecChecked() != QDialog::Accepted) return std::nullopt;
  return dialog.Input();
}

std::optional<LoginInput> QtUserDialogs::EnterLogin(const std::string& prefill_user_id) {
  TfmyLogin dialog(main_.State(), parent_);
  // Filled before exec so the field already holds the id when the dialog appears.
  dialog.SetUserId(prefill_user_id);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Input();
}

void ShowChangePassword(UserService& users, Prompter& prompter, QWidget* parent) {
  TfChangePassword dialog(users, prompter, parent);
  dialog.ExecChecked();
}

void ShowUserMaintenance(MainModule& main, UserService& users, Prompter& prompter,
                         QWidget* parent) {
  // The screen acts only on the open period.
  if (!UserMaintenance::Available(main.State())) return;
  // Reached only after Available accepted the state; the window lives for this one modal run and
  // is destroyed on return.
  TfmySQLNewUsers window(main, users, prompter, parent);
  window.ExecChecked();
}

std::optional<std::string> QtSecurityCodeDialog::AskSecurityCode() {
  TfAskPermision dialog(parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Code();
}

}  // namespace tolvek
