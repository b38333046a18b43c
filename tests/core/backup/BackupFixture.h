/*
 * Gives each test a fresh company named "bkup" with seeded rows, a scratch folder under the temp
 * directory and no daily copies; the destructor drops the copies again and removes the folder.
 * ScriptedBackupDialogs stands in for the backup tool's dialogs: it returns whatever requests a
 * test preset and records the state each dialog was opened with. Members are built in declaration
 * order, so company_, dialogs_ and progress_ all exist before tools_ takes them.
 */
#pragma once
// A small company with awkward data (quotes, backslashes, NULLs, binary passwords, a posted
// journal), scripted backup windows and a scratch folder; daily copies dropped before and after.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "core/backup/BackupFile.h"
#include "core/backup/BackupTools.h"
#include "core/base/Clock.h"
#include "core/base/Text.h"
#include "core/ledger/JournalPosting.h"
#include "support/CompanyDatabase.h"
#include "support/TestServer.h"

namespace tolvek::test {

class ScriptedBackupDialogs : public BackupDialogs {
 public:
  // Returns the request the test set, or an empty optional when none was set.
  std::optional<BackupRequest> AskBackup(const BackupDialogState& state) override {
    backup_state = state;
    return backup;
  }
  std::optional<RestoreRequest> AskRestore(const RestoreDialogState& state) override {
    restore_state = state;
    return restore;
  }
  // Always returns false and leaves the model untouched.
  bool EditPreferences(BackupPreferencesModel&) override { return false; }

  std::optional<BackupRequest> backup;
  std::optional<RestoreRequest> restore;
  BackupDialogState backup_state;
  RestoreDialogState restore_state;
};

class BackupFixture : public ::testing::Test {
 protected:
  BackupFixture() : company_("bkup") {
    company_.OpenFirstYear("PT BACKUP", Date(2026, 1, 1), Date(2026, 12, 31));
    DropDailyCopies();
    // The process id in the name keeps test processes running at the same time apart.
    out_ = std::filesystem::temp_directory_path() /
           ("tolvek-backup-test-" + std::to_string(::getpid()));
    // Clears anything left in a folder of the same name before the test starts.
    std::filesystem::remove_all(out_);
    std::filesystem::create_directories(out_);
    Seed();
  }
  ~BackupFixture() override {
    try {
      // Exceptions are swallowed and remove_all takes an error code, so the destructor never
      // throws.
      DropDailyCopies();
    } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): the server may be gone
    }
    std::error_code ec;
    std::filesystem::remove_all(out_, ec);
  }

  Connection& Db() { return company_.Db(); }
  MainModule& Main() { return company_.Main(); }
  const std::string& Company() { return company_.Name(); }
  // The main connection back at the company (a restore leaves it elsewhere or closed).
  void Reconnect() { Main().ConnectMain(Company()); }

  void Seed() {
    Connection& db = Db();
    db.Execute(
        "insert into glacc(acccode,accname,currency) values ('1101','Cash',?),('O''Brien','O''Brien \\\\ co',?),"
        "('4101',NULL,'IDR')",
        {"IDR", "IDR"});
    // The user name holds a newline, a tab and double quotes. The password holds a quote, a
    // backslash, a semicolon and two dashes. The member list is NULL.
    db.Execute("insert into users(becreff,nouser,usrname,usrpwd,memberlist) values (7,'BIN',?,?,NULL)",
               {std::string("line1\nline2\t\"q\""), std::string("p'w\\d;--")});
    // Journal JV-1 of 1234.56 posts two lines, which the grown-structure test counts.
    JournalPosting gl(db, {2, "IDR", "ADMIN"});
    int64_t r = gl.CreateJournal("JV-1", source::kGeneral, "first", Date(2026, 2, 3));
    gl.AddJournalLine(r, "1101", "cash in", Decimal::Parse("1234.56"), Decimal(), "", Decimal(), Decimal());
    gl.AddJournalLine(r, "4101", "sales", Decimal(), Decimal::Parse("1234.56"), "", Decimal(), Decimal());
    gl.PostJournal(r);
  }

  // "checksum table" of every backed-up table of a database.
  std::map<std::string, std::string> Checksums(const std::string& database) {
    Connection db(TestParams(database));
    std::map<std::string, std::string> sums;
    for (const std::string& t : BackupTables(db))
      sums[t] = db.Query("checksum table ?", {Ident{t}}).First().Text(size_t{1});
    return sums;
  }

  void DropDailyCopies() {
    Connection db(TestParams());
    // Underscores are LIKE wildcards, so they are escaped. A company "x_y" gives the pattern
    // "bakx\_y\_%", which matches names starting "bakx_y_" and nothing looser.
    for (Row row : db.Query("show databases like ?", {"bak" + ReplaceAll(Company(), "_", "\\_") + "\\_%"}))
      db.Execute("drop database if exists ?", {Ident{row.Text(size_t{0})}});
  }

  int64_t Count(const std::string& sql) { return Db().Query(sql).First().Int(size_t{0}); }

  test::CompanyDatabase company_;
  ScriptedBackupDialogs dialogs_;
  NullProgress progress_;
  // Declared after company_, dialogs_ and progress_, so all three are built before tools_ is
  // constructed with them.
  BackupTools tools_{company_.Main(), dialogs_, progress_};
  std::filesystem::path out_;
};

}  // namespace tolvek::test
