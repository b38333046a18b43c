#pragma once
// Default charts of accounts: "Eksport Default Account" writes the company's currencies,
// ledger setup, chart (without opening balances) and options as a script and packs it into an
// archive "mydata/<business type>.dat"; "Import Default Account" (`TfGenerateDefAcc`) runs such
// an archive's script on the company. The archives are the account-list templates the new
// company wizard offers (same format, see core/database/AccountTemplates.h).
#include <functional>
#include <string>
#include <vector>

#include "core/base/Prompter.h"
#include "core/db/Connection.h"
#include "core/import/SpreadsheetImport.h"

namespace tolvek {

namespace archive_message {
inline constexpr const char* kBusinessQuestion = "enter your business type:";
inline constexpr const char* kBusinessCaption = "business";
inline constexpr const char* kExported = "exported !";
// A business type that cannot name a file in the template folder (a path, or characters
// other than letters, digits, blanks, "_", "-" and ".").
inline constexpr const char* kInvalidBusiness = "please enter a valid business type !";
inline constexpr const char* kImportQuestion = "continue importing default chart of account ?";
inline constexpr const char* kImportCaption = "import";
inline constexpr const char* kImported = "default chart of account already imported !";
inline constexpr const char* kNoSpreadsheet = "please select excel file to import !";
}  // namespace archive_message

// The export script: one statement a line.
std::string DefaultAccountScript(Connection& db);

// "Eksport Default Account" with the answer to "enter your business type:": writes
// "<app folder>/mydata/<name>.sql" (blanks of the answer turned into "_") and packs it into
// "<name>.dat" beside it, then says "exported !". Answers the archive's path. Throws UserError
// kInvalidBusiness for an answer that is empty or does not make a plain file name.
std::string ExportDefaultAccounts(Connection& db, const std::string& app_folder, const std::string& business_type,
                                  Prompter& prompter);

// One archive the import offers.
struct DefaultChartEntry {
  std::string name;  // as listed: file name without extension, "_" as blanks, upper case
  std::string path;  // the archive
};

// The import screen `TfGenerateDefAcc`.
class DefaultChartImport {
 public:
  DefaultChartImport(Connection& db, std::string app_folder, Prompter& prompter)
      : db_(db), app_folder_(std::move(app_folder)), prompter_(prompter) {}

  // After an import (the currency list reloads).
  void OnCurrenciesChanged(std::function<void()> callback) { currencies_changed_ = std::move(callback); }

  // The ".dat" files of the template folder in name order, leaving out names whose first 8
  // characters are "template" in any case.
  std::vector<DefaultChartEntry> Entries() const;
  // Asks, reads the archive's script, checks that it only loads the template tables, and runs
  // it (a failing statement stops it; those before it stay applied). True when imported.
  bool Import(const DefaultChartEntry& entry);

 private:
  Connection& db_;
  std::string app_folder_;
  Prompter& prompter_;
  std::function<void()> currencies_changed_;
};

// The column map of "Import From Excel" into `glacc` keyed by `acccode` ("account no." ->
// `acccode`, "account name" -> `accname`, "initial balance" -> `initbal` (default 0), "user"
// -> `userid` (default the current user)).
inline constexpr const char* kAccountImportTable = "glacc";
inline constexpr const char* kAccountImportKey = "acccode";
std::vector<ImportColumn> AccountImportColumns(const std::string& user_id);

}  // namespace tolvek
