#pragma once
// The windows of the users part: login, first user, change password, user maintenance
// and the security-code dialog. Each is a thin view over the core's models.
#include <optional>
#include <string>

#include "core/base/Prompter.h"
#include "core/state/MainModule.h"
#include "core/users/Users.h"
#include "core/users/ReprintPermission.h"

class QWidget;

namespace tolvek {

// `TfFirstUsr` and `TfmyLogin` for the users service.
class QtUserDialogs : public UserDialogs {
 public:
  QtUserDialogs(MainModule& main, Prompter& prompter, QWidget* parent = nullptr);
  std::optional<FirstUserInput> EnterFirstUser() override;
  std::optional<LoginInput> EnterLogin(const std::string& prefill_user_id) override;

 private:
  MainModule& main_;
  Prompter& prompter_;
  QWidget* parent_;
};

// `TfChangePassword` over UserService::ChangeOwnPassword.
void ShowChangePassword(UserService& users, Prompter& prompter, QWidget* parent);
// `TfmySQLNewUsers`, modal.
void ShowUserMaintenance(MainModule& main, UserService& users, Prompter& prompter, QWidget* parent);

// `TfAskPermision`: the code that unblocks a reprint.
class QtSecurityCodeDialog : public SecurityCodeDialog {
 public:
  explicit QtSecurityCodeDialog(QWidget* parent = nullptr) : parent_(parent) {}
  std::optional<std::string> AskSecurityCode() override;

 private:
  QWidget* parent_;
};

}  // namespace tolvek
