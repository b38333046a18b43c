// The application folder is the user's own, never the current directory.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/state/AppFolder.h"

namespace tolvek {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the scope of a test and restores it afterwards.
class ScopedEnv {
 public:
  // Remembers the current value, if there is one, before setting the variable, or unsets it when
  // value is null.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  // Puts back the remembered value, or unsets a variable that did not exist before.
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  // Copying is refused, so only one object restores a given saved value.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; string literals do here.
  const char* name_;
  std::optional<std::string> old_;
};

class AppFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tolvek-app-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string dir_;
};

// Starting the program from a folder someone else prepared ran their structure scripts.
TEST_F(AppFolderTest, TheFolderIsTheUsersOwnNeverTheCurrentDirectory) {
  const fs::path before = fs::current_path();
  // Running from the temporary folder shows that the result does not follow the current directory.
  fs::current_path(dir_);
  {
    ScopedEnv home("HOME", "/home/someone");
    ScopedEnv unset("TOLVEK_HOME", nullptr);
    EXPECT_EQ(UserApplicationFolder(), "/home/someone/.local/share/tolvek");
    // An empty TOLVEK_HOME counts as unset. The guards unwind in reverse order, each restoring the
    // value it found, so both variables end the block as they began it.
    ScopedEnv empty("TOLVEK_HOME", "");
    EXPECT_EQ(UserApplicationFolder(), "/home/someone/.local/share/tolvek");
    ScopedEnv set("TOLVEK_HOME", "/srv/tolvek");
    EXPECT_EQ(UserApplicationFolder(), "/srv/tolvek");
  }
  fs::current_path(before);
}

TEST_F(AppFolderTest, AFolderOthersCanChangeOrOwnIsRefused) {
  // Modes 0700 and 0755 pass; any group or others write bit, as in 0770, 0707 or 0777, is refused.
  fs::permissions(dir_, fs::perms(0700));
  EXPECT_NO_THROW(CheckApplicationFolder(dir_));
  fs::permissions(dir_, fs::perms(0755));
  EXPECT_NO_THROW(CheckApplicationFolder(dir_)) << "others may read the shipped files";
  for (unsigned mode : {0770u, 0707u, 0777u}) {
    fs::permissions(dir_, fs::perms(mode));
    EXPECT_THROW(CheckApplicationFolder(dir_), std::runtime_error) << std::oct << mode;
  }
  fs::permissions(dir_, fs::perms(0700));
  EXPECT_THROW(CheckApplicationFolder(dir_ + "/missing"), std::runtime_error);
  std::ofstream(dir_ + "/plain") << "x";
  EXPECT_THROW(CheckApplicationFolder(dir_ + "/plain"), std::runtime_error);
  // Changing the owner needs root; a folder owned by uid 1 must be refused, and the owner is then
  // set back to root.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(dir_.c_str(), 1, static_cast<gid_t>(-1)), 0);
    EXPECT_THROW(CheckApplicationFolder(dir_), std::runtime_error);
    ASSERT_EQ(::chown(dir_.c_str(), 0, static_cast<gid_t>(-1)), 0);
  }
}

}  // namespace
}  // namespace tolvek
