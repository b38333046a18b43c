// tolvek-cli backup and restore: the same files and refusals as the windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/cli/Commands.h"
#include "core/base/Clock.h"
#include "support/CompanyDatabase.h"
#include "support/TestServer.h"

namespace tolvek {
namespace {

class BackupCommandTest : public ::testing::Test {
 protected:
  BackupCommandTest() : company_("clibk") {
    company_.OpenFirstYear("PT CLI", Date(2026, 1, 1), Date(2026, 12, 31));
    // The second code holds an apostrophe, doubled inside the SQL literal, so backup and restore
    // must carry a quote through.
    company_.Db().Execute("insert into glacc(acccode,accname) values ('1101','Cash'),('O''Brien','x')");
    const test::ServerEndpoint& e = test::TestServerEndpoint();
    // The server folder gets the test server's port and root secret, which the commands read
    // through --server-dir.
    server_.Write("server.port", std::to_string(e.port) + "\n");
    server_.Write("root.secret", e.password + "\n");
  }
  // The command's exit status; its standard output and error are kept in `output` and `errors` for
  // the checks.
  int Run(int (*command)(const std::vector<std::string>&), std::vector<std::string> args) {
    args.insert(args.end(), {"--app", company_.Folder().Path(), "--server-dir", server_.Path()});
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int status = command(args);
    output = testing::internal::GetCapturedStdout();
    errors = testing::internal::GetCapturedStderr();
    return status;
  }
  // The number of accounts; the two inserted in the constructor give 2.
  int64_t Accounts() { return company_.Db().Query("select count(*) from glacc").First().Int(size_t{0}); }

  test::CompanyDatabase company_;
  test::AppFolder server_{false};
  test::AppFolder target_{false};
  std::string output, errors;
};

TEST_F(BackupCommandTest, BackupThenRestoreBringsTheCompanyBack) {
  ASSERT_EQ(Run(cli::RunBackupCommand, {company_.Name(), "--to", target_.Path()}), 0) << errors;
  // Backups land in the target's backup folder, named after today's date in ISO form.
  const std::string file = target_.Path() + "/backup/backup_" + Clock::Today().ToIso() + ".bak";
  EXPECT_EQ(output, file + "\n");
  company_.Db().Execute("delete from glacc");
  ASSERT_EQ(Run(cli::RunRestoreCommand, {file, "--company", company_.Name()}), 0) << errors;
  // The company is reconnected after the restore before its accounts are counted.
  company_.Main().ConnectMain(company_.Name());
  EXPECT_EQ(Accounts(), 2);
}

TEST_F(BackupCommandTest, RefusalsSayWhyAndChangeNothing) {
  // Refusals of input exit with 1 and explain themselves on standard error.
  EXPECT_EQ(Run(cli::RunBackupCommand, {company_.Name()}), 1);  // no --to, no backup folder
  EXPECT_NE(errors.find("please enter target folder !"), std::string::npos);
  EXPECT_EQ(Run(cli::RunRestoreCommand, {"/nowhere.bak", "--company", company_.Name()}), 1);
  EXPECT_NE(errors.find("file /nowhere.bak not found !"), std::string::npos);
  target_.Write("fake.bak", "drop database mysql;");
  EXPECT_EQ(Run(cli::RunRestoreCommand, {target_.File("fake.bak"), "--company", company_.Name()}), 1);
  EXPECT_NE(errors.find("is not a valid backup file"), std::string::npos);
  // A restore without --company exits with 2 instead.
  EXPECT_EQ(Run(cli::RunRestoreCommand, {target_.File("fake.bak")}), 2);
  // Still the two accounts, so none of the refusals touched the data.
  EXPECT_EQ(Accounts(), 2);
}

}  // namespace
}  // namespace tolvek
