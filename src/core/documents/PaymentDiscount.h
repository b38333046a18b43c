#pragma once
// The early-payment discount of a document: its terms' discount percentage of the document's
// net value, while the payment falls within the terms' discount days.
#include <string>

#include "core/base/Date.h"
#include "core/base/Decimal.h"

namespace tolvek {

// What a payment on `paydate` may take off: zero without terms, without a positive base value
// (`jlhfaktur - jlhdisc`), without a document date, or once the discount days have passed.
Decimal EarlyPaymentDiscount(const Decimal& base, const Date& tglfaktur, const std::string& termsid,
                             const Decimal& discday, const Decimal& discpct, const Date& paydate);

}  // namespace tolvek
