#pragma once
// The contact dialog of the customer entry screen ("Contact Person", heading "Enter Contact
// Person"): one contact person's fields, "Apply" and "Cancel".
#include "core/receivables/CustomerContacts.h"
#include "ui/forms/GuardedDialog.h"

class QLineEdit;
class QPlainTextEdit;

namespace tolvek {

class TfCustCtt_In : public GuardedDialog {
  Q_OBJECT
 public:
  TfCustCtt_In(Prompter& prompter, const CustomerContact& contact, QWidget* parent = nullptr);

  CustomerContact Contact() const;

 private:
  QLineEdit* Line(const char* name, const QString& text);

  std::vector<QLineEdit*> lines_;
  QPlainTextEdit* address_ = nullptr;
};

}  // namespace tolvek
