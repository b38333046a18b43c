#pragma once
// The held rows of a receipt or payment voucher as its grids show them: documents settled
// with their calculated fields, and cheques received or issued.
#include <cstdint>
#include <string>

#include "core/base/Date.h"
#include "core/base/Decimal.h"

namespace tolvek {

// One document settled (`invoice`), with what the grid shows beside it.
struct ReceiptDocumentRow {
  std::string nofaktur;
  std::string type = "F";   // "F" invoice or bill, "K" credit note, "D" debit note
  Decimal amount;           // the open amount when chosen (negative for notes)
  Decimal paid;             // nettpaid + cashdiscount
  Decimal cashdiscount;     // "Discount"
  Decimal nettpaid;         // "Paid"
  std::string party, party_name, uraian;
  Date tglfaktur, jthtmp;

  Decimal Sisa() const { return amount - paid; }
};

// One cheque of the voucher: received (`giroin`) or issued (`giroout`).
struct ReceiptCheque {
  std::string nogiro;
  std::string bankgiro;    // received: "Bank Name"; issued: "Bank Account" (a register)
  std::string owner;       // received: `pemilik` "Cheque Owner"; issued: `kepada` "Pay To"
  std::string party;       // custid / suppid
  std::string keterangan;
  std::string status = "N";
  Date jatuhtmp;           // "DueDate"
  Decimal nilaigiro;       // "Amount"
};

// "outstanding" / "deposit" / "canceled" for status "N" / "C" / "T".
std::string ChequeStatusText(const std::string& status);

}  // namespace tolvek
