#pragma once
// The cheque dialog of the receipt and payment screens: "Entri/Ubah Data Giro Terima" for a
// cheque received ("Cheque No.", "DueDate", "Amount", "Bank Name", "Cheque Owner",
// "Customer", "Description") and "Edit Issued Cheque" for a cheque issued ("Cheque No.",
// "Bank Account", "DueDate", "Amount", "Description", "Pay To", "Vendor"). "Apply" hands the
// cheque to the model, whose row checks may refuse it (the dialog then stays open).
#include <functional>
#include <optional>

#include "core/receipts/ReceiptEntry.h"
#include "ui/forms/GuardedDialog.h"

class QComboBox;
class QLineEdit;

namespace tolvek {

class DateEditor;
class DecimalEdit;

class ReceiptChequeDialog : public GuardedDialog {
  Q_OBJECT
 public:
  // `accept` takes the cheque typed (throws UserError to refuse); `pick_party` runs the party
  // lookup from the typed code.
  ReceiptChequeDialog(ReceiptEntry& entry, const ReceiptCheque& start, const NumberFormats& formats,
                      std::function<void(const ReceiptCheque&)> accept,
                      std::function<std::optional<std::string>(const std::string&)> pick_party, Prompter& prompter,
                      QWidget* parent = nullptr);

  ReceiptCheque Cheque() const;

 public slots:
  void ApplyClick();

 private:
  ReceiptEntry& entry_;
  ReceiptCheque start_;
  std::function<void(const ReceiptCheque&)> accept_;
  QLineEdit* number_ = nullptr;
  DateEditor* due_ = nullptr;
  DecimalEdit* amount_ = nullptr;
  QLineEdit* bank_ = nullptr;        // received: "Bank Name"
  QComboBox* register_ = nullptr;    // issued: "Bank Account"
  QLineEdit* owner_ = nullptr;       // "Cheque Owner" / "Pay To"
  QLineEdit* party_ = nullptr;
  QLineEdit* description_ = nullptr;
};

}  // namespace tolvek
