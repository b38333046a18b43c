#pragma once
// The small dialogs of the cheque lists: the single deposit ("Pencairan Giro Terima"), the
// drawn date of an issued cheque ("Cheque Drawn") and the batch deposit `TfDepoBatch`.
// Each hands its entry to the core model; a refused entry is shown and the dialog stays.
#include <functional>
#include <string>
#include <vector>

#include "core/cheques/BatchDeposit.h"
#include "core/cheques/IncomingCheques.h"
#include "core/cheques/OutgoingCheques.h"
#include "core/formats/NumberFormats.h"
#include "ui/forms/GuardedDialog.h"

class QComboBox;
class QTableWidget;

namespace tolvek {

class DateEditor;

class DepositDialog : public GuardedDialog {
 public:
  DepositDialog(Prompter& prompter, const std::vector<std::string>& banks, const std::string& date_format,
                std::function<void(const DepositEntry&)> apply, QWidget* parent = nullptr);

 private:
  DateEditor* deposit_date_ = nullptr;
  QComboBox* bank_ = nullptr;
  DateEditor* processing_date_ = nullptr;
};

class DrawnDialog : public GuardedDialog {
 public:
  DrawnDialog(Prompter& prompter, const std::vector<std::string>& banks, const std::string& date_format,
              std::function<void(const DrawnEntry&)> apply, QWidget* parent = nullptr);

 private:
  QComboBox* bank_ = nullptr;
  DateEditor* date_ = nullptr;
};

class TfDepoBatch : public GuardedDialog {
 public:
  TfDepoBatch(BatchDeposit& model, Prompter& prompter, const NumberFormats& formats, QWidget* parent = nullptr);

 private:
  void Fill();
  void Display();
  void Process();

  BatchDeposit& model_;
  const NumberFormats& formats_;
  DateEditor* due_by_ = nullptr;
  QTableWidget* table_ = nullptr;
  QComboBox* bank_ = nullptr;
  DateEditor* date_ = nullptr;
};

}  // namespace tolvek
