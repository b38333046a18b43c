/*
 * Supplies the payable settings of the shared opening balance screen, built once on first call.
 * Its captions, document types and messages come from VendorOpening's constants.
 */
#include "core/payables/VendorOpening.h"

#include "core/cash/CashData.h"

namespace tolvek {

const OpeningSide& VendorOpeningSide() {
  using V = VendorOpening;
  // The fields are positional and follow OpeningSide's member order. false and -1 are kept as
  // given, and each opening check is paired with its message.
  static const OpeningSide side{DocSide::Payable,
                                V::kCaption,
                                "Vendor Id",
                                "Vendor Name",
                                "isapmodul",
                                "apacc",
                                dptipe::kVendor,
                                V::kPurchaseType,
                                V::kDebitNoteType,
                                V::kNoVendor,
                                false,
                                -1,
                                {{OpeningCheck::NoNumber, V::kNoNumber},
                                 {OpeningCheck::NoDate, V::kNoDate},
                                 {OpeningCheck::WithinPeriod, V::kWithinPeriod},
                                 {OpeningCheck::NoTerms, V::kNoTerms},
                                 {OpeningCheck::NoAmount, V::kNoAmount}}};
  return side;
}

}  // namespace tolvek
