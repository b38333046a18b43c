/*
 * Finds, reads, writes, checks and runs account-list templates. Archives are located in the
 * template folder by entry name, and their single SQL script is pulled out with minizip under a
 * size cap. CheckTemplateScript parses every statement with StatementReader and returns the list
 * only when each statement is a plain delete or a literal-value insert into one of the four
 * template tables. InstallTemplate and PreviewTemplate execute nothing but those checked
 * statements. The first runs them into a company database after clearing glacc; the second runs
 * only the glacc inserts into a scratch table in the server database test, and drops that table
 * whether or not they succeed.
 */
#include "core/database/AccountTemplates.h"

#include <unzip.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <system_error>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/Script.h"

namespace fs = std::filesystem;

namespace tolvek {

namespace {

constexpr const char* kInvalidTemplate = "invalid account list template !";
// A template is a few hundred lines; anything far larger is not one.
constexpr uint64_t kMaxScriptBytes = 16u << 20;
// The only tables a template statement may name, compared against the lower-cased result of
// Name().
const char* const kTemplateTables[] = {"currency", "glsetup", "glacc", "myproperties"};

// The preview table: the columns the viewer reads plus those a template's account inserts
// name (`ischeque` and `uplevel` too, so that a template's inserts run unchanged).
constexpr const char* kPreviewTable =
    "create table test.glacc ("
    "acccode varchar(30) not null default '', accname varchar(200) not null default '', "
    "acctype varchar(30) not null default '', accdb smallint(4) not null default 0, "
    "currency varchar(30) not null default '', initbal decimal(20,4) not null default 0, "
    "initrealvalue decimal(20,4) not null default 0, isgeneral int not null default 0, "
    "tipeacc int not null default 0, subtipeacc int not null default 0, "
    "poslevel int not null default 0, ischeque int not null default 0, "
    "uplevel varchar(30) not null default '', primary key (acccode)) engine=MyISAM";

std::string FileName(const fs::path& path) { return path.filename().string(); }

// A small cursor over one statement for the template check.
class StatementReader {
 public:
  // Holds a view, not a copy, so the statement text must outlive the reader. Each method skips
  // leading whitespace first; a failed parse rejects the whole statement, so a partly advanced
  // pos_ never matters.
  explicit StatementReader(std::string_view text) : text_(text) {}
  void SkipBlanks() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  bool AtEnd() {
    SkipBlanks();
    return pos_ >= text_.size();
  }
  // Consumes the keyword (ASCII case ignored) when it comes next as a whole word.
  bool Word(std::string_view word) {
    SkipBlanks();
    if (!EqualsNoCase(text_.substr(pos_, word.size()), word)) return false;
    size_t end = pos_ + word.size();
    // A match followed by a letter, digit or underscore is a longer word, so Word("insert")
    // refuses "inserts", while "into`glacc`" still matches "into" because a backquote ends the
    // word.
    if (end < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[end])) || text_[end] == '_'))
      return false;
    pos_ = end;
    return true;
  }
  bool Char(char c) {
    SkipBlanks();
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  // A table name, optionally in backquotes.
  std::string Name() {
    SkipBlanks();
    // An opening backquote must be closed right after the name, or the empty result fails
    // IsTemplateTable; for example `GLACC` gives "glacc".
    bool quoted = pos_ < text_.size() && text_[pos_] == '`';
    if (quoted) ++pos_;
    size_t start = pos_;
    while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_'))
      ++pos_;
    std::string name(text_.substr(start, pos_ - start));
    if (quoted && !Char('`')) return {};
    return ToLower(name);
  }
  // A parenthesised column list of plain names.
  bool ColumnList() {
    if (!Char('(')) return false;
    // At least one name is required, so "()" fails.
    do {
      if (Name().empty()) return false;
    } while (Char(','));
    return Char(')');
  }
  // Value tuples of literals only: quoted text, numbers and NULL, separated by commas.
  bool ValueTuples() {
    // Accepts "(1,'a'),(2,NULL)" but nothing computed: a function call or column reference fails
    // Literal, so the statement is refused.
    do {
      if (!Char('(')) return false;
      do {
        if (!Literal()) return false;
      } while (Char(','));
      if (!Char(')')) return false;
    } while (Char(','));
    return true;
  }

 private:
  bool Literal() {
    SkipBlanks();
    if (pos_ >= text_.size()) return false;
    char c = text_[pos_];
    if (c == '\'' || c == '"') return QuotedText(c);
    if (Word("null")) return true;
    // A number is an optional sign, then digits and dots, and must end on a digit: "-12.5" passes,
    // while "-" and "3." fail.
    size_t start = pos_;
    if (c == '-' || c == '+') ++pos_;
    while (pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.'))
      ++pos_;
    return pos_ > start && std::isdigit(static_cast<unsigned char>(text_[pos_ - 1]));
  }
  bool QuotedText(char quote) {
    // Starts on the opening quote. A backslash skips the next character and a doubled quote stays
    // inside the text, so 'it''s' is one literal; reaching the end without a closing quote fails.
    for (++pos_; pos_ < text_.size(); ++pos_) {
      if (text_[pos_] == '\\') {
        ++pos_;
      } else if (text_[pos_] == quote) {
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == quote) {
          ++pos_;
        } else {
          ++pos_;
          return true;
        }
      }
    }
    return false;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

bool IsTemplateTable(const std::string& name) {
  return std::any_of(std::begin(kTemplateTables), std::end(kTemplateTables),
                     [&name](const char* t) { return name == t; });
}

bool IsTemplateStatement(std::string_view statement) {
  StatementReader r(statement);
  // A delete must be exactly "delete from <table>": AtEnd rejects any where clause or trailing
  // text, so an accepted delete always clears the whole table.
  if (r.Word("delete")) return r.Word("from") && IsTemplateTable(r.Name()) && r.AtEnd();
  if (!r.Word("insert")) return false;
  // IGNORE is optional, so its result is not tested.
  r.Word("ignore");
  if (!r.Word("into") || !IsTemplateTable(r.Name())) return false;
  // A column list is required, and AtEnd makes sure nothing follows the last tuple, such as a
  // second statement or any extra clause.
  return r.ColumnList() && r.Word("values") && r.ValueTuples() && r.AtEnd();
}

// An accepted statement that inserts into the chart `glacc`.
bool IsAccountInsert(std::string_view statement) {
  // Only ever applied to statements CheckTemplateScript already accepted, so reading up to the
  // table name is enough to pick out the glacc inserts.
  StatementReader r(statement);
  if (!r.Word("insert")) return false;
  r.Word("ignore");
  return r.Word("into") && r.Name() == "glacc";
}

// Lets unique_ptr close the archive handle on every exit from ReadTemplateArchive, including the
// UserError throws.
struct UnzipCloser {
  void operator()(void* zf) const { unzClose(zf); }
};

std::string ReadCurrentMember(unzFile zf, const std::string& archive) {
  unz_file_info64 info{};
  // The declared size is checked before the member is opened, and the loop below checks again,
  // because only the inflated byte count is known for sure.
  if (unzGetCurrentFileInfo64(zf, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
      info.uncompressed_size > kMaxScriptBytes || unzOpenCurrentFile(zf) != UNZ_OK)
    throw UserError("unable to read account list " + archive + " !");
  std::string data;
  char buffer[16384];
  int n = 0;
  while ((n = unzReadCurrentFile(zf, buffer, sizeof buffer)) > 0) {
    data.append(buffer, static_cast<size_t>(n));
    // Stops once past the cap; the check after closing turns that into an error instead of
    // returning a truncated script.
    if (data.size() > kMaxScriptBytes) break;
  }
  // Closing reports a damaged member (CRC) after a complete read.
  if (unzCloseCurrentFile(zf) != UNZ_OK || n < 0 || data.size() > kMaxScriptBytes)
    throw UserError("unable to read account list " + archive + " !");
  return data;
}

}  // namespace

std::string TemplateEntryName(const std::string& file_name) {
  std::string stem = fs::path(file_name).stem().string();
  return ToUpper(ReplaceAll(stem, "_", " "));
}

std::string TemplateFileStem(const std::string& entry) { return ReplaceAll(entry, " ", "_"); }

bool IsHiddenTemplateFile(const std::string& file_name) { return StartsWith(file_name, "templ"); }

std::string TemplateFolderPath(const std::string& app_folder) {
  return (fs::path(app_folder) / kTemplateFolder).string();
}

std::vector<std::string> ListAccountTemplates(const std::string& app_folder) {
  std::vector<std::string> entries;
  std::error_code ec;
  // The error_code overload keeps a missing or unreadable folder from throwing, so the wizard gets
  // an empty list.
  fs::directory_iterator it(TemplateFolderPath(app_folder), ec);
  if (ec) return entries;
  for (const fs::directory_entry& file : it) {
    const std::string name = FileName(file.path());
    // The extension is compared without case, so ".DAT" files are listed too; a file whose type
    // cannot be read counts as not regular.
    if (!file.is_regular_file(ec) || !EqualsNoCase(file.path().extension().string(), ".dat") ||
        IsHiddenTemplateFile(name))
      continue;
    entries.push_back(TemplateEntryName(name));
  }
  // Different file names can give the same entry, such as "retail_store.dat" and "RETAIL
  // STORE.dat"; sorting followed by unique keeps one of them.
  std::sort(entries.begin(), entries.end());
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
  return entries;
}

std::string FindTemplateArchive(const std::string& app_folder, const std::string& entry) {
  const std::string wanted = TemplateFileStem(entry) + ".dat";
  const fs::path folder = TemplateFolderPath(app_folder);
  std::error_code ec;
  // The exact name is tried first; the scan below then compares whole file names without case, for
  // file systems that are case-sensitive.
  if (fs::is_regular_file(folder / wanted, ec)) return (folder / wanted).string();
  fs::directory_iterator it(folder, ec);
  if (ec) return {};
  for (const fs::directory_entry& file : it)
    if (EqualsNoCase(FileName(file.path()), wanted) && file.is_regular_file(ec))
      return file.path().string();
  return {};
}

std::string ReadTemplateArchive(const std::string& archive_path, const std::string& script_name) {
  const std::string shown = FileName(archive_path);
  std::unique_ptr<void, UnzipCloser> zf(unzOpen64(archive_path.c_str()));
  if (!zf) throw UserError("unable to read account list " + shown + " !");
  bool found_named = false;
  int sql_members = 0;
  // First pass: counts root-level ".sql" members and stops on the one named script_name, leaving
  // it as the current member.
  for (int rc = unzGoToFirstFile(zf.get()); rc == UNZ_OK; rc = unzGoToNextFile(zf.get())) {
    char name[512] = {};
    if (unzGetCurrentFileInfo64(zf.get(), nullptr, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
      break;
    std::string member(name);
    // Members with folder names are not part of a template.
    if (member.find_first_of("/\\") != std::string::npos || !EndsWith(ToLower(member), ".sql")) continue;
    ++sql_members;
    if (EqualsNoCase(member, script_name)) {
      found_named = true;
      break;
    }
  }
  if (!found_named) {
    // An archive renamed after it was made still holds its one script under the old name.
    if (sql_members != 1) throw UserError("file " + script_name + " not found !");
    // Second pass: moves back to the only root-level ".sql" member so that ReadCurrentMember reads
    // it.
    for (int rc = unzGoToFirstFile(zf.get()); rc == UNZ_OK; rc = unzGoToNextFile(zf.get())) {
      char name[512] = {};
      unzGetCurrentFileInfo64(zf.get(), nullptr, name, sizeof name - 1, nullptr, 0, nullptr, 0);
      std::string member(name);
      if (member.find_first_of("/\\") == std::string::npos && EndsWith(ToLower(member), ".sql")) break;
    }
  }
  // The handle now points at the chosen member; the unique_ptr closes the archive after the read
  // or on a throw.
  return ReadCurrentMember(zf.get(), shown);
}

void WriteTemplateArchive(const std::string& archive_path, const std::string& script_name,
                          std::string_view script) {
  // Only the file-name part of script_name becomes the member name, so the archive never holds
  // folder names, which ReadTemplateArchive would skip.
  const std::string member = FileName(fs::path(script_name));
  // The archive is written beside the target first, so a failed write leaves any existing archive
  // untouched.
  const std::string temp = archive_path + ".tmp";
  zipFile zf = zipOpen64(temp.c_str(), APPEND_STATUS_CREATE);
  if (!zf) throw std::runtime_error("cannot create " + temp);
  zip_fileinfo info{};
  info.tmz_date.tm_year = 2000;
  info.tmz_date.tm_mday = 1;
  bool ok = zipOpenNewFileInZip64(zf, member.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                  Z_DEFLATED, Z_BEST_COMPRESSION, 0) == ZIP_OK;
  ok = ok && zipWriteInFileInZip(zf, script.data(), static_cast<unsigned>(script.size())) == ZIP_OK;
  // Each close call comes before "&& ok", so the member and the archive are always closed even
  // after an earlier failure, and any failure still leaves ok false.
  ok = zipCloseFileInZip(zf) == ZIP_OK && ok;
  ok = zipClose(zf, nullptr) == ZIP_OK && ok;
  std::error_code ec;
  // The rename happens only after both closes succeeded; any failure removes the temporary file
  // and throws.
  if (ok) fs::rename(temp, archive_path, ec);
  if (!ok || ec) {
    fs::remove(temp, ec);
    throw std::runtime_error("cannot write " + archive_path);
  }
}

std::string LoadTemplateScript(const std::string& app_folder, const std::string& entry) {
  const std::string archive = FindTemplateArchive(app_folder, entry);
  // The member name comes from the entry, not from the archive file found, so an archive whose
  // file name differs in case is still searched for the entry's own stem.
  const std::string script_name = TemplateFileStem(entry) + ".sql";
  if (archive.empty()) throw UserError("file " + TemplateFileStem(entry) + ".dat not found !");
  return ReadTemplateArchive(archive, script_name);
}

std::vector<std::string> CheckTemplateScript(std::string_view script) {
  // Every statement is checked before any is returned, so one refused statement rejects the whole
  // script and callers never get a partial list.
  std::vector<std::string> statements = SplitScript(script);
  for (const std::string& statement : statements)
    if (!IsTemplateStatement(statement)) throw UserError(kInvalidTemplate);
  return statements;
}

std::vector<std::string> PreviewStatements(std::string_view script) {
  std::vector<std::string> inserts;
  for (std::string& statement : CheckTemplateScript(script))
    if (IsAccountInsert(statement)) inserts.push_back(std::move(statement));
  return inserts;
}

void InstallTemplate(Connection& db, std::string_view script) {
  // The check runs before the first write, so a refused script leaves the company database
  // unchanged; glacc is cleared even when the script has no delete for it.
  const std::vector<std::string> statements = CheckTemplateScript(script);
  db.Execute("delete from glacc");
  for (const std::string& statement : statements) db.Execute(statement);
}

std::string ReportClassName(int tipeacc) {
  // Maps the viewer's account types to names; any value outside the switch, for example 0 or 52,
  // gives an empty string.
  switch (tipeacc) {
    case 1: return "current assets";
    case 2: return "fixed assets";
    case 3: return "others assets";
    case 4: return "current liabilities";
    case 5: return "long-terms liabilities";
    case 6: return "other liabilities";
    case 7: return "equity";
    case 8: return "historical balancing";
    case 9: return "current year earnings";
    case 10: return "retained earnings";
    case 50: return "income";
    case 51: return "expenses";
    case 53: return "others expenses";
    case 54: return "others incomes";
    case 55: return "cogs";
    default: return {};
  }
}

std::string NormalBalanceName(int accdb) { return accdb == 1 ? "Debit" : "Credit"; }

std::vector<PreviewAccount> PreviewTemplate(const AppState& state, std::string_view script) {
  // Only statements the check parsed and accepted reach the server, never raw lines.
  const std::vector<std::string> inserts = PreviewStatements(script);
  Connection cn(state.ServerParams("mysql"));
  // The scratch table is dropped and rebuilt from kPreviewTable on every call, so rows from an
  // earlier preview never appear.
  cn.Execute("create database if not exists test");
  cn.Use(kPreviewDatabase);
  cn.Execute("drop table if exists test.glacc");
  cn.Execute(kPreviewTable);
  std::vector<PreviewAccount> accounts;
  // Once the table exists, any exception drops it and is then rethrown unchanged; a failure of
  // that drop is swallowed.
  try {
    for (const std::string& statement : inserts) cn.Execute(statement);
    Result rows = cn.Query(
        "select acccode, accname, acctype, accdb, tipeacc, poslevel from test.glacc order by acccode");
    for (Row row : rows)
      accounts.push_back({row.Text("acccode"), row.Text("accname"), row.Text("acctype"),
                          static_cast<int>(row.Int("accdb")), static_cast<int>(row.Int("tipeacc")),
                          static_cast<int>(row.Int("poslevel"))});
  } catch (...) {
    try {
      cn.Execute("drop table test.glacc");
    } catch (const DbError&) {
      // The first failure is the one to report.
    }
    throw;
  }
  // The normal path drops the table as well, so test keeps no template data between previews.
  cn.Execute("drop table test.glacc");
  return accounts;
}

}  // namespace tolvek
