#pragma once
// "Customer Activity" `TfCustAct`: the activity overview over the customers; "History" opens
// the customer's transaction tracing.
#include "ui/documents/PartyActivityWindow.h"

namespace tolvek {

class TfCustAct : public PartyActivityWindow {
  Q_OBJECT
 public:
  TfCustAct(Session& session, Prompter& prompter, QWidget* parent = nullptr);
};

}  // namespace tolvek
