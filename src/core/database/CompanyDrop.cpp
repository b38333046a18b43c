/*
 * Drops a company database, optionally together with its closed-period archives. IsCompanyDatabase
 * recognises a company by its setup table. CompanyArchives lists every server database and keeps
 * those named code_digits that also hold setup. DropCompany collects that list before dropping the
 * company itself, then drops each archive.
 */
#include "core/database/CompanyDrop.h"

#include <algorithm>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/CompanyList.h"
#include "core/db/Identifier.h"

namespace tolvek {

namespace {

bool IsArchiveName(const std::string& name, const std::string& code) {
  // With code "acme": "acme_12" passes, while "acme_", "acme12" and "acme_1a" fail; at least one
  // digit must follow the underscore.
  if (name.size() <= code.size() + 1 || name.compare(0, code.size(), code) != 0 ||
      name[code.size()] != '_')
    return false;
  return std::all_of(name.begin() + static_cast<long>(code.size()) + 1, name.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool IsCompanyDatabase(Connection& db, const std::string& database) {
  return !db.Query(
                "select table_name from information_schema.tables where table_schema=? and "
                "table_name='setup'",
                {database})
              .Empty();
}

std::vector<std::string> CompanyArchives(Connection& db, const std::string& code) {
  std::vector<std::string> archives;
  // Every database is read and compared exactly: a code's "_" or "%" never acts as a wildcard.
  for (Row row : db.Query("show databases")) {
    const std::string name = row.Text(size_t{0});
    if (IsArchiveName(ToLower(name), code) && IsValidIdentifier(name) &&
        IsCompanyDatabase(db, name))
      archives.push_back(name);
  }
  std::sort(archives.begin(), archives.end());
  return archives;
}

std::string DropCompany(Connection& db, const std::string& typed_code, bool with_archives) {
  const std::string code = CleanCompanyCode(typed_code);
  if (!IsCompanyDatabase(db, code)) throw UserError("company " + code + " not found !");
  // Archives are listed before the company is dropped. The main drop has no "if exists", so a
  // failure there throws before any archive is touched.
  const std::vector<std::string> archives =
      with_archives ? CompanyArchives(db, code) : std::vector<std::string>{};
  db.Execute("drop database ?", {Ident{code}});
  for (const std::string& archive : archives)
    db.Execute("drop database if exists ?", {Ident{archive}});
  return code;
}

}  // namespace tolvek
