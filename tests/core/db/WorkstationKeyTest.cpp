/*
 * Tests the workstation key, the machine id it is derived from, and the scratch table names built
 * from both. Helpers check shapes: a key is eight upper-case hex digits, and a scratch name is
 * "_tmp" followed by a key and nine clock digits. A temporary folder fixture supplies candidate
 * files for FindMachineId. A FixedClock installed through ScopedClock makes NewScratchTableName
 * deterministic, so uniqueness can be checked for calls in the same millisecond, after the clock
 * steps back, and across midnight.
 */
#include "core/db/WorkstationKey.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/base/Clock.h"

namespace tolvek {
namespace {

namespace fs = std::filesystem;

bool IsUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Eight upper-case hexadecimal digits.
bool IsKey(const std::string& s) {
  return s.size() == 8 && std::all_of(s.begin(), s.end(), IsUpperHex);
}

// "_tmp" + key + nine digits of time.
bool IsScratchName(const std::string& s) {
  // 4 + 8 + 9 = 21 characters, with positions 12 to 20 holding the time digits.
  return s.size() == 21 && s.substr(0, 4) == "_tmp" && IsKey(s.substr(4, 8)) &&
         std::all_of(s.begin() + 12, s.end(), IsDigit);
}

// The date is fixed and only the time fields vary, since names use only the time of day.
DateTime At(int h, int mi, int s, int ms) {
  DateTime t;
  t.date = Date(2024, 2, 29);
  t.hour = h;
  t.minute = mi;
  t.second = s;
  t.millisecond = ms;
  return t;
}

class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tolvek-key-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in place, which pattern.data() allows, and returns
    // nullptr on failure.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& content) {
    std::string path = (fs::path(dir_) / name).string();
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  std::string dir_;
};

TEST(WorkstationKey, IsEightUpperCaseHexDigitsAndStable) {
  std::string key = WorkstationKey();
  EXPECT_TRUE(IsKey(key)) << key;
  // Repeated calls in one process must give the same key.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(WorkstationKey(), key);
}

TEST(WorkstationKey, DerivedFromTheMachineIdOnly) {
  const std::string id = "3d1219c7c4c5404aaa1f6d2a48adfda4";
  std::string key = WorkstationKeyFromId(id);
  EXPECT_TRUE(IsKey(key)) << key;
  EXPECT_EQ(WorkstationKeyFromId(id), key);
  // Surrounding whitespace and upper case do not change the key: the same id, trimmed and lowered,
  // gives the same result.
  EXPECT_EQ(WorkstationKeyFromId("  3D1219C7C4C5404AAA1F6D2A48ADFDA4\n"), key);
  EXPECT_NE(WorkstationKeyFromId("3d1219c7c4c5404aaa1f6d2a48adfda5"), key);
  // The id itself never shows through.
  EXPECT_EQ(key.find("3D1219C7"), std::string::npos);
  // Different machines get different keys (no collisions among a few hundred ids).
  std::set<std::string> keys;
  for (int i = 0; i < 500; ++i) {
    char id_text[40];
    // %032x pads the counter to 32 hex digits; for example, 255 becomes thirty zeros followed by
    // "ff".
    std::snprintf(id_text, sizeof id_text, "%032x", i);
    keys.insert(WorkstationKeyFromId(id_text));
  }
  EXPECT_EQ(keys.size(), 500u);
}

using MachineId = TempFolder;

TEST_F(MachineId, TakesTheFirstFileHoldingAValidId) {
  std::string empty = Write("empty", "");
  std::string uninitialized = Write("uninit", "uninitialized\n");
  std::string short_id = Write("short", "3d1219c7\n");
  std::string good = Write("good", "ABCDEF0123456789abcdef0123456789\n");
  std::string other = Write("other", "00000000000000000000000000000001\n");
  std::string fallback = (fs::path(dir_) / "data" / "installation-id").string();
  // The missing, empty, "uninitialized" and too-short candidates are skipped. The first valid file
  // wins over the later one and comes back in lower case.
  EXPECT_EQ(FindMachineId({(fs::path(dir_) / "missing").string(), empty, uninitialized, short_id,
                           good, other},
                          fallback),
            "abcdef0123456789abcdef0123456789");
  // When a candidate file holds a valid id, no fallback file is created.
  EXPECT_FALSE(fs::exists(fallback));
}

TEST_F(MachineId, FallsBackToAStoredRandomIdThatStaysTheSame) {
  std::string fallback = (fs::path(dir_) / "data" / "tolvek" / "installation-id").string();
  // The parent folders "data/tolvek" do not exist yet; the call must create them along with the
  // file.
  std::string first = FindMachineId({(fs::path(dir_) / "missing").string()}, fallback);
  ASSERT_EQ(first.size(), 32u);
  EXPECT_TRUE(std::all_of(first.begin(), first.end(),
                          [](char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }));
  EXPECT_TRUE(fs::exists(fallback));
  // With no candidates at all, the id stored at the fallback path is read back unchanged.
  EXPECT_EQ(FindMachineId({}, fallback), first);
  // No temporary files are left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(fallback).parent_path()),
                          fs::directory_iterator()),
            1);
  // Another installation gets another id.
  std::string elsewhere = (fs::path(dir_) / "other" / "installation-id").string();
  // A different fallback path gets a newly generated id.
  EXPECT_NE(FindMachineId({}, elsewhere), first);
  // Without any place to keep an id there is none.
  EXPECT_EQ(FindMachineId({}, ""), "");
}

TEST(ScratchTableName, IsTmpPlusKeyPlusTheClockTime) {
  auto clock = std::make_shared<FixedClock>(At(13, 4, 5, 7));
  ScopedClock guard(clock);
  // 13:04:05.007 renders as hhmmssmmm, so the digits are 130405007.
  EXPECT_EQ(NewScratchTableName(), "_tmp" + WorkstationKey() + "130405007");
  clock->SetNow(At(3, 0, 9, 420));
  EXPECT_EQ(NewScratchTableName(), "_tmp" + WorkstationKey() + "030009420");
}

TEST(ScratchTableName, ThousandNamesInTheSameMillisecondAreUniqueAndSorted) {
  ScopedClock guard(std::make_shared<FixedClock>(At(8, 0, 0, 0)));
  std::vector<std::string> names;
  // All 1000 calls see the same fixed instant.
  for (int i = 0; i < 1000; ++i) names.push_back(NewScratchTableName());
  for (const std::string& name : names) {
    ASSERT_TRUE(IsScratchName(name)) << name;
  }
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  // The suffixes run from 080000000 to 080000999, so each call in the same millisecond takes the
  // next millisecond.
  EXPECT_EQ(names.front().substr(12), "080000000");
  EXPECT_EQ(names.back().substr(12), "080000999");
}

TEST(ScratchTableName, StaysUniqueWhenTheClockStepsBackOrPassesMidnight) {
  auto clock = std::make_shared<FixedClock>(At(17, 30, 0, 500));
  ScopedClock guard(clock);
  std::set<std::string> names;
  names.insert(NewScratchTableName());
  // The clock moves back 300 ms, yet the name must still differ from the one before.
  clock->Advance(-300);  // a small correction of the system time
  names.insert(NewScratchTableName());
  clock->Advance(1000);
  names.insert(NewScratchTableName());
  EXPECT_EQ(names.size(), 3u);

  clock->SetNow(At(23, 59, 59, 999));
  std::string last_of_day = NewScratchTableName();
  // Asked twice at 23:59:59.999, the second name wraps to 000000000 and still has the scratch-name
  // shape.
  std::string wrapped = NewScratchTableName();
  EXPECT_EQ(last_of_day.substr(12), "235959999");
  EXPECT_EQ(wrapped.substr(12), "000000000");
  EXPECT_TRUE(IsScratchName(wrapped));
}

}  // namespace
}  // namespace tolvek
