#pragma once
// The cash and bank registers: detail accounts of the chart in group 10 ("Cash") or 20
// ("Bank"), as every cash screen lists and checks them.
#include <optional>
#include <string>
#include <vector>

#include "core/db/Connection.h"
#include "core/forms/LookupQuery.h"

namespace tolvek {

// The rights modules of the cash screens.
namespace cash_module {
inline constexpr const char* kRegisters = "jenis";
inline constexpr const char* kFundTransfer = "fundtransfer";
}  // namespace cash_module

inline constexpr int kCashGroup = 10;
inline constexpr int kBankGroup = 20;

struct CashRegister {
  std::string id, name, currency;
};

// Every register by code (the register drop-downs of the cash screens).
std::vector<CashRegister> ReadCashRegisters(Connection& db);
// The register of that code; nullopt when the code names no cash or bank detail account.
std::optional<CashRegister> FindCashRegister(Connection& db, const std::string& code);

// The lookup "lookup cash book": "account", "type" ("cash" / "bank"), "account name"; the
// chosen row's data1 is the register's code.
const LookupQuery& RegisterLookup();

}  // namespace tolvek
