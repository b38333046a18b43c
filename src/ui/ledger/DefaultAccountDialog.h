#pragma once
// The default account dialog `TfSetupApp` over DefaultAccountSetup: four account fields with
// a lookup button each; Apply writes all four and closes.
#include <functional>
#include <optional>
#include <string>

#include "core/ledger/DefaultAccountSetup.h"
#include "ui/forms/GuardedDialog.h"

class QLineEdit;

namespace tolvek {

class TfSetupApp : public GuardedDialog {
  Q_OBJECT
 public:
  // lookup answers the account chosen for a field's current value (nullopt = cancelled).
  using AccountLookup = std::function<std::optional<std::string>(const std::string& current)>;

  TfSetupApp(DefaultAccountSetup& model, AccountLookup lookup, Prompter& prompter,
             QWidget* parent = nullptr);
  DefaultAccounts Accounts() const;

 public slots:
  void btnApplyClick();

 private:
  QWidget* AccountField(const char* name, QLineEdit*& edit, const std::string& value);
  DefaultAccountSetup& model_;
  AccountLookup lookup_;
  QLineEdit* receivable_ = nullptr;
  QLineEdit* deposit_ = nullptr;
  QLineEdit* loss_ = nullptr;
  QLineEdit* income_ = nullptr;
};

}  // namespace tolvek
