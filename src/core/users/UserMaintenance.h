#pragma once
// The user maintenance screen `TfmySQLNewUsers`: users, their rights by module, member
// lists, passwords, and security codes issued by an administrator. It works on a connection
// of its own to the company database and only while the viewed period is the open one.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/base/Prompter.h"
#include "core/db/Connection.h"
#include "core/state/MainModule.h"
#include "core/users/Users.h"

namespace tolvek {

inline constexpr const char* kOwnAuthorizationRefused = "unable to change your own authorization !";
// A non-first administrator may not take over the supervisor's account.
inline constexpr const char* kFirstUserProtected = "unable to change the first user !";
inline constexpr const char* kNoSecurityRight = "you are not allowed to issue security codes !";

// A module of the focused tab: its "title" row, ticked when the selected user holds any
// row of the module.
struct UserModuleRow {
  std::string module_id;
  std::string description;
  bool ticked = false;
};

// A right of the focused module, ticked when the selected user holds it; `by_default` is
// the catalogue's `defvalue`.
struct UserRightRow {
  std::string module_id, right_id, description;
  bool by_default = true;
  bool ticked = false;
};

struct NewUserInput {
  std::string user_id, user_name, password, verify;
};

class UserMaintenance {
 public:
  // Opens the screen's own connection; the administrator is the logged-in user. Throws
  // std::logic_error while another period than the open one is viewed.
  UserMaintenance(MainModule& main, UserService& users, Prompter& prompter);

  // Whether the screen may be offered: only while the open period is viewed.
  static bool Available(const AppState& state) { return !state.ReadOnly(); }

  const std::string& AdministratorId() const { return admin_id_; }
  bool AdministratorIsFirst() const { return admin_first_; }

  // The user picker ("Select User"): `nouser` of every user.
  std::vector<std::string> UserIds();
  // The tabs: one per `groupmod` of the catalogue, in catalogue order.
  std::vector<std::string> Groups();

  // Selects a user (or none with an empty id); selecting oneself as a non-first
  // administrator shows the refusal and leaves the rights read-only.
  void SelectUser(const std::string& user_id);
  const std::string& SelectedUser() const { return selected_; }
  bool HasSelection() const { return !selected_.empty(); }
  // False for one's own rights unless one is the first user.
  bool RightsEditable() const;

  // The modules of a tab the administrator holds, ordered by `nourut`.
  std::vector<UserModuleRow> Modules(const std::string& group);
  // The rights of a module the administrator may grant (all for the first user).
  std::vector<UserRightRow> Rights(const std::string& module_id);
  // Ticks or unticks a right of the selected user; ticking also grants the module's title.
  void SetRight(const std::string& module_id, const std::string& right_id, bool ticked);
  // Ticking a module ticks its rights with `defvalue` 1 (at least its title is granted);
  // unticking unticks all its rights and keeps the title row.
  void SetModule(const std::string& module_id, bool ticked);

  // New User's Apply: checks, creates the user without rights and selects him.
  void NewUser(const NewUserInput& input);
  // Set Password for the selected user.
  void SetPassword(const std::string& password, const std::string& confirmation);
  // Delete User after the confirmation; true when the user was deleted.
  bool DeleteUser();

  // Member Of: the selected user's trimmed member list.
  std::string MemberList();
  // Check Names: every non-empty line must name a user.
  void CheckNames(const std::string& text);
  // Apply of Member Of: Check Names, then stores the trimmed text.
  void ApplyMembers(const std::string& text);

  // Apply All: after ApplyAllQuestion is answered Yes the selected user receives exactly the
  // administrator's rights in every module; "Done.". Nothing happens for the administrator
  // himself or on No; answers whether rights were copied.
  bool ApplyAll();
  static std::string ApplyAllQuestion(const std::string& user_id) {
    return "give " + user_id + " every right you hold, in every module ?\r\nthe rights " + user_id +
           " holds now are replaced.";
  }

  // Generate Security Code: offered to an administrator holding (SYSTEM, SECURITY).
  bool CanIssueSecurityCodes();
  std::vector<std::string> IssueSecurityCodes(int count);

 private:
  int64_t SelectedNumber() const;
  bool IsOwn(const std::string& user_id) const;
  void RequireSelection() const;
  void RequireEditableRights() const;
  void RequireNotProtected(const std::string& user_id);
  bool IsFirstUser(const std::string& user_id);
  void RequireGrantableMembers(const std::vector<std::string>& members);
  bool HoldsOnlyGrantableRights(const std::string& user_id, std::vector<std::string>& path);
  void WritePassword(const std::string& user_id, const std::string& password);
  void GrantRight(const std::string& module_id, const std::string& right_id);
  void GrantTitle(const std::string& module_id);
  bool ModuleOffered(const std::string& module_id);

  UserService& users_;
  Prompter& prompter_;
  Connection db_;
  std::string admin_id_;
  std::optional<int64_t> admin_number_;  // none for the service login
  bool admin_first_ = false;             // the first user, or the service login
  std::string selected_;
  int64_t selected_number_ = -1;
  // Modules unticked since the user was selected: their title row stays, but they show
  // unticked until the user is selected again.
  std::set<std::string> unticked_modules_;
};

// The command line's Generate Security Code: logs the user in with his password (the
// login's messages go to the main module's prompter), requires (SYSTEM, SECURITY) and issues
// the codes on his authority. Answers nullopt when the login failed; throws UserError with
// kNoSecurityRight when the right is missing.
std::optional<std::vector<std::string>> IssueSecurityCodesWithLogin(MainModule& main,
                                                                    const LoginInput& login,
                                                                    int count);

}  // namespace tolvek
