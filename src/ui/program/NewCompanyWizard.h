#pragma once
// The new company wizard `TfInstallWiz`: collects what a new company needs, page by page,
// and on Finish creates and fills the company database named in the application state.
#include <memory>

#include "core/program/NewCompany.h"
#include "ui/forms/GuardedDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QWidget;

namespace tolvek {

class DateEditor;
class MainModule;
class Prompter;

// Shows the wizard modally for the state's company database. True when Finish completed
// (the database exists and is filled); false when the user cancelled.
bool RunNewCompanyWizard(MainModule& main, Prompter& prompter, QWidget* parent);

// The wizard's window over the core model; the page tabs are hidden and only "< Back" and
// "Next >" move between the pages.
class TfInstallWiz : public GuardedDialog {
  Q_OBJECT
 public:
  TfInstallWiz(MainModule& main, Prompter& prompter, QWidget* parent = nullptr);
  ~TfInstallWiz() override;

  NewCompanyWizard& Model() { return *model_; }

 public slots:
  void btnBackClick();
  // Pages 0 to 8: checks the page and moves on; page 9: Finish.
  void btnNextClick();
  void btnViewAccountClick();

 private:
  QWidget* BuildFirstPage();
  QWidget* BuildFolderPage();
  QWidget* BuildProfilePage();
  QWidget* BuildUserPage();
  QWidget* BuildFormatPage();
  QWidget* BuildBackupPage();
  QWidget* BuildDailyBackupTab();
  QWidget* BuildOnlineBackupTab();
  QWidget* BuildCurrencyPage();
  QWidget* BuildYearPage();
  QWidget* BuildAccountPage();
  QWidget* BuildFinishPage();
  void ConnectFields();
  void ConnectSwitches();
  // Shows the model's page, captions, availability and derived texts.
  void Refresh();
  void RefreshSamples();
  void Finish();

  std::unique_ptr<NewCompanyWizard> model_;
  QStackedWidget* pages_ = nullptr;
  QPushButton* btn_back_ = nullptr;
  QPushButton* btn_next_ = nullptr;
  QPushButton* btn_cancel_ = nullptr;
  // page 1
  QCheckBox* use_default_ = nullptr;
  QLabel* def_location_ = nullptr;
  QLineEdit* data_folder_ = nullptr;
  QPushButton* browse_data_ = nullptr;
  // page 2
  QLineEdit* comp_name_ = nullptr;
  QLineEdit* comp_addr1_ = nullptr;
  QLineEdit* comp_addr2_ = nullptr;
  QLineEdit* email_name_ = nullptr;
  QLineEdit* email_addr_ = nullptr;
  // page 3
  QLineEdit* user_id_ = nullptr;
  QLineEdit* user_name_ = nullptr;
  QLineEdit* pwd_ = nullptr;
  QLineEdit* verify_pwd_ = nullptr;
  // page 4
  QSpinBox* dec_ = nullptr;
  QCheckBox* neg_par_ = nullptr;
  QCheckBox* show_all_dec_ = nullptr;
  QTableWidget* samples_ = nullptr;
  QComboBox* date_format_ = nullptr;
  // page 5
  QCheckBox* backup_auto_ = nullptr;
  QSpinBox* backup_last_ = nullptr;
  QLineEdit* backup_folder_ = nullptr;
  QPushButton* browse_backup_ = nullptr;
  QCheckBox* ib_enable_ = nullptr;
  QRadioButton* ib_tolvek_ = nullptr;
  QRadioButton* ib_my_own_ = nullptr;
  QLineEdit* ib_ftp_ = nullptr;
  QLineEdit* ib_userid_ = nullptr;
  QLineEdit* ib_password_ = nullptr;
  // page 6
  QLineEdit* currency_ = nullptr;
  QLineEdit* currency_name_ = nullptr;
  QLineEdit* currency_symbol_ = nullptr;
  // page 7
  DateEditor* fiscal_start_ = nullptr;
  DateEditor* fiscal_end_ = nullptr;
  QLabel* next_fiscal_ = nullptr;
  // page 8
  QListWidget* coa_list_ = nullptr;
  QCheckBox* coa_manual_ = nullptr;
  QPushButton* view_account_ = nullptr;
};

}  // namespace tolvek
