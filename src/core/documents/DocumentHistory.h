#pragma once
// The payment history of a receivable document (`TfDocumentHistory`, "payment history" / "credit note
// history"): every settling voucher of the receivable side that names the document, in the
// archive databases of earlier periods first and then in the working one.
#include <cstdint>
#include <string>
#include <vector>

#include "core/documents/DocumentData.h"
#include "core/documents/DocumentKind.h"

namespace tolvek {

// One history line (`ARHist`).
struct PaymentHistoryLine {
  Date tanggal;         // the voucher's date
  std::string paidno;   // the voucher's number
  std::string currency;
  Decimal rate;
  Decimal amtpaid;      // the settled amount
};

struct PaymentHistory {
  std::string caption;
  std::string nofaktur;
  Date tglfaktur;
  std::string party;     // the customer's or vendor's name
  Decimal amount;        // jlhtotal
  Decimal paid;          // amtpaid
  Decimal Balance() const { return amount - paid; }
  std::vector<PaymentHistoryLine> lines;
};

// The database names of earlier periods of the company whose database is `current`: the
// name cut before its first "_0", followed by "_0" and anything.
std::vector<std::string> ArchiveDatabases(Connection& db, const std::string& current);

// The history of document `becreff`; empty lines when there is none.
PaymentHistory ReadPaymentHistory(const DocumentKind& kind, DocumentData& docs, int64_t becreff);

}  // namespace tolvek
