/*
 * Builds a default chart of accounts as a SQL script from the company's currency, glsetup, glacc
 * and myproperties tables, saves it as a .sql file and a packed .dat archive in the template
 * folder, and lists and runs such archives back into a company. DefaultAccountScript calls
 * AppendRows once per table, and each call adds a delete of the whole table followed by one
 * rendered insert per selected row. ExportDefaultAccounts turns the business type into a checked
 * file stem before anything is written. DefaultChartImport::Entries lists the archives, and Import
 * runs only the statements that CheckTemplateScript hands back, then fires the optional currency
 * callback.
 */
#include "core/ledger/AccountArchive.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/AccountTemplates.h"

namespace fs = std::filesystem;

namespace tolvek {

namespace {

// Columns written as plain numbers; every other one as quoted text.
bool IsNumberColumn(const std::string& column) {
  // Matched exactly and case sensitively against the names given in `columns`; a column left out
  // of this list is written as quoted text. "id" belongs here for the myproperties rows.
  static const char* const kNumbers[] = {"currrate", "accdb",      "initbal",       "isgeneral", "tipeacc",
                                         "poslevel", "subtipeacc", "initrealvalue", "ischeque",  "id"};
  return std::any_of(std::begin(kNumbers), std::end(kNumbers), [&column](const char* n) { return column == n; });
}

// `fixed` values are added after the row's own columns, so the insert text must name the fixed
// columns last. For currency, four selected columns plus "tolvek" fill the five columns ending in
// userid.
void AppendRows(Connection& db, std::string& script, const char* table, const char* select, const char* insert,
                const std::vector<std::string>& columns, const std::vector<std::string>& fixed = {}) {
  // Every table is emptied before its inserts, so running the script replaces the table's rows
  // instead of merging with them.
  script += std::string("delete from ") + table + ";\n";
  for (Row row : db.Query(select)) {
    std::vector<SqlArg> values;
    for (const std::string& column : columns) {
      // Null is tested first, so a null number column is written as SQL null and is never read as
      // a decimal.
      if (row.IsNull(column)) {
        values.emplace_back(nullptr);
      } else if (IsNumberColumn(column)) {
        values.emplace_back(row.Dec(column));
      } else {
        values.emplace_back(row.Text(column));
      }
    }
    for (const std::string& value : fixed) values.emplace_back(value);
    std::string marks;
    // One mark per value, counting fixed values too: four columns and one fixed value give
    // "?,?,?,?,?".
    for (size_t i = 0; i < values.size(); ++i) marks += i == 0 ? "?" : ",?";
    // Render puts the values into the statement text, so each line of the script is a complete
    // statement that needs no separate arguments.
    script += db.Render(std::string(insert) + " values (" + marks + ");", values);
    script += '\n';
  }
}

// A file stem made from the typed business type: blanks become "_"; nothing that could leave
// the template folder or hide the file is accepted.
std::string BusinessFileStem(const std::string& business_type) {
  // Trimmed first, so blanks at either end do not turn into leading or trailing "_".
  const std::string stem = TemplateFileStem(Trim(business_type));
  // A leading dot is refused, which rules out hidden names as well as "." and "..".
  if (stem.empty() || stem.front() == '.') throw UserError(archive_message::kInvalidBusiness);
  for (char c : stem) {
    // The cast is needed because isalnum is undefined for negative char values. Slashes,
    // backslashes and colons fail this test, so the stem cannot reach outside the template folder.
    const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    if (!plain) throw UserError(archive_message::kInvalidBusiness);
  }
  return stem;
}

}  // namespace

std::string DefaultAccountScript(Connection& db) {
  std::string script;
  AppendRows(db, script, "currency", "select currency, description, currrate, currsymbol from currency order by currency",
             "insert into currency(currency,description,currrate,currsymbol,userid)",
             {"currency", "description", "currrate", "currsymbol"}, {"tolvek"});
  AppendRows(db, script, "glsetup", "select lracc, lrthn, lrtype, lrthnglb from glsetup",
             "insert into glsetup(lracc,lrthn,lrtype,lrthnglb)", {"lracc", "lrthn", "lrtype", "lrthnglb"});
  // Opening balances are not part of a default chart.
  AppendRows(db, script, "glacc",
             "select acccode, accname, accdb, acctype, 0 as initbal, isgeneral, tipeacc, poslevel, subtipeacc, "
             "0 as initrealvalue, currency, ischeque from glacc order by acccode",
             "insert into glacc(acccode,accname,accdb,acctype,initbal,isgeneral,tipeacc,poslevel,subtipeacc,"
             "initrealvalue,currency,ischeque)",
             {"acccode", "accname", "accdb", "acctype", "initbal", "isgeneral", "tipeacc", "poslevel", "subtipeacc",
              "initrealvalue", "currency", "ischeque"});
  AppendRows(db, script, "myproperties", "select id, strvalue, strdesc from myproperties order by id",
             "insert into myproperties(id,strvalue,strdesc)", {"id", "strvalue", "strdesc"});
  return script;
}

std::string ExportDefaultAccounts(Connection& db, const std::string& app_folder, const std::string& business_type,
                                  Prompter& prompter) {
  const std::string stem = BusinessFileStem(business_type);
  const fs::path folder = TemplateFolderPath(app_folder);
  std::error_code ec;
  // Any error from creating the folder is kept in `ec` and never checked, and an existing folder
  // is not an error.
  fs::create_directories(folder, ec);
  const std::string script = DefaultAccountScript(db);
  WriteFileText((folder / (stem + ".sql")).string(), script);
  const std::string archive = (folder / (stem + ".dat")).string();
  // The archive stores the same script under the entry name "<stem>.sql", which is the name Import
  // looks for.
  WriteTemplateArchive(archive, stem + ".sql", script);
  prompter.Inform(archive_message::kExported);
  return archive;
}

std::vector<DefaultChartEntry> DefaultChartImport::Entries() const {
  std::vector<DefaultChartEntry> entries;
  std::error_code ec;
  // A missing or unreadable folder gives an empty list instead of an exception.
  fs::directory_iterator it(TemplateFolderPath(app_folder_), ec);
  if (ec) return entries;
  for (const fs::directory_entry& file : it) {
    const std::string name = file.path().filename().string();
    // An entry whose type cannot be read counts as not a regular file. For names shorter than 8
    // characters, substr compares the whole name.
    if (!file.is_regular_file(ec) || !EqualsNoCase(file.path().extension().string(), ".dat") ||
        EqualsNoCase(name.substr(0, 8), "template"))
      continue;
    entries.push_back({TemplateEntryName(name), file.path().string()});
  }
  // Sorted by full path, not by the listed name.
  std::sort(entries.begin(), entries.end(),
            [](const DefaultChartEntry& a, const DefaultChartEntry& b) { return a.path < b.path; });
  return entries;
}

bool DefaultChartImport::Import(const DefaultChartEntry& entry) {
  // The default answer is Cancel, and any answer other than Ok returns before the database is
  // touched.
  if (prompter_.Ask(archive_message::kImportQuestion, archive_message::kImportCaption, Buttons::OkCancel,
                    Answer::Cancel) != Answer::Ok)
    return false;
  // The script inside the archive is found by the archive's own stem, matching the name that
  // export gives it.
  const std::string script =
      ReadTemplateArchive(entry.path, fs::path(entry.path).stem().string() + ".sql");
  // Runs the statements the check accepted, as it parsed them.
  for (const std::string& statement : CheckTemplateScript(script)) db_.Execute(statement);
  // Optional; nothing is called when no callback was set.
  if (currencies_changed_) currencies_changed_();
  prompter_.Inform(archive_message::kImported);
  return true;
}

std::vector<ImportColumn> AccountImportColumns(const std::string& user_id) {
  return {{"acccode", 1, "", 1, "account no."},
          {"accname", 1, "", 0, "account name"},
          {"initbal", 2, "0", 0, "initial balance"},
          {"userid", 1, user_id, 0, "user"}};
}

}  // namespace tolvek
