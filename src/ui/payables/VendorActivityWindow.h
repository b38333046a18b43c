#pragma once
// "Vendor Activity" `TfVdrAct`: the activity overview over the vendors.
#include "ui/documents/PartyActivityWindow.h"

namespace tolvek {

class TfVdrAct : public PartyActivityWindow {
  Q_OBJECT
 public:
  // `history` opens the vendor's transaction tracing; none leaves "History" disabled.
  TfVdrAct(Session& session, Prompter& prompter, History history = {}, QWidget* parent = nullptr);
};

}  // namespace tolvek
