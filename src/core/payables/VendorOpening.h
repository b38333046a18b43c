#pragma once
// "Vendor Opening Balance" `TfInitVendor`: the opening bills and debit notes of the vendors.
// Rows have no salesman; "Update" gives every payable account the negated signed total of its
// vendors' opening documents (bills of 1000 and 500 and a debit note of 200 make −1300).
#include "core/documents/PartyOpening.h"

namespace tolvek {

// The payable side's table of differences.
const OpeningSide& VendorOpeningSide();

class VendorOpening : public PartyOpening {
 public:
  VendorOpening(DocumentData& docs, const AppState& state, Prompter& prompter)
      : PartyOpening(docs, state, prompter, VendorOpeningSide()) {}

  static constexpr const char* kCaption = "Vendor Opening Balance";
  static constexpr const char* kPurchaseType = "purchase";
  static constexpr const char* kDebitNoteType = "debit note";
  static constexpr const char* kNoVendor = "please enter vendor id !";
  static constexpr const char* kNoNumber = "please enter invoice no. !";
  static constexpr const char* kNoDate = "please enter bill date !";
  static constexpr const char* kNoTerms = "please enter invoice terms !";
};

}  // namespace tolvek
