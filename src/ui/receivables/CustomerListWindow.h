#pragma once
// The customer list `TfCustomer` ("Daftar Customer") over the core's CustomerList: balances,
// the "Tracing" submenu ("Transaction Tracing", "DownPayment Tracing"), and "Import From
// Excel" / "Export To Excel" shown as the list's content allows. Opening the entry screen is
// the registering code's, through the frame's newRequested / editRequested signals.
#include <memory>

#include "core/program/Session.h"
#include "core/receivables/CustomerList.h"
#include "ui/forms/ListFrame.h"

class QAction;
class QMenu;

namespace tolvek {

class TfCustomer : public TfListFrame {
  Q_OBJECT
 public:
  TfCustomer(Session& session, Prompter& prompter, QWidget* parent = nullptr);

  CustomerList& Customers() { return *model_; }
  QMenu* TracingMenu() const { return tracing_; }
  // Shows or hides "Import From Excel" and "Export To Excel" by the table's content.
  void UpdateImportExport();

 public slots:
  void TransactionTracingClick();
  void DownPaymentTracingClick();
  void ImportExcelClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TfCustomer(std::unique_ptr<CustomerList> model, Session& session, Prompter& prompter, QWidget* parent);
  std::optional<std::string> CurrentId() const;

  std::unique_ptr<CustomerList> model_;
  Session& session_;
  Prompter& prompter_;
  QMenu* tracing_ = nullptr;
  QAction* import_ = nullptr;
  QAction* export_ = nullptr;
  bool shown_once_ = false;
};

}  // namespace tolvek
