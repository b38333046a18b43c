/*
 * Writes and reads the .bak container. The writer streams each table as one zip member of tagged
 * rows, then adds the manifest; the reader checks that manifest in its constructor and then hands
 * out rows one member at a time. Inside a member, every length and count is a base-128 number,
 * lowest bits first, whose high bit marks that another byte follows. Both sides move bytes through
 * a buffer of about one mebibyte. The writer needs BeginTable, an AddRow for each row and EndTable
 * for every table, then one Finish; on the reader, OpenTable comes before that table's NextRow
 * calls, and opening another table abandons the current one.
 */
#include "core/backup/BackupArchive.h"

#include <unzip.h>
#include <zip.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/Identifier.h"

namespace fs = std::filesystem;

namespace tolvek {

namespace {

// Every rows member starts with these eight bytes, without the terminating zero.
constexpr char kRowsMagic[] = "TVKROWS1";
constexpr size_t kMagicSize = sizeof kRowsMagic - 1;
// The writer hands buffered bytes to the zip stream once they reach one mebibyte; the reader
// refills its buffer in pieces of the same size.
constexpr size_t kFlushBytes = size_t{1} << 20;
// Limits the reader applies before it sizes anything: at most 4096 columns, names and types of up
// to 255 bytes, cells of up to one gibibyte, and a manifest of up to 16 mebibytes.
constexpr uint64_t kMaxColumns = 4096;
constexpr uint64_t kMaxNameBytes = 255;
constexpr uint64_t kMaxCellBytes = uint64_t{1} << 30;
constexpr uint64_t kMaxManifestBytes = uint64_t{16} << 20;
// Each row starts with 1; a 0 in that place ends the member.
constexpr uint8_t kRowMark = 1;
constexpr uint8_t kEndMark = 0;

// Every member gets the same fixed date fields, so the stored dates never depend on when the
// backup ran.
zip_fileinfo MemberInfo() {
  zip_fileinfo info{};
  info.tmz_date.tm_year = 2000;
  info.tmz_date.tm_mday = 1;
  return info;
}

}  // namespace

std::string InvalidBackupMessage(const std::string& path, const std::string& reason) {
  return "file " + path + " is not a valid backup file (" + reason + ") !";
}

// ---- writer ----

BackupArchiveWriter::BackupArchiveWriter(const std::string& path, const std::string& database,
                                         int level)
    : path_(path), database_(CheckIdentifier(database)), level_(level) {
  // An existing file of the same name is removed first; a failed removal is ignored, and any
  // problem it leaves is reported by zipOpen64.
  std::error_code ec;
  fs::remove(path_, ec);
  zip_ = zipOpen64(path_.c_str(), APPEND_STATUS_CREATE);
  if (!zip_) throw std::runtime_error("cannot create backup file " + path_);
  // The extra 64 KiB lets a small write carry the buffer past the flush point without a
  // reallocation.
  buffer_.reserve(kFlushBytes + 65536);
}

// A writer that never reached Finish closes the container and deletes the partial file.
BackupArchiveWriter::~BackupArchiveWriter() {
  if (finished_) return;
  Close();
  std::error_code ec;
  fs::remove(path_, ec);
}

void BackupArchiveWriter::Close() {
  if (!zip_) return;
  if (in_table_) zipCloseFileInZip(zip_);
  zipClose(zip_, nullptr);
  zip_ = nullptr;
}

void BackupArchiveWriter::Flush() {
  if (buffer_.empty()) return;
  if (zipWriteInFileInZip(zip_, buffer_.data(), static_cast<unsigned>(buffer_.size())) != ZIP_OK)
    throw std::runtime_error("cannot write backup file " + path_);
  buffer_.clear();
}

void BackupArchiveWriter::Put(const void* data, size_t size) {
  buffer_.append(static_cast<const char*>(data), size);
  if (buffer_.size() >= kFlushBytes) Flush();
}

// Seven bits per byte, lowest first, with the high bit set while more follow: 300 becomes 0xAC
// 0x02, and any 64-bit value fits in the ten bytes reserved.
void BackupArchiveWriter::PutNumber(uint64_t value) {
  char bytes[10];
  size_t n = 0;
  do {
    uint8_t b = value & 0x7f;
    value >>= 7;
    bytes[n++] = static_cast<char>(value ? (b | 0x80) : b);
  } while (value);
  Put(bytes, n);
}

void BackupArchiveWriter::BeginTable(const std::string& name,
                                     const std::vector<ArchiveColumn>& columns) {
  CheckIdentifier(name);
  zip_fileinfo info = MemberInfo();
  const std::string member = name + kBackupRowsSuffix;
  // Level 0 stores the rows uncompressed, and any other level deflates at that level. The last
  // argument sets the zip64 flag for table members.
  if (zipOpenNewFileInZip64(zip_, member.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                            level_ == 0 ? 0 : Z_DEFLATED, level_, 1) != ZIP_OK)
    throw std::runtime_error("cannot write backup file " + path_);
  in_table_ = true;
  // AddRow reads exactly this many cells from each row it is given.
  columns_ = columns.size();
  tables_.push_back({name, 0});
  // Header: the magic, the column count, then each column's name and type, each as a length
  // followed by its bytes.
  Put(kRowsMagic, kMagicSize);
  PutNumber(columns.size());
  for (const ArchiveColumn& c : columns) {
    PutNumber(c.name.size());
    Put(c.name.data(), c.name.size());
    PutNumber(c.type.size());
    Put(c.type.data(), c.type.size());
  }
}

void BackupArchiveWriter::AddRow(const char* const* cells, const unsigned long* lengths) {
  Put(&kRowMark, 1);
  for (size_t i = 0; i < columns_; ++i) {
    if (!cells[i]) {
      PutNumber(0);
      continue;
    }
    // Lengths are stored one higher so that 0 means NULL: a 3-byte cell is written as 4 followed
    // by its bytes, and an empty cell as 1.
    PutNumber(uint64_t{lengths[i]} + 1);
    Put(cells[i], lengths[i]);
  }
  ++tables_.back().rows;
}

// The end mark and everything still buffered must reach the member before it closes.
void BackupArchiveWriter::EndTable() {
  Put(&kEndMark, 1);
  Flush();
  in_table_ = false;
  if (zipCloseFileInZip(zip_) != ZIP_OK) throw std::runtime_error("cannot write backup file " + path_);
}

// Manifest lines: the format line, "database <name>", "created <text>", then one "table <name>
// <rows>" line per table in the order written.
void BackupArchiveWriter::Finish(const std::string& created) {
  std::string manifest = std::string(kBackupFormatLine) + "\n";
  manifest += "database " + database_ + "\n";
  manifest += "created " + created + "\n";
  for (const ArchiveTable& t : tables_) manifest += "table " + t.name + " " + std::to_string(t.rows) + "\n";
  zip_fileinfo info = MemberInfo();
  bool ok = zipOpenNewFileInZip64(zip_, kBackupManifestMember, &info, nullptr, 0, nullptr, 0,
                                  nullptr, Z_DEFLATED, Z_BEST_COMPRESSION, 0) == ZIP_OK;
  ok = ok && zipWriteInFileInZip(zip_, manifest.data(), static_cast<unsigned>(manifest.size())) == ZIP_OK;
  // Each close runs even after an earlier step failed, because ok is tested only after the call,
  // so the container is always released.
  ok = zipCloseFileInZip(zip_) == ZIP_OK && ok;
  ok = zipClose(zip_, nullptr) == ZIP_OK && ok;
  zip_ = nullptr;
  if (!ok) throw std::runtime_error("cannot write backup file " + path_);
  finished_ = true;
}

// ---- reader ----

BackupArchiveReader::BackupArchiveReader(const std::string& path) : path_(path) {
  unzip_ = unzOpen64(path_.c_str());
  if (!unzip_) Refuse("not a zip container");
  // A constructor that throws gets no destructor call, so the handle is closed here before the
  // refusal travels on.
  try {
    ReadManifest();
  } catch (...) {
    unzClose(unzip_);
    unzip_ = nullptr;
    throw;
  }
}

BackupArchiveReader::~BackupArchiveReader() {
  if (member_open_) unzCloseCurrentFile(unzip_);
  if (unzip_) unzClose(unzip_);
}

void BackupArchiveReader::Refuse(const std::string& reason) const {
  throw UserError(InvalidBackupMessage(path_, reason));
}

void BackupArchiveReader::ReadManifest() {
  if (unzLocateFile(unzip_, kBackupManifestMember, 1) != UNZ_OK) Refuse("no manifest");
  unz_file_info64 info{};
  // The declared size is checked before the member is opened, and the read loop caps the text
  // again because the inflated data need not match that size.
  if (unzGetCurrentFileInfo64(unzip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
      info.uncompressed_size > kMaxManifestBytes || unzOpenCurrentFile(unzip_) != UNZ_OK)
    Refuse("unreadable manifest");
  std::string text;
  char chunk[16384];
  int n = 0;
  while ((n = unzReadCurrentFile(unzip_, chunk, sizeof chunk)) > 0) {
    text.append(chunk, static_cast<size_t>(n));
    if (text.size() > kMaxManifestBytes) break;
  }
  if (unzCloseCurrentFile(unzip_) != UNZ_OK || n < 0 || text.size() > kMaxManifestBytes)
    Refuse("damaged manifest");
  std::istringstream in(text);
  std::string line;
  // The first line must match the format line exactly. Later empty lines are ignored, and any
  // other unknown line refuses the file.
  if (!std::getline(in, line) || line != kBackupFormatLine) Refuse("unknown format");
  while (std::getline(in, line)) {
    std::vector<std::string> words = Split(line, ' ');
    if (words.size() == 2 && words[0] == "database") {
      if (!IsValidIdentifier(words[1])) Refuse("invalid database name");
      database_ = words[1];
    } else if (words.size() == 3 && words[0] == "created") {
      created_ = words[1] + " " + words[2];
    } else if (words.size() == 3 && words[0] == "table") {
      if (!IsValidIdentifier(words[1])) Refuse("invalid table name");
      // At most 19 digits, so every accepted value fits in 64 bits before stoull parses it; the
      // largest 64-bit value has 20 digits.
      if (words[2].empty() || words[2].size() > 19 ||
          words[2].find_first_not_of("0123456789") != std::string::npos)
        Refuse("invalid row count");
      // Duplicates are found ignoring case, while OpenTable later matches names exactly.
      for (const ArchiveTable& t : tables_)
        if (EqualsNoCase(t.name, words[1])) Refuse("table " + words[1] + " stands twice");
      tables_.push_back({words[1], std::stoull(words[2])});
    } else if (!line.empty()) {
      Refuse("unknown manifest line");
    }
  }
  if (database_.empty()) Refuse("no database name");
}

// True while unread bytes remain, refilling up to kFlushBytes at a time; false only at the end of
// the member.
bool BackupArchiveReader::Fill() {
  if (pos_ < buffer_.size()) return true;
  buffer_.resize(kFlushBytes);
  int n = unzReadCurrentFile(unzip_, buffer_.data(), static_cast<unsigned>(buffer_.size()));
  if (n < 0) Refuse("damaged table data");
  buffer_.resize(static_cast<size_t>(n));
  pos_ = 0;
  return n > 0;
}

uint8_t BackupArchiveReader::Byte() {
  if (!Fill()) Refuse("truncated table data");
  return static_cast<uint8_t>(buffer_[pos_++]);
}

// Reads at most ten bytes (shifts 0 to 63); a number still marked as continuing after that is
// refused.
uint64_t BackupArchiveReader::Number() {
  uint64_t value = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    uint8_t b = Byte();
    value |= uint64_t{b & 0x7fu} << shift;
    if (!(b & 0x80)) return value;
  }
  Refuse("damaged table data");
}

// A value may span several refills; reaching the end of the member first is refused as truncation.
void BackupArchiveReader::Bytes(std::string& out, uint64_t size) {
  out.clear();
  while (out.size() < size) {
    if (!Fill()) Refuse("truncated table data");
    size_t take = std::min<size_t>(size - out.size(), buffer_.size() - pos_);
    out.append(buffer_, pos_, take);
    pos_ += take;
  }
}

std::vector<ArchiveColumn> BackupArchiveReader::OpenTable(const std::string& name) {
  // A member left open is closed without a checksum check; only a member read through to its end
  // mark gets that check, in NextRow.
  if (member_open_) unzCloseCurrentFile(unzip_);
  member_open_ = false;
  expected_rows_ = 0;
  bool listed = false;
  for (const ArchiveTable& t : tables_)
    if (t.name == name) listed = true, expected_rows_ = t.rows;
  if (!listed) Refuse("table " + name + " is not in the manifest");
  const std::string member = name + kBackupRowsSuffix;
  if (unzLocateFile(unzip_, member.c_str(), 1) != UNZ_OK || unzOpenCurrentFile(unzip_) != UNZ_OK)
    Refuse("rows of table " + name + " missing");
  member_open_ = true;
  buffer_.clear();
  pos_ = 0;
  rows_read_ = 0;
  std::string magic;
  Bytes(magic, kMagicSize);
  if (magic != kRowsMagic) Refuse("unknown table format");
  const uint64_t count = Number();
  if (count == 0 || count > kMaxColumns) Refuse("invalid column count");
  std::vector<ArchiveColumn> columns(count);
  for (ArchiveColumn& c : columns) {
    uint64_t size = Number();
    if (size > kMaxNameBytes) Refuse("invalid column name");
    Bytes(c.name, size);
    // Column names must be plain identifiers, because restore renders them into statements; types
    // are only checked for length.
    if (!IsValidIdentifier(c.name)) Refuse("invalid column name");
    size = Number();
    if (size > kMaxNameBytes) Refuse("invalid column type");
    Bytes(c.type, size);
  }
  columns_ = columns.size();
  return columns;
}

bool BackupArchiveReader::NextRow(std::vector<std::optional<std::string>>& cells) {
  if (!member_open_) return false;
  const uint8_t mark = Byte();
  if (mark == kEndMark) {
    // Closing checks the member's checksum now that it has been read through.
    if (Fill()) Refuse("data after the last row");
    // Cleared before the checks, so the destructor does not close the member a second time after a
    // refusal.
    member_open_ = false;
    if (unzCloseCurrentFile(unzip_) != UNZ_OK) Refuse("checksum error");
    if (rows_read_ != expected_rows_) Refuse("row count differs from the manifest");
    return false;
  }
  if (mark != kRowMark) Refuse("damaged table data");
  // The caller's vector keeps its strings between calls, and Bytes refills each one in place after
  // clearing it.
  cells.resize(columns_);
  for (std::optional<std::string>& cell : cells) {
    const uint64_t size = Number();
    if (size == 0) {
      cell.reset();
      continue;
    }
    if (size - 1 > kMaxCellBytes) Refuse("value too long");
    if (!cell) cell.emplace();
    Bytes(*cell, size - 1);
  }
  ++rows_read_;
  return true;
}

}  // namespace tolvek
