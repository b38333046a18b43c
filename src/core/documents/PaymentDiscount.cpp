/*
 * Returns base × discpct / 100 only when base, terms id, document date, discount days and percent
 * are all set and the payment falls no later than document date plus whole discount days.
 */
#include "core/documents/PaymentDiscount.h"

#include "core/base/Text.h"

namespace tolvek {

Decimal EarlyPaymentDiscount(const Decimal& base, const Date& tglfaktur, const std::string& termsid,
                             const Decimal& discday, const Decimal& discpct, const Date& paydate) {
  if (!(base > Decimal()) || Trim(termsid).empty() || tglfaktur.IsNull()) return Decimal();
  if (!(discday > Decimal()) || !(discpct > Decimal())) return Decimal();
  if (tglfaktur.AddDays(discday.Truncate()) < paydate) return Decimal();
  return base * discpct / Decimal::FromInt(100);
}

}  // namespace tolvek
