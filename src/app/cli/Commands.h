#pragma once
// The subcommands of tolvek-cli. Each takes the arguments that follow its name and answers
// the process exit status (0 success, 1 failure, 2 wrong usage); failures may also throw.
#include <string>
#include <vector>

namespace tolvek::cli {

// server start|stop|status [--dir D] [--port P] [--network]
int RunServerCommand(const std::vector<std::string>& args);
// company list|create|drop ...
int RunCompanyCommand(const std::vector<std::string>& args);
// settings init|use-server|show ...
int RunSettingsCommand(const std::vector<std::string>& args);
// users issue-codes --user ID --company DB [--count N] ...
int RunUsersCommand(const std::vector<std::string>& args);
// report trial-balance|account-list|cash-balance --company DB [--period N] [--month M] ...
int RunReportCommand(const std::vector<std::string>& args);

// backup COMPANY [--all-periods] [--to DIR]
int RunBackupCommand(const std::vector<std::string>& args);
// restore FILE --company COMPANY [--all-periods]
int RunRestoreCommand(const std::vector<std::string>& args);

// check COMPANY [--format text|json]: 0 no findings, 1 findings
int RunCheckCommand(const std::vector<std::string>& args);

// doc save KIND FILE | doc export KIND ... --company DB --user ID: 0 all saved, 1 any refused
int RunDocCommand(const std::vector<std::string>& args);

// demo COMPANY [--year Y] [--size small|large]: a sample company with a year of activity
int RunDemoCommand(const std::vector<std::string>& args);

}  // namespace tolvek::cli
