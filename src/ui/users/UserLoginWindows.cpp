/*
 * Builds the login, first-user, change-password and security-code dialogs as plain Qt forms, plus
 * the shared helpers that make id, password and code fields upper case. Text typed into those
 * fields goes through ForceUpperCase, so Input() and Code() return it upper case. TfmyLogin and
 * TfAskPermision only accept or reject, and the caller reads their fields afterwards. TfFirstUsr
 * and TfChangePassword derive from GuardedDialog and run their checks inside Guard, where a thrown
 * error skips the accept() call and the dialog stays open.
 */
#include "ui/users/UserLoginWindows.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/Errors.h"
#include "ui/base/QtText.h"

namespace tolvek::userwin {

// Upper-cases from the textChanged signal. The setText inside the handler fires textChanged again,
// but that second pass finds the text already upper case and returns at the equality check, so the
// handler runs at most twice per edit.
void ForceUpperCase(QLineEdit* edit) {
  QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
    const QString upper = text.toUpper();
    if (upper == text) return;
    // setText puts the cursor at the end, so the old position is saved and restored. Example:
    // typing "x" after the "A" of "ABC" gives "AxBC" with the cursor at 2; setText would move it
    // to 4, and restoring it to 2 keeps typing in the middle.
    const int cursor = edit->cursorPosition();
    edit->setText(upper);
    edit->setCursorPosition(cursor);
  });
}

// A max_length of 0 or less keeps QLineEdit's own limit; all callers in this file pass 0, while
// the maintenance window passes 20.
QLineEdit* PasswordField(const char* name, int max_length, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setEchoMode(QLineEdit::Password);
  if (max_length > 0) edit->setMaxLength(max_length);
  ForceUpperCase(edit);
  return edit;
}

}  // namespace tolvek::userwin

namespace tolvek {

namespace {

// The same as PasswordField without the masking, for ids and codes that stay visible.
QLineEdit* UpperField(const char* name, int max_length, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  if (max_length > 0) edit->setMaxLength(max_length);
  userwin::ForceUpperCase(edit);
  return edit;
}

QPushButton* Button(const QString& caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

// The leading stretch pushes the buttons to the right edge, in the order given.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (QPushButton* button : buttons) row->addWidget(button);
  return row;
}

}  // namespace

// Login and Cancel only accept or reject without checking anything; the caller validates what
// Input() returns. The user id is capped at 30 characters and the password is left unlimited.
TfmyLogin::TfmyLogin(const AppState& state, QWidget* parent) : QDialog(parent) {
  setObjectName("TfmyLogin");
  setWindowTitle("User Login");
  auto* product = new QLabel(ToQString(state.app_title), this);
  product->setObjectName("PrdName");
  QFont font = product->font();
  font.setBold(true);
  product->setFont(font);
  auto* version = new QLabel(ToQString(state.version), this);
  version->setObjectName("Version");
  version->setStyleSheet("color: #5a6b80;");
  user_ = UpperField("mUserID", 30, this);
  password_ = userwin::PasswordField("mPassword", 0, this);
  optimize_ = new QCheckBox("Perfom data optimization before login", this);
  optimize_->setObjectName("radMaintainance");
  QPushButton* login = Button("Login", "btnLogin", this);
  login->setDefault(true);
  QPushButton* cancel = Button("Cancel", "btnCancel", this);
  // Login is the default button, so Enter in either field accepts the dialog.
  connect(login, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* form = new QFormLayout;
  form->addRow("User Id", user_);
  form->addRow("Password", password_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(product);
  layout->addWidget(version);
  layout->addSpacing(10);
  layout->addLayout(form);
  layout->addWidget(optimize_);
  layout->addSpacing(8);
  layout->addLayout(ButtonRow({login, cancel}));
  setMinimumWidth(360);
}

// When an id is filled in, focus moves to the password so only that needs typing; an empty id
// leaves focus where it was.
void TfmyLogin::SetUserId(const std::string& user_id) {
  user_->setText(ToQString(user_id));
  if (!user_id.empty()) password_->setFocus();
}

LoginInput TfmyLogin::Input() const {
  return {ToStdString(user_->text()), ToStdString(password_->text()), optimize_->isChecked()};
}

// Unlike TfmyLogin, Ok goes through btnOkClick so the input is checked before the dialog closes.
TfFirstUsr::TfFirstUsr(Prompter& prompter, QWidget* parent) : GuardedDialog(prompter, parent) {
  setObjectName("TfFirstUsr");
  setWindowTitle("Enter First User");
  user_ = UpperField("mUserId", 30, this);
  name_ = new QLineEdit(this);
  name_->setObjectName("mUserName");
  name_->setMaxLength(50);
  password_ = userwin::PasswordField("mPwd", 0, this);
  verify_ = userwin::PasswordField("mVerifyPwd", 0, this);
  QPushButton* ok = Button("Ok", "btnOk", this);
  ok->setDefault(true);
  QPushButton* cancel = Button("Batal", "btnBatal", this);
  connect(ok, &QPushButton::clicked, this, &TfFirstUsr::btnOkClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* form = new QFormLayout;
  form->addRow("User Id", user_);
  form->addRow("User Name", name_);
  form->addRow("Password", password_);
  form->addRow("Verify Password", verify_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addSpacing(8);
  layout->addLayout(ButtonRow({ok, cancel}));
  setMinimumWidth(360);
}

FirstUserInput TfFirstUsr::Input() const {
  return {ToStdString(user_->text()), ToStdString(name_->text()), ToStdString(password_->text()),
          ToStdString(verify_->text())};
}

// CheckFirstUser yields a failure message when the input is rejected; throwing it as UserError
// skips accept(), so the user can correct the fields.
void TfFirstUsr::btnOkClick() {
  Guard([this] {
    if (auto failure = CheckFirstUser(Input())) throw UserError(*failure);
    accept();
  });
}

// The new password and its confirmation are passed together to the user service.
TfChangePassword::TfChangePassword(UserService& users, Prompter& prompter, QWidget* parent)
    : GuardedDialog(prompter, parent), users_(users) {
  setObjectName("TfChangePassword");
  setWindowTitle("Change Password");
  password_ = userwin::PasswordField("Password", 0, this);
  confirmation_ = userwin::PasswordField("Confirmation", 0, this);
  QPushButton* apply = Button("Apply", "btnApply", this);
  apply->setDefault(true);
  QPushButton* cancel = Button("Cancel", "btnCancel", this);
  connect(apply, &QPushButton::clicked, this, &TfChangePassword::btnApplyClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* form = new QFormLayout;
  form->addRow("New Password", password_);
  form->addRow("Verify Password", confirmation_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addSpacing(8);
  layout->addLayout(ButtonRow({apply, cancel}));
  setMinimumWidth(320);
}

// accept() runs only if ChangeOwnPassword returns without throwing; otherwise both fields keep
// what was typed.
void TfChangePassword::btnApplyClick() {
  Guard([this] {
    users_.ChangeOwnPassword(ToStdString(password_->text()), ToStdString(confirmation_->text()));
    accept();
  });
}

// Ok accepts without any check, and the caller reads the upper-cased code through Code()
// afterwards.
TfAskPermision::TfAskPermision(QWidget* parent) : QDialog(parent) {
  setObjectName("TfAskPermision");
  setWindowTitle("Enter Code To Unblock Transaction");
  pin_ = UpperField("mPIN", 30, this);
  QPushButton* ok = Button("Ok", "btnOk", this);
  ok->setDefault(true);
  QPushButton* cancel = Button("Cancel", "btnCancel", this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* form = new QFormLayout;
  form->addRow("Security Code", pin_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addSpacing(8);
  layout->addLayout(ButtonRow({ok, cancel}));
  setMinimumWidth(320);
}

std::string TfAskPermision::Code() const { return ToStdString(pin_->text()); }

}  // namespace tolvek
