// tolvek-cli's commands that change data, called in-process against the test server: they
// refuse what the windows refuse, with the windows' messages in the windows' order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cli/Commands.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/Identifier.h"
#include "core/db/WorkstationAccount.h"
#include "core/program/ConnectionSetup.h"
#include "core/state/Settings.h"
#include "support/CompanyDatabase.h"
#include "support/TestServer.h"

namespace tolvek {
namespace {

class CliTest : public ::testing::Test {
 protected:
  // The guard drops the company database "tstclico" before and after each test, so Exists starts
  // false.
  CliTest() : guard_("clico", false) {
    const test::ServerEndpoint& e = test::TestServerEndpoint();
    server_.Write("server.port", std::to_string(e.port) + "\n");
    server_.Write("root.secret", e.password + "\n");
  }
  // The command's exit status; its standard error in `errors`.
  int Run(int (*command)(const std::vector<std::string>&), std::vector<std::string> args) {
    args.insert(args.end(), {"--app", app_.Path(), "--server-dir", server_.Path()});
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // On an exception both captures are still ended before rethrowing, so the next capture starts
    // clean and `errors` holds what was written; standard output is thrown away.
    int status = 0;
    try {
      status = command(args);
    } catch (...) {
      testing::internal::GetCapturedStdout();
      errors = testing::internal::GetCapturedStderr();
      throw;
    }
    testing::internal::GetCapturedStdout();
    errors = testing::internal::GetCapturedStderr();
    return status;
  }
  // Asks the server with a bound parameter; an empty result means no such database.
  bool Exists(const std::string& database) {
    Connection db(test::TestParams());
    return !db.Query("show databases like ?", {database}).Empty();
  }
  // Builds "create CODE" followed by the options.
  std::vector<std::string> Create(const std::string& code, std::vector<std::string> more) {
    std::vector<std::string> args{"create", code};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }

  test::CompanyDatabase guard_;  // drops "tstclico" before and after
  test::AppFolder app_;
  test::AppFolder server_{false};
  std::string errors;
};

// The command line created a company whose fiscal year ran backwards, with fifty nonsense
// periods, where the wizard and the profile dialog refuse the dates.
TEST_F(CliTest, ReversedFiscalYearIsRefusedAsTheWizardRefusesIt) {
  const std::vector<std::string> reversed{"--name", "PT Balik", "--addr1", "Jl. 1",
                                          "--start", "2026-12-31", "--end", "2026-01-01"};
  // Exit 1 with the wizard's message, and no database is left behind.
  EXPECT_EQ(Run(cli::RunCompanyCommand, Create("tstclico", reversed)), 1);
  EXPECT_EQ(errors, "error fiscal date !\n");
  EXPECT_FALSE(Exists("tstclico"));
  std::vector<std::string> wizard = reversed;
  // A first user and a currency send the same dates through the wizard's path, which refuses them
  // with the same message.
  wizard.insert(wizard.end(), {"--first-user", "ADMIN", "--currency", "IDR"});
  EXPECT_EQ(Run(cli::RunCompanyCommand, Create("tstclico", wizard)), 1);
  EXPECT_EQ(errors, "error fiscal date !\n");
  EXPECT_FALSE(Exists("tstclico"));
}

TEST_F(CliTest, CreateChecksRunInTheWindowsOrder) {
  // Each case would also fail a later check, most with reversed dates, so its message proves which
  // check comes first. The blank name beats the reversed dates, and the blank user beats the
  // currency.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      // the chooser's Create New Company: code and name
      {Create("mysql", {"--name", "X", "--addr1", "A", "--start", "2026-01-01", "--end", "2026-12-31"}),
       "kode perusahaan mysql adalah nama database milik server mySQL, pakai kode lain !"},
      {Create("information_schema", {"--name", "X", "--addr1", "A", "--start", "2026-01-01", "--end", "2026-12-31"}),
       "kode perusahaan information_schema adalah nama database milik server mySQL, pakai kode lain !"},
      {Create("my_co", {"--name", "X", "--addr1", "A", "--start", "2026-01-01", "--end", "2026-12-31"}),
       "kode perusahaan hanya boleh berisi huruf dan angka !"},
      {Create("tstclico", {"--name", " ", "--addr1", "A", "--start", "2026-12-31", "--end", "2026-01-01"}),
       "nama perusahaan harus di-entri !"},
      // the profile dialog
      {Create("tstclico", {"--name", "X", "--start", "2026-12-31", "--end", "2026-01-01"}),
       "you should enter your company address !"},
      // the wizard: its first-user page comes before its accounting-year page
      {Create("tstclico", {"--name", "X", "--addr2", "A", "--start", "2026-12-31", "--end", "2026-01-01",
                           "--first-user", " ", "--currency", "IDR"}),
       "please enter your user id !"},
      {Create("tstclico", {"--name", "X", "--addr2", "A", "--start", "2026-12-31", "--end", "2026-01-01",
                           "--first-user", "ADMIN", "--currency", " "}),
       "please enter currency code !"},
  };
  // args[1] is the company code, printed to tell failing cases apart.
  for (const auto& [args, message] : cases) {
    EXPECT_EQ(Run(cli::RunCompanyCommand, args), 1) << args[1];
    EXPECT_EQ(errors, message + "\n") << args[1];
  }
  // None of the refused creates left a database.
  EXPECT_FALSE(Exists("tstclico"));
}

TEST_F(CliTest, CreateWritesTheProfileAndItsPeriods) {
  // The code is given in mixed case, yet the database opened below is "tstclico".
  ASSERT_EQ(Run(cli::RunCompanyCommand, Create("TstCliCo", {"--name", "PT Maju", "--addr1", "Jl. 1", "--start",
                                                            "2026-01-01", "--end", "2026-12-31"})),
            0)
      << errors;
  Connection db(test::TestParams("tstclico"));
  EXPECT_EQ(db.Query("select company from setup").First().Text("company"), "PT Maju");
  // A one-year fiscal range still writes 50 period rows.
  EXPECT_EQ(db.Query("select * from sysperiod").RowCount(), 50u);
  // The same code again, now lowercase, is refused as existing, so codes are compared after
  // lowering.
  EXPECT_EQ(Run(cli::RunCompanyCommand, Create("tstclico", {"--name", "PT Maju", "--addr1", "Jl. 1", "--start",
                                                            "2026-01-01", "--end", "2026-12-31"})),
            1);
  EXPECT_EQ(errors, "company tstclico already exists !\n");
}

// use-server stores the server as the connection set-up window does: checked, connected,
// then written into a file that reads.
TEST_F(CliTest, UseServerChecksConnectsAndStoresLikeTheWindow) {
  // init writes the settings file that use-server then updates.
  ASSERT_EQ(Run(cli::RunSettingsCommand, {"init"}), 0);
  ASSERT_EQ(Run(cli::RunSettingsCommand, {"use-server"}), 0) << errors;
  const test::ServerEndpoint& e = test::TestServerEndpoint();
  ServerSettings stored = ParseServerSettings(ReadSettings(app_.Path()));
  EXPECT_EQ(stored.host, "127.0.0.1");
  EXPECT_EQ(stored.port, std::to_string(e.port));
  // The workstation's own account is stored, never the folder's root password.
  EXPECT_EQ(stored.db_user, WorkstationAccountName());
  // The stored password differs from the root secret in the server folder.
  EXPECT_NE(stored.password, e.password);
  ConnectionParams params = test::TestParams();
  params.user = stored.db_user;
  params.password = stored.password;
  // The stored account connects and the server reports it with the host wildcard.
  EXPECT_EQ(Connection(params).Query("select current_user()").First().Text(size_t{0}),
            WorkstationAccountName() + "@%");

  // "33o6" holds a letter, so it is refused as input (UserError); port 1 passes the check but the
  // connection fails (DbError).
  server_.Write("server.port", "33o6\n");
  EXPECT_THROW(Run(cli::RunSettingsCommand, {"use-server"}), UserError);
  server_.Write("server.port", "1\n");
  EXPECT_THROW(Run(cli::RunSettingsCommand, {"use-server"}), DbError);
  // After both failures the stored port is still the working one.
  EXPECT_EQ(ParseServerSettings(ReadSettings(app_.Path())).port, std::to_string(e.port));

  server_.Write("server.port", std::to_string(e.port) + "\n");
  // An unreadable settings file is refused with the setup's message and left byte for byte as it
  // was.
  app_.Write("tolvek.inf", "damaged");
  try {
    Run(cli::RunSettingsCommand, {"use-server"});
    // Reached only if the call returned without throwing.
    ADD_FAILURE() << "a damaged settings file was taken";
  } catch (const UserError& error) {
    EXPECT_STREQ(error.what(), ConnectionSetup::kUnreadableSettings);
  }
  EXPECT_EQ(ReadFileText(app_.File("tolvek.inf")), "damaged");
}

TEST_F(CliTest, SettingsInitRefusesAServerDatabaseAsTheCompany) {
  // The server database name is refused in any letter case, and no settings file is written.
  EXPECT_THROW(Run(cli::RunSettingsCommand, {"init", "--company", "MySQL"}), UserError);
  EXPECT_FALSE(SettingsFileExists(app_.Path()));
}

}  // namespace
}  // namespace tolvek
