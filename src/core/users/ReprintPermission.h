#pragma once
// The one-time security code that authorises reprinting a printed document. A code in
// `pinlist` carries the authority of the user it was issued for and is consumed by its
// first use, on whichever workstation comes first.
#include <functional>
#include <optional>
#include <string>

#include "core/db/Connection.h"

namespace tolvek {

class UserService;

// The security-code dialog `TfAskPermision` ("Enter Code To Unblock Transaction").
class SecurityCodeDialog {
 public:
  virtual ~SecurityCodeDialog() = default;
  // The code typed in `mPIN`, or nullopt on Cancel.
  virtual std::optional<std::string> AskSecurityCode() = 0;
};

// Whether a named user holds (module, right), directly or through member lists.
using UserRightCheck = std::function<bool(const std::string& user_id, const std::string& module,
                                          const std::string& right)>;

// Asks for a code and answers whether the reprint may go ahead: false on Cancel, an empty
// code, an unknown code or a code another workstation used first; otherwise true, or, when
// a module is named, whether the code's user holds that right. A known code is consumed
// whatever the rights check answers.
bool AskReprintPermission(Connection& db, SecurityCodeDialog& dialog,
                          const UserRightCheck& user_has_right, const std::string& module,
                          const std::string& right);
// The same with the users service's `UserHasRight`.
bool AskReprintPermission(Connection& db, SecurityCodeDialog& dialog, UserService& users,
                          const std::string& module, const std::string& right);

}  // namespace tolvek
