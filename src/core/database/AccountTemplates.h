#pragma once
// Account-list templates: the archives "mydata/*.dat" beside the program. Each is a zip
// archive (deflate at the highest level, no folder names) holding one SQL script named after
// the archive with the extension ".sql"; the script deletes and refills the currencies, the
// ledger setup `glsetup`, the chart `glacc` and the company options `myproperties`.
#include <string>
#include <string_view>
#include <vector>

#include "core/db/Connection.h"
#include "core/state/AppState.h"

namespace tolvek {

inline constexpr const char* kTemplateFolder = "mydata";
inline constexpr const char* kPreviewDatabase = "test";

// The list entry of a template file: name without extension, "_" as blanks, upper case
// ("retail_store.dat" gives "RETAIL STORE").
std::string TemplateEntryName(const std::string& file_name);
// The file stem of an entry: blanks as "_" ("RETAIL STORE" gives "RETAIL_STORE").
std::string TemplateFileStem(const std::string& entry);
// Whether the new company wizard leaves a file out of its list (names beginning "templ").
bool IsHiddenTemplateFile(const std::string& file_name);

// The application folder's template folder.
std::string TemplateFolderPath(const std::string& app_folder);
// The entries of every "*.dat" in the template folder that the wizard lists, in name order;
// empty when the folder is missing.
std::vector<std::string> ListAccountTemplates(const std::string& app_folder);
// The archive of an entry (file names compare without regard to case); empty when none.
std::string FindTemplateArchive(const std::string& app_folder, const std::string& entry);

// The script of an archive: its member stem + ".sql" (without regard to case), or its only
// ".sql" member. Throws UserError when the archive cannot be read or holds no such script.
std::string ReadTemplateArchive(const std::string& archive_path, const std::string& script_name);
// Writes script into a new archive at archive_path as the member script_name (no folder
// part): deflate at the highest level, a fixed member time so the same script always gives
// the same file. Replaces an existing archive only once the new one is complete.
void WriteTemplateArchive(const std::string& archive_path, const std::string& script_name,
                          std::string_view script);
// The script of an entry of the application folder's templates (see ReadTemplateArchive).
std::string LoadTemplateScript(const std::string& app_folder, const std::string& entry);

// A template loads data only: every statement must delete from or insert values into one
// of `currency`, `glsetup`, `glacc`, `myproperties`. Answers the statements as checked (comments
// dropped); throws UserError "invalid account list template !" otherwise.
std::vector<std::string> CheckTemplateScript(std::string_view script);
// The preview's part of a script: the checked statements that insert into `glacc`, never
// anything the check did not accept (throws like CheckTemplateScript).
std::vector<std::string> PreviewStatements(std::string_view script);

// Runs a template into a company database: "delete from glacc", then the checked statements.
void InstallTemplate(Connection& db, std::string_view script);

// One account as the account viewer shows it.
struct PreviewAccount {
  std::string acccode, accname, acctype;
  int accdb = 1;
  int tipeacc = 1;
  int poslevel = 1;
};
// The report class names the viewer shows ("current assets" for 1 ...); empty for others.
std::string ReportClassName(int tipeacc);
// "Debit" for 1, "Credit" otherwise.
std::string NormalBalanceName(int accdb);

// The account preview in the server database "test": creates it when missing, rebuilds the
// preview table `glacc`, runs the script's checked account inserts, reads the accounts in code
// order and drops the table again (also when a step fails).
std::vector<PreviewAccount> PreviewTemplate(const AppState& state, std::string_view script);

}  // namespace tolvek
