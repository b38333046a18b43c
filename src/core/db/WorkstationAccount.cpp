/*
 * Creates a server account for each workstation and grants it database rights by name pattern, so
 * that every database except the server schemas is covered. AddPatterns walks names character by
 * character: a prefix that cannot lead to a server schema becomes one "prefix%" pattern, and a
 * prefix that can is descended into. CreateWorkstationAccount then sends one grant per pattern,
 * plus the server-wide rights, in one batch.
 */
#include "core/db/WorkstationAccount.h"

#include <algorithm>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/PrivateServer.h"
#include "core/db/WorkstationKey.h"

namespace tolvek {
namespace {

constexpr const char* kAnyHost = "%";
constexpr std::string_view kNameCharacters = "abcdefghijklmnopqrstuvwxyz0123456789_";
const std::vector<std::string> kServerSchemas = {"mysql", "sys"};

constexpr const char* kDatabaseRights =
    "select, insert, update, delete, create, drop, index, alter, create temporary tables, "
    "lock tables, create view, show view, create routine, alter routine, execute, trigger, "
    "references";
constexpr const char* kServerRights = "process, reload";

std::string PatternText(const std::string& name) {
  std::string out;
  for (char c : name) {
    // In a grant-table pattern '_' matches any single character, so it is escaped here: left bare,
    // "m_%" would also match mysql.
    if (c == '_') out += '\\';
    out += c;
  }
  return out;
}

// Covers every name that starts with `prefix` (a prefix of a server schema's name, or empty)
// except the server schemas themselves.
void AddPatterns(const std::string& prefix, std::vector<std::string>& out) {
  const bool is_schema =
      std::find(kServerSchemas.begin(), kServerSchemas.end(), prefix) != kServerSchemas.end();
  // Each proper prefix of a schema name is a name of its own and gets an exact pattern. For
  // "mysql" the walk yields "m", "my", "mys" and "mysq", with "mya%" and the like beside them.
  // "mysql" itself is skipped, followed by "mysqla%" through "mysql\_%".
  if (!prefix.empty() && !is_schema) out.push_back(PatternText(prefix));
  for (char c : kNameCharacters) {
    const std::string next = prefix + c;
    const bool leads_to_schema =
        std::any_of(kServerSchemas.begin(), kServerSchemas.end(),
                    [&](const std::string& schema) { return schema.rfind(next, 0) == 0; });
    if (leads_to_schema) {
      AddPatterns(next, out);
    } else {
      out.push_back(PatternText(next) + "%");
    }
  }
}

}  // namespace

std::string WorkstationAccountName() { return "tolvek_" + ToLower(WorkstationKey()); }

bool CanCreateAccounts(Connection& admin) {
  // The grantee is rebuilt in the quoted form the table uses, so root@localhost becomes
  // 'root'@'localhost'; a matching row there means the global CREATE USER privilege.
  return !admin
              .Query(
                  "select privilege_type from information_schema.user_privileges where "
                  "privilege_type='CREATE USER' and "
                  "grantee=concat('''',substring_index(current_user(),'@',1),'''@''',"
                  "substring_index(current_user(),'@',-1),'''')")
              .Empty();
}

std::vector<std::string> CompanyDatabasePatterns() {
  std::vector<std::string> patterns;
  AddPatterns("", patterns);
  return patterns;
}

WorkstationAccount CreateWorkstationAccount(Connection& admin, const std::string& user,
                                            bool require_tls) {
  WorkstationAccount account{user, NewServerPassword()};
  try {
    admin.Execute(std::string("create or replace user ?@? identified by ?") +
                      (require_tls ? " require ssl" : ""),
                  {user, kAnyHost, account.password});
  } catch (const DbError& e) {
    // The error is raised again without the statement text, which held the password.
    throw DbError(e.Number(), "cannot create the server account " + user + ": " + e.what());
  }
  std::string grants = admin.Render("grant " + std::string(kServerRights) + " on *.* to ?@?",
                                    {user, kAnyHost});
  for (const std::string& pattern : CompanyDatabasePatterns()) {
    grants += ";\n" + admin.Render("grant " + std::string(kDatabaseRights) + " on ?.* to ?@?",
                                   {SqlFragment{"`" + pattern + "`"}, user, kAnyHost});
  }
  admin.ExecuteBatch(grants);
  return account;
}

}  // namespace tolvek
