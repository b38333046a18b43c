#pragma once
// Dropping a company database and the archives of its closed periods.
#include <string>
#include <vector>

#include "core/db/Connection.h"

namespace tolvek {

// Whether `database` holds a company: it has the company profile table `setup`.
bool IsCompanyDatabase(Connection& db, const std::string& database);

// The archives of a company: the databases named exactly code + "_" + digits that hold a
// company profile, in name order. The code is matched as written, never as a pattern.
std::vector<std::string> CompanyArchives(Connection& db, const std::string& code);

// Drops the company database of a typed code (cleaned by the company-code rules) and, with
// `with_archives`, its archives; answers the code. Throws UserError when the code breaks the
// rules or names no company database, before anything is dropped.
std::string DropCompany(Connection& db, const std::string& typed_code, bool with_archives);

}  // namespace tolvek
