#pragma once
// The server account a workstation works with. It holds what the program needs on company
// databases and nothing of the server's administration:
//   on every database except the server's own schemas `mysql` and `sys`: select, insert,
//     update, delete, create and drop (databases too: companies, archives, copies), index,
//     alter, create temporary tables, lock tables, create view, show view, create routine,
//     alter routine, execute, trigger, references;
//   server-wide: PROCESS (the closing check sees the other connections) and RELOAD (flush
//     tables before optimizing and at logout).
// It has no FILE, SUPER, GRANT OPTION, CREATE USER or other account management, and no right
// on the `mysql` schema. The server's root account is only used to create it.
#include <string>
#include <vector>

#include "core/db/Connection.h"

namespace tolvek {

struct WorkstationAccount {
  std::string user;
  std::string password;
};

// "tolvek_" + the workstation key in lower case: one account per workstation, so that setting
// up one workstation never changes the password another one uses.
std::string WorkstationAccountName();

// Whether the connection's account may create accounts (CREATE USER): then the set-up can give
// the workstation an account of its own.
bool CanCreateAccounts(Connection& admin);

// Creates the account `user`@'%' afresh (replacing one of that name with its rights) with a new
// random password and the rights above; with `require_tls` it may only log in over TLS.
// The password never appears in an error: a failure names the step, not the statement.
WorkstationAccount CreateWorkstationAccount(Connection& admin, const std::string& user,
                                            bool require_tls);

// The database name patterns (as the grant tables read them: "_" escaped, "%" any rest) that
// together match every name of [a-z0-9_] except "mysql" and "sys", each name exactly once.
std::vector<std::string> CompanyDatabasePatterns();

}  // namespace tolvek
