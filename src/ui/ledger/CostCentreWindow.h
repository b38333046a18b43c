#pragma once
// The cost-centre maintenance window `TfCostCentre` over the CostCentres model: the cost
// centres every lookup offers, the fields of the chosen one, its account budget for the
// working period, and "New", "Save", "Delete". No menu reaches it; the journal entry screen
// opens it beside its cost-centre column.
#include <string>

#include "core/formats/NumberFormats.h"
#include "core/ledger/CostCentres.h"
#include "ui/forms/GuardedDialog.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace tolvek {

class DateEditor;

class TfCostCentre : public GuardedDialog {
  Q_OBJECT
 public:
  TfCostCentre(LedgerData& gl, const AppState& state, Prompter& prompter, RightCheck rights,
               const NumberFormats& formats, QWidget* parent = nullptr);

  CostCentres& Model() { return model_; }

 public slots:
  void NewClick();
  void SaveClick();
  void DeleteClick();

 private:
  void BuildForm();
  void ReloadList(const std::string& select);
  void ChooseRow(int row);
  void ShowCurrent();
  void ShowBudget();
  void ReadFields();
  void UpdateCommands();
  void BudgetEdited(QTableWidgetItem* item);
  void WriteBudget(int row, const std::string& account, const std::string& costid);

  CostCentres model_;
  NumberFormats formats_;
  bool has_record_ = false;
  bool filling_ = false;
  QListWidget* list_ = nullptr;
  QLineEdit* id_ = nullptr;
  QLineEdit* description_ = nullptr;
  QLineEdit* contact_ = nullptr;
  QLineEdit* manager_ = nullptr;
  DateEditor* start_ = nullptr;
  DateEditor* finish_ = nullptr;
  QCheckBox* active_ = nullptr;
  QTableWidget* budget_ = nullptr;
  QPushButton* new_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* delete_ = nullptr;
};

}  // namespace tolvek
