#pragma once
// The account entry screen `TfGLACC_In` ("GL Account") over the core's AccountEntry: the
// account's fields on the shared entry frame, the group list that follows the account type,
// the balances with the display sign, and the "Account History" page with its running
// balance. Opened for one account (the edit shortcut, the list's Edit) it closes after a
// save.
#include <memory>

#include "core/program/Session.h"
#include "ui/forms/EntryFrame.h"
#include "ui/ledger/AccountEntryModel.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace tolvek {

class DataGrid;
class DateEditor;

class TfGLACC_In : public TfEntryFrame {
  Q_OBJECT
 public:
  TfGLACC_In(Session& session, Prompter& prompter, QWidget* parent = nullptr);

  AccountEntryModel& AccountModel() { return *model_; }
  DataGrid* HistoryGrid() const { return history_grid_; }

  // The edit requests of the shortcut and of the account list: that account, opened for one.
  void OpenRecord(const LookupChoice& choice) override;

 public slots:
  void DeleteAccountClick();
  void LookupAccountClick();
  void btnViewClick();

 signals:
  // An account was saved or deleted (the account list reads the chart again).
  void accountsChanged();
  // A cash or bank account was saved (the cash and bank register list reloads).
  void registersChanged();

 protected:
  void FocusFirstField() override;

 private:
  TfGLACC_In(std::unique_ptr<AccountEntryModel> model, Session& session, Prompter& prompter, QWidget* parent);
  void BuildBody();
  QWidget* BuildHistoryPage();
  void TakeOverCommands();
  void FillGroups(const QString& acctype);
  void RecordShown();
  void AfterApply();
  void ShowHistory();

  std::unique_ptr<AccountEntryModel> model_;
  Prompter& prompter_;
  NumberFormats formats_;
  bool in_lookup_ = false;
  int seen_saves_ = 0;
  QLineEdit* code_ = nullptr;
  QLineEdit* name_ = nullptr;
  QComboBox* type_ = nullptr;
  QComboBox* group_ = nullptr;
  QLabel* group_caption_ = nullptr;
  QTabWidget* pages_ = nullptr;
  DateEditor* history_from_ = nullptr;
  DateEditor* history_to_ = nullptr;
  DataGrid* history_grid_ = nullptr;
};

}  // namespace tolvek
