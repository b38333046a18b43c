/*
 * Tests the tilde-tagged settings text and the enciphered file that stores it. In the text, value
 * n lies between "~n~" and "~n+1~", and value 0 between the leading "~" and "~1~". SettingsValue
 * reads one value, ParseServerSettings maps known tags to fields, WithSettingsDefaults appends
 * missing trailing tags and ReplaceSettingsValue rewrites a value in place. WriteSettings
 * enciphers the text with a key file kept beside it in the same folder, and ReadSettings deciphers
 * it, returning an empty string on every failure. SetDataFolderFlag reads the file, rewrites tag
 * 22 and writes it back, so a settings file must exist before it is called.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/state/Settings.h"

namespace tolvek {
namespace {

namespace fs = std::filesystem;

// A full settings text: every tag up to 24, plus tags this system does not know.
const std::string kFull =
    "~AcmeDB~1~v1~2~v2~3~~4~x~5~~6~~7~~8~~9~~10~~11~~12~~13~~14~~15~~16~~17~bk~18~acme-backup"
    "~19~db.example.com~20~3307~21~s3cret-Pass~22~Y~23~clerk~24~extra~25~\xc3\x84\x01~26~u~30~";

// Reads the whole file in binary mode so the cipher text is compared byte for byte.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Truncates and writes in binary mode, so the file holds exactly the given bytes.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(SettingsText, ValueLiesBetweenItsTagAndTheNext) {
  struct Case {
    int n;
    const char* value;
  };
  // Tag 3 is followed directly by "~4~" and reads empty; tag 25 keeps its non-ASCII and control
  // bytes as they are; a negative tag reads empty.
  const std::vector<Case> cases = {
      {0, "AcmeDB"},  {1, "v1"},     {3, ""},   {4, "x"},   {17, "bk"},
      {18, "acme-backup"}, {19, "db.example.com"}, {20, "3307"}, {21, "s3cret-Pass"},
      {22, "Y"},      {23, "clerk"}, {24, "extra"}, {25, "\xc3\x84\x01"},
      {26, ""},  // "~27~" missing
      {30, ""},  // opening tag present, closing "~31~" missing
      {-1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(SettingsValue(kFull, c.n), c.value);
  }
}

TEST(SettingsText, AValueWithoutItsClosingTagReadsEmpty) {
  const std::string text = "~shop~1~~18~~19~server1~20~3306";
  EXPECT_EQ(SettingsValue(text, 19), "server1");
  // The text ends after "3306" with no "~21~", so tag 20 has no closing tag, the port is empty and
  // PortNumber has nothing to parse.
  EXPECT_EQ(SettingsValue(text, 20), "");
  ServerSettings s = ParseServerSettings(text);
  EXPECT_EQ(s.host, "server1");
  EXPECT_EQ(s.port, "");
  EXPECT_EQ(s.PortNumber(), std::nullopt);
  // The first occurrence of each tag counts; a closing tag before the opening one reads empty.
  EXPECT_EQ(SettingsValue("~a~1~first~2~~1~second~2~", 1), "first");
  EXPECT_EQ(SettingsValue("~a~2~b~1~c", 1), "");
}

TEST(SettingsText, DefaultsAreAppendedOnlyForMissingTags) {
  struct Case {
    std::string text;
    std::string with_defaults;
    bool flag;
    const char* user;
  };
  const std::string base = "~Shop~1~~19~localhost~20~3306~21~pw~22~";
  // The base ends with an open "~22~". Empty text gets all three defaults; when "~23~" exists only
  // "root~24~" is added; a value present but empty, like the user in the fourth case, is kept.
  // ParseServerSettings reads "T" as off and a missing user as "root".
  const std::vector<Case> cases = {
      {base, base + "T~23~root~24~", false, "root"},
      {base + "Y~23~", base + "Y~23~root~24~", true, "root"},
      {base + "Y~23~admin~24~", base + "Y~23~admin~24~", true, "admin"},
      {base + "T~23~~24~", base + "T~23~~24~", false, ""},
      {"", "T~23~root~24~", false, "root"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WithSettingsDefaults(c.text), c.with_defaults);
    ServerSettings s = ParseServerSettings(c.text);
    EXPECT_EQ(s.data_folder_flag, c.flag);
    EXPECT_EQ(s.db_user, c.user);
  }
}

TEST(SettingsText, ServerSettingsTakeEveryValue) {
  ServerSettings s = ParseServerSettings(kFull);
  EXPECT_EQ(s.company_db, "acmedb");  // lower-cased
  EXPECT_EQ(s.online_backup_folder, "acme-backup");
  EXPECT_EQ(s.host, "db.example.com");
  EXPECT_EQ(s.port, "3307");
  EXPECT_EQ(s.PortNumber(), 3307u);
  EXPECT_EQ(s.password, "s3cret-Pass");
  EXPECT_TRUE(s.data_folder_flag);
  EXPECT_EQ(s.db_user, "clerk");
  // Only "Y" switches the data-folder flag on.
  EXPECT_FALSE(ParseServerSettings("~m~1~~22~y~23~").data_folder_flag);
  EXPECT_FALSE(ParseServerSettings("~m~1~~22~T~23~").data_folder_flag);
  // Tag 0 is lower-cased even when it is the only value.
  EXPECT_EQ(ParseServerSettings("~MULTI~1~").company_db, "multi");
}

TEST(SettingsText, PortNumberAcceptsOnlyAWholeTcpPort) {
  struct Case {
    const char* text;
    std::optional<unsigned int> port;
  };
  // Only plain decimal digits from 1 to 65535 parse; zero, 65536, trailing letters, a leading
  // space or sign, and a number beyond unsigned int all give nullopt.
  const std::vector<Case> cases = {
      {"3306", 3306u}, {"1", 1u},           {"65535", 65535u},      {"", std::nullopt},
      {"0", std::nullopt}, {"65536", std::nullopt}, {"33a", std::nullopt},
      {" 3306", std::nullopt}, {"-1", std::nullopt}, {"99999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    ServerSettings s;
    s.port = c.text;
    EXPECT_EQ(s.PortNumber(), c.port) << c.text;
  }
}

TEST(SettingsText, RewritingTheHostChangesOnlyThatValue) {
  // prefix ends just after "~19~" and suffix starts at "~20~", so the expected text differs only
  // in the host value between them.
  const std::string prefix = kFull.substr(0, kFull.find("~19~") + 4);
  const std::string suffix = kFull.substr(kFull.find("~20~"));
  std::string rewritten = ReplaceSettingsValue(kFull, kSettingsHost, "10.0.0.7");
  EXPECT_EQ(rewritten, prefix + "10.0.0.7" + suffix);
  // Rewriting to the same value or to an empty one keeps every other byte too.
  EXPECT_EQ(ReplaceSettingsValue(kFull, kSettingsHost, "db.example.com"), kFull);
  EXPECT_EQ(ReplaceSettingsValue(kFull, kSettingsHost, ""), prefix + suffix);
  // Host, port and password in the order the connection wizard writes them.
  std::string text = ReplaceSettingsValue(kFull, kSettingsHost, "server2");
  text = ReplaceSettingsValue(text, kSettingsPort, "3310");
  text = ReplaceSettingsValue(text, kSettingsPassword, "n3w");
  ServerSettings s = ParseServerSettings(text);
  EXPECT_EQ(s.host, "server2");
  EXPECT_EQ(s.port, "3310");
  EXPECT_EQ(s.password, "n3w");
  EXPECT_EQ(s.company_db, "acmedb");
  EXPECT_EQ(s.db_user, "clerk");
  EXPECT_EQ(SettingsValue(text, 25), "\xc3\x84\x01");
  // The company database is value 0, written between the leading "~" and "~1~".
  EXPECT_EQ(ReplaceSettingsValue(kFull, kSettingsCompanyDb, "other").substr(0, 10), "~other~1~v");
}

TEST(SettingsText, ReplacementIgnoresCaseAndTakesEveryOccurrence) {
  // Tag 19 appears twice, the second time after unknown tags and in upper case; both values are
  // replaced.
  const std::string text = "~db~1~~19~LocalHost~20~3306~21~~40~~19~LOCALHOST~20~~41~";
  EXPECT_EQ(ReplaceSettingsValue(text, kSettingsHost, "server"),
            "~db~1~~19~server~20~3306~21~~40~~19~server~20~~41~");
  // A value whose closing tag is missing cannot be rewritten: nothing changes.
  const std::string open = "~db~1~~19~host~20~3306";
  EXPECT_EQ(ReplaceSettingsValue(open, kSettingsPort, "3310"), open);
  // A "~" in a value would break the tag structure.
  EXPECT_THROW(ReplaceSettingsValue(kFull, kSettingsPassword, "a~19~b"), std::invalid_argument);
}

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tolvek-settings-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A second installation folder beside the first.
  std::string OtherFolder() {
    std::string other = dir_ + "/other";
    fs::create_directory(other);
    return other;
  }
  // Lists regular files only, sorted, so the check is independent of directory order and ignores
  // subfolders such as OtherFolder.
  std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.is_regular_file()) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string dir_;
};

TEST_F(SettingsFile, RoundTripsThroughTheEncipheredFile) {
  EXPECT_FALSE(SettingsFileExists(dir_));
  // The first write creates the key as well as the settings file.
  WriteSettings(dir_, kFull);
  EXPECT_TRUE(SettingsFileExists(dir_));
  EXPECT_EQ(ReadSettings(dir_), kFull);
  // Rewriting replaces the content and keeps the key; nothing else is left in the folder.
  std::string key = ReadBytes(SettingsKeyPath(dir_));
  std::string changed = ReplaceSettingsValue(kFull, kSettingsHost, "server9");
  WriteSettings(dir_, changed);
  EXPECT_EQ(ReadSettings(dir_), changed);
  EXPECT_EQ(ReadBytes(SettingsKeyPath(dir_)), key);
  // Only the settings file and its key remain; the rewrite leaves no temporary file behind.
  EXPECT_EQ(Entries(dir_), (std::vector<std::string>{"tolvek.inf", "tolvek.key"}));
}

TEST_F(SettingsFile, EmptyTextWritesNothing) {
  // Empty text creates neither file, and over an existing file it leaves the bytes untouched.
  WriteSettings(dir_, "");
  EXPECT_TRUE(Entries(dir_).empty());
  WriteSettings(dir_, kFull);
  std::string before = ReadBytes(SettingsPath(dir_));
  WriteSettings(dir_, "");
  EXPECT_EQ(ReadBytes(SettingsPath(dir_)), before);
}

TEST_F(SettingsFile, TheDiskHoldsOneLineOfCipherTextWithoutThePlainValues) {
  WriteSettings(dir_, kFull);
  std::string disk = ReadBytes(SettingsPath(dir_));
  EXPECT_EQ(disk.find("s3cret-Pass"), std::string::npos);
  EXPECT_EQ(disk.find("db.example.com"), std::string::npos);
  // The file holds no tag separator and no line break, so the whole cipher text is a single line.
  EXPECT_EQ(disk.find('~'), std::string::npos);
  EXPECT_EQ(disk.find('\n'), std::string::npos);
  EXPECT_EQ(disk.find('\r'), std::string::npos);
  // A fresh nonce every time: the same text never gives the same file.
  WriteSettings(dir_, kFull);
  EXPECT_NE(ReadBytes(SettingsPath(dir_)), disk);
  EXPECT_EQ(ReadSettings(dir_), kFull);
}

TEST_F(SettingsFile, KeyAndSettingsFilesAreReadableByTheOwnerOnly) {
  WriteSettings(dir_, kFull);
  for (const std::string& path : {SettingsKeyPath(dir_), SettingsPath(dir_)}) {
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0) << path;
    // Only the owner read and write bits may be set; the key is 32 bytes long.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << path;
  }
  EXPECT_EQ(fs::file_size(SettingsKeyPath(dir_)), 32u);
}

TEST_F(SettingsFile, AFileDoesNotDecipherWithAnotherInstallationsKey) {
  std::string other = OtherFolder();
  WriteSettings(dir_, kFull);
  WriteSettings(other, "~elsewhere~1~");
  // Two folders get different keys, so a settings file copied into the other folder deciphers to
  // nothing there while the source still reads.
  EXPECT_NE(ReadBytes(SettingsKeyPath(dir_)), ReadBytes(SettingsKeyPath(other)));
  fs::copy_file(SettingsPath(dir_), SettingsPath(other), fs::copy_options::overwrite_existing);
  EXPECT_EQ(ReadSettings(other), "");
  EXPECT_EQ(ReadSettings(dir_), kFull);
}

TEST_F(SettingsFile, DamagedFilesReadAsAnInvalidText) {
  using Damage = std::function<std::string(const std::string&)>;
  struct Case {
    const char* what;
    Damage damage;
  };
  // Each case replaces the good file with a damaged copy; every one must read as an empty string
  // rather than throw or return partial text.
  const std::vector<Case> cases = {
      {"one character changed",
       [](std::string s) {
         // Writing 'A', or 'B' when the byte already is 'A', guarantees that the byte really
         // changes.
         s[s.size() / 2] = s[s.size() / 2] == 'A' ? 'B' : 'A';
         return s;
       }},
      {"truncated to half", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
      {"last character cut", [](const std::string& s) { return s.substr(0, s.size() - 1); }},
      {"empty", [](const std::string&) { return std::string(); }},
      {"too short for a nonce", [](const std::string&) { return std::string("AAAA"); }},
      {"not base64", [](const std::string&) { return std::string("hello, world!"); }},
      {"the plain text", [](const std::string&) { return kFull; }},
      {"binary garbage", [](const std::string&) { return std::string("\0\xff\x10\x80", 4); }},
      {"trailing garbage", [](const std::string& s) { return s + "AAAA"; }},
      {"huge", [](const std::string&) { return std::string(3 << 20, 'A'); }},
  };
  WriteSettings(dir_, kFull);
  const std::string good = ReadBytes(SettingsPath(dir_));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(SettingsPath(dir_), c.damage(good));
    EXPECT_EQ(ReadSettings(dir_), "");
  }
  // A line break added by an editor is tolerated.
  WriteBytes(SettingsPath(dir_), good + "\n");
  EXPECT_EQ(ReadSettings(dir_), kFull);
}

TEST_F(SettingsFile, MissingFileOrKeyReadsAsAnInvalidTextWithoutCreatingAnything) {
  // Neither an empty folder nor a folder that does not exist yields text, and reading creates no
  // key or file.
  EXPECT_EQ(ReadSettings(dir_), "");
  EXPECT_EQ(ReadSettings(dir_ + "/no-such-folder"), "");
  EXPECT_TRUE(Entries(dir_).empty());
  WriteSettings(dir_, kFull);
  fs::remove(SettingsKeyPath(dir_));
  EXPECT_EQ(ReadSettings(dir_), "");
  // A missing key is not regenerated on read.
  EXPECT_FALSE(fs::exists(SettingsKeyPath(dir_)));
  // A folder where the file should be is no settings file either.
  std::string other = OtherFolder();
  fs::create_directory(SettingsPath(other));
  EXPECT_EQ(ReadSettings(other), "");
}

TEST_F(SettingsFile, ADamagedKeyIsNeverReplacedSilently) {
  WriteSettings(dir_, kFull);
  const std::string file = ReadBytes(SettingsPath(dir_));
  // With a key of the wrong size, reads return empty and writes throw, and neither file is
  // changed.
  WriteBytes(SettingsKeyPath(dir_), "short key");
  EXPECT_EQ(ReadSettings(dir_), "");
  EXPECT_THROW(WriteSettings(dir_, "~new~1~"), std::runtime_error);
  EXPECT_EQ(ReadBytes(SettingsPath(dir_)), file);
  EXPECT_EQ(ReadBytes(SettingsKeyPath(dir_)), "short key");
}

// A key that others can read gives away every setting (the server password); one they can
// write, own or point to lets them hand the program settings of their own.
TEST_F(SettingsFile, AKeyOthersCanReadChangeOwnOrLinkIsRefused) {
  WriteSettings(dir_, kFull);
  const std::string key_path = SettingsKeyPath(dir_);
  const std::string key = ReadBytes(key_path);
  unsigned char loaded[kSettingsKeyBytes] = {};
  // A sound key loads as exactly the key file's bytes.
  ASSERT_TRUE(LoadSettingsKey(dir_, loaded));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(loaded), sizeof loaded), key);

  struct Case {
    const char* what;
    std::function<void()> damage;
  };
  // Each case keeps the right key bytes but gives the key a mode, owner or link that must be
  // refused.
  const std::vector<Case> cases = {
      {"group readable", [&] { fs::permissions(key_path, fs::perms(0640)); }},
      {"others readable", [&] { fs::permissions(key_path, fs::perms(0604)); }},
      {"group writable", [&] { fs::permissions(key_path, fs::perms(0620)); }},
      {"others writable", [&] { fs::permissions(key_path, fs::perms(0602)); }},
      {"owned by another user",
       [&] { ASSERT_EQ(::chown(key_path.c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)), 0); }},
      {"a link to a key",
       [&] {
         WriteBytes(dir_ + "/elsewhere.key", key);
         fs::permissions(dir_ + "/elsewhere.key", fs::perms(0600));
         fs::remove(key_path);
         // The link target has the correct bytes and mode 0600, so only the link itself can cause
         // the refusal.
         fs::create_symlink(dir_ + "/elsewhere.key", key_path);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Giving a file to another user needs root, so this case is skipped otherwise.
    if (std::string(c.what) == "owned by another user" && ::geteuid() != 0)
      continue;  // needs root to give away
    c.damage();
    EXPECT_EQ(ReadSettings(dir_), "");
    EXPECT_FALSE(LoadSettingsKey(dir_, loaded));
    EXPECT_THROW(WriteSettings(dir_, "~new~1~"), std::runtime_error);
    // Put the sound key back for the next case.
    fs::remove(key_path);
    WriteBytes(key_path, key);
    fs::permissions(key_path, fs::perms(0600));
    ASSERT_EQ(ReadSettings(dir_), kFull);
  }
}

TEST_F(SettingsFile, AKeyOfTheWrongSizeIsNotLoaded) {
  WriteSettings(dir_, kFull);
  unsigned char loaded[kSettingsKeyBytes] = {};
  for (const std::string& bytes :
       {std::string(31, 'k'), std::string(33, 'k'), std::string(1 << 20, 'k')}) {
    WriteBytes(SettingsKeyPath(dir_), bytes);
    EXPECT_FALSE(LoadSettingsKey(dir_, loaded)) << bytes.size();
  }
}

TEST_F(SettingsFile, WritingIntoAMissingFolderFails) {
  // The missing folder is not created; writing throws instead.
  EXPECT_THROW(WriteSettings(dir_ + "/no-such-folder", kFull), std::runtime_error);
}

TEST_F(SettingsFile, DataFolderFlagIsAppendedWhenItsTagIsMissing) {
  // Tag 22 is open with no "~23~", so the flag is appended as its value plus the closing "~23~".
  const std::string text = "~shop~1~~18~~19~localhost~20~3306~21~pw~22~";
  WriteSettings(dir_, text);
  EXPECT_FALSE(ParseServerSettings(ReadSettings(dir_)).data_folder_flag);
  // The returned text is the one written, and the next read yields the same text.
  std::string written = SetDataFolderFlag(dir_, true);
  EXPECT_EQ(written, text + "Y~23~");
  EXPECT_EQ(ReadSettings(dir_), text + "Y~23~");
  // The next start reads the flag as set, and the user still defaults to root.
  ServerSettings s = ParseServerSettings(ReadSettings(dir_));
  EXPECT_TRUE(s.data_folder_flag);
  // Tag 23 is still open, so ParseServerSettings falls back to "root" for the user.
  EXPECT_EQ(s.db_user, "root");

  WriteSettings(dir_, text);
  EXPECT_EQ(SetDataFolderFlag(dir_, false), text + "T~23~");
}

TEST_F(SettingsFile, DataFolderFlagRewritesOnlyItsValue) {
  struct Case {
    std::string flag_value;
    bool flag;
    std::string stored;
  };
  // Any existing value of tag 22, empty or not, is replaced by exactly "Y" for on or "T" for off;
  // the other tags, including the unknown 25 and 26, stay as they were.
  const std::vector<Case> cases = {
      {"T", true, "Y"}, {"Y", false, "T"}, {"Y", true, "Y"},
      {"", true, "Y"},  // an empty value is rewritten too
      {"yes", false, "T"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag_value + (c.flag ? " -> on" : " -> off"));
    const std::string before = "~shop~1~~19~h~20~1~21~p~22~" + c.flag_value + "~23~ann~24~~25~z~26~";
    const std::string after = "~shop~1~~19~h~20~1~21~p~22~" + c.stored + "~23~ann~24~~25~z~26~";
    WriteSettings(dir_, before);
    EXPECT_EQ(SetDataFolderFlag(dir_, c.flag), after);
    EXPECT_EQ(ReadSettings(dir_), after);
    EXPECT_EQ(ParseServerSettings(after).data_folder_flag, c.flag);
  }
}

TEST_F(SettingsFile, DataFolderFlagLeavesAnUnreadableFileAlone) {
  // With no file there is nothing to rewrite: it throws and creates no file.
  EXPECT_THROW(SetDataFolderFlag(dir_, true), std::runtime_error);
  EXPECT_FALSE(SettingsFileExists(dir_));
  WriteSettings(dir_, kFull);
  WriteBytes(SettingsPath(dir_), "garbage");
  // An undecipherable file also throws, and its bytes are left as they were rather than
  // overwritten.
  EXPECT_THROW(SetDataFolderFlag(dir_, true), std::runtime_error);
  EXPECT_EQ(ReadBytes(SettingsPath(dir_)), "garbage");
}

}  // namespace
}  // namespace tolvek
