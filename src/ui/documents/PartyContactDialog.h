#pragma once
// The contact dialog of the party entry screens ("Contact Person", heading "Enter Contact
// Person"): one contact person's fields, "Apply" and "Cancel".
#include "core/documents/PartyContacts.h"
#include "ui/forms/GuardedDialog.h"

class QLineEdit;
class QPlainTextEdit;

namespace tolvek {

class TfPartyContact : public GuardedDialog {
  Q_OBJECT
 public:
  // `form`: the dialog's form name (`TfCustCtt_In`, `TfVdrContactPrsn`).
  TfPartyContact(const char* form, Prompter& prompter, const PartyContact& contact,
                 QWidget* parent = nullptr);

  PartyContact Contact() const;

 private:
  QLineEdit* Line(const char* name, const QString& text);

  std::vector<QLineEdit*> lines_;
  QPlainTextEdit* address_ = nullptr;
};

}  // namespace tolvek
