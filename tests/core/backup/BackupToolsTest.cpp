// The daily copy, the Backup and Restore commands (folder, all periods, daily copy, online copy)
// and their messages.
#include <atomic>

#include "BackupFixture.h"
#include "LocalFtpServer.h"
#include "core/backup/BackupPreferences.h"
#include "core/backup/DailyBackup.h"
#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/CopyDatabase.h"
#include "core/state/Settings.h"

namespace tolvek {
namespace {

using test::BackupFixture;

// Escapes each underscore because an unescaped one in a LIKE pattern matches any single character,
// so a copy name could match a different database; an empty result means the name is absent.
bool DatabaseThere(const std::string& name) {
  Connection db(test::TestParams());
  return !db.Query("show databases like ?", {ReplaceAll(name, "_", "\\_")}).Empty();
}

// With today fixed at 2026-03-20 and backuplast=3, the kept window counts today: the copies of the
// 20th, 19th and 18th stay and those of the 16th and 17th go.
TEST_F(BackupFixture, OneDailyCopyPerDayAndThePurgeKeepsBackuplastDays) {
  ScopedClock clock(std::make_shared<FixedClock>(Date(2026, 3, 20)));
  Db().Execute("update setup set backupauto=1, backuplast=3");
  {
    Connection server(test::TestParams());
    for (int day : {16, 17, 18, 19})
      server.Execute("create database ?", {Ident{DailyCopyName(Company(), Date(2026, 3, day))}});
  }
  AutoDailyBackup(Main(), progress_);
  for (int day : {16, 17}) EXPECT_FALSE(DatabaseThere(DailyCopyName(Company(), Date(2026, 3, day)))) << day;
  for (int day : {18, 19, 20}) EXPECT_TRUE(DatabaseThere(DailyCopyName(Company(), Date(2026, 3, day)))) << day;
  const std::string today = DailyCopyName(Company(), Date(2026, 3, 20));
  EXPECT_EQ(today, "bak" + Company() + "_260320");

  // A second session start the same day makes no second copy.
  Db().Execute("insert into glacc(acccode,accname) values ('9999','later')");
  // The row inserted just before this call must not reach today's copy; the copy keeps the
  // fixture's three glacc rows, which shows that the second call made no new copy.
  AutoDailyBackup(Main(), progress_);
  Connection copy(test::TestParams(today));
  EXPECT_EQ(copy.Query("select count(*) from glacc").First().Int(size_t{0}), 3);

  // The list holds 101 names ending at 2026-03-17 minus 100 days, which is one name per day from
  // the 17th, the first day outside the three kept days, back 100 days.
  const std::vector<std::string> purge = DailyCopiesToPurge(Company(), Date(2026, 3, 20), 3);
  EXPECT_EQ(purge.size(), 101u);
  EXPECT_EQ(purge.back(), DailyCopyName(Company(), Date(2026, 3, 17).AddDays(-100)));
}

TEST_F(BackupFixture, DailyBackupOffMakesNoCopy) {
  Db().Execute("update setup set backupauto=0");
  AutoDailyBackup(Main(), progress_);
  EXPECT_FALSE(DatabaseThere(DailyCopyName(Company(), Clock::Today())));
}

// The daily copy is made before struct.inf gains a column, so the restore has to load older rows
// into a table with an extra accnote column filled from its default.
TEST_F(BackupFixture, RestoreFromADailyCopyIntoAGrownStructure) {
  ScopedClock clock(std::make_shared<FixedClock>(Date(2026, 3, 20)));
  AutoDailyBackup(Main(), progress_);
  const std::string struct_inf = company_.Folder().File("struct.inf");
  // The replacement only happens if struct.inf holds this exact accname line, two leading spaces
  // included; otherwise the file stays as it was and the accnote check fails.
  WriteFileText(struct_inf, ReplaceAll(ReadFileText(struct_inf), "  `accname` varchar(50),",
                                       "  `accname` varchar(50),\n  `accnote` varchar(20) default 'NEW',"));
  Db().Execute("delete from glacc");
  dialogs_.restore = RestoreRequest{"", RestoreType::AutoBackup, "2026-03-20"};
  ASSERT_TRUE(tools_.InteractiveRestore(""));
  EXPECT_EQ(dialogs_.restore_state.auto_dates, std::vector<std::string>{"2026-03-20"});
  EXPECT_EQ(company_.Prompts().Log().back().text, BackupTools::kRestoreDone);
  // A restore ends the session, so Reconnect is needed before the company database is queried
  // again.
  EXPECT_FALSE(Main().State().LoggedIn());
  Reconnect();
  Result r = Db().Query("select accname, accnote from glacc where acccode='O''Brien'");
  ASSERT_FALSE(r.Empty());
  // In the source the expected text is O'Brien, a space, one backslash, a space and co: both the
  // apostrophe and the backslash must survive the copy and the restore.
  EXPECT_EQ(r.First().Text("accname"), "O'Brien \\ co");
  EXPECT_EQ(r.First().Text("accnote"), "NEW");
  EXPECT_EQ(Count("select sum(amtdb) from gltrn"), 1234);
}

// The archive database is the company name plus "_01" and starts as a full copy of the company
// database; an AllPeriods backup writes one file for each, and restoring the company file brings
// both back.
TEST_F(BackupFixture, AllPeriodsBackupAndRestoreEachArchiveIntoItsOwnDatabase) {
  const std::string archive = Company() + "_01";
  {
    Connection server(test::TestParams());
    server.Execute("create database ?", {Ident{archive}});
  }
  CopyDatabase(Main().State(), Company(), archive, progress_);
  dialogs_.backup = BackupRequest{out_.string() + "/", BackupType::AllPeriods};
  ASSERT_TRUE(tools_.InteractiveBackup(""));
  // Files go into a "backup" subfolder of the chosen folder; the company file is named from
  // BackupStem of today, the archive file from "backup_" plus the archive name.
  const auto main_file = out_ / "backup" / (BackupStem(Clock::Today()) + ".bak");
  const auto archive_file = out_ / "backup" / ("backup_" + archive + ".bak");
  EXPECT_TRUE(std::filesystem::exists(main_file));
  EXPECT_TRUE(std::filesystem::exists(archive_file));
  EXPECT_EQ(company_.Prompts().Log().back().text, "database already backup to " + main_file.string());

  Db().Execute("delete from glacc");
  Connection(test::TestParams(archive)).Execute("delete from gltrn");
  dialogs_.restore = RestoreRequest{main_file.string(), RestoreType::AllPeriods, ""};
  ASSERT_TRUE(tools_.InteractiveRestore(""));
  Reconnect();
  EXPECT_EQ(Count("select count(*) from glacc"), 3);
  EXPECT_EQ(Connection(test::TestParams(archive)).Query("select count(*) from gltrn").First().Int(size_t{0}), 2);
}

// Each case leaves out or misnames an input; the command must return false, leave its message as
// the last prompt and leave glacc at the fixture's three rows.
TEST_F(BackupFixture, TheCommandsSayWhatIsMissingAndChangeNothing) {
  // A folder of only blanks counts as missing, and the missing-file message quotes the path as
  // given.
  struct Case {
    std::optional<BackupRequest> backup;
    std::optional<RestoreRequest> restore;
    std::string message;
  } cases[] = {
      {BackupRequest{"  ", BackupType::CurrentPeriod}, {}, BackupTools::kNoFolder},
      {{}, RestoreRequest{"", RestoreType::CurrentPeriod, ""}, BackupTools::kNoSource},
      {{}, RestoreRequest{"", RestoreType::AutoBackup, ""}, BackupTools::kNoSource},
      {{}, RestoreRequest{"/nowhere/x.bak", RestoreType::AllPeriods, ""}, "file /nowhere/x.bak not found !"},
  };
  for (const Case& c : cases) {
    // Clearing the log first makes Log().back() the message of this case alone.
    company_.Prompts().Clear();
    dialogs_.backup = c.backup;
    dialogs_.restore = c.restore;
    // Each case sets only one of the two requests; a case with a backup request runs the backup
    // command, the others the restore command.
    EXPECT_FALSE(c.backup ? tools_.InteractiveBackup("") : tools_.InteractiveRestore(""));
    ASSERT_FALSE(company_.Prompts().Log().empty());
    EXPECT_EQ(company_.Prompts().Log().back().text, c.message);
    EXPECT_EQ(Count("select count(*) from glacc"), 3);
  }
  // Another period is viewed: no window at all.
  Main().State().viewed_period = 2;
  dialogs_.backup = BackupRequest{out_.string(), BackupType::CurrentPeriod};
  EXPECT_FALSE(tools_.InteractiveBackup(""));
  EXPECT_FALSE(std::filesystem::exists(out_ / "backup"));
}

// The local FTP server serves ftp_root with one writable account; the saved preferences point the
// online copy at it, the backup uploads under a prefix and the restore fetches by that prefix.
TEST_F(BackupFixture, TheOnlineCopyGoesToTheAccountOfThePreferencesAndComesBack) {
  const auto ftp_root = out_ / "ftp";
  std::filesystem::create_directories(ftp_root);
  test::LocalFtpServer ftp(ftp_root.string(), "tolvek", "s3cret pw");
  std::string settings = "~" + Company();
  // Builds "~" plus the company, then "~1~~2~" through "~18~", and appends "shop~19~"; "shop"
  // reappears as a folder of the upload path below.
  for (int i = 1; i <= 18; ++i) settings += "~" + std::to_string(i) + "~";
  WriteSettings(company_.Folder().Path(), settings + "shop~19~");
  Main().State().app_folder = company_.Folder().Path();

  BackupPreferencesModel prefs(Db(), company_.Folder().Path());
  prefs.Load();
  prefs.Values().online = true;
  prefs.Values().target = OnlineTarget::MyOwn;
  prefs.Values().ftp_server = ftp.Address();
  prefs.Values().ftp_user = "tolvek";
  prefs.Values().ftp_password = "s3cret pw";
  prefs.Save();
  // The stored FTP password must carry the "enc1:" mark and must not contain the plain password.
  const std::string stored = Db().Query("select ib_pwd from setup").First().Text(size_t{0});
  EXPECT_TRUE(StartsWith(stored, "enc1:"));
  EXPECT_EQ(stored.find("s3cret"), std::string::npos);

  dialogs_.backup = BackupRequest{"", BackupType::WebServer};
  // "A1" begins the uploaded file name; on failure the last prompt is printed to show why.
  ASSERT_TRUE(tools_.InteractiveBackup("A1")) << company_.Prompts().Texts().back();
  EXPECT_EQ(company_.Prompts().Log().back().text, BackupTools::kWebDone);
  EXPECT_TRUE(std::filesystem::exists(ftp_root / "www" / "tolvek_users" / "shop" / "A1bak_tolvek.bak"));

  dialogs_.restore = RestoreRequest{"", RestoreType::Online, ""};
  EXPECT_FALSE(tools_.InteractiveRestore("ZZ"));
  EXPECT_EQ(company_.Prompts().Log().back().text, BackupTools::kOnlineMissing);

  Db().Execute("delete from glacc");
  ASSERT_TRUE(tools_.InteractiveRestore("A1")) << company_.Prompts().Texts().back();
  Reconnect();
  EXPECT_EQ(Count("select count(*) from glacc"), 3);
}

// Daily copies start on in the fixture's setup; turning online copies on with the MyOwn target but
// no server must make the save fail.
TEST_F(BackupFixture, PreferencesCheckTheAccountAndKeepAStoredPassword) {
  BackupPreferencesModel prefs(Db(), company_.Folder().Path());
  prefs.Load();
  EXPECT_TRUE(prefs.Values().backup_auto);
  prefs.Values().online = true;
  prefs.Values().target = OnlineTarget::MyOwn;
  // The inner catch checks the message and rethrows, so EXPECT_THROW still sees a UserError;
  // without the rethrow the outer check would fail.
  EXPECT_THROW(
      {
        try {
          prefs.Save();
        } catch (const UserError& e) {
          EXPECT_STREQ(e.what(), "please enter your ftp server !");
          throw;
        }
      },
      UserError);
  prefs.Values().online = false;
  prefs.Values().backup_last = 3;
  prefs.Values().backup_folder = "C:\\data\\backup";
  prefs.Save();
  Result r = Db().Query("select backuplast, backupfolder, ib_internetbackup from setup");
  EXPECT_EQ(r.First().Int("backuplast"), 3);
  EXPECT_EQ(r.First().Text("backupfolder"), "C:\\data\\backup");
  // With online copies turned off, ib_internetbackup must read 0.
  EXPECT_EQ(r.First().Int("ib_internetbackup"), 0);
}

}  // namespace
}  // namespace tolvek
