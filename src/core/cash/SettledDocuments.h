#pragma once
// The documents a voucher settles, as its print lines show them: every `invoice` row of the
// voucher joined to its receivable (`icslm`) or payable (`icbym`) document, read with one
// statement for the whole voucher.
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Decimal.h"
#include "core/db/Connection.h"

namespace tolvek {

struct SettledDocument {
  std::string nofaktur;
  bool receivable = true;  // from `icslm`; false: from `icbym`
  bool note = false;       // a credit note (receivable) or debit note (payable); else an invoice
  std::string account;     // the document's `aracc` / `apacc`
  std::string party;       // the customer's or vendor's name
  Decimal paid;            // |paid| of the settlement row
};

// Invoices and notes only (document `tipe` "1" and "2"), in document-number order; for a
// number on both sides the receivable one first. `receiving` and `paying` choose the sides.
std::vector<SettledDocument> ReadSettledDocuments(Connection& db, int64_t becreff, bool receiving, bool paying);

}  // namespace tolvek
