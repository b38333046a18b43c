#pragma once
// "Customer Opening Balance" `TfInitCustomer`: the opening documents of the customers. Rows
// carry a salesman; "Update" gives every receivable account the signed total of its
// customers' opening documents.
#include "core/documents/PartyOpening.h"

namespace tolvek {

// The receivable side's table of differences.
const OpeningSide& CustomerOpeningSide();

class CustomerOpening : public PartyOpening {
 public:
  CustomerOpening(DocumentData& docs, const AppState& state, Prompter& prompter)
      : PartyOpening(docs, state, prompter, CustomerOpeningSide()) {}

  static constexpr const char* kCaption = "Customer Opening Balance";
  static constexpr const char* kSalesType = "sales";
  static constexpr const char* kCreditNoteType = "credit note";
  static constexpr const char* kNoCustomer = "please enter customer id !";
  static constexpr const char* kNoDate = "please enter invoice date !";
  static constexpr const char* kNoDueDate = "please enter invoice duedate !";
  static constexpr const char* kNoSales = "please enter sales id !";

  void ChooseCustomer(const std::string& id) { ChooseParty(id); }
  bool HasCustomer() const { return HasParty(); }
  const std::string& CustomerName() const { return PartyName(); }
};

}  // namespace tolvek
