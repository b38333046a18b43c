#pragma once
// The receipt and payment entry screens over the core's ReceiptEntry, one view for the four
// kinds: the header (register choice and register, number fields, date, rate, currency,
// amount, description), the tabs of documents, income/expense lines, down payments and
// cheques, the side panel "Information" with "Debit Now"/"Credit Now" and the balances, and
// the menus "Template", "Print", "Print Batch" and "Invoices".
#include <memory>

#include "core/cash/CashData.h"
#include "core/program/Session.h"
#include "core/receipts/ReceiptEntry.h"
#include "ui/forms/EntryFrame.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace tolvek {

class ReceiptGrid;

class TfReceiptEntry : public TfEntryFrame {
  Q_OBJECT
 public:
  TfReceiptEntry(const ReceiptKind& kind, Session& session, Prompter& prompter, QWidget* parent = nullptr);
  ~TfReceiptEntry() override;

  ReceiptEntry& EntryModel() { return *model_; }
  ReceiptGrid* Grid(int tab) const;
  QTabWidget* Tabs() const { return tabs_; }
  QMenu* PrintMenu() const { return print_menu_; }

 public slots:
  void InvoicesClick();
  void UseDownPaymentClick();
  void NewChequeClick();
  void EditChequeClick();
  void DeleteChequeClick();

 protected:
  void FocusFirstField() override;

 private:
  struct Parts;
  TfReceiptEntry(std::unique_ptr<Parts> parts, Session& session, Prompter& prompter, QWidget* parent);
  void BuildBody();
  QWidget* BuildHeader(QWidget* body);
  QGroupBox* BuildSidePanel(QWidget* body);
  void BuildTabs(QWidget* body);
  void BuildMenus();
  void RecordShown();
  void RowsEdited();
  void AfterApply();
  void FillRegisters();
  bool RunChequeDialog(std::optional<size_t> row, ReceiptCheque cheque);

  std::unique_ptr<CashData> cash_;
  std::unique_ptr<ReceiptEntry> model_;
  Session& session_;
  Prompter& prompter_;
  const ReceiptKind& kind_;
  QComboBox* register_ = nullptr;
  QLabel* register_caption_ = nullptr;
  QRadioButton* radios_[3] = {nullptr, nullptr, nullptr};
  QTabWidget* tabs_ = nullptr;
  ReceiptGrid* documents_ = nullptr;
  ReceiptGrid* lines_ = nullptr;
  ReceiptGrid* down_payments_ = nullptr;
  ReceiptGrid* cheques_ = nullptr;
  QWidget* cheque_tab_ = nullptr;
  QPushButton* use_dp_ = nullptr;
  QAction* invoices_ = nullptr;
  QMenu* print_menu_ = nullptr;
};

}  // namespace tolvek
