/*
 * Supplies the receivable side's OpeningSide as a function-local static built on the first call,
 * from CustomerOpening's captions and messages. The last list pairs each OpeningCheck with its
 * message. kWithinPeriod and kNoAmount are not declared in CustomerOpening itself and come from
 * its base.
 */
#include "core/receivables/CustomerOpening.h"

#include "core/cash/CashData.h"

namespace tolvek {

const OpeningSide& CustomerOpeningSide() {
  using C = CustomerOpening;
  static const OpeningSide side{DocSide::Receivable,
                                C::kCaption,
                                "Customer#",
                                "Customer Name",
                                "isarmodul",
                                "aracc",
                                dptipe::kCustomer,
                                C::kSalesType,
                                C::kCreditNoteType,
                                C::kNoCustomer,
                                true,
                                1,
                                {{OpeningCheck::WithinPeriod, C::kWithinPeriod},
                                 {OpeningCheck::NoDate, C::kNoDate},
                                 {OpeningCheck::NoDueDate, C::kNoDueDate},
                                 {OpeningCheck::NoAmount, C::kNoAmount},
                                 {OpeningCheck::NoSales, C::kNoSales}}};
  return side;
}

}  // namespace tolvek
