#pragma once
// The company chooser `TfmySQLSelectCompany` and its create dialog
// `TfmySQLSelectCompany_In`, both over the core's CompanyChooser.
#include <string>

#include "core/database/CompanyList.h"
#include "ui/forms/GuardedDialog.h"

class QLineEdit;
class QTableWidget;

namespace tolvek {

class TfmySQLSelectCompany_In : public GuardedDialog {
  Q_OBJECT
 public:
  TfmySQLSelectCompany_In(CompanyChooser& model, Prompter& prompter, QWidget* parent = nullptr);
  // The database name of the company created by Apply.
  const std::string& Code() const { return code_; }

 public slots:
  void btnApplyClick();

 private:
  CompanyChooser& model_;
  QLineEdit* kode_;
  QLineEdit* nama_;
  std::string code_;
};

class TfmySQLSelectCompany : public GuardedDialog {
  Q_OBJECT
 public:
  explicit TfmySQLSelectCompany(MainModule& main, QWidget* parent = nullptr);
  // The chosen company's database name; empty unless the dialog ended with OK.
  const std::string& Chosen() const { return chosen_; }
  // Every way of closing ends here: the company list is written back.
  void done(int result) override;

 public slots:
  void CreateCompanyClick();
  void OpenCompanyClick();
  void DeleteCompanyClick();

 private:
  void FillGrid(int current_row);

  CompanyChooser model_;
  QTableWidget* grid_;
  std::string chosen_;
};

}  // namespace tolvek
