#pragma once
// The company list "multi.inf" and the company chooser's logic.
#include <string>
#include <vector>

#include "core/state/MainModule.h"

namespace tolvek {

struct CompanyEntry {
  std::string code;  // the database name
  std::string name;  // as shown to the user
};

// Reads the "[company]" section of an INI text, in file order.
std::vector<CompanyEntry> ParseCompanyList(const std::string& ini_text);
std::string FormatCompanyList(const std::vector<CompanyEntry>& entries);
// The database name made from a typed company code: quotes, comma, full stop, backquote,
// semicolon, hyphen and blanks removed, lower-cased, then CheckCompanyCode.
std::string CleanCompanyCode(const std::string& typed);
// Throws UserError when the code cannot name a company database: a database of the server
// itself (mysql, information_schema, performance_schema, sys, test) or anything but 1 to 40
// lower-case letters and digits. Every way of creating a company runs it.
void CheckCompanyCode(const std::string& code);
// Throws UserError when the name is a database of the server itself, whatever its case.
void CheckNotServerDatabase(const std::string& name);

// The chooser `TfmySQLSelectCompany` without its window. It runs on the main connection,
// which still points at the database "mysql".
class CompanyChooser {
 public:
  explicit CompanyChooser(MainModule& main);

  const std::vector<CompanyEntry>& Entries() const { return entries_; }
  // Create New Company's Apply: checks, cleans the code, appends the entry; answers the code.
  std::string CreateCompany(const std::string& typed_code, const std::string& name);
  // Delete Company with both questions; true when the entry was removed.
  bool DeleteCompany(size_t index);
  // Rewrites "multi.inf" from the list (errors ignored), as every way of closing does.
  void Close();

 private:
  MainModule& main_;
  std::vector<CompanyEntry> entries_;
};

}  // namespace tolvek
