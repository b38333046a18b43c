#pragma once
// The numeric format dialog `TfmySQLDecimalSetup`, a view over NumericFormatSetup: decimal
// places, parentheses, zero decimals and the sample amounts, refreshed at every change.
#include "core/formats/NumericFormatSetup.h"
#include "ui/forms/GuardedDialog.h"

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QSpinBox;
class QTableWidget;

namespace tolvek {

class TfmySQLDecimalSetup : public GuardedDialog {
  Q_OBJECT
 public:
  // The model has been started (NumericFormatSetup::Start answered true).
  TfmySQLDecimalSetup(NumericFormatSetup& model, Prompter& prompter, QWidget* parent = nullptr);

 public slots:
  void btnApplyClick();
  void btnCancelClick();

 protected:
  void reject() override;

 private:
  QGroupBox* BuildSamples(QWidget* page);
  QHBoxLayout* BuildButtons();
  void RefreshSamples();
  NumericFormatSetup& model_;
  QSpinBox* dec_;
  QSpinBox* qty_;
  QSpinBox* disc_;
  QCheckBox* neg_par_;
  QCheckBox* show_all_dec_;
  QTableWidget* samples_;
  bool closed_ = false;
};

// The command "Numeric and Date Setup": the question, then the dialog. The session's
// formats are reloaded whether the dialog ends with Apply or Cancel.
void RunNumericFormatSetup(Connection& db, NumberFormats& formats, Prompter& prompter,
                           QWidget* parent);

}  // namespace tolvek
