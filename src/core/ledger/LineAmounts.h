#pragma once
// The amount rule of every debit/credit line (journal lines, opening balances, later every
// document's journal lines): a line holds an amount on one side only. An amount typed on one
// side clears the other; a negative amount goes to the other side as a positive one; a zero
// only clears the side it was typed on.
#include "core/base/Decimal.h"

namespace tolvek {

inline void SetLineSide(Decimal& debit, Decimal& credit, const Decimal& amount, bool on_debit) {
  const bool to_debit = on_debit == (amount >= Decimal());
  Decimal& side = to_debit ? debit : credit;
  Decimal& other = to_debit ? credit : debit;
  side = amount.Abs();
  if (!amount.IsZero()) other = Decimal();
}

}  // namespace tolvek
