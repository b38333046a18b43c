/*
 * Keeps the company list file and checks company codes. ParseCompanyList and FormatCompanyList
 * convert between the INI text and CompanyEntry values. CompanyChooser loads the list once when
 * constructed, changes it only in memory through CreateCompany and DeleteCompany, and writes it
 * back in Close.
 */
#include "core/database/CompanyList.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/Identifier.h"

namespace tolvek {

namespace {
constexpr size_t kMaxCompanyCode = 40;

bool IsReservedDatabase(const std::string& code) {
  for (const char* name : {"mysql", "information_schema", "performance_schema", "sys", "test"})
    if (code == name) return true;
  return false;
}

std::string OneLine(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '\r' && c != '\n') out += c;
  return out;
}
}  // namespace

std::vector<CompanyEntry> ParseCompanyList(const std::string& ini_text) {
  std::vector<CompanyEntry> entries;
  bool in_section = false;
  for (std::string line : Split(ini_text, '\n')) {
    line = Trim(line);
    // Blank lines and lines starting with ';' are comments. A header such as "[Company]" turns the
    // section on, and any other header turns it off.
    if (line.empty() || line[0] == ';') continue;
    if (line.front() == '[') {
      in_section = EqualsNoCase(Trim(line.substr(1, line.find(']') - 1)), "company");
      continue;
    }
    size_t eq = line.find('=');
    if (!in_section || eq == std::string::npos) continue;
    // For example " acme = Acme Ltd " gives code "acme" and name "Acme Ltd"; lines without '=' or
    // with an empty code are skipped.
    CompanyEntry entry{Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))};
    if (entry.code.empty()) continue;
    bool duplicate = false;
    // Codes are compared without case, and the first occurrence wins.
    for (const auto& e : entries) duplicate = duplicate || EqualsNoCase(e.code, entry.code);
    if (!duplicate) entries.push_back(std::move(entry));
  }
  return entries;
}

std::string FormatCompanyList(const std::vector<CompanyEntry>& entries) {
  std::string text = "[company]\n";
  // Line breaks are removed so that a name cannot start new INI lines, which a later
  // ParseCompanyList would read as entries.
  for (const auto& e : entries) text += OneLine(e.code) + "=" + OneLine(e.name) + "\n";
  return text;
}

std::string CleanCompanyCode(const std::string& typed) {
  std::string code;
  for (char c : typed)
    if (std::string_view("\"',.`;- ").find(c) == std::string_view::npos) code += c;
  code = ToLower(code);
  CheckCompanyCode(code);
  return code;
}

void CheckNotServerDatabase(const std::string& name) {
  if (IsReservedDatabase(ToLower(name)))
    throw UserError("kode perusahaan " + ToLower(name) +
                    " adalah nama database milik server mySQL, pakai kode lain !");
}

void CheckCompanyCode(const std::string& code) {
  CheckNotServerDatabase(code);
  // Archives of closed periods are named code + "_" + number and every part of the system
  // finds the company by cutting a name at its first "_", so a code holds letters and digits.
  bool plain = !code.empty() && code.size() <= kMaxCompanyCode;
  // Called directly, "acme2" passes but "Acme" fails, since only CleanCompanyCode lower-cases.
  for (char c : code) plain = plain && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
  if (!plain) throw UserError("kode perusahaan hanya boleh berisi huruf dan angka !");
}

CompanyChooser::CompanyChooser(MainModule& main) : main_(main) {
  try {
    entries_ = ParseCompanyList(ReadFileText(main_.State().FilePath("multi.inf")));
  } catch (const std::exception&) {
    // No list yet: the chooser starts empty.
  }
}

std::string CompanyChooser::CreateCompany(const std::string& typed_code, const std::string& name) {
  if (Trim(typed_code).empty()) throw UserError("kode perusahaan harus di-entri !");
  if (Trim(name).empty()) throw UserError("nama perusahaan harus di-entri !");
  std::string code = CleanCompanyCode(typed_code);
  // The entry exists only in memory until Close writes the list; no database is created here.
  entries_.push_back({code, Trim(name)});
  return code;
}

bool CompanyChooser::DeleteCompany(size_t index) {
  if (index >= entries_.size()) return false;
  Prompter& ask = main_.Ask();
  if (ask.Ask("delete company will erase company data too.\n\rcontinue with this task ?", "confirmation",
              Buttons::OkCancel, Answer::Ok) != Answer::Ok)
    return false;
  // Copied so that the final message can still use the name after the erase below.
  const CompanyEntry entry = entries_[index];
  if (ask.Ask("are you sure to delete this company \n\r\"" + entry.name + "\" ?", "confirmation",
              Buttons::OkCancel, Answer::Ok) != Answer::Ok)
    return false;
  try {
    main_.Db().Execute("drop database if exists ?", {Ident{entry.code}});
  } catch (const std::exception&) {
    // The entry goes even when its database cannot be dropped (or never existed).
  }
  entries_.erase(entries_.begin() + static_cast<long>(index));
  ask.Inform("company '" + entry.name + "' already removed !");
  return true;
}

void CompanyChooser::Close() {
  try {
    WriteFileText(main_.State().FilePath("multi.inf"), FormatCompanyList(entries_));
  } catch (const std::exception&) {
    // A read-only folder keeps the old list.
  }
}

}  // namespace tolvek
