// tolvek-cli demo: a sample company created from the trading company template, as the new
// company wizard does, and filled with a year of activity through the document scripts.
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <stdexcept>

#include "app/cli/CliSupport.h"
#include "app/cli/Commands.h"
#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/CompanyList.h"
#include "core/program/NewCompany.h"
#include "core/scripting/DemoCompany.h"

namespace tolvek::cli {
namespace {

// Printed to standard error with exit status 2 when the options cannot be parsed, COMPANY is
// missing or a value is refused with std::invalid_argument; --help prints it to standard output
// with status 0.
const char* const kDemoUsage =
    "usage: tolvek-cli demo COMPANY [--year Y] [--size small|large] [--user ID]\n"
    "                      [--password-file F] [--no-lock] [--quiet] [--app DIR | --server-dir D]\n"
    "\n"
    "  creates company COMPANY from the trading company template (home currency USD, a euro\n"
    "  bank account) with the fiscal year Y (default: this year) and fills the year with\n"
    "  customers, vendors, invoices, credit notes, bills, debit notes, payments with\n"
    "  discounts and cheques, deposits, a rejected and replaced cheque, issued cheques drawn,\n"
    "  fund transfers, expenses and journals, and locks January. Every document is saved\n"
    "  through `doc save`'s checks. The same arguments give the same company.\n"
    "\n"
    "  --size small       a few hundred documents (default); large: tens of thousands\n"
    "  --user ID          the first user (default ADMIN), who owns every right; the password\n"
    "                     is read from the terminal, or the first line of --password-file\n"
    "  --no-lock          leave January open (no lock date)\n"
    "  --quiet            no progress lines on standard error\n"
    "  --app DIR          application folder (settings, company list, templates)\n"
    "  --server-dir D     use the private server of folder D instead of the settings\n";

// Name handed to the wizard's SetTemplate; the usage text describes what this template sets up.
const char* const kTemplate = "TRADING COMPANY";

// With --password-file the password is the file's first line; otherwise it is asked on the
// terminal. Either way it becomes the new user's password and is then used to log in.
std::string DemoPassword(const Options& o, const std::string& user) {
  if (!o.Has("password-file")) {
    const std::string password = ReadSecretLine("password for " + user + ": ");
    // The second prompt only comes when standard input is a terminal, so a piped password is read
    // once rather than having to be sent twice.
    if (::isatty(STDIN_FILENO) != 0 && ReadSecretLine("verify password: ") != password)
      throw UserError("the two passwords differ !");
    return password;
  }
  std::ifstream in(o.Get("password-file"));
  std::string line;
  if (!in || !std::getline(in, line)) throw std::runtime_error("cannot read " + o.Get("password-file"));
  // Drops a trailing carriage return, so a file saved with CRLF line ends gives the same password
  // as one with LF ends.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// Takes exactly four digits: "2026" gives 2026, while "26", "+2026" and "20a6" throw
// std::invalid_argument. Without --year it uses the clock's current year.
int Year(const Options& o) {
  if (!o.Has("year")) return Clock::Today().Year();
  const std::string text = o.Get("year");
  if (text.size() != 4 || text.find_first_not_of("0123456789") != std::string::npos)
    throw std::invalid_argument("--year needs a year such as 2026");
  return std::stoi(text);
}

// The wizard's pages in their order, as `company create --template` runs them.
void CreateCompany(MainModule& main, const std::string& code, int year, const std::string& user,
                   const std::string& password) {
  main.State().company_db = code;
  NewCompanyWizard wizard(main);
  wizard.SetCompanyName("Tolvek Demo Trading");
  wizard.SetAddress("Jl. Jend. Sudirman 12", "Jakarta");
  wizard.SetFiscalStart(Date(year, 1, 1));
  wizard.SetFiscalEnd(Date(year, 12, 31));
  wizard.SetUserId(user);
  wizard.SetUserName("Demo Administrator");
  wizard.SetCurrency("USD", "US Dollar", "$");
  wizard.SetTemplate(kTemplate);
  // Checks each page from kDataFolder up to, but not including, kFinish, in page order. The
  // first-user page is skipped here; its password and verification are filled after the loop, just
  // before Finish.
  for (int page = NewCompanyWizard::kDataFolder; page < NewCompanyWizard::kFinish; ++page)
    if (page != NewCompanyWizard::kFirstUser) wizard.CheckPage(page);
  wizard.SetPassword(password);
  wizard.SetVerifyPassword(password);
  wizard.Finish();
}

// Validates everything that needs no server first, then connects and picks the company code. The
// password is only asked after the code is known not to exist, so an existing company fails before
// any prompt.
int Demo(const Options& o) {
  const std::string size = o.Get("size", "small");
  if (size != "small" && size != "large") throw std::invalid_argument("--size is small or large");
  const int year = Year(o);
  // " admin " becomes "ADMIN", the same form DocCommand gives --user, so the demo user can later
  // log in with doc.
  const std::string user = ToUpper(Trim(o.Get("user", "ADMIN")));
  TerminalPrompter prompter;
  MainModule main(prompter);
  main.State() = ServerState(o);
  // The company database does not exist yet, so this first connection goes to the server's mysql
  // system database.
  main.ConnectMain("mysql");
  // Turns the COMPANY argument into a database code; the check on the next line runs against that
  // code, not the raw argument.
  const std::string code = CompanyChooser(main).CreateCompany(o.positional[0], "Tolvek Demo Trading");
  if (main.DatabaseExists(code)) throw UserError("company " + code + " already exists !");
  const std::string password = DemoPassword(o, user);
  CreateCompany(main, code, year, user, password);
  // The company only appears in the application's company list once the wizard has finished.
  SaveInCompanyList(main.State().app_folder, code, "TOLVEK DEMO TRADING", false);

  // A separate script session logs in as the new user, so the generated documents go through the
  // same login and user rights as `doc save`.
  ScriptSession session(ServerState(o));
  session.Open(code, user, password);
  const bool quiet = o.Has("quiet");
  // Progress lines go to standard error and are dropped with --quiet. The lock flag is true unless
  // --no-lock was given.
  const DemoOutcome outcome = FillDemoCompany(session, {year, size == "large", 2026, !o.Has("no-lock")},
                                              [quiet](const std::string& line) {
                                                if (!quiet) std::cerr << line << '\n';
                                              });
  // Refused documents are listed and give exit status 1, but the company and every saved document
  // stay in place.
  for (const std::string& refused : outcome.refused) std::cerr << "refused: " << refused << '\n';
  std::cout << "company " << code << " created with " << outcome.saved << " documents\n";
  return outcome.refused.empty() ? 0 : 1;
}

}  // namespace

// Exit status 0 on success, 1 for a UserError or a refused document, 2 for a usage error.
int RunDemoCommand(const std::vector<std::string>& args) {
  Options o;
  try {
    // help, quiet and no-lock are switches without a value; every other option takes one.
    o = ParseOptions(args, {"help", "quiet", "no-lock"});
  } catch (const std::invalid_argument& e) {
    std::cerr << e.what() << '\n' << kDemoUsage;
    return 2;
  }
  if (o.Has("help") || o.positional.size() != 1) {
    (o.Has("help") ? std::cout : std::cerr) << kDemoUsage;
    return o.Has("help") ? 0 : 2;
  }
  try {
    return Demo(o);
  } catch (const UserError& e) {
    std::cerr << e.what() << '\n';
    return 1;
  } catch (const std::invalid_argument& e) {
    std::cerr << e.what() << '\n' << kDemoUsage;
    return 2;
  }
}

}  // namespace tolvek::cli
