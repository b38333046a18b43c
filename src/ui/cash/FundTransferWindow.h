#pragma once
// The fund transfer entry screen `TfShortCutCB` ("Fund Transfer") over the core's
// FundTransfer: the panel "Fund Transfer" with the number fields by the numbering rules, the
// two register drop-downs (read again each time they open) with their names and currencies,
// amount, rate, receive amount and description; menus "Template" and "Print".
#include <QComboBox>
#include <functional>
#include <memory>

#include "core/cash/FundTransfer.h"
#include "core/program/Session.h"
#include "ui/forms/EntryFrame.h"

class QLabel;
class QLineEdit;
class QMenu;

namespace tolvek {

// A fixed drop-down of the registers, filled again each time it opens.
class RegisterCombo : public QComboBox {
  Q_OBJECT
 public:
  explicit RegisterCombo(std::function<std::vector<CashRegister>()> registers, QWidget* parent = nullptr);
  // Fills the list, keeping the chosen register; signals nothing.
  void Fill();
  void showPopup() override;

 private:
  std::function<std::vector<CashRegister>()> registers_;
};

class TfShortCutCB : public TfEntryFrame {
  Q_OBJECT
 public:
  TfShortCutCB(Session& session, Prompter& prompter, QWidget* parent = nullptr);

  FundTransfer& TransferModel() { return *model_; }
  QMenu* PrintMenu() const { return print_menu_; }

 protected:
  void FocusFirstField() override;

 private:
  TfShortCutCB(std::unique_ptr<FundTransfer> model, Session& session, Prompter& prompter, EntryRights rights,
               QWidget* parent);
  void BuildBody();
  void BuildMenus();
  void RecordShown();

  std::unique_ptr<FundTransfer> model_;
  Session& session_;
  Prompter& prompter_;
  EntryRights rights_;
  std::string date_format_;
  QLineEdit* number_ = nullptr;
  QLineEdit* prefix_ = nullptr;
  QLineEdit* number2_ = nullptr;
  RegisterCombo* from_ = nullptr;
  RegisterCombo* to_ = nullptr;
  QLabel* locked_ = nullptr;
  QMenu* print_menu_ = nullptr;
};

}  // namespace tolvek
