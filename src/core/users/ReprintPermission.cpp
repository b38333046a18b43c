#include "core/users/ReprintPermission.h"

#include "core/base/Text.h"
#include "core/users/Users.h"

namespace tolvek {

bool AskReprintPermission(Connection& db, SecurityCodeDialog& dialog,
                          const UserRightCheck& user_has_right, const std::string& module,
                          const std::string& right) {
  const std::optional<std::string> typed = dialog.AskSecurityCode();
  if (!typed) return false;
  const std::string code = ToUpper(Trim(*typed));
  if (code.empty()) return false;
  Result found = db.Query("select pinno,userid from pinlist where pinno=?", {code});
  if (found.Empty()) return false;
  const std::string user_id = found.First().Text("userid");
  // The delete is the claim: when two workstations use one code at the same moment only
  // the one whose delete removed the row may go ahead.
  if (db.Execute("delete from pinlist where pinno=?", {code}) == 0) return false;
  if (module.empty()) return true;
  return user_has_right && user_has_right(user_id, module, right);
}

bool AskReprintPermission(Connection& db, SecurityCodeDialog& dialog, UserService& users,
                          const std::string& module, const std::string& right) {
  return AskReprintPermission(
      db, dialog,
      [&users](const std::string& user_id, const std::string& m, const std::string& r) {
        return users.UserHasRight(user_id, m, r);
      },
      module, right);
}

}  // namespace tolvek
