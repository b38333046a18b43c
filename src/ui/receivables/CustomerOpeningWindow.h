#pragma once
// "Customer Opening Balance" `TfInitCustomer`: the opening-balance screen over the customers
// ("Customer#", a salesman on every row).
#include "ui/documents/PartyOpeningWindow.h"

namespace tolvek {

class TfInitCustomer : public PartyOpeningWindow {
  Q_OBJECT
 public:
  TfInitCustomer(Session& session, Prompter& prompter, QWidget* parent = nullptr);
};

}  // namespace tolvek
