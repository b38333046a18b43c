#pragma once
// Users, groups and access rights of a company: the rights catalogue and the first user,
// the login, the rights checks every screen asks, password change and Delete All Users.
#include <functional>
#include <optional>
#include <string>

#include "core/base/Prompter.h"
#include "core/state/MainModule.h"
#include "core/state/StartupHooks.h"

namespace tolvek {

struct FirstUserInput {
  std::string user_id, user_name, password, verify;
};
// The first-user dialog's checks in order; the message of the first failure or nullopt.
std::optional<std::string> CheckFirstUser(const FirstUserInput& input);

struct LoginInput {
  std::string user_id, password;
  bool optimize = false;  // "Perfom data optimization before login"
};

// The built-in service login: off unless the workstation's settings name an id and password.
struct ServiceLogin {
  std::string user_id, password;
  bool Enabled() const { return !user_id.empty() && !password.empty(); }
};

// Where the enciphered settings file keeps the service login (values 31 and 32).
inline constexpr int kSettingsServiceUser = 31;
inline constexpr int kSettingsServicePassword = 32;
// The service login of a settings text; off when either value is missing or empty.
ServiceLogin ReadServiceLogin(const std::string& settings_text);

// The windows of the users part.
class UserDialogs {
 public:
  virtual ~UserDialogs() = default;
  // `TfFirstUsr`; the view runs CheckFirstUser before it closes with Ok.
  virtual std::optional<FirstUserInput> EnterFirstUser() = 0;
  // `TfmyLogin` with the user id prefilled; nullopt on Cancel.
  virtual std::optional<LoginInput> EnterLogin(const std::string& prefill_user_id) = 0;
};

struct EditRights {
  bool ins = false, edit = false, del = false;
};

class UserService : public LoginService {
 public:
  UserService(MainModule& main, UserDialogs& dialogs, Progress& progress, ServiceLogin service = {})
      : main_(main), dialogs_(dialogs), progress_(progress), service_(std::move(service)) {}

  void SetServiceLogin(ServiceLogin service) { service_ = std::move(service); }
  // Runs after a successful login (the start-up's StartSession).
  void OnLogin(std::function<void()> start_session) { start_session_ = std::move(start_session); }

  void EnsureModulesAndFirstUser() override;
  // `UserLogin`: at most three attempts.
  bool RunLogin() override;
  // One login attempt with the dialog's values (also used by tests and the command line).
  bool TryLogin(const LoginInput& input);

  bool HasRight(const std::string& module, const std::string& right);
  EditRights GetEditRights(const std::string& module);
  bool UserHasRight(const std::string& user_id, const std::string& module, const std::string& right);
  bool IsServiceLogin() const;
  // The logged-in user is the company's first user (`isfirst`), the supervisor; the service
  // login counts as one.
  bool IsFirstUser();

  // Change Password's Apply; throws UserError for the dialog's checks.
  void ChangeOwnPassword(const std::string& password, const std::string& confirmation);
  // Delete All Users; true when done (the caller then ends the process).
  bool DeleteAllUsers();

 private:
  void RefreshCatalogue(int64_t first_user);
  void CreateFirstUser(const FirstUserInput& input);
  void RunLoginOptimization(bool full);
  bool UserHasRightVisited(const std::string& user_id, const std::string& module,
                           const std::string& right, std::vector<std::string>& path);
  bool MembersHaveRight(const std::string& member_list, const std::string& module,
                        const std::string& right, std::vector<std::string>& path);
  std::string ModuleScript() const;

  MainModule& main_;
  UserDialogs& dialogs_;
  Progress& progress_;
  ServiceLogin service_;
  std::function<void()> start_session_;
};

// The operating-system account name of the person at the workstation (login prefill).
std::string WorkstationUserName();

}  // namespace tolvek
