#pragma once
// The customer entry screen `TfCust_In` ("Edit Customer Record") over the core's
// CustomerEntry: "Customer#" above the tabs "Company", "Contact Person", "Member Ship && Bank
// Information" and "Other", on the shared entry frame.
#include <memory>

#include "core/program/Session.h"
#include "core/receivables/CustomerEntry.h"
#include "ui/forms/EntryFrame.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace tolvek {

class DataGrid;

class TfCust_In : public TfEntryFrame {
  Q_OBJECT
 public:
  TfCust_In(Session& session, Prompter& prompter, QWidget* parent = nullptr);

  CustomerEntry& CustomerModel() { return *model_; }
  QTabWidget* Tabs() const { return tabs_; }
  DataGrid* ContactGrid() const { return contacts_; }

 public slots:
  void NewContactClick();
  void EditContactClick();
  void DeleteContactClick();

 signals:
  // A customer was saved or deleted (the customer list reloads).
  void customersChanged();

 protected:
  void FocusFirstField() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TfCust_In(std::unique_ptr<CustomerEntry> model, Session& session, Prompter& prompter, QWidget* parent);
  void BuildBody();
  QWidget* BuildCompanyPage();
  QWidget* BuildContactPage();
  QWidget* BuildMembershipPage();
  QWidget* BuildOtherPage();
  QWidget* AccountField(const char* field, const char* button);
  void FillLists();
  void RecordShown();
  void ShowContacts();
  void UpdateEditability();

  std::unique_ptr<CustomerEntry> model_;
  Session& session_;
  Prompter& prompter_;
  QTabWidget* tabs_ = nullptr;
  QLineEdit* id_ = nullptr;
  QComboBox* business_ = nullptr;
  QComboBox* tax_code_ = nullptr;
  QComboBox* currency_ = nullptr;
  QComboBox* sales_ = nullptr;
  QComboBox* area_ = nullptr;
  QComboBox* terms_ = nullptr;
  QCheckBox* implicit_ = nullptr;
  QLineEdit* plafon_ = nullptr;
  QLineEdit* dp_account_ = nullptr;
  QPushButton* dp_button_ = nullptr;
  DataGrid* contacts_ = nullptr;
};

}  // namespace tolvek
