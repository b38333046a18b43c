#pragma once
// Application properties: the numbered company-wide settings of table `myproperties`
// (label in `strvalue`, value in `strdesc`), their defaults, and the exchange rate of a currency.
#include <string>
#include <vector>

#include "core/base/Decimal.h"
#include "core/db/Connection.h"

namespace tolvek {

// Property numbers the ledger and several other modules read by name.
namespace property {
inline constexpr unsigned kRateExchangeExpense = 7511;
inline constexpr unsigned kRateExchangeIncome = 7512;
inline constexpr unsigned kChequeReceiptAccount = 7513;
inline constexpr unsigned kChequeIssuedAccount = 7514;
inline constexpr unsigned kLocalCurrency = 8105;
inline constexpr unsigned kUseProfitCenter = 8107;
inline constexpr unsigned kSingleCompany = 8500;
inline constexpr unsigned kMainCompany = 8501;
inline constexpr unsigned kSubCompanyId = 8502;
inline constexpr unsigned kAutoNumberCashReceipt = 9200;
inline constexpr unsigned kPrefixCashReceipt = 9201;
inline constexpr unsigned kAutoNumberCashPayment = 9202;
inline constexpr unsigned kPrefixCashPayment = 9203;
inline constexpr unsigned kAutoNumberBankReceipt = 9204;
inline constexpr unsigned kPrefixBankReceipt = 9205;
inline constexpr unsigned kAutoNumberBankPayment = 9206;
inline constexpr unsigned kPrefixBankPayment = 9207;
inline constexpr unsigned kAutoNumberChequeReceipt = 9208;
inline constexpr unsigned kPrefixChequeReceipt = 9209;
inline constexpr unsigned kAutoNumberChequePayment = 9210;
inline constexpr unsigned kPrefixChequePayment = 9211;
inline constexpr unsigned kAutoNumberRule = 9400;
inline constexpr unsigned kAutoNumberStart = 9401;
inline constexpr unsigned kAutoNumberDigits = 9402;
inline constexpr unsigned kPrintCashVoucher = 1520;
inline constexpr unsigned kPrintBankVoucher = 1521;
inline constexpr unsigned kPrintChequeVoucher = 1522;
inline constexpr unsigned kUsePinToReprint = 1590;
}  // namespace property

// One default property: its number, its label and its default value.
struct DefaultProperty {
  unsigned id;
  const char* label;
  const char* value;
};

// Every default property, in seeding order.
const std::vector<DefaultProperty>& DefaultProperties();

// Writes every default property that is missing; an existing row keeps its label and value.
// Runs each time the ledger data module connects.
void SeedProperties(Connection& db);

// The value of a property in upper case; an absent property reads as empty text.
std::string PropertyValue(Connection& db, unsigned id);

// The values of several properties in one query, in the order of `ids` (upper case; an
// absent property reads as empty text).
std::vector<std::string> PropertyValues(Connection& db, const std::vector<unsigned>& ids);

// Stores a property's value (the row must exist: the defaults are seeded at every connect).
void SetPropertyValue(Connection& db, unsigned id, const std::string& value);

// The local currency code (property 8105, upper case).
std::string LocalCurrency(Connection& db);

// The rate of a currency against the local currency: 1 for the local currency (and for an
// empty code, which documents of the local currency carry), otherwise `currency`.`currrate`.
// Throws UserError "currency <code> not found !" for a code the table does not hold.
Decimal CurrencyRate(Connection& db, const std::string& currency);

}  // namespace tolvek
