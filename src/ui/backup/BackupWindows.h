#pragma once
// The windows of the backup commands: `TfmySQLBackup`, `TfmySQLRestore` and the backup
// preferences `TfmysqlBackupSetup`, bound to the core models, and the commands that show them.
#include <QDialog>

#include "core/backup/BackupTools.h"
#include "ui/forms/GuardedDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace tolvek {

class Session;
class TfMain;

class TfmySQLBackup : public QDialog {
  Q_OBJECT
 public:
  TfmySQLBackup(const BackupDialogState& state, QWidget* parent = nullptr);
  BackupRequest Request() const;

 private:
  QLineEdit* folder_;
  QRadioButton* current_;
  QRadioButton* all_;
  QRadioButton* web_;
};

class TfmySQLRestore : public QDialog {
  Q_OBJECT
 public:
  TfmySQLRestore(const RestoreDialogState& state, QWidget* parent = nullptr);
  RestoreRequest Request() const;

 private:
  void Refresh();
  QLineEdit* file_;
  QRadioButton* current_;
  QRadioButton* all_;
  QRadioButton* online_;
  QRadioButton* auto_;
  QComboBox* dates_;
};

class TfmysqlBackupSetup : public GuardedDialog {
  Q_OBJECT
 public:
  TfmysqlBackupSetup(BackupPreferencesModel& model, Prompter& prompter, QWidget* parent = nullptr);

 public slots:
  void SaveClick();

 private:
  QWidget* BuildDailyTab();
  QWidget* BuildOnlineTab();
  void Refresh();
  BackupPreferencesModel& model_;
  QCheckBox* backup_auto_ = nullptr;
  QSpinBox* backup_last_ = nullptr;
  QLineEdit* backup_folder_ = nullptr;
  QCheckBox* ib_enable_ = nullptr;
  QRadioButton* ib_tolvek_ = nullptr;
  QRadioButton* ib_my_own_ = nullptr;
  QLineEdit* ib_ftp_ = nullptr;
  QLineEdit* ib_userid_ = nullptr;
  QLineEdit* ib_password_ = nullptr;
};

// The dialogs of BackupTools as Qt windows over the given parent.
class QtBackupDialogs : public BackupDialogs {
 public:
  QtBackupDialogs(Prompter& prompter, QWidget* parent) : prompter_(prompter), parent_(parent) {}
  std::optional<BackupRequest> AskBackup(const BackupDialogState& state) override;
  std::optional<RestoreRequest> AskRestore(const RestoreDialogState& state) override;
  bool EditPreferences(BackupPreferencesModel& model) override;
  void Busy(bool on) override;

 private:
  Prompter& prompter_;
  QWidget* parent_;
};

// The Backup, Restore and Backup Preferences commands and the backup offered at exit.
void RegisterBackupScreens(TfMain& window, Session& session, Prompter& prompter);

}  // namespace tolvek
