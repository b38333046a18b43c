#pragma once
// The start-up's windows answered by a script: no wizard, no chooser, a printer, the first
// user ADMIN with password "PW", and the logins queued in `logins` (none left = Cancel).
#include <deque>
#include <optional>
#include <string>

#include "core/database/CompanyProfile.h"
#include "core/state/StartupHooks.h"
#include "core/users/Users.h"

namespace tolvek::test {

class ScriptedWindows : public StartupHooks, public CompanyProfileDialogs, public UserDialogs {
 public:
  std::deque<std::optional<LoginInput>> logins;
  std::optional<ConnectionWizardResult> RunConnectionWizard(const std::string&) override {
    return std::nullopt;
  }
  void ShowSplash(const std::string&, const std::string&, int) override {}
  std::optional<int> DefaultPrinterIndex() override { return 0; }
  std::string ChooseCompany() override { return {}; }
  bool RunNewCompanyWizard() override { return false; }
  std::optional<CompanyProfileInput> EditCompanyProfile(const CompanyProfileInput&, bool) override {
    return std::nullopt;
  }
  std::optional<std::pair<Date, Date>> EditResetPeriod(const std::string&, const Date&,
                                                       const Date&) override {
    return std::nullopt;
  }
  std::optional<FirstUserInput> EnterFirstUser() override {
    return FirstUserInput{"ADMIN", "Admin", "PW", "PW"};
  }
  std::optional<LoginInput> EnterLogin(const std::string&) override {
    if (logins.empty()) return std::nullopt;
    std::optional<LoginInput> next = logins.front();
    logins.pop_front();
    return next;
  }
};

}  // namespace tolvek::test
