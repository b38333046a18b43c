#pragma once
// The parameter dialogs of the financial statements and ledger reports over their core
// models: the profit and loss `TfPrLR`, the balance sheet `TfPrNeraca`, the general ledger
// `TfPrBKBSR`, the worksheet `TfPrLajur` and the journal report `TfPrJournal`. "Preview",
// "Print" and "Cancel" as the other ledger reports.
#include "core/statements/FinancialStatements.h"
#include "core/statements/GeneralLedger.h"
#include "core/statements/JournalReport.h"
#include "core/statements/Worksheet.h"
#include "ui/ledger/LedgerReportDialogs.h"

class QComboBox;
class QGridLayout;
class QRadioButton;

namespace tolvek {

class DateEditor;

// The period list and the forms list of both statements.
class TfStatementDialog : public TfLedgerReportDialog {
  Q_OBJECT
 public slots:
  void PeriodChanged(int index);

 protected:
  TfStatementDialog(Session& session, Prompter& prompter, StatementDialog& model, QWidget* parent);
  // Period and forms lists in rows 0 and 1 of the grid.
  void AddPeriodAndForms(QGridLayout* grid);
  void TakeChoices();

  StatementDialog& statement_;
  QComboBox* period_ = nullptr;
  QComboBox* forms_ = nullptr;
};

class TfPrLR : public TfStatementDialog {
  Q_OBJECT
 public:
  TfPrLR(Session& session, Prompter& prompter, QWidget* parent = nullptr);
  ProfitLossDialog& Model() { return model_; }

 protected:
  Report BuildReport() override;

 private:
  ProfitLossDialog model_;
};

class TfPrNeraca : public TfStatementDialog {
  Q_OBJECT
 public:
  TfPrNeraca(Session& session, Prompter& prompter, bool staffel, QWidget* parent = nullptr);
  BalanceSheetDialog& Model() { return model_; }

 protected:
  Report BuildReport() override;

 private:
  BalanceSheetDialog model_;
  QRadioButton* staffel_;
  QRadioButton* scontro_;
};

class TfPrBKBSR : public TfLedgerReportDialog {
  Q_OBJECT
 public:
  TfPrBKBSR(Session& session, Prompter& prompter, const Date& from, const Date& to, QWidget* parent = nullptr);
  GeneralLedgerDialog& Model() { return model_; }

 protected:
  Report BuildReport() override;
  std::optional<PagedReport> BuildPagedReport() override;

 private:
  void TakeFields();
  GeneralLedgerDialog model_;
  QLineEdit* from_;
  QLineEdit* to_;
  DateEditor* date_from_;
  DateEditor* date_to_;
  QRadioButton* continuous_;
  QRadioButton* per_page_;
};

class TfPrLajur : public TfLedgerReportDialog {
  Q_OBJECT
 public:
  TfPrLajur(Session& session, Prompter& prompter, QWidget* parent = nullptr);
  WorksheetDialog& Model() { return model_; }

 protected:
  Report BuildReport() override;

 private:
  WorksheetDialog model_;
  QComboBox* period_;
};

class TfPrJournal : public TfLedgerReportDialog {
  Q_OBJECT
 public:
  TfPrJournal(Session& session, Prompter& prompter, const Date& from, const Date& to, QWidget* parent = nullptr);
  JournalReportDialog& Model() { return model_; }

 protected:
  Report BuildReport() override;
  std::optional<PagedReport> BuildPagedReport() override;

 private:
  void TakeFields();
  JournalReportDialog model_;
  DateEditor* date_from_;
  DateEditor* date_to_;
  QLineEdit* voucher_from_;
  QLineEdit* voucher_to_;
  QComboBox* book_;
};

// Attaches the report commands of the statements to the main window.
class TfMain;
void RegisterStatementScreens(TfMain& window, Session& session, Prompter& prompter);

}  // namespace tolvek
