#pragma once
// The list of customers or vendors (`TfCustomer` "Customer List", `TfVendor` "Vendor List")
// over the core's PartyList: balances, the "Tracing" submenu ("Transaction Tracing",
// "DownPayment Tracing"), and "Import From Excel" / "Export To Excel" shown as the list's
// content allows. Opening the entry screen is the registering code's, through the frame's
// newRequested / editRequested signals.
#include <memory>

#include "core/documents/PartyList.h"
#include "core/program/Session.h"
#include "ui/forms/ListFrame.h"

class QAction;
class QMenu;

namespace tolvek {

class TfPartyList : public TfListFrame {
  Q_OBJECT
 public:
  TfPartyList(const PartyInfo& info, Session& session, Prompter& prompter,
              QWidget* parent = nullptr);

  PartyList& Parties() { return *model_; }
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
  TfPartyList(std::unique_ptr<PartyList> model, Session& session, Prompter& prompter,
              QWidget* parent);
  std::optional<std::string> CurrentId() const;

  std::unique_ptr<PartyList> model_;
  Session& session_;
  Prompter& prompter_;
  QMenu* tracing_ = nullptr;
  QAction* import_ = nullptr;
  QAction* export_ = nullptr;
  bool shown_once_ = false;
};

}  // namespace tolvek
