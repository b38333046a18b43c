/*
 * Reads the four default account codes from their properties as stored, and writes them back
 * trimmed and upper-cased.
 */
#include "core/ledger/DefaultAccountSetup.h"

#include "core/base/Text.h"
#include "core/database/Properties.h"

namespace tolvek {

DefaultAccounts DefaultAccountSetup::Load() {
  return {PropertyValue(db_, kReceivable), PropertyValue(db_, kCustomerDeposit),
          PropertyValue(db_, kExchangeLoss), PropertyValue(db_, kExchangeIncome)};
}

void DefaultAccountSetup::Apply(const DefaultAccounts& accounts) {
  // Apply writes all four properties every time, including any that did not change.
  SetPropertyValue(db_, kReceivable, ToUpper(Trim(accounts.receivable)));
  SetPropertyValue(db_, kCustomerDeposit, ToUpper(Trim(accounts.customer_deposit)));
  SetPropertyValue(db_, kExchangeLoss, ToUpper(Trim(accounts.exchange_loss)));
  SetPropertyValue(db_, kExchangeIncome, ToUpper(Trim(accounts.exchange_income)));
}

}  // namespace tolvek
