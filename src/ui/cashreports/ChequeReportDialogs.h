#pragma once
// The parameter dialogs of the cheque reports: received cheques `TfPrGrTerima` and issued
// cheques `TfPrGrTerbit` (one view over the side's table of differences) and the deposited
// cheques `TfPrGiroCair`.
#include <vector>

#include "core/cashreports/ChequeReport.h"
#include "core/cashreports/DepositedCheques.h"
#include "ui/ledger/LedgerReportDialogs.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace tolvek {

class DateEditor;

class TfPrGiro : public TfLedgerReportDialog {
  Q_OBJECT
 public:
  // `from` and `to` preset the issue and due date ranges (empty: no bound).
  TfPrGiro(Session& session, Prompter& prompter, ChequeKind kind, const Date& from, const Date& to,
           QWidget* parent = nullptr);
  ChequeReportDialog& Model() { return model_; }

 public slots:
  // "All Cheque" ticks and disables the kinds below it.
  void AllTypesChanged();

 protected:
  Report BuildReport() override;

 private:
  struct DateRange {
    DateEditor* from;
    DateEditor* to;
  };
  DateRange AddDates(QGridLayout* grid, int row, const char* caption, const char* name, const Date& from,
                     const Date& to);

  ChequeReportDialog model_;
  QLineEdit* number1_ = nullptr;
  QLineEdit* number2_ = nullptr;
  QLineEdit* party1_;
  QLineEdit* party2_;
  QComboBox* bank1_;
  QComboBox* bank2_;
  DateRange dates_{}, due_{}, deposit_{};
  QCheckBox* all_;
  std::vector<QCheckBox*> types_;
  std::vector<QRadioButton*> sorts_;
};

class TfPrGiroCair : public TfLedgerReportDialog {
  Q_OBJECT
 public:
  TfPrGiroCair(Session& session, Prompter& prompter, const Date& from, const Date& to, QWidget* parent = nullptr);
  DepositedChequesDialog& Model() { return model_; }

 public slots:
  void RangeChanged();

 protected:
  Report BuildReport() override;

 private:
  DepositedChequesDialog model_;
  QRadioButton* by_cair_;
  QRadioButton* by_due_;
  DateEditor* cair1_;
  DateEditor* cair2_;
  DateEditor* due1_;
  DateEditor* due2_;
  QRadioButton* print_by_[3];
};

class TfMain;
void RegisterChequeReportScreens(TfMain& window, Session& session, Prompter& prompter);

}  // namespace tolvek
