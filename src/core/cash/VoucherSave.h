#pragma once
// Saving a receipt or payment voucher as one unit of work: every check first, then unpost
// the earlier version, write the voucher row, its detail and settlement rows, post it and
// rewrite its down-payment rows. The receipt and payment screens save through it.
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/cash/CashData.h"
#include "core/database/DocumentNumbers.h"

namespace tolvek {

// A detail line (`avncost`): income, expense, discount or down-payment line.
struct VoucherLine {
  std::string acccode;
  Decimal jumlah;       // in the voucher currency, zero or more (a zero line posts nothing)
  std::string status;   // "CR" or "DB": the side `acccode` is posted on
  std::string keterangan;
  std::string costctr;
  bool isdp = false;    // a down-payment line (party = custid on receipts, suppid on payments)
  std::string custid;   // empty: the voucher's customer
  std::string suppid;   // empty: the voucher's vendor
  std::string nopanjar;
};

// A settled receivable or payable document (`invoice`).
struct VoucherSettlement {
  std::string nofaktur;
  Decimal amount;        // open amount when chosen (negative for credit and debit notes)
  Decimal paid;          // applied including the discount (negative for credit and debit notes)
  std::string type = "F";  // "F" invoice or bill, "K" credit note, "D" debit note
  Decimal cashdiscount;
};

// A receipt (transtype "1", type "2" customer payment or "4" other receipt) or a payment
// (transtype "2", type "2" bill payment or "4" other payment) as the screen holds it.
struct VoucherDocument {
  int64_t becreff = 0;     // 0 for a new voucher
  std::string nobukti;     // typed number; generated for a new voucher when auto numbering is on
  std::string preid;       // prefix typed in front of a generated number
  std::string transtype = "1";
  std::string type = "4";
  std::string jenis;       // the register
  std::string currency;    // empty: the register's currency
  Decimal rate;            // ignored (1) for the local currency
  Decimal jumlah;
  Date tglbukti;
  std::string keterangan;
  std::string costctr;
  std::string custid;
  std::string suppid;
  int cashtype = 0;        // 0 cash, 1 bank, 2 cheque
  std::vector<VoucherLine> lines;
  std::vector<VoucherSettlement> settlements;  // type "2" only
};

struct SavedVoucher {
  std::string nobukti;
  int64_t becreff = 0;
};

// The numbering of a voucher kind: auto number, prefix and fixed-prefix properties.
struct VoucherNumbering {
  bool auto_number = false;
  bool fixed_prefix = true;
  NumberRequest request;  // field, table, condition and prefix (property prefix + preid)
};
VoucherNumbering VoucherNumberingFor(Connection& db, const std::string& transtype, const std::string& type,
                                     const std::string& preid, const Date& date);

inline constexpr const char* kVoucherNumberUsedMessage =
    "Voucher No# already used in another module !\r\nPlease use other voucher number !";
inline constexpr const char* kVoucherNumberExistsMessage = "Voucher No# already exist !";
inline constexpr const char* kVoucherNumberBlankMessage = "Voucher No# should not left blank !";
inline constexpr const char* kVoucherReadOnlyMessage = "this voucher is locked and can not be changed !";

// Checks the voucher (throwing UserError with nothing written), then saves it as one unit of
// work. Answers the number and record number it was stored under.
SavedVoucher SaveVoucher(CashData& cash, const VoucherDocument& voucher);

// The checks alone, as SaveVoucher runs them before its first write; answers the voucher with
// its currency and rate settled (currency of the register; rate 1 for the local currency).
VoucherDocument CheckVoucher(CashData& cash, const VoucherDocument& voucher);

}  // namespace tolvek
