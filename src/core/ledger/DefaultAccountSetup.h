#pragma once
// The default account dialog `TfSetupApp` ("Default Account Setup"): the accounts that trace
// receivables, hold customer deposits and take the exchange differences, kept as
// application properties 7507, 7508, 7511 and 7512.
#include <string>

#include "core/db/Connection.h"

namespace tolvek {

struct DefaultAccounts {
  std::string receivable;        // txtARAcc, property 7507
  std::string customer_deposit;  // txtARDPAcc, property 7508
  std::string exchange_loss;     // txtAccKurs, property 7511
  std::string exchange_income;   // txtAccKursJual, property 7512

  bool operator==(const DefaultAccounts&) const = default;
};

class DefaultAccountSetup {
 public:
  static constexpr const char* kFormName = "TfSetupApp";
  static constexpr const char* kCaption = "Default Account Setup";
  static constexpr unsigned kReceivable = 7507;
  static constexpr unsigned kCustomerDeposit = 7508;
  static constexpr unsigned kExchangeLoss = 7511;
  static constexpr unsigned kExchangeIncome = 7512;

  // The connection of the ledger data module, whose connect seeds the properties.
  explicit DefaultAccountSetup(Connection& db) : db_(db) {}

  DefaultAccounts Load();
  // "Apply": writes all four (account codes are upper case, as every typed code).
  void Apply(const DefaultAccounts& accounts);

 private:
  Connection& db_;
};

}  // namespace tolvek
