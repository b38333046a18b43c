#pragma once
// The parameter dialogs of the cash reports over their core models: the cash book statement
// `TfPrCBFlow`, cash receipts `TfPrCBIn` and cash payments `TfPrCBOut` (one view over the
// side's table of differences), and the cash receipts and disbursement journals `TfPrCbRcp`
// and `TfPrCbDisb`. "Preview", "Print" and "Cancel" as the other report dialogs.
#include "core/cashreports/CashBookStatement.h"
#include "core/cashreports/CashJournalReport.h"
#include "core/cashreports/CashVoucherReport.h"
#include "ui/cashreports/CashReportWidgets.h"
#include "ui/ledger/LedgerReportDialogs.h"

class QComboBox;
class QRadioButton;

namespace tolvek {

class DateEditor;

class TfPrCBFlow : public TfLedgerReportDialog {
  Q_OBJECT
 public:
  TfPrCBFlow(Session& session, Prompter& prompter, const Date& from, const Date& to, QWidget* parent = nullptr);
  CashBookStatementDialog& Model() { return model_; }

 protected:
  Report BuildReport() override;

 private:
  CashBookStatementDialog model_;
  RegisterPeriod fields_{};
  bool printing_ = false;
};

class TfPrCBVoucher : public TfLedgerReportDialog {
  Q_OBJECT
 public:
  TfPrCBVoucher(Session& session, Prompter& prompter, CashSide side, const Date& from, const Date& to,
                QWidget* parent = nullptr);
  CashVoucherReportDialog& Model() { return model_; }

 protected:
  Report BuildReport() override;

 private:
  CashVoucherReportDialog model_;
  RegisterPeriod fields_{};
  QRadioButton* detail_;
  QRadioButton* summary_;
  QRadioButton* filters_[3];
};

class TfPrCbJournal : public TfLedgerReportDialog {
  Q_OBJECT
 public:
  TfPrCbJournal(Session& session, Prompter& prompter, CashSide side, const Date& from, const Date& to,
                QWidget* parent = nullptr);
  CashJournalReportDialog& Model() { return model_; }

 protected:
  Report BuildReport() override;

 private:
  CashJournalReportDialog model_;
  DateEditor* date1_;
  DateEditor* date2_;
};

class TfMain;
// Attaches the cash and cheque report commands to the main window.
void RegisterCashReportScreens(TfMain& window, Session& session, Prompter& prompter);

}  // namespace tolvek
