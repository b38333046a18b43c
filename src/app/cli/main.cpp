// tolvek-cli: maintenance commands for scripts and administrators.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/Commands.h"
#include "core/base/ProcessSafety.h"

namespace {

// A command word, the handler that receives the arguments after that word, and the summary line
// shown in the usage text.
struct Command {
  const char* name;
  int (*run)(const std::vector<std::string>& args);
  const char* summary;
};

// Usage lists the commands in this order, and dispatch runs the first entry whose name matches
// exactly.
const Command kCommands[] = {
    {"server", tolvek::cli::RunServerCommand,
     "start, stop or show the private database server (server --help)"},
    {"company", tolvek::cli::RunCompanyCommand, "list, create or drop companies (company --help)"},
    {"settings", tolvek::cli::RunSettingsCommand,
     "create or update the settings file of an application folder (settings --help)"},
    {"users", tolvek::cli::RunUsersCommand, "issue security codes for a user (users --help)"},
    {"report", tolvek::cli::RunReportCommand,
     "write a trial balance, account list or cash book balance to a file (report --help)"},
    {"backup", tolvek::cli::RunBackupCommand, "back a company up to a .bak file (backup --help)"},
    {"restore", tolvek::cli::RunRestoreCommand, "restore a company from a .bak file (restore --help)"},
    {"check", tolvek::cli::RunCheckCommand, "report damaged journals, vouchers and numbers (check --help)"},
    {"doc", tolvek::cli::RunDocCommand, "save documents from JSON or export them (doc --help)"},
    {"demo", tolvek::cli::RunDemoCommand, "create a sample company with a year of activity (demo --help)"},
};

void PrintUsage(std::ostream& out) {
  out << "usage: tolvek-cli <command> [arguments]\n\ncommands:\n";
  for (const Command& command : kCommands) {
    out << "  " << command.name << "  " << command.summary << '\n';
  }
}

}  // namespace

// Exit codes: 2 for a missing or unknown command, 0 for an explicit help request, 1 when a handler
// throws a std::exception, and otherwise the handler's own result.
int main(int argc, char** argv) {
  // Commands hold server passwords and the settings key: no core dump may write them out.
  tolvek::DisableCoreDumps();
  // Drops the program name, so args[0] is the command word.
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    // With no arguments the usage text goes to standard error; an explicit help request writes it
    // to standard output.
    PrintUsage(args.empty() ? std::cerr : std::cout);
    return args.empty() ? 2 : 0;
  }
  for (const Command& command : kCommands) {
    if (args[0] != command.name) continue;
    try {
      // The handler sees only what follows the command word: "tolvek-cli backup x" passes {"x"}.
      return command.run(std::vector<std::string>(args.begin() + 1, args.end()));
    } catch (const std::exception& error) {
      // Only std::exception is caught here; any other thrown type leaves main.
      std::cerr << "tolvek-cli " << command.name << ": " << error.what() << '\n';
      return 1;
    }
  }
  std::cerr << "tolvek-cli: unknown command \"" << args[0] << "\"\n";
  PrintUsage(std::cerr);
  return 2;
}
