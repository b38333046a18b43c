#pragma once
// "Vendor Opening Balance" `TfInitVendor`: the opening-balance screen over the vendors
// ("Vendor Id", opening bills and debit notes without a salesman).
#include "ui/documents/PartyOpeningWindow.h"

namespace tolvek {

class TfInitVendor : public PartyOpeningWindow {
  Q_OBJECT
 public:
  TfInitVendor(Session& session, Prompter& prompter, QWidget* parent = nullptr);
};

}  // namespace tolvek
