#pragma once
// The default-chart import `TfGenerateDefAcc`: the account-list archives of the program's
// "mydata" folder by name; "Import" asks, then loads the chosen chart into the company
// through the core's DefaultChartImport.
#include <string>
#include <vector>

#include "core/ledger/AccountArchive.h"
#include "ui/forms/GuardedDialog.h"

class QListWidget;

namespace tolvek {

class TfGenerateDefAcc : public GuardedDialog {
  Q_OBJECT
 public:
  TfGenerateDefAcc(Connection& db, const std::string& app_folder, Prompter& prompter, QWidget* parent = nullptr);

  DefaultChartImport& Model() { return model_; }
  // True once a chart was imported.
  bool Imported() const { return imported_; }

 public slots:
  void btnImportClick();

 private:
  DefaultChartImport model_;
  std::vector<DefaultChartEntry> entries_;
  QListWidget* list_;
  bool imported_ = false;
};

}  // namespace tolvek
