#pragma once
// "Edit Last Period Cheque Record": `TfGiroInLama` (received cheques) and `TfGiroOutLama`
// (issued cheques) carried over from before the first period. Opened without a cheque they
// enter one cheque after another; opened on a cheque they edit it and close.
#include <string>

#include "core/cheques/CarriedOverCheques.h"
#include "core/formats/NumberFormats.h"
#include "ui/forms/GuardedDialog.h"

class QComboBox;
class QLineEdit;

namespace tolvek {

class DateEditor;
class DecimalEdit;

class TfGiroInLama : public GuardedDialog {
 public:
  TfGiroInLama(IncomingCarriedOver& model, std::string original, CashData& cash, Prompter& prompter,
               const NumberFormats& formats, QWidget* parent = nullptr);

 private:
  void Show(const CarriedOverIncoming& e);
  void Apply();

  IncomingCarriedOver& model_;
  std::string original_;
  QLineEdit* number_ = nullptr;
  DateEditor* received_ = nullptr;
  DateEditor* due_ = nullptr;
  DecimalEdit* amount_ = nullptr;
  QLineEdit* customer_ = nullptr;
  QLineEdit* owner_ = nullptr;
  QLineEdit* note_ = nullptr;
  QComboBox* account_ = nullptr;
};

class TfGiroOutLama : public GuardedDialog {
 public:
  TfGiroOutLama(OutgoingCarriedOver& model, std::string original, CashData& cash, Prompter& prompter,
                const NumberFormats& formats, QWidget* parent = nullptr);

 private:
  void Show(const CarriedOverOutgoing& e);
  void Apply();

  OutgoingCarriedOver& model_;
  std::string original_;
  QLineEdit* number_ = nullptr;
  DateEditor* paid_ = nullptr;
  DateEditor* due_ = nullptr;
  DecimalEdit* amount_ = nullptr;
  QLineEdit* pay_to_ = nullptr;
  QLineEdit* vendor_ = nullptr;
  QLineEdit* note_ = nullptr;
  QComboBox* bank_ = nullptr;
  QComboBox* account_ = nullptr;
};

}  // namespace tolvek
