// tolvek-cli users: security codes issued by a user who holds (SYSTEM, SECURITY), proven
// by his password typed on the terminal (never on the command line).
#include <unistd.h>

#include <charconv>
#include <iostream>
#include <stdexcept>

#include "app/cli/CliSupport.h"
#include "app/cli/Commands.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/Identifier.h"
#include "core/users/UserMaintenance.h"
#include "core/users/SecurityCodes.h"

namespace tolvek::cli {
namespace {

// Printed to standard output for help, or to standard error with exit 2 for a wrong action or a
// refused option.
const char* const kUsage =
    "usage: tolvek-cli users issue-codes --user ID --company DB [--count N]\n"
    "                                    [--app DIR | --server-dir D]\n"
    "\n"
    "  issue-codes    ask for the user's password, check that he holds the right\n"
    "                 (SYSTEM, SECURITY) and print N new one-time security codes (default 1)\n"
    "                 issued on his authority; the password is read from the terminal without\n"
    "                 echo, or as one line from standard input when that is not a terminal\n"
    "\n"
    "  --app DIR          application folder (settings file)\n"
    "  --server-dir D     use the private server of folder D instead of the settings\n";

// Messages of the login go to standard error; no question is ever asked.
class TerminalPrompter : public Prompter {
 public:
  // Both kinds of message go to standard error, so standard output carries nothing but the codes.
  void Inform(const std::string& text, const std::string&) override { std::cerr << text << '\n'; }
  void Error(const std::string& text, const std::string&) override { std::cerr << text << '\n'; }
  // Cancel is the answer whatever default is offered, so the login never waits for a choice.
  Answer Ask(const std::string&, const std::string&, Buttons, Answer) override {
    return Answer::Cancel;
  }
};

std::string ReadPassword(const std::string& user) { return ReadSecretLine("password for " + user + ": "); }

// A sign is accepted here, so "-2" parses; IssueCodes then refuses it by range.
int ParseCount(const std::string& text) {
  int count = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (ec != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument("--count needs a whole number");
  return count;
}

// The options, the company and the connection are all checked before the password is read, so the
// prompt appears only once the company has been found.
int IssueCodes(const Options& o) {
  if (!o.Has("user") || !o.Has("company"))
    throw std::invalid_argument("issue-codes needs --user and --company");
  // " ab1 " becomes "AB1".
  const std::string user = ToUpper(Trim(o.Get("user")));
  const std::string company = ToLower(o.Get("company"));
  CheckIdentifier(company);
  const int count = ParseCount(o.Get("count", "1"));
  // Both 0 and anything above kMaxSecurityCodesAtOnce are refused.
  if (count < 1 || count > kMaxSecurityCodesAtOnce)
    throw std::invalid_argument("--count should be 1 to " +
                                std::to_string(kMaxSecurityCodesAtOnce));

  TerminalPrompter prompter;
  MainModule main(prompter);
  // ServerState chooses the server from --app or --server-dir, and the company is set on it before
  // the existence check.
  main.State() = ServerState(o);
  main.State().company_db = company;
  if (!main.DatabaseExists(company)) throw UserError("company " + company + " not found !");
  main.ConnectMain(company);
  const std::string password = ReadPassword(user);
  std::optional<std::vector<std::string>> codes =
      IssueSecurityCodesWithLogin(main, {user, password}, count);
  if (!codes) return 1;  // the login said why
  for (const std::string& code : *codes) std::cout << code << '\n';
  return 0;
}

}  // namespace

// Exit status is 0 when the codes are printed, 1 for a refused login or a UserError, and 2 for a
// usage problem. Other exceptions are not caught here.
int RunUsersCommand(const std::vector<std::string>& args) {
  Options o = ParseOptions(args, {"help"});
  if (o.Has("help") || o.positional.empty()) {
    std::cout << kUsage;
    return o.Has("help") ? 0 : 2;
  }
  // Exactly one positional argument is accepted, and it must be issue-codes.
  if (o.positional.size() != 1 || o.positional[0] != "issue-codes") {
    std::cerr << kUsage;
    return 2;
  }
  try {
    return IssueCodes(o);
  } catch (const UserError& e) {
    std::cerr << e.what() << '\n';
    return 1;
  } catch (const std::invalid_argument& e) {
    std::cerr << e.what() << '\n' << kUsage;
    return 2;
  }
}

}  // namespace tolvek::cli
