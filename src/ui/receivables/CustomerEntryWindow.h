#pragma once
// The customer entry screen `TfCust_In`: "Customer#" above the tabs "Company", "Contact
// Person", "Member Ship && Bank Information" and "Other", on the shared party entry screen.
#include "core/receivables/CustomerEntry.h"
#include "ui/documents/PartyEntryWindow.h"

class QLineEdit;

namespace tolvek {

class TfCust_In : public TfPartyEntry {
  Q_OBJECT
 public:
  TfCust_In(Session& session, Prompter& prompter, QWidget* parent = nullptr);

  CustomerEntry& CustomerModel() { return static_cast<CustomerEntry&>(PartyModel()); }

 protected:
  void BuildPages() override;
  void FillSideLists() override;
  void UpdateSideEditability() override;

 private:
  QWidget* BuildCompanyPage();
  QWidget* BuildMembershipPage();
  QWidget* BuildOtherPage();

  QComboBox* business_ = nullptr;
  QComboBox* sales_ = nullptr;
  QComboBox* area_ = nullptr;
  QLineEdit* plafon_ = nullptr;
};

}  // namespace tolvek
