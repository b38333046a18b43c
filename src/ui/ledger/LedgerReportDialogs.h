#pragma once
// The parameter dialogs of the ledger's balance reports over their core models: the trial
// balance `TfPrNSaldo` ("Trial Balance"), the account list `TfPrAcc` ("Account List") and the
// cash book balance `TfPrSaldo` ("Cash Book Balance"). "Preview" shows the report in the
// preview window, "Print" sends it to the printer; the dialog stays open for another run.
#include <optional>

#include "core/program/Session.h"
#include "core/ledger/AccountListReport.h"
#include "core/ledger/CashBalanceReport.h"
#include "core/ledger/TrialBalance.h"
#include "core/report/Report.h"
#include "core/report/RowSource.h"
#include "ui/forms/GuardedDialog.h"

class QComboBox;
class QGridLayout;
class QLineEdit;
class QRadioButton;

namespace tolvek {

// What the three dialogs share: the account range fields, "Preview", "Print" and "Cancel".
class TfLedgerReportDialog : public GuardedDialog {
  Q_OBJECT
 public:
  // The report of the last "Preview" or "Print".
  const std::optional<Report>& LastReport() const { return last_; }
  // The rows of the last long report shown page by page (see BuildPagedReport); 0 for none.
  uint64_t LastPagedRows() const { return last_paged_rows_; }

 public slots:
  void btnPreviewClick();
  void btnPrintClick();

 protected:
  TfLedgerReportDialog(Session& session, Prompter& prompter, QWidget* parent);
  // Hands the fields to the model and builds its report.
  virtual Report BuildReport() = 0;
  // A report that can be long answers its paged form here: its preview and print then read
  // the rows as the pages need them instead of holding the whole report.
  virtual std::optional<PagedReport> BuildPagedReport() { return std::nullopt; }
  // An account code field (upper case) in the grid's row, with its caption.
  QLineEdit* AddCodeField(QGridLayout* grid, int row, const char* caption, const char* label_name,
                          const char* name);
  // The buttons row, "Print" first when `print_first`.
  void AddButtons(QGridLayout* grid, int row, bool print_first);
  Connection& Db() { return session_.Ledger().Db(); }

  Session& session_;
  Prompter& prompter_;

 private:
  std::optional<Report> last_;
  uint64_t last_paged_rows_ = 0;
};

class TfPrNSaldo : public TfLedgerReportDialog {
  Q_OBJECT
 public:
  TfPrNSaldo(Session& session, Prompter& prompter, QWidget* parent = nullptr);
  TrialBalanceDialog& Model() { return model_; }

 public slots:
  // Leaving "From Account": a code above "To" is copied into "To".
  void FromAccountLeft();
  void btnFromAccClick();
  void btnToAccClick();

 protected:
  Report BuildReport() override;

 private:
  TrialBalanceDialog model_;
  QLineEdit* from_;
  QLineEdit* to_;
  QComboBox* period_;
};

class TfPrAcc : public TfLedgerReportDialog {
  Q_OBJECT
 public:
  TfPrAcc(Session& session, Prompter& prompter, QWidget* parent = nullptr);
  AccountListDialog& Model() { return model_; }

 protected:
  Report BuildReport() override;

 private:
  AccountListDialog model_;
  QLineEdit* from_;
  QLineEdit* to_;
  QRadioButton* list_;
  QRadioButton* balance_;
};

class TfPrSaldo : public TfLedgerReportDialog {
  Q_OBJECT
 public:
  TfPrSaldo(Session& session, Prompter& prompter, QWidget* parent = nullptr);
  CashBalanceDialog& Model() { return model_; }

 protected:
  Report BuildReport() override;

 private:
  CashBalanceDialog model_;
  QLineEdit* from_;
  QLineEdit* to_;
};

}  // namespace tolvek
