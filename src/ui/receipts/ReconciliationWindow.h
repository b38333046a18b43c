#pragma once
// "Account Reconciliation" `TfReconciliationBank` over the core's Reconciliation: the register
// (`mJenis`) with its description and currency, "Refresh", "Show For" ("Current Period", "From
// Date" with the two date boxes), the grid of journal lines with its "Check" column written at
// once, the groups " Balance Info " and " Reconcile ", and the pop-up "Change Transaction
// Date", "New Expense Payment", "New Income Receipt". The new vouchers are entered in the
// other-payment and other-receipt entry screens, which the registering code opens on
// newVoucherRequested.
#include <QDialog>
#include <QWidget>
#include <memory>

#include "core/base/Prompter.h"
#include "core/cash/CashData.h"
#include "core/formats/NumberFormats.h"
#include "core/receipts/Reconciliation.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTableWidget;

namespace tolvek {

class DateEditor;
class Session;

// "Change Transaction Date": the row's number, description, amount and current date, and the
// new date asked for; "Apply" moves it through the model (a refusal keeps the dialog open).
class TfChangeDate : public QDialog {
  Q_OBJECT
 public:
  TfChangeDate(Reconciliation& model, size_t row, const NumberFormats& formats, Prompter& prompter,
               QWidget* parent = nullptr);
  DateEditor* NewDate() const { return new_date_; }

 public slots:
  void ApplyClick();

 private:
  Reconciliation& model_;
  size_t row_;
  Prompter& prompter_;
  DateEditor* new_date_;
};

class TfReconciliationBank : public QWidget {
  Q_OBJECT
 public:
  TfReconciliationBank(Session& session, Prompter& prompter, QWidget* parent = nullptr);
  ~TfReconciliationBank() override;

  Reconciliation& Model() { return *model_; }
  QComboBox* Register() const { return register_; }
  QTableWidget* Grid() const { return grid_; }
  QMenu* PopupMenu() const { return popup_; }
  // The four figures of " Balance Info " (book) or " Reconcile " as shown.
  QString BookText(int index) const;
  QString ReconciledText(int index) const;

  // Reloads with the current choices.
  void Reload();
  // Chooses the register by its account code and reloads.
  void ChooseRegister(const QString& account);
  // "From Date" with the two dates (or "Current Period" when `from_date` is false), reloaded.
  void ChooseRange(bool from_date, const Date& from = {}, const Date& to = {});
  void ChangeDateClick();

 signals:
  // "New Income Receipt" (true) / "New Expense Payment" (false) for the chosen register.
  void newVoucherRequested(bool income, const QString& register_account);

 protected:
  // The list is read again each time the screen comes back to the front (after a new voucher).
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildTop();
  QWidget* BuildBalances();
  void BuildPopup();
  void ShowRows();
  void ShowBalances();
  void RangeChanged();
  void CheckEdited(int row, int column);

  Session& session_;
  Prompter& prompter_;
  std::unique_ptr<CashData> cash_;
  std::unique_ptr<Reconciliation> model_;
  QComboBox* register_ = nullptr;
  QLabel* name_ = nullptr;
  QLabel* currency_ = nullptr;
  QLabel* range_ = nullptr;
  QComboBox* show_for_ = nullptr;
  DateEditor* from_ = nullptr;
  DateEditor* to_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QLineEdit* book_[4] = {};
  QLineEdit* reconciled_[4] = {};
  QMenu* popup_ = nullptr;
  bool filling_ = false;
  bool started_ = false;
  bool shown_once_ = false;
};

}  // namespace tolvek
