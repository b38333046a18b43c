// Backup files: read back exactly, into a grown structure, consistent while others post, and
// a crafted file refused before anything is dropped.
#include <zip.h>

#include <atomic>
#include <thread>

#include "BackupFixture.h"
#include "core/backup/BackupArchive.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"

namespace tolvek {
namespace {

using test::BackupFixture;

// Writes each member deflated at level 9. An ASSERT in this void helper returns only from
// WriteZip, so the calling test goes on after a failed open.
void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& members) {
  zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zf, nullptr);
  for (const auto& [name, data] : members) {
    zip_fileinfo info{};
    zipOpenNewFileInZip64(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 0);
    zipWriteInFileInZip(zf, data.data(), static_cast<unsigned>(data.size()));
    zipCloseFileInZip(zf);
  }
  zipClose(zf, nullptr);
}

// The rows member of one table: header with the given column names, no rows.
std::string RowsMember(const std::vector<std::string>& columns) {
  // For {"ab"} the member is "TVKROWS1", a count byte 1, a length byte 2, "ab", a NUL ending the
  // name, then a final NUL.
  std::string s = "TVKROWS1";
  s += static_cast<char>(columns.size());
  for (const std::string& c : columns) {
    s += static_cast<char>(c.size());
    s += c;
    s += '\0';
  }
  s += '\0';
  return s;
}

TEST_F(BackupFixture, BackupAndRestoreGiveBackEveryTableExactly) {
  const auto before = Checksums(Company());
  // An empty name gives a file named after today's backup stem with ".bak".
  const std::string file = BackupDatabaseToFile(Main().State(), Company(), "", progress_);
  EXPECT_EQ(std::filesystem::path(file).filename().string(), BackupStem(Clock::Today()) + ".bak");
  Db().Execute("delete from glacc");
  Db().Execute("update users set usrname='changed'");
  // Before the restore, the accounts are gone and every user's name has changed. Equal checksums
  // afterwards show both were put back.
  RestoreDatabaseFromFile(Main(), file, Company(), progress_);
  EXPECT_EQ(Checksums(Company()), before);
  Reconnect();
  // The quote, the backslash, the NULL name and the password full of quote, backslash and dashes
  // must all survive the round trip.
  EXPECT_EQ(Db().Query("select accname from glacc where acccode='O''Brien'").First().Text(size_t{0}), "O'Brien \\ co");
  EXPECT_TRUE(Db().Query("select accname from glacc where acccode='4101'").First().IsNull(size_t{0}));
  EXPECT_EQ(Db().Query("select usrpwd from users where nouser='BIN'").First().Text(size_t{0}), "p'w\\d;--");
  std::filesystem::remove(file);
}

TEST_F(BackupFixture, RestoreIntoAGrownStructureKeepsOldColumnsAndDefaultsNewOnes) {
  const std::string file = BackupDatabaseToFile(Main().State(), Company(), "grown", progress_);
  const std::string struct_inf = company_.Folder().File("struct.inf");
  std::string text = ReadFileText(struct_inf);
  ASSERT_NE(text.find("  `accname` varchar(50),"), std::string::npos);
  // Adds accnote, with default 'NEW', to struct.inf after the backup was taken, so the file lacks
  // that column.
  WriteFileText(struct_inf, ReplaceAll(text, "  `accname` varchar(50),",
                                       "  `accname` varchar(50),\n  `accnote` varchar(20) default 'NEW',"));
  RestoreDatabaseFromFile(Main(), file, Company(), progress_);
  Reconnect();
  Result r = Db().Query("select accname, accnote from glacc where acccode='O''Brien'");
  EXPECT_EQ(r.First().Text("accname"), "O'Brien \\ co");
  EXPECT_EQ(r.First().Text("accnote"), "NEW");
  // The two lines of the journal posted in Seed.
  EXPECT_EQ(Count("select count(*) from gltrn"), 2);
  std::filesystem::remove(file);
}

TEST_F(BackupFixture, ACraftedFileIsRefusedAndTheCompanyLeftAsItWas) {
  const std::string manifest_head = std::string(kBackupFormatLine) + "\ndatabase x\n";
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> members;
  } cases[] = {
      {"a dump of statements", {{"backup_x.sql", "create user evil; drop database mysql;"}}},
      {"another database's table", {{kBackupManifestMember, manifest_head + "table mysql.user 0\n"}}},
      {"a quoted table name", {{kBackupManifestMember, manifest_head + "table glacc`;drop 0\n"}}},
      {"a statement as a column",
       {{kBackupManifestMember, manifest_head + "table glacc 0\n"},
        {"glacc.rows", RowsMember({"acccode`) select 1; --"})}}},
      {"rows that are missing", {{kBackupManifestMember, manifest_head + "table glacc 3\n"}}},
  };
  // Each case must fail with a UserError naming an invalid backup file. Any other exception type
  // escapes and fails the test. Afterwards the three seeded accounts must still be there.
  for (const Case& c : cases) {
    const std::string path = (out_ / "crafted.bak").string();
    // Clears the previous case's file before the next archive is written.
    std::filesystem::remove(path);
    WriteZip(path, c.members);
    try {
      RestoreDatabaseFromFile(Main(), path, Company(), progress_);
      ADD_FAILURE() << c.what << " was restored";
    } catch (const UserError& e) {
      EXPECT_NE(std::string(e.what()).find("is not a valid backup file"), std::string::npos) << c.what;
    }
    Reconnect();
    EXPECT_EQ(Count("select count(*) from glacc"), 3) << c.what;
  }
}

TEST_F(BackupFixture, ABackupTakenWhileJournalsArePostedRestoresBalancedBooks) {
  std::atomic<bool> stop{false};
  std::atomic<int> posted{0};
  std::thread writer([&] {
    // The writer uses its own connection, so its posting runs next to the backup rather than
    // through the main connection.
    Connection db(test::TestParams(Company()));
    JournalPosting gl(db, {2, "IDR", "W2"});
    for (int i = 0; !stop; ++i) {
      int64_t r = gl.CreateJournal("C-" + std::to_string(i), source::kGeneral, "busy", Date(2026, 3, 1));
      // Twenty debit lines of 100 to 119 on 1101 and matching credits on 4101. Each side totals 20
      // * 100 + 190 = 2190.
      for (int line = 0; line < 20; ++line) {
        gl.AddJournalLine(r, "1101", "in", Decimal::FromInt(100 + line), Decimal(), "", Decimal(), Decimal());
        gl.AddJournalLine(r, "4101", "out", Decimal(), Decimal::FromInt(100 + line), "", Decimal(), Decimal());
      }
      gl.PostJournal(r);
      ++posted;
    }
  });
  while (posted < 5) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::string file;
  // Three backups are taken and only the last file is restored.
  for (int i = 0; i < 3; ++i) file = BackupDatabaseToFile(Main().State(), Company(), "busy", progress_);
  stop = true;
  writer.join();
  const std::string copy = Company() + "_0restored";
  // Restores into a separate database, so the company the writer used is not replaced.
  RestoreDatabaseFromFile(Main(), file, copy, progress_);
  Connection db(test::TestParams(copy));
  // More than the seed's two lines means at least one of the writer's journals is in the backup.
  EXPECT_GT(db.Query("select count(*) from gltrn").First().Int(size_t{0}), 2);
  // No journal may be caught half posted: every becreff must balance, and every transaction line
  // must have its journal.
  EXPECT_TRUE(db.Query("select becreff from gltrn group by becreff having sum(amtdb)<>sum(amtcr)").Empty());
  EXPECT_TRUE(db.Query("select t.becreff from gltrn t left join gljrl j on j.becreff=t.becreff "
                       "where j.becreff is null").Empty());
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace tolvek
