#pragma once
// The journals and opening balances of cheques: clearing an incoming cheque into a bank,
// an outgoing cheque out of its drawee bank, and the cheque accounts' opening balances made
// of the cheques carried over from before the first period.
#include <string>

#include "core/cash/CashData.h"

namespace tolvek {

// Cheque statuses (`giroin`.`status`, `giroout`.`status`).
namespace cheque_status {
inline constexpr const char* kOutstanding = "N";
inline constexpr const char* kCleared = "C";
inline constexpr const char* kRejected = "T";
}  // namespace cheque_status

// Writes the "CASH RECEIPTS" journal of incoming cheque X (debit `bankid`, credit
// `giroacccode`, dated `tglcair`) in place of any earlier one, and marks it cleared ("C").
// Journal and status change are one unit of work. A cheque that does not exist changes nothing.
void ClearIncomingCheque(CashData& cash, const std::string& nogiro);

// Writes the "CASH PAYMENTS" journal of outgoing cheque X (debit `giroacccode`, credit
// `bankgiro`, dated `tglcair`) and marks it drawn ("C"), as one unit of work.
void ClearOutgoingCheque(CashData& cash, const std::string& nogiro);

// Whether carried-over cheques can be entered: the working period is the company's current
// period and is its first one.
bool ChequeOpeningPeriod(const CashData& cash);

// The opening balance of the cheque receipt account (property 7513): the sum of the
// carried-over incoming cheques. Only in the first period while it is current.
void SetIncomingChequeOpening(CashData& cash);

// The opening balance of the cheque issued account (property 7514): minus the sum of the
// carried-over outgoing cheques (a credit balance). Only in the first period while current.
void SetOutgoingChequeOpening(CashData& cash);

// The home value of a cheque amount: times the rate when the currency is not the local one.
Decimal ChequeHomeValue(const CashData& cash, const std::string& currency, const Decimal& amount,
                        const Decimal& rate);

}  // namespace tolvek
