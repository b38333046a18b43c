#include "core/documents/PartySide.h"

namespace tolvek {

std::string TooLongMessage(const std::string& caption) { return caption + " is too long !"; }

size_t CharacterCount(const std::string& text) {
  size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

std::string BuildPartyBalances(BalanceBuilder& builder, DocSide side, const std::string& id) {
  // The vendor table is small beside its documents: one build serves the list and a delete.
  return side == DocSide::Receivable ? builder.BuildCustomerBalances(id)
                                     : builder.BuildVendorBalances();
}

std::string BuildPartyPaid(BalanceBuilder& builder, DocSide side, const std::string& id) {
  return side == DocSide::Receivable ? builder.BuildReceivablePaid(id, {})
                                     : builder.BuildPayablePaid(id, {});
}

}  // namespace tolvek
