/*
 * Declares three modal dialogs built on GuardedDialog that edit users through a UserMaintenance
 * model. The main window owns its model by value and hands it out through Model(). The member and
 * security-code dialogs hold only a reference, so any model given to them must outlive them. The
 * main window keeps a user picker, tabbed module and rights grids, the new-user and password boxes
 * and toolbar actions, next to copies of the groups, module rows and right rows it shows.
 */
#pragma once
// The user maintenance window `TfmySQLNewUsers` over the core's UserMaintenance, with its
// member dialog `TfUserMember` and the security-code list `TfSecurityCodes`.
#include <string>
#include <vector>

#include "core/users/UserMaintenance.h"
#include "ui/forms/GuardedDialog.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTabBar;
class QTableWidget;
class QTableWidgetItem;
class QToolBar;

namespace tolvek {

class TfUserMember : public GuardedDialog {
  Q_OBJECT
 public:
  TfUserMember(UserMaintenance& model, Prompter& prompter, QWidget* parent = nullptr);

 public slots:
  void btnApplyClick();
  void btnCheckNamesClick();

 private:
  UserMaintenance& model_;
  QPlainTextEdit* member_;
};

class TfSecurityCodes : public GuardedDialog {
  Q_OBJECT
 public:
  TfSecurityCodes(UserMaintenance& model, Prompter& prompter, QWidget* parent = nullptr);

 public slots:
  void btnGenerateClick();

 private:
  UserMaintenance& model_;
  QSpinBox* count_;
  QPlainTextEdit* codes_;
};

class TfmySQLNewUsers : public GuardedDialog {
  Q_OBJECT
 public:
  TfmySQLNewUsers(MainModule& main, UserService& users, Prompter& prompter,
                  QWidget* parent = nullptr);
  // The reference stays valid only as long as this window lives, since the model is a member of
  // it.
  UserMaintenance& Model() { return model_; }

 public slots:
  void NewUserClick();
  void NewUserApplyClick();
  void DeleteUserClick();
  void SetPasswordClick();
  void PasswordApplyClick();
  void MemberOfClick();
  void ApplyAllClick();
  void SecurityCodeClick();
  void UserChosen(int index);

 private:
  QWidget* BuildNewUserBox();
  QWidget* BuildPasswordBox();
  QTableWidget* BuildGrid(const char* name, const QString& caption);
  void BuildToolBar(QToolBar* bar);
  void ReloadUsers();
  void FillModules();
  void FillRights();
  void RefreshTicks();
  void UpdateCommands();
  std::string FocusedModule() const;
  void ModuleItemChanged(QTableWidgetItem* item);
  void RightItemChanged(QTableWidgetItem* item);

  // Declared before every widget pointer, so it is constructed first and destroyed last among
  // these members.
  UserMaintenance model_;
  QComboBox* user_picker_;
  QTabBar* tabs_;
  QTableWidget* modules_;
  QTableWidget* rights_;
  QGroupBox* new_user_box_;
  QGroupBox* password_box_;
  QLineEdit* x_user_;
  QLineEdit* x_name_;
  QLineEdit* x_pwd_;
  QLineEdit* x_verify_;
  QLineEdit* set_pwd_;
  QLineEdit* set_verify_;
  QAction* delete_user_;
  QAction* set_password_;
  QAction* member_of_;
  QAction* apply_all_;
  QAction* security_code_;
  std::vector<std::string> groups_;
  std::vector<UserModuleRow> module_rows_;
  std::vector<UserRightRow> right_rows_;
  bool filling_ = false;
};

}  // namespace tolvek
