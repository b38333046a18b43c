#pragma once
// The ".bak" backup file (docs/BACKUP.md): a zip container holding, for every table of one
// database, its columns and rows as plain data, and a manifest naming the database and the
// tables with their row counts. Nothing in it is ever run as a statement: restore reads the
// rows back and writes them through the rendering facility.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tolvek {

inline constexpr const char* kBackupFormatLine = "tolvek backup 1";
inline constexpr const char* kBackupManifestMember = "backup.manifest";
inline constexpr const char* kBackupRowsSuffix = ".rows";

struct ArchiveColumn {
  std::string name;
  std::string type;  // the column type as the server showed it ("decimal(20,4)"); informative
};

struct ArchiveTable {
  std::string name;
  uint64_t rows = 0;
};

// The refusal of a file that is not a backup of this system, or is damaged: "file " + path +
// " is not a valid backup file (" + reason + ") !".
std::string InvalidBackupMessage(const std::string& path, const std::string& reason);

// Writes a backup file table by table. A writer destroyed before Finish removes its file.
class BackupArchiveWriter {
 public:
  // level: the deflate level (0-9).
  BackupArchiveWriter(const std::string& path, const std::string& database, int level);
  ~BackupArchiveWriter();
  BackupArchiveWriter(const BackupArchiveWriter&) = delete;
  BackupArchiveWriter& operator=(const BackupArchiveWriter&) = delete;

  void BeginTable(const std::string& name, const std::vector<ArchiveColumn>& columns);
  // One row: one cell per column, nullptr for NULL.
  void AddRow(const char* const* cells, const unsigned long* lengths);
  void EndTable();
  // Writes the manifest and closes the file.
  void Finish(const std::string& created);

 private:
  void Flush();
  void Put(const void* data, size_t size);
  void PutNumber(uint64_t value);
  void Close();

  std::string path_, database_;
  int level_;
  void* zip_ = nullptr;
  std::string buffer_;
  std::vector<ArchiveTable> tables_;
  size_t columns_ = 0;
  bool in_table_ = false;
  bool finished_ = false;
};

// Reads a backup file. The constructor reads and checks the manifest: a file that is not a
// backup of this system, names a database or table that is not a plain name, or is damaged
// is refused with UserError(InvalidBackupMessage).
class BackupArchiveReader {
 public:
  explicit BackupArchiveReader(const std::string& path);
  ~BackupArchiveReader();
  BackupArchiveReader(const BackupArchiveReader&) = delete;
  BackupArchiveReader& operator=(const BackupArchiveReader&) = delete;

  const std::string& Database() const { return database_; }
  const std::string& Created() const { return created_; }
  const std::vector<ArchiveTable>& Tables() const { return tables_; }

  // Opens the rows of a table of the manifest; answers its columns (checked plain names).
  std::vector<ArchiveColumn> OpenTable(const std::string& name);
  // The next row of the open table (one cell per column, nullopt for NULL); false after the
  // last one, once the row count and the checksum agree with the manifest.
  bool NextRow(std::vector<std::optional<std::string>>& cells);

 private:
  [[noreturn]] void Refuse(const std::string& reason) const;
  void ReadManifest();
  bool Fill();
  uint8_t Byte();
  uint64_t Number();
  void Bytes(std::string& out, uint64_t size);

  std::string path_;
  void* unzip_ = nullptr;
  std::string database_, created_;
  std::vector<ArchiveTable> tables_;
  // The open table member.
  std::string buffer_;
  size_t pos_ = 0;
  bool member_open_ = false;
  size_t columns_ = 0;
  uint64_t expected_rows_ = 0, rows_read_ = 0;
};

}  // namespace tolvek
