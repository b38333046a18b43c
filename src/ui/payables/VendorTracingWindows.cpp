/*
 * Each constructor only forwards its arguments, with a vendor party, to the shared tracing dialog.
 * The downpayment dialog takes no currency.
 */
#include "ui/payables/VendorTracingWindows.h"

namespace tolvek {

TfVendorHist::TfVendorHist(Session& session, Prompter& prompter, const std::string& id,
                           const std::string& name, const std::string& currency, QWidget* parent)
    : TfPartyHist(VendorParty(), session, prompter, id, name, currency, parent) {}

TfVdrDPHist::TfVdrDPHist(Session& session, Prompter& prompter, const std::string& id,
                         const std::string& name, QWidget* parent)
    : TfPartyDPHist(VendorParty(), session, prompter, id, name, parent) {}

}  // namespace tolvek
