#pragma once
// The small dialogs of the users part: login `TfmyLogin`, first user `TfFirstUsr`,
// change password `TfChangePassword` and the security code `TfAskPermision`.
#include <QDialog>
#include <string>

#include "core/state/AppState.h"
#include "core/users/Users.h"
#include "ui/forms/GuardedDialog.h"

class QCheckBox;
class QLineEdit;

namespace tolvek::userwin {
// The field keeps whatever is typed or set in upper case (user ids, passwords, codes).
void ForceUpperCase(QLineEdit* edit);
// A masked field that forces upper case.
QLineEdit* PasswordField(const char* name, int max_length, QWidget* parent);
}  // namespace tolvek::userwin

namespace tolvek {

class TfmyLogin : public QDialog {
  Q_OBJECT
 public:
  explicit TfmyLogin(const AppState& state, QWidget* parent = nullptr);
  void SetUserId(const std::string& user_id);
  // The typed id and password and the optimization tick.
  LoginInput Input() const;

 private:
  QLineEdit* user_;
  QLineEdit* password_;
  QCheckBox* optimize_;
};

class TfFirstUsr : public GuardedDialog {
  Q_OBJECT
 public:
  explicit TfFirstUsr(Prompter& prompter, QWidget* parent = nullptr);
  FirstUserInput Input() const;

 public slots:
  void btnOkClick();

 private:
  QLineEdit* user_;
  QLineEdit* name_;
  QLineEdit* password_;
  QLineEdit* verify_;
};

class TfChangePassword : public GuardedDialog {
  Q_OBJECT
 public:
  TfChangePassword(UserService& users, Prompter& prompter, QWidget* parent = nullptr);

 public slots:
  void btnApplyClick();

 private:
  UserService& users_;
  QLineEdit* password_;
  QLineEdit* confirmation_;
};

class TfAskPermision : public QDialog {
  Q_OBJECT
 public:
  explicit TfAskPermision(QWidget* parent = nullptr);
  std::string Code() const;

 private:
  QLineEdit* pin_;
};

}  // namespace tolvek
