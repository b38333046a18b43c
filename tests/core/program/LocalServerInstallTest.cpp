// The connection wizard's local server: a real private server set up in a temporary folder
// (started once for the whole suite), what the wizard is told, and where its password goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "core/db/Connection.h"
#include "core/db/PrivateServer.h"
#include "core/db/WorkstationAccount.h"
#include "core/program/LocalServerInstall.h"

namespace tolvek {
namespace {

namespace fs = std::filesystem;

// Records what an install reports: Start keeps "caption / line2" and the maximum, Step keeps each
// third line and the last position, and Finish sets the flag.
class RecordingProgress : public Progress {
 public:
  std::vector<std::string> lines;
  int maximum = -1, last_position = -1;
  bool finished = false;
  void Start(const std::string& caption, const std::string& line2, int max) override {
    lines.push_back(caption + " / " + line2);
    maximum = max;
  }
  void Step(const std::string& line3, int position) override {
    lines.push_back(line3);
    last_position = position;
  }
  void Finish() override { finished = true; }
};

// The suffix is a random number from 0 to 999999. create_directories does not fail when the folder
// already exists.
fs::path FreshTempFolder(const std::string& prefix) {
  std::random_device rd;
  // Short: the server's unix socket path must stay under the system's limit.
  fs::path folder = fs::temp_directory_path() / (prefix + std::to_string(rd() % 1000000));
  fs::create_directories(folder);
  return folder;
}

// Reads the whole file in binary mode and searches it for the text.
bool FileHolds(const fs::path& file, const std::string& needle) {
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return text.find(needle) != std::string::npos;
}

// One private server for every test of the suite, installed through the wizard's path.
class LocalServerInstallTest : public ::testing::Test {
 protected:
  // The install runs once for the whole suite and its outcome is kept. SetUp then stops each test
  // early when that install failed or gave no connection.
  static void SetUpTestSuite() {
    root_ = FreshTempFolder("tvk-ls");
    installed_ = LocalServerInstall(root_ / "server").Run(install_progress_);
  }
  // Stop failures become a test failure rather than an escaping exception. remove_all takes an
  // error_code so a failed cleanup does not throw.
  static void TearDownTestSuite() {
    try {
      PrivateServerOptions options;
      options.folder = root_ / "server";
      PrivateServer(options).Stop();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the test server did not stop: " << e.what();
    }
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  void SetUp() override {
    ASSERT_TRUE(installed_.has_value());
    ASSERT_FALSE(installed_->failed) << installed_->message;
    ASSERT_TRUE(installed_->connection.has_value());
  }
  const ConnectionWizardResult& Installed() const { return *installed_->connection; }

  // Static inline members hold the state the whole suite shares between SetUpTestSuite, each test
  // and TearDownTestSuite.
  static inline fs::path root_;
  static inline RecordingProgress install_progress_;
  static inline std::optional<LocalServerOutcome> installed_;
};

TEST_F(LocalServerInstallTest, FreshInstallAnswersCredentialsThatLogIn) {
  EXPECT_EQ(installed_->message, "MySQL already installed and running !");
  EXPECT_EQ(Installed().host, "127.0.0.1");
  EXPECT_EQ(Installed().user, WorkstationAccountName());
  EXPECT_EQ(Installed().password.size(), 32u);
  const int port = std::stoi(Installed().port);
  EXPECT_GT(port, 0);
  EXPECT_LE(port, 65535);

  ConnectionParams params;
  params.host = Installed().host;
  params.port = static_cast<unsigned int>(port);
  params.user = Installed().user;
  params.password = Installed().password;
  Connection db(params);
  EXPECT_EQ(db.Query("select current_user()").First().Text(size_t{0}),
            WorkstationAccountName() + "@%");
  // The workstation account must not be able to create accounts, so the install hands out no
  // administrator.
  EXPECT_FALSE(CanCreateAccounts(db)) << "the workstation was handed an administrator";
}

TEST_F(LocalServerInstallTest, RootPasswordStaysInTheServerFolderForItsOwnerOnly) {
  PrivateServerOptions options;
  options.folder = root_ / "server";
  const PrivateServer server(options);
  const std::string root_password = server.ReadRootSecret();
  EXPECT_EQ(root_password.size(), 32u);
  EXPECT_NE(root_password, Installed().password);
  // The root secret can be read and written by its owner only, and the server folder is open to
  // its owner only.
  EXPECT_EQ(fs::status(server.SecretFile()).permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(root_ / "server").permissions(), fs::perms::owner_all);
}

TEST_F(LocalServerInstallTest, FreshInstallReportsEveryStepAndEndsTheProgress) {
  EXPECT_EQ(install_progress_.last_position, install_progress_.maximum);
  EXPECT_TRUE(install_progress_.finished);
  ASSERT_GE(install_progress_.lines.size(), 2u);
}

TEST_F(LocalServerInstallTest, PasswordIsNeverWrittenInClearBesideTheServer) {
  std::vector<std::string> holders;
  for (const auto& entry : fs::recursive_directory_iterator(root_)) {
    // Scans every file under the temporary root, including the server's own data, except files of
    // 64 MiB (64 << 20 bytes) or more.
    if (entry.is_regular_file() && entry.file_size() < (64u << 20) &&
        FileHolds(entry.path(), Installed().password))
      holders.push_back(entry.path().string());
  }
  // The text after << is built only when the expectation fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(holders.empty()) << holders.front();
  for (const std::string& line : install_progress_.lines)
    EXPECT_EQ(line.find(Installed().password), std::string::npos) << line;
}

// A running server answers a fresh workstation password when root can log in: with the
// folder's secret file, or (a server set up by an earlier version, no secret file) with the
// root password the workstation stored.
TEST_F(LocalServerInstallTest, RunningServerIsReportedAndReusedOnlyWhenRootCanLogIn) {
  const fs::path secret = root_ / "server" / "root.secret";
  PrivateServerOptions options;
  options.folder = root_ / "server";
  const std::string root_password = PrivateServer(options).ReadRootSecret();
  struct Case {
    bool secret_file;
    std::string known_password;
    bool answers_connection;
  };
  // With the secret file, root logs in whatever password the workstation knows. Without it, only
  // the correct root password yields a connection.
  const Case cases[] = {{true, "", true},           {true, "wrong", true},
                        {false, root_password, true}, {false, "wrong", false},
                        {false, "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.secret_file ? "secret file" : "no secret file") +
                 ", known password: " + c.known_password);
    // Hides the secret file for this case and puts it back after Run, so later cases and the
    // suite's teardown find it.
    if (!c.secret_file) fs::rename(secret, root_ / "moved.secret");
    RecordingProgress progress;
    LocalServerOutcome again = LocalServerInstall(root_ / "server", c.known_password).Run(progress);
    if (!c.secret_file) fs::rename(root_ / "moved.secret", secret);
    EXPECT_FALSE(again.failed) << again.message;
    EXPECT_EQ(again.message,
              "MySQL already installed under your system.\r\nNo need to install again !");
    ASSERT_EQ(again.connection.has_value(), c.answers_connection);
    if (c.answers_connection) {
      EXPECT_EQ(again.connection->host, Installed().host);
      EXPECT_EQ(again.connection->port, Installed().port);
      EXPECT_EQ(again.connection->user, WorkstationAccountName());
      // The reused server hands the workstation its own account, never the root password.
      EXPECT_NE(again.connection->password, root_password);
      ConnectionParams params;
      params.host = again.connection->host;
      params.port = static_cast<unsigned int>(std::stoi(again.connection->port));
      params.user = again.connection->user;
      params.password = again.connection->password;
      EXPECT_NO_THROW(Connection{params});
    }
    // A server already running is reused without a start, so no progress is shown.
    EXPECT_TRUE(progress.lines.empty()) << "a running server needs no start";
  }
}

TEST(LocalServerInstallFailure, UnusableFolderAnswersTheErrorAndNoConnection) {
  fs::path root = FreshTempFolder("tvk-lf");
  // A plain file where a folder is expected makes creating the server folder beneath it fail.
  std::ofstream(root / "plainfile") << "x";
  RecordingProgress progress;
  LocalServerOutcome outcome = LocalServerInstall(root / "plainfile" / "server").Run(progress);
  EXPECT_TRUE(outcome.failed);
  EXPECT_FALSE(outcome.message.empty());
  EXPECT_FALSE(outcome.connection.has_value());
  // The progress was either finished or never started.
  EXPECT_TRUE(progress.finished || progress.lines.empty());
  std::error_code ignored;
  fs::remove_all(root, ignored);
}

TEST(LocalServerInstallFolder, DefaultFolderIsServerUnderTheApplicationFolder) {
  EXPECT_EQ(LocalServerInstall::DefaultFolder("/opt/tolvek"), fs::path("/opt/tolvek/server"));
}

}  // namespace
}  // namespace tolvek
