#pragma once
// The customer tracing dialogs: "Transaction Tracing" (`TfCustHist`) and "DownPayment Tracing"
// (`TfCustDPHist`), the shared party tracing dialogs over the customer's table.
#include "core/receivables/CustomerEntry.h"
#include "ui/documents/PartyTracingWindows.h"

namespace tolvek {

class TfCustHist : public TfPartyHist {
  Q_OBJECT
 public:
  TfCustHist(Session& session, Prompter& prompter, const std::string& id, const std::string& name,
             const std::string& currency, QWidget* parent = nullptr);
};

class TfCustDPHist : public TfPartyDPHist {
  Q_OBJECT
 public:
  TfCustDPHist(Session& session, Prompter& prompter, const std::string& id, const std::string& name,
               QWidget* parent = nullptr);
};

}  // namespace tolvek
