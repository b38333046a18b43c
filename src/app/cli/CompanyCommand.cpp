// tolvek-cli company: list, create and drop company databases without the windows, and the
// account-list templates they can start from.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "app/cli/CliSupport.h"
#include "app/cli/Commands.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/CompanyDrop.h"
#include "core/database/CompanyList.h"
#include "core/database/AccountTemplates.h"
#include "core/database/CompanyProfile.h"
#include "core/program/NewCompany.h"
#include "core/database/SchemaBuilder.h"
#include "core/db/Identifier.h"

namespace tolvek::cli {
namespace {

// Printed to standard output both for --help (exit 0) and when no action is given (exit 2); an
// unknown action prints it to standard error.
const char* const kUsage =
    "usage: tolvek-cli company list|create|drop|templates|pack-template [options]\n"
    "\n"
    "  list                         companies on the server (databases with a profile)\n"
    "  create CODE --name NAME --addr1 ADDRESS [--addr2 ADDRESS]\n"
    "         --start YYYY-MM-DD --end YYYY-MM-DD\n"
    "                               create the company database, its profile and periods;\n"
    "                               the first login then asks for the first user\n"
    "  create CODE ... --first-user ID --currency CODE [--user-name NAME]\n"
    "         [--currency-name TEXT] [--currency-symbol TEXT] [--template NAME]\n"
    "         [--decimals N] [--date-format F]\n"
    "                               create a whole company as the new company wizard does:\n"
    "                               first user (password read from the terminal, or the\n"
    "                               first line of standard input), formats, home currency\n"
    "                               and the account list of a template (none without\n"
    "                               --template); address line 1 or 2 is enough\n"
    "  drop CODE [--archives]       drop the company database (and its archives); only a\n"
    "                               database with a company profile is dropped\n"
    "  templates                    the account-list templates of the application folder\n"
    "  pack-template SCRIPT.sql [ARCHIVE.dat]\n"
    "                               pack a template script into its archive\n"
    "\n"
    "  --app DIR          application folder (settings, structure files, multi.inf, mydata)\n"
    "  --server-dir D     use the private server of folder D instead of the settings\n";

// Options that switch create over to the wizard's whole-company path.
const char* const kWizardOptions[] = {"template", "currency", "currency-name", "currency-symbol",
                                      "decimals", "date-format", "first-user", "user-name"};

// Answers no questions: the command line was the answer.
class SilentPrompter : public Prompter {
 public:
  void Inform(const std::string& text, const std::string&) override { std::cout << text << '\n'; }
  void Error(const std::string& text, const std::string&) override { std::cerr << text << '\n'; }
  // Every question gets Ok, so the models' confirmations are accepted without asking.
  Answer Ask(const std::string&, const std::string&, Buttons, Answer) override { return Answer::Ok; }
};

class NoDialogs : public CompanyProfileDialogs {
 public:
  // Both edits give no input, so the company profile dialogs never supply values.
  std::optional<CompanyProfileInput> EditCompanyProfile(const CompanyProfileInput&, bool) override {
    return std::nullopt;
  }
  std::optional<std::pair<Date, Date>> EditResetPeriod(const std::string&, const Date&, const Date&) override {
    return std::nullopt;
  }
};

// Only names that IsValidIdentifier accepts and that have a setup table are listed. Each line
// shows the database, then the company and current period from setup when that table has a row.
int List(MainModule& main) {
  for (Row row : main.Db().Query("show databases")) {
    std::string db = row.Text(size_t{0});
    if (!IsValidIdentifier(db)) continue;
    Result setup = main.Db().Query(
        "select table_name from information_schema.tables where table_schema=? and table_name='setup'", {db});
    if (setup.Empty()) continue;
    // The table name goes in as an Ident, which is why the identifier check above comes first.
    Result profile = main.Db().Query("select company, curgen from ?", {Ident{db + ".setup"}});
    std::cout << db;
    if (!profile.Empty())
      std::cout << '\t' << profile.First().Text("company") << "\tperiod " << profile.First().Int("curgen");
    std::cout << '\n';
  }
  return 0;
}

// The first user's password and its verification: typed twice at a terminal; a script gives
// it once, as the first line of standard input.
std::pair<std::string, std::string> ReadFirstUserPassword(const std::string& user) {
  // On a non-terminal the one line serves as both password and verification, so a script cannot
  // give a mismatching pair.
  std::string password = ReadSecretLine("password for " + user + ": ");
  if (::isatty(STDIN_FILENO) == 0) return {password, password};
  return {password, ReadSecretLine("verify password: ")};
}

// The template list entry a --template value names: "trading_company", "trading_company.dat"
// or "TRADING COMPANY".
std::string TemplateEntryOption(const std::string& value) {
  // Example: "trading_company.dat" loses ".dat", becomes "trading company", then "TRADING
  // COMPANY". The suffix test is case-insensitive, so ".DAT" is dropped too.
  std::string name = Trim(value);
  if (EndsWith(ToLower(name), ".dat")) name.resize(name.size() - 4);
  return ToUpper(ReplaceAll(name, "_", " "));
}

// Exactly one digit from 0 to 4; "04" and "5" are both refused.
int ParseDecimals(const std::string& text) {
  if (text.size() != 1 || text[0] < '0' || text[0] > '4')
    throw std::invalid_argument("--decimals takes a number from 0 to 4");
  return text[0] - '0';
}

// The user name defaults to the user ID, and the currency name and symbol default to the currency
// code. Without --template the wizard is set to an own account list.
void CreateWithWizard(MainModule& main, const Options& o) {
  NewCompanyWizard wizard(main);
  wizard.SetCompanyName(o.Get("name"));
  wizard.SetAddress(o.Get("addr1"), o.Get("addr2"));
  wizard.SetFiscalStart(Date::Parse(o.Get("start")));
  wizard.SetFiscalEnd(Date::Parse(o.Get("end")));
  const std::string user = o.Get("first-user");
  wizard.SetUserId(user);
  wizard.SetUserName(o.Get("user-name", user));
  if (o.Has("decimals")) wizard.SetDecimals(ParseDecimals(o.Get("decimals")));
  if (o.Has("date-format")) wizard.SetDateFormat(o.Get("date-format"));
  const std::string currency = o.Get("currency");
  wizard.SetCurrency(currency, o.Get("currency-name", currency), o.Get("currency-symbol", currency));
  if (o.Has("template")) {
    wizard.SetTemplate(TemplateEntryOption(o.Get("template")));
  } else {
    wizard.SetOwnAccountList(true);
  }
  // Every page's checks run in the wizard's order before the password is asked for; the
  // first-user page's own password checks follow when it has been read (Finish).
  for (int page = NewCompanyWizard::kDataFolder; page < NewCompanyWizard::kFinish; ++page) {
    if (page != NewCompanyWizard::kFirstUser) {
      wizard.CheckPage(page);
    } else {
      // Only the ID and name of the first-user page are checked here; blank or space-only values
      // stop creation before any password is read.
      if (Trim(wizard.Input().user_id).empty()) throw UserError("please enter your user id !");
      if (Trim(wizard.Input().user_name).empty()) throw UserError("please enter user name !");
    }
  }
  // The prompt shows the ID trimmed and upper-cased, e.g. " jdoe " gives "password for JDOE: ".
  auto [password, verify] = ReadFirstUserPassword(ToUpper(Trim(user)));
  wizard.SetPassword(password);
  wizard.SetVerifyPassword(verify);
  wizard.Finish();
}

// positional[0] is "create", so exactly two positional arguments mean one code. CompanyChooser
// returns the code used from here on. Any wizard option selects the whole-company path; otherwise
// only the database, the profile and the periods are made.
int Create(MainModule& main, const Options& o) {
  if (o.positional.size() != 2) throw std::invalid_argument("create needs one company code");
  if (!o.Has("start") || !o.Has("end")) throw std::invalid_argument("create needs --start and --end");
  if (o.Has("password"))
    throw std::invalid_argument("the password is never taken from the command line; it is read "
                                "from the terminal or standard input");
  // The checks of the windows, in their order: the chooser's Create New Company (code and
  // name), the existence check of the start, then the wizard's pages or the profile dialog.
  const std::string code = CompanyChooser(main).CreateCompany(o.positional[1], o.Get("name"));
  // Checked before anything is written, so an existing company is never overwritten.
  if (main.DatabaseExists(code)) throw UserError("company " + code + " already exists !");
  if (std::any_of(std::begin(kWizardOptions), std::end(kWizardOptions),
                  [&o](const char* option) { return o.Has(option); })) {
    main.State().company_db = code;
    CreateWithWizard(main, o);
    // The wizard path lists the upper-cased --name, while the profile path below lists
    // profile.company as given.
    SaveInCompanyList(main.State().app_folder, code, ToUpper(o.Get("name")), false);
    std::cout << "company " << code << " created\n";
    return 0;
  }
  CompanyProfileInput profile{o.Get("name"), o.Get("addr1"), o.Get("addr2"), Date::Parse(o.Get("start")),
                              Date::Parse(o.Get("end"))};
  // The profile is checked before the database is created, so a refused profile leaves nothing
  // behind on the server.
  if (auto failure = CheckCompanyProfile(profile, true)) throw UserError(failure->message);
  main.State().company_db = code;
  SchemaBuilder(main).CreateCompanyDatabase("");
  NoDialogs dialogs;
  CompanyProfile(main, dialogs).WriteNewProfile(profile);
  SaveInCompanyList(main.State().app_folder, code, profile.company, false);
  std::cout << "company " << code << " created\n";
  return 0;
}

// DropCompany returns the code it dropped, and the company list entry is removed under that code.
int Drop(MainModule& main, const Options& o) {
  if (o.positional.size() != 2) throw std::invalid_argument("drop needs one company code");
  const std::string code = DropCompany(main.Db(), o.positional[1], o.Has("archives"));
  SaveInCompanyList(main.State().app_folder, code, "", true);
  std::cout << "company " << code << " dropped\n";
  return 0;
}

int ListTemplates(const Options& o) {
  for (const std::string& entry : ListAccountTemplates(ApplicationFolder(o))) std::cout << entry << '\n';
  return 0;
}

// Packs a template script (checked first) into its archive: SCRIPT.sql gives SCRIPT.dat
// beside it unless an archive path is given.
int PackTemplate(const Options& o) {
  // positional[0] is "pack-template", so 2 or 3 positional arguments are accepted. Example:
  // "pack-template t/trade.sql" writes t/trade.dat. The archive records only the script's file
  // name.
  if (o.positional.size() < 2 || o.positional.size() > 3)
    throw std::invalid_argument("pack-template needs a script and at most one archive");
  const std::filesystem::path script(o.positional[1]);
  std::filesystem::path archive = o.positional.size() == 3 ? std::filesystem::path(o.positional[2])
                                                           : std::filesystem::path(script).replace_extension(".dat");
  const std::string text = ReadFileText(script.string());
  // The script is checked before anything is written.
  CheckTemplateScript(text);
  WriteTemplateArchive(archive.string(), script.filename().string(), text);
  std::cout << archive.string() << '\n';
  return 0;
}

}  // namespace

// templates and pack-template need no server and run before any connection is made. The other
// actions connect to the server's mysql database, since no company database is opened for them.
int RunCompanyCommand(const std::vector<std::string>& args) {
  Options o = ParseOptions(args, {"archives", "help"});
  if (o.Has("help") || o.positional.empty()) {
    std::cout << kUsage;
    return o.Has("help") ? 0 : 2;
  }
  try {
    if (o.positional[0] == "templates") return ListTemplates(o);
    if (o.positional[0] == "pack-template") return PackTemplate(o);
  } catch (const UserError& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  SilentPrompter prompter;
  MainModule main(prompter);
  main.State() = ServerState(o);
  main.ConnectMain("mysql");
  const std::string& action = o.positional[0];
  try {
    if (action == "list") return List(main);
    if (action == "create") return Create(main, o);
    if (action == "drop") return Drop(main, o);
  } catch (const UserError& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  // An action other than list, create or drop is wrong usage.
  std::cerr << kUsage;
  return 2;
}

}  // namespace tolvek::cli
