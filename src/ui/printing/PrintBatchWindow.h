#pragma once
// The print batch `TfPrintBatch` ("Print Batch") over the core's PrintBatch: the template
// drop-down, the number and user filters, the grid of waiting documents with their ticks,
// and "Display", "Select All", "Reset All", "Print", "Will Not Print", "Close".
#include <QDialog>
#include <memory>
#include <string>

#include "core/base/Prompter.h"
#include "core/printing/PrintBatch.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableWidget;

namespace tolvek {

class Session;

class TfPrintBatch : public QDialog {
  Q_OBJECT
 public:
  TfPrintBatch(std::unique_ptr<PrintBatch> model, SecurityCodeDialog& codes, UserRightCheck rights,
               std::string app_folder, std::string date_format, Prompter& prompter, QWidget* parent = nullptr);

  PrintBatch& Model() { return *model_; }
  QTableWidget* Grid() const { return grid_; }

 public slots:
  void DisplayClick();
  void SelectAllClick();
  void ResetAllClick();
  void PrintClick();
  void WillNotPrintClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void TakeFilters();
  void ShowRows();
  void TickEdited(int row, int column);

  std::unique_ptr<PrintBatch> model_;
  SecurityCodeDialog& codes_;
  UserRightCheck rights_;
  std::string app_folder_, date_format_;
  Prompter& prompter_;
  QComboBox* templates_;
  QLineEdit* from_;
  QLineEdit* to_;
  QComboBox* users_;
  QCheckBox* unprinted_;
  QTableWidget* grid_;
  bool filling_ = false;
};

// Opens the print batch modally with its four parameters (kind, property id, module, right).
void ShowPrintBatch(Session& session, int kind, unsigned property, const std::string& module,
                    const std::string& right, Prompter& prompter, QWidget* parent);

}  // namespace tolvek
