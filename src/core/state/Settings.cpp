/*
 * Keeps the workstation settings as a tagged text enciphered with a libsodium secretbox under a
 * key file stored beside it. A write loads the key, or creates it when it is missing, enciphers
 * the text under a new random nonce and replaces the file through a temporary file and a rename. A
 * read checks the file's size and the key file's owner and mode, then deciphers, and any failure
 * comes back as the empty text. The tag helpers find, rewrite and fill in the values between "~n~"
 * markers, and SetDataFolderFlag chains a read, a rewrite and a write.
 */
#include "core/state/Settings.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/base/Text.h"

namespace tolvek {

namespace {

namespace fs = std::filesystem;

// The key buffers follow libsodium's secretbox key size; the build fails if the two ever differ.
static_assert(kSettingsKeyBytes == crypto_secretbox_KEYBYTES);
using Key = std::array<unsigned char, kSettingsKeyBytes>;

// A settings file is a few hundred bytes; anything much larger is not ours.
constexpr uintmax_t kMaxFileSize = 1 << 20;

// Tag(5) is "~5~". Tag 0 is a bare "~", so value 0 is whatever lies between the first "~" of the
// text and "~1~".
std::string Tag(int n) { return n == 0 ? std::string("~") : "~" + std::to_string(n) + "~"; }

void EnsureSodium() {
  // The function-local static runs sodium_init once per process. Later calls reuse the stored
  // status, so a failed initialisation throws on every call.
  static const int status = sodium_init();
  if (status < 0) throw std::runtime_error("the cipher library could not be initialised");
}

// The message takes errno at the moment it is built, which is why callers restore the saved errno
// before calling.
[[noreturn]] void ThrowErrno(const std::string& what, const std::string& path) {
  throw std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

// Wipes the key from memory when it goes out of scope.
struct KeyHolder {
  Key key{};
  ~KeyHolder() { sodium_memzero(key.data(), key.size()); }
};

bool WriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, p, size);
    // A write interrupted by a signal is retried. A zero-byte write counts as a failure so that
    // the loop cannot spin forever.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Writes bytes to a fresh temporary file (mode 0600) next to `path`; answers its name.
std::string WriteTempFile(const std::string& path, const void* data, size_t size) {
  // mkstemp fills in the six X's and creates the file exclusively in the same folder as the
  // target, so the later rename stays within one file system.
  std::string temp = path + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) ThrowErrno("cannot create a file beside", path);
  // The steps stop at the first failure, and that failure's errno is saved before close can
  // overwrite it.
  bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, data, size) && ::fsync(fd) == 0;
  int saved = errno;
  // The descriptor is closed even after a failed step, and a failed close also fails the write.
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(temp.c_str());
    errno = saved;
    ThrowErrno("cannot write", temp);
  }
  return temp;
}

void SyncFolder(const std::string& path) {
  std::string folder = fs::path(path).parent_path().string();
  // Syncing the parent folder makes the new directory entry durable too. An empty parent means the
  // current folder, and failures are ignored.
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Replaces `path` by a file holding the bytes, never leaving a half-written file behind.
void ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
  std::string temp = WriteTempFile(path, bytes.data(), bytes.size());
  // rename swaps the file in one step, so a reader sees either the old or the new settings. On
  // failure the temporary file is removed and the old file stays.
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    ThrowErrno("cannot replace", path);
  }
  SyncFolder(path);
}

// Reads a small file whole; nullopt when it is missing, unreadable or too large.
std::optional<std::string> ReadSmallFile(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  uintmax_t size = fs::file_size(path, ec);
  // Files over 1 << 20 bytes, and any file-system error, read as missing instead of throwing.
  if (ec || size > kMaxFileSize) return std::nullopt;
  try {
    return ReadFileText(path);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Reads at most `size` bytes; answers how many, or size + 1 on a read error.
size_t ReadUpTo(int fd, unsigned char* buffer, size_t size) {
  size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, buffer + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    // size + 1 never equals a full read, so a caller that compares with the exact length treats a
    // read error as a wrong length.
    if (n < 0) return size + 1;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return got;
}

// kMissing is no such file, kRefused is a symbolic link or a wrong owner or mode, and kDamaged
// covers every other failure.
enum class KeyRead { kRead, kMissing, kRefused, kDamaged };

// Reads the key file without following a symbolic link. A key that another user owns, or that
// group or others may read or write, is refused: whoever can read it reads the settings, and
// whoever can write it can hand the program settings of their own. The bytes read are wiped.
KeyRead ReadKeyFile(const std::string& path, unsigned char* key) {
  // O_NOFOLLOW makes open fail with ELOOP when the last path component is a link. O_NONBLOCK keeps
  // a FIFO from blocking the open, and the S_ISREG check then rejects it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return errno == ENOENT  ? KeyRead::kMissing
           : errno == ELOOP ? KeyRead::kRefused
                            : KeyRead::kDamaged;
  KeyRead result = KeyRead::kDamaged;
  struct stat st {};
  // fstat examines the descriptor that will be read, not the path again, so the checked file and
  // the read file are the same.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
      result = KeyRead::kRefused;
    } else {
      // One byte more than a key tells a longer file apart without reading all of it.
      unsigned char buffer[kSettingsKeyBytes + 1];
      // Only exactly kSettingsKeyBytes bytes count as a key. Both a shorter file and a file with
      // even one extra byte leave the result kDamaged and `key` untouched.
      if (ReadUpTo(fd, buffer, sizeof buffer) == kSettingsKeyBytes) {
        std::memcpy(key, buffer, kSettingsKeyBytes);
        result = KeyRead::kRead;
      }
      sodium_memzero(buffer, sizeof buffer);
    }
  }
  ::close(fd);
  return result;
}

bool LoadKey(const std::string& path, Key& key) {
  return ReadKeyFile(path, key.data()) == KeyRead::kRead;
}

// Creates the key file exclusively: a complete temporary file is linked into place, so a
// second process either wins the race or finds a whole key, never a partial one.
void CreateKeyFile(const std::string& path) {
  KeyHolder fresh;
  randombytes_buf(fresh.key.data(), fresh.key.size());
  std::string temp = WriteTempFile(path, fresh.key.data(), fresh.key.size());
  // link fails with EEXIST rather than overwrite an existing key. The temporary name is unlinked
  // either way, leaving at most the linked path.
  int rc = ::link(temp.c_str(), path.c_str());
  int saved = errno;
  ::unlink(temp.c_str());
  // On EEXIST another process's whole key is already in place, and the caller reads that key.
  if (rc == 0 || saved == EEXIST) {
    SyncFolder(path);
    return;
  }
  // File systems without hard links: exclusive creation instead.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    // A key created by another process in the meantime is kept, and the caller reads it.
    if (errno == EEXIST) return;
    ThrowErrno("cannot create the settings key", path);
  }
  bool ok = WriteAll(fd, fresh.key.data(), fresh.key.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok) {
    ::unlink(path.c_str());
    ThrowErrno("cannot write the settings key", path);
  }
}

void LoadOrCreateKey(const std::string& folder, Key& key) {
  const std::string path = SettingsKeyPath(folder);
  KeyRead read = ReadKeyFile(path, key.data());
  // Only a missing key is created. A refused or damaged key is never replaced, since a new key
  // would leave the existing settings file undecipherable.
  if (read == KeyRead::kMissing) {
    CreateKeyFile(path);
    // Reading again after creation means the key used is the one that won any race.
    read = ReadKeyFile(path, key.data());
  }
  if (read == KeyRead::kRefused)
    throw std::runtime_error(
        "the settings key file belongs to another user or is open to other users: " + path);
  if (read != KeyRead::kRead) throw std::runtime_error("the settings key file is damaged: " + path);
}

std::string Encipher(std::string_view text, const Key& key) {
  // The box is the nonce followed by the MAC and the ciphertext: a 100-byte text needs 24 + 16 +
  // 100 = 140 bytes.
  std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                 text.size());
  unsigned char* nonce = box.data();
  // A new random nonce is drawn for every write, so the same text enciphers differently each time.
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(text.data()), text.size(), nonce,
                        key.data());
  std::string encoded(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(encoded.data(), encoded.size(), box.data(), box.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  // sodium_base64_ENCODED_LEN counts the terminating NUL, and this resize drops it from the
  // string.
  encoded.resize(std::strlen(encoded.c_str()));
  return encoded;
}

std::optional<std::string> Decipher(std::string_view encoded, const Key& key) {
  // Trailing CR and LF, as an editor might add, are ignored before decoding.
  while (!encoded.empty() && (encoded.back() == '\n' || encoded.back() == '\r'))
    encoded.remove_suffix(1);
  if (encoded.empty()) return std::nullopt;
  std::vector<unsigned char> box(encoded.size());
  size_t box_len = 0;
  const char* end = nullptr;
  // Text that is not Base64, that has characters left over after decoding, or that is too short
  // for a nonce and a MAC is rejected. The length test also keeps the subtraction two lines below
  // from underflowing.
  if (sodium_base642bin(box.data(), box.size(), encoded.data(), encoded.size(), nullptr,
                        &box_len, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != encoded.data() + encoded.size() ||
      box_len < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
    return std::nullopt;
  const unsigned char* nonce = box.data();
  const unsigned char* sealed = nonce + crypto_secretbox_NONCEBYTES;
  size_t sealed_len = box_len - crypto_secretbox_NONCEBYTES;
  std::string text(sealed_len - crypto_secretbox_MACBYTES, '\0');
  // Opening fails on a wrong key or on any changed byte, and the result is then nullopt.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(text.data()), sealed,
                                 sealed_len, nonce, key.data()) != 0)
    return std::nullopt;
  return text;
}

}  // namespace

std::string SettingsValue(std::string_view text, int n) {
  if (n < 0) return {};
  // n = 19 looks for "~19~" and "~20~": in "~19~db.local~20~" it gives "db.local".
  const std::string open = Tag(n);
  const std::string close = Tag(n + 1);
  size_t open_at = text.find(open);
  if (open_at == std::string_view::npos) return {};
  size_t start = open_at + open.size();
  // The closing tag is searched from the start of the text, so a "~n+1~" that first appears before
  // "~n~" gives the empty value.
  size_t close_at = text.find(close);
  if (close_at == std::string_view::npos || close_at < start) return {};
  return std::string(text.substr(start, close_at - start));
}

std::string ReplaceSettingsValue(std::string_view text, int n, std::string_view value) {
  // A "~" inside a value would create or split tags, so such a value is refused before anything
  // else.
  if (value.find('~') != std::string_view::npos)
    throw std::invalid_argument("a settings value cannot contain \"~\"");
  if (n < 0) return std::string(text);
  const std::string open = Tag(n);
  const std::string close = Tag(n + 1);
  const std::string old = SettingsValue(text, n);
  // The old value comes from the first occurrence, so any later occurrence is rewritten only when
  // it holds the same old value.
  return ReplaceAllNoCase(text, open + old + close, open + std::string(value) + close);
}

std::string WithSettingsDefaults(std::string_view text) {
  std::string out(text);
  // A text ending in "~22~" gains "T~23~root~24~", so value 22 reads "T" and value 23 reads
  // "root".
  if (out.find(Tag(kSettingsDbUser)) == std::string::npos) out += "T" + Tag(kSettingsDbUser);
  if (out.find(Tag(kSettingsDbUser + 1)) == std::string::npos)
    out += "root" + Tag(kSettingsDbUser + 1);
  return out;
}

std::string SettingsPath(const std::string& folder) {
  return (fs::path(folder) / kSettingsFileName).string();
}

std::string SettingsKeyPath(const std::string& folder) {
  return (fs::path(folder) / kSettingsKeyFileName).string();
}

bool SettingsFileExists(const std::string& folder) { return FileExists(SettingsPath(folder)); }

bool LoadSettingsKey(const std::string& folder, unsigned char* key) {
  // Only a key that read completely gives true.
  return ReadKeyFile(SettingsKeyPath(folder), key) == KeyRead::kRead;
}

std::string ReadSettings(const std::string& folder) {
  // Every exception, sodium_init's included, is turned into the empty text.
  try {
    EnsureSodium();
    std::optional<std::string> encoded = ReadSmallFile(SettingsPath(folder));
    if (!encoded) return {};
    KeyHolder holder;
    // The key is only loaded here, never created, so reading the settings writes no file.
    if (!LoadKey(SettingsKeyPath(folder), holder.key)) return {};
    return Decipher(*encoded, holder.key).value_or(std::string());
  } catch (const std::exception&) {
    return {};
  }
}

void WriteSettings(const std::string& folder, std::string_view text) {
  // Passing the empty result of a failed ReadSettings therefore leaves the file on disk as it is.
  if (text.empty()) return;
  EnsureSodium();
  KeyHolder holder;
  // KeyHolder wipes the key on every exit, including a throw.
  LoadOrCreateKey(folder, holder.key);
  ReplaceFileAtomically(SettingsPath(folder), Encipher(text, holder.key));
}

std::string SetDataFolderFlag(const std::string& folder, bool flag) {
  std::string text = ReadSettings(folder);
  // A valid settings text starts with "~", so the empty text of a failed read is refused before
  // anything is written.
  if (!StartsWith(text, "~"))
    throw std::runtime_error("the settings file " + SettingsPath(folder) + " cannot be read");
  const std::string mark = flag ? "Y" : "T";
  // Without "~23~", value 22 has no closing tag and ReplaceSettingsValue could not change it, so
  // the mark is appended together with that tag.
  if (text.find(Tag(kSettingsDbUser)) == std::string::npos)
    text += mark + Tag(kSettingsDbUser);
  else
    text = ReplaceSettingsValue(text, kSettingsDataFolderFlag, mark);
  WriteSettings(folder, text);
  return text;
}

std::optional<unsigned int> ServerSettings::PortNumber() const {
  unsigned int value = 0;
  // Unlike AppState::PortNumber, the whole text must be digits: "3307x" gives nullopt, and there
  // is no fallback port.
  auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
  if (port.empty() || ec != std::errc() || end != port.data() + port.size() || value == 0 ||
      value > 65535)
    return std::nullopt;
  return value;
}

ServerSettings ParseServerSettings(std::string_view text) {
  // The defaults are applied first, so a text without "~23~" parses with db_user "root" and the
  // data-folder flag off.
  const std::string full = WithSettingsDefaults(text);
  ServerSettings s;
  s.company_db = ToLower(SettingsValue(full, kSettingsCompanyDb));
  s.online_backup_folder = SettingsValue(full, kSettingsBackupFolder);
  s.host = SettingsValue(full, kSettingsHost);
  s.port = SettingsValue(full, kSettingsPort);
  s.password = SettingsValue(full, kSettingsPassword);
  s.data_folder_flag = SettingsValue(full, kSettingsDataFolderFlag) == "Y";
  s.db_user = SettingsValue(full, kSettingsDbUser);
  s.tls = SettingsValue(full, kSettingsTls);
  s.tls_ca_file = SettingsValue(full, kSettingsTlsCaFile);
  return s;
}

std::string WithSettingsTagsUpTo(std::string_view text, int last) {
  std::string out(text);
  int highest = 0;
  for (int n = 1; n <= last; ++n)
    if (out.find("~" + std::to_string(n) + "~") != std::string::npos) highest = n;
  // For a text holding "~1~" and "~3~" with last 5, highest becomes 3 and "~4~~5~" is appended,
  // while the missing "~2~" stays missing.
  for (int n = highest + 1; n <= last; ++n) out += "~" + std::to_string(n) + "~";
  return out;
}

}  // namespace tolvek
