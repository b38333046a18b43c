#pragma once
// The vendor tracing dialogs: "Transaction Tracing" (`TfVendorHist`) and "DownPayment Tracing"
// (`TfVdrDPHist`), the shared party tracing dialogs over the vendor's table.
#include "core/payables/VendorParty.h"
#include "ui/documents/PartyTracingWindows.h"

namespace tolvek {

class TfVendorHist : public TfPartyHist {
  Q_OBJECT
 public:
  TfVendorHist(Session& session, Prompter& prompter, const std::string& id, const std::string& name,
               const std::string& currency, QWidget* parent = nullptr);
};

class TfVdrDPHist : public TfPartyDPHist {
  Q_OBJECT
 public:
  TfVdrDPHist(Session& session, Prompter& prompter, const std::string& id, const std::string& name,
              QWidget* parent = nullptr);
};

}  // namespace tolvek
