// tolvek-cli company: list, create and drop company databases without the windows.
#include <iostream>
#include <stdexcept>

#include "app/cli/CliSupport.h"
#include "app/cli/Commands.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/CompanyList.h"
#include "core/database/CompanyProfile.h"
#include "core/database/SchemaBuilder.h"
#include "core/db/Identifier.h"

namespace tolvek::cli {
namespace {

const char* const kUsage =
    "usage: tolvek-cli company list|create|drop [options]\n"
    "\n"
    "  list                         companies on the server (databases with a profile)\n"
    "  create CODE --name NAME --addr1 ADDRESS [--addr2 ADDRESS]\n"
    "         --start YYYY-MM-DD --end YYYY-MM-DD\n"
    "                               create the company database, its profile and periods\n"
    "  drop CODE [--archives]       drop the company database (and its archives)\n"
    "\n"
    "  --app DIR          application folder (settings, structure files, multi.inf)\n"
    "  --server-dir D     use the private server of folder D instead of the settings\n";

// Answers no questions: the command line was the answer.
class SilentPrompter : public Prompter {
 public:
  void Inform(const std::string& text, const std::string&) override { std::cout << text << '\n'; }
  void Error(const std::string& text, const std::string&) override { std::cerr << text << '\n'; }
  Answer Ask(const std::string&, const std::string&, Buttons, Answer) override { return Answer::Ok; }
};

class NoDialogs : public CompanyProfileDialogs {
 public:
  std::optional<CompanyProfileInput> EditCompanyProfile(const CompanyProfileInput&, bool) override {
    return std::nullopt;
  }
  std::optional<std::pair<Date, Date>> EditResetPeriod(const std::string&, const Date&, const Date&) override {
    return std::nullopt;
  }
};

void SaveInCompanyList(const std::string& folder, const std::string& code, const std::string& name,
                       bool remove) {
  std::vector<CompanyEntry> entries;
  try {
    entries = ParseCompanyList(ReadFileText(folder + "/multi.inf"));
  } catch (const std::exception&) {
    // no list yet
  }
  std::erase_if(entries, [&](const CompanyEntry& e) { return EqualsNoCase(e.code, code); });
  if (!remove) entries.push_back({code, name});
  WriteFileText(folder + "/multi.inf", FormatCompanyList(entries));
}

int List(MainModule& main) {
  for (Row row : main.Db().Query("show databases")) {
    std::string db = row.Text(size_t{0});
    if (!IsValidIdentifier(db)) continue;
    Result setup = main.Db().Query(
        "select table_name from information_schema.tables where table_schema=? and table_name='setup'", {db});
    if (setup.Empty()) continue;
    Result profile = main.Db().Query("select company, curgen from ?", {Ident{db + ".setup"}});
    std::cout << db;
    if (!profile.Empty())
      std::cout << '\t' << profile.First().Text("company") << "\tperiod " << profile.First().Int("curgen");
    std::cout << '\n';
  }
  return 0;
}

int Create(MainModule& main, const Options& o) {
  if (o.positional.size() != 2) throw std::invalid_argument("create needs one company code");
  if (!o.Has("start") || !o.Has("end")) throw std::invalid_argument("create needs --start and --end");
  const std::string code = CleanCompanyCode(o.positional[1]);
  if (main.DatabaseExists(code)) throw UserError("company " + code + " already exists !");
  CompanyProfileInput profile{o.Get("name"), o.Get("addr1"), o.Get("addr2"), Date::Parse(o.Get("start")),
                              Date::Parse(o.Get("end"))};
  if (auto failure = CheckCompanyProfile(profile, true)) throw UserError(failure->message);
  main.State().company_db = code;
  SchemaBuilder(main).CreateCompanyDatabase("");
  NoDialogs dialogs;
  CompanyProfile(main, dialogs).WriteNewProfile(profile);
  SaveInCompanyList(main.State().app_folder, code, profile.company, false);
  std::cout << "company " << code << " created\n";
  return 0;
}

int Drop(MainModule& main, const Options& o) {
  if (o.positional.size() != 2) throw std::invalid_argument("drop needs one company code");
  const std::string code = ToLower(o.positional[1]);
  CheckIdentifier(code);
  main.Db().Execute("drop database if exists ?", {Ident{code}});
  if (o.Has("archives"))
    for (Row row : main.Db().Query("show databases like ?", {code + "\\_0%"}))
      main.Db().Execute("drop database if exists ?", {Ident{row.Text(size_t{0})}});
  SaveInCompanyList(main.State().app_folder, code, "", true);
  std::cout << "company " << code << " dropped\n";
  return 0;
}

}  // namespace

int RunCompanyCommand(const std::vector<std::string>& args) {
  Options o = ParseOptions(args, {"archives", "help"});
  if (o.Has("help") || o.positional.empty()) {
    std::cout << kUsage;
    return o.Has("help") ? 0 : 2;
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
  std::cerr << kUsage;
  return 2;
}

}  // namespace tolvek::cli
