// The private server's folder and the files in it: a folder or file someone else prepared is
// refused before anything in it is read, written or started.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/db/PrivateServer.h"

namespace tolvek {
namespace {

namespace fs = std::filesystem;

// Owner id given to folders and files in the foreign-owner cases. chown to it only works when the
// test runs as root.
constexpr uid_t kNobody = 65534;

// A unique temporary directory from mkdtemp, which creates it with mode 0700. It is removed
// recursively on destruction, with errors ignored. Copying is deleted, so only one object removes
// the directory.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "tolvek-psf-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, which is why the string's own writable buffer is
    // passed.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Reads the whole file byte for byte. A missing file yields an empty string.
std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A root password is always set, so a refusal can only come from the folder checks, not from a
// missing password (compare RefusesWhatItCannotDo).
PrivateServer ServerIn(const fs::path& folder) {
  PrivateServerOptions options;
  options.folder = folder;
  options.root_password = "the new root password";
  return PrivateServer(options);
}

// Passes only when action throws PrivateServerError with text in its message. No exception is
// recorded as a failure, and other exception types leave the test.
void ExpectRefused(const std::function<void()>& action, const std::string& text) {
  try {
    action();
    ADD_FAILURE() << "expected a refusal mentioning \"" << text << "\"";
  } catch (const PrivateServerError& error) {
    EXPECT_NE(std::string(error.what()).find(text), std::string::npos) << error.what();
  }
}

// A local user prepares a folder with a root password of their own choosing and waits for
// someone to start a server on it.
TEST(PrivateServerFolderTest, AFolderOthersCanWriteOrAnotherUserOwnsIsRefused) {
  struct Case {
    const char* name;
    mode_t mode;
    bool foreign_owner;
    const char* expected;
  };
  std::vector<Case> cases = {
      {"writable by everyone", 0777, false, "other users can write"},
      {"writable by its group", 0770, false, "other users can write"},
  };
  // Changing the owner needs root, so this case exists only when running with effective uid 0.
  if (::geteuid() == 0) cases.push_back({"owned by another user", 0700, true, "another user"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder scratch;
    const fs::path folder = scratch.Path() / "server";
    fs::create_directory(folder);
    ::chmod(folder.c_str(), c.mode);
    std::ofstream(folder / "root.secret") << "known-to-the-attacker\n";
    if (c.foreign_owner) {
      ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
    }
    PrivateServer server = ServerIn(folder);
    // Every entry point is tried, because each one must check the folder before it reads, writes
    // or starts anything.
    ExpectRefused([&] { server.ReadRootSecret(); }, c.expected);
    ExpectRefused([&] { server.Initialise(); }, c.expected);
    ExpectRefused([&] { server.StartIfNotRunning(); }, c.expected);
    ExpectRefused([&] { server.Status(); }, c.expected);
    ExpectRefused([&] { server.Stop(); }, c.expected);
    // Refusals leave no data directory and no lock file behind.
    EXPECT_FALSE(fs::exists(server.DataDir()));
    EXPECT_FALSE(fs::exists(folder / "server.lock"));
  }
}

TEST(PrivateServerFolderTest, AFolderThatIsALinkIsRefused) {
  ScratchFolder scratch;
  fs::create_directory(scratch.Path() / "real");
  ::chmod((scratch.Path() / "real").c_str(), 0700);
  // The target folder is private (0700), so only the link itself can cause the refusal.
  fs::create_directory_symlink(scratch.Path() / "real", scratch.Path() / "server");
  PrivateServer server = ServerIn(scratch.Path() / "server");
  ExpectRefused([&] { server.Initialise(); }, "symbolic link");
  ExpectRefused([&] { server.ReadRootSecret(); }, "symbolic link");
  // The real folder stays empty, so nothing was written through the link.
  EXPECT_TRUE(fs::is_empty(scratch.Path() / "real"));
}

// Links planted in an otherwise private folder are never followed: the file they point at
// is neither read as the password nor written over.
TEST(PrivateServerFolderTest, LinksPlantedInTheFolderAreNeverFollowed) {
  struct Case {
    const char* file;
    std::function<void(PrivateServer&)> action;
  };
  // Each file name is paired with the call that reads or writes that file.
  const std::vector<Case> cases = {
      {"root.secret", [](PrivateServer& s) { s.ReadRootSecret(); }},
      {"server.lock", [](PrivateServer& s) { s.Initialise(); }},
      {"error.log", [](PrivateServer& s) { s.Initialise(); }},
      {"server.port", [](PrivateServer& s) { s.Start(); }},
      {"mysqld.pid", [](PrivateServer& s) { s.Status(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ScratchFolder scratch;
    const fs::path folder = scratch.Path() / "server";
    const fs::path target = scratch.Path() / "victim";
    std::ofstream(target) << "12345\n";
    PrivateServer server = ServerIn(folder);
    // Creates the folder and a genuine secret first, so the folder itself passes its checks.
    server.StoreRootSecret("the real password");
    // For server.port, an empty data/mysql directory makes the folder look initialised. Start then
    // gets past the "not initialised" refusal to where it uses the port file.
    if (std::string(c.file) == "server.port") fs::create_directories(server.DataDir() / "mysql");
    // Clears any real file of that name so the link can take its place. For a missing file this
    // just returns false.
    fs::remove(folder / c.file);
    fs::create_symlink(target, folder / c.file);
    ExpectRefused([&] { c.action(server); }, "symbolic link");
    // The link target keeps its content, so it was neither written through nor replaced.
    EXPECT_EQ(FileText(target), "12345\n");
  }
}

TEST(PrivateServerFolderTest, ANewFolderAndItsSecretAreForTheirOwnerOnly) {
  ScratchFolder scratch;
  const fs::path folder = scratch.Path() / "a" / "server";
  PrivateServer server = ServerIn(folder);
  EXPECT_EQ(server.ReadRootSecret(), "") << "no folder: no secret, and nothing created";
  EXPECT_FALSE(fs::exists(folder));
  server.StoreRootSecret("s3cret");
  struct stat info {};
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  // Masking with 07777 keeps the setuid, setgid and sticky bits, so the mode must be exactly 0700.
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  ASSERT_EQ(::stat(server.SecretFile().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(server.ReadRootSecret(), "s3cret");

  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(server.SecretFile().c_str(), kNobody, kNobody), 0);
    // Even a file with the right mode is refused once another uid owns it.
    ExpectRefused([&] { server.ReadRootSecret(); }, "belongs to another user");
  }
}

}  // namespace
}  // namespace tolvek
