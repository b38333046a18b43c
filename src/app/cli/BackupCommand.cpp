// tolvek-cli backup and restore: the same backup files and the same checks as the Backup and
// Restore commands of the desktop program, for cron jobs and scripts.
#include <iostream>
#include <stdexcept>

#include "app/cli/CliSupport.h"
#include "app/cli/Commands.h"
#include "core/backup/BackupTools.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/Identifier.h"
#include "core/state/MainModule.h"

namespace tolvek::cli {
namespace {

// Printed to standard output for --help. It goes to standard error when the argument count is
// wrong or an option is malformed (exit 2).
const char* const kBackupUsage =
    "usage: tolvek-cli backup COMPANY [--all-periods] [--to DIR] [--app DIR | --server-dir D]\n"
    "\n"
    "  writes DIR/backup/backup_yyyy-mm-dd.bak (DIR: --to, else the company's regular backup\n"
    "  folder); with --all-periods also one backup_<archive>.bak per closed period beside it.\n"
    "  The paths written are printed.\n";
const char* const kRestoreUsage =
    "usage: tolvek-cli restore FILE --company COMPANY [--all-periods] [--app DIR | --server-dir D]\n"
    "\n"
    "  rebuilds the company from the structure file of the application folder and fills it\n"
    "  from FILE (a .bak written by backup); with --all-periods also every\n"
    "  backup_<company>_*.bak beside FILE into its own period database. Log every workstation\n"
    "  off first.\n";

// The command line has no windows: the tools' runs are called directly.
class NoDialogs : public BackupDialogs {
 public:
  // Neither ask yields a request, and preferences are reported unchanged (false); the commands
  // below give BackupTools the folder and file themselves.
  std::optional<BackupRequest> AskBackup(const BackupDialogState&) override { return std::nullopt; }
  std::optional<RestoreRequest> AskRestore(const RestoreDialogState&) override { return std::nullopt; }
  bool EditPreferences(BackupPreferencesModel&) override { return false; }
};

// Writes the message, then the usage text when one is given, and returns `status` so a catch block
// can return it directly. The callers pass usage only for invalid_argument (exit 2); UserError
// gets nullptr (exit 1).
int Fail(const std::exception& e, const char* usage, int status) {
  std::cerr << e.what() << '\n';
  if (usage) std::cerr << usage;
  return status;
}

}  // namespace

// Exactly one positional argument, the company; the connection comes from --app or --server-dir
// through OpenCompanyDatabase.
int RunBackupCommand(const std::vector<std::string>& args) {
  Options o = ParseOptions(args, {"help", "all-periods"});
  if (o.Has("help") || o.positional.size() != 1) {
    (o.Has("help") ? std::cout : std::cerr) << kBackupUsage;
    return o.Has("help") ? 0 : 2;
  }
  try {
    TerminalPrompter prompter;
    MainModule main(prompter);
    // Lower-cases and checks the company name, and throws UserError (exit 1) when the database
    // does not exist.
    OpenCompanyDatabase(main, o, o.positional[0]);
    // --to wins. Otherwise the backupfolder column of the first row of the company's setup table
    // is used, and an empty setup table leaves the folder empty.
    std::string folder = o.Get("to");
    if (folder.empty()) {
      Result setup = main.Db().Query("select backupfolder from setup");
      if (!setup.Empty()) folder = setup.First().Text("backupfolder");
    }
    // A folder of only spaces is refused like an empty one, before any file is written.
    if (Trim(folder).empty()) throw UserError(BackupTools::kNoFolder);
    NoDialogs dialogs;
    NullProgress progress;
    BackupTools tools(main, dialogs, progress);
    // Each path BackupToFolder returns is printed on its own line, so a script can collect the
    // written files.
    for (const std::string& file : tools.BackupToFolder(folder, o.Has("all-periods"))) std::cout << file << '\n';
    return 0;
  } catch (const UserError& e) {
    return Fail(e, nullptr, 1);
  } catch (const std::invalid_argument& e) {
    return Fail(e, kBackupUsage, 2);
  }
}

// Needs exactly one positional FILE plus --company; otherwise the usage goes to standard error and
// the exit status is 2.
int RunRestoreCommand(const std::vector<std::string>& args) {
  Options o = ParseOptions(args, {"help", "all-periods"});
  if (o.Has("help") || o.positional.size() != 1 || !o.Has("company")) {
    (o.Has("help") ? std::cout : std::cerr) << kRestoreUsage;
    return o.Has("help") ? 0 : 2;
  }
  try {
    TerminalPrompter prompter;
    MainModule main(prompter);
    const std::string file = o.positional[0];
    // The file is checked before the company database is opened, so a wrong path fails without
    // touching the server.
    if (!FileExists(file)) throw UserError("file " + file + " not found !");
    OpenCompanyDatabase(main, o, o.Get("company"));
    NoDialogs dialogs;
    NullProgress progress;
    BackupTools tools(main, dialogs, progress);
    tools.RestoreFromFile(file, o.Has("all-periods"));
    // company_db is the lower-cased name OpenCompanyDatabase stored, not necessarily the spelling
    // typed after --company.
    std::cout << "restored " << main.State().company_db << " from " << file << '\n';
    return 0;
  } catch (const UserError& e) {
    return Fail(e, nullptr, 1);
  } catch (const std::invalid_argument& e) {
    return Fail(e, kRestoreUsage, 2);
  }
}

}  // namespace tolvek::cli
