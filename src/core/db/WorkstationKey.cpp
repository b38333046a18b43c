/*
 * Derives a stable per-machine key and builds scratch-table names from it. The key comes from the
 * first readable machine id file. Failing that, it comes from an installation id kept in the
 * user's data folder, created on first use. If none can be stored, a process-lifetime random id is
 * used. The id is hashed and cut to eight hex digits. WorkstationKey caches the result in a
 * function-local static. NewScratchTableName appends that key and a millisecond time of day, kept
 * strictly increasing under a mutex.
 */
#include "core/db/WorkstationKey.h"

#include <fcntl.h>
#include <pwd.h>
#include <sodium.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "core/base/Clock.h"
#include "core/base/Text.h"

namespace tolvek {

namespace {

namespace fs = std::filesystem;

constexpr int64_t kMillisecondsPerDay = 86'400'000;
// A clock step back shorter than this still advances past the previous name.
constexpr int64_t kStepBackWindow = 60'000;
constexpr size_t kIdLength = 32;

void EnsureSodium() {
  // The status is cached, so sodium_init runs once per process and a failure throws again on every
  // later call.
  static const int status = sodium_init();
  if (status < 0) throw std::runtime_error("the cipher library could not be initialised");
}

// A machine id as 32 lower-case hexadecimal digits, or empty when the text is not one.
std::string NormalizeId(std::string_view text) {
  std::string id = ToLower(Trim(text));
  // After trimming and lower-casing, an id of any other length is rejected before the
  // per-character check.
  if (id.size() != kIdLength) return {};
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return {};
  return id;
}

std::string ReadId(const std::string& path) {
  std::error_code ec;
  // A failed file_size reports the maximum value through `ec`, so it is rejected by the size limit
  // too. Any read exception also yields empty.
  if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) > 4096) return {};
  try {
    return NormalizeId(ReadFileText(path));
  } catch (const std::exception&) {
    return {};
  }
}

std::string RandomId() {
  EnsureSodium();
  // 16 random bytes become 32 lower-case hex digits, which NormalizeId accepts unchanged.
  unsigned char bytes[kIdLength / 2];
  randombytes_buf(bytes, sizeof bytes);
  char hex[kIdLength + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  return hex;
}

// Stores a random id in `path` unless another process got there first.
void CreateIdFile(const std::string& path) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::string temp = path + ".XXXXXX";
  // The temporary file is only linked into place after the full line is written and synced, so
  // readers never see a partial id.
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return;
  std::string line = RandomId() + "\n";
  bool ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) &&
            ::fsync(fd) == 0;
  ::close(fd);
  // link() fails when the file already exists, so a concurrent creator's id is kept.
  if (ok && ::link(temp.c_str(), path.c_str()) != 0 && errno != EEXIST) {
    // When hard links are unavailable, the file is created with O_EXCL, which likewise keeps an
    // existing file. A short write removes the file again.
    int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out >= 0) {
      bool written = ::write(out, line.data(), line.size()) == static_cast<ssize_t>(line.size());
      ::close(out);
      if (!written) ::unlink(path.c_str());
    }
  }
  ::unlink(temp.c_str());
}

// XDG_DATA_HOME and HOME count only when absolute; the password entry is the last resort. Empty
// means there is nowhere to keep an installation id.
std::string UserDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  std::string base = home && home[0] == '/' ? home : "";
  if (base.empty()) {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) base = pw->pw_dir;
  }
  return base.empty() ? std::string() : base + "/.local/share";
}

std::string ComputeWorkstationKey() {
  std::string data = UserDataFolder();
  std::string fallback = data.empty() ? std::string() : data + "/tolvek/installation-id";
  // An empty fallback makes FindMachineId skip the installation id, so the key is random for this
  // process.
  std::string id = FindMachineId({"/etc/machine-id", "/var/lib/dbus/machine-id"}, fallback);
  if (id.empty()) id = RandomId();
  return WorkstationKeyFromId(id);
}

std::string TimePart(int64_t ms_of_day) {
  char buf[16];
  // For example, 45'296'789 ms gives 12, 34, 56 and 789, printed as "123456789"; nine digits fit
  // the 16-byte buffer.
  std::snprintf(buf, sizeof buf, "%02d%02d%02d%03d", static_cast<int>(ms_of_day / 3'600'000),
                static_cast<int>(ms_of_day / 60'000 % 60), static_cast<int>(ms_of_day / 1000 % 60),
                static_cast<int>(ms_of_day % 1000));
  return buf;
}

}  // namespace

std::string WorkstationKeyFromId(std::string_view machine_id) {
  EnsureSodium();
  // Trimming and lower-casing first make case and surrounding blanks irrelevant to the key.
  const std::string input = "tolvek workstation key:" + ToLower(Trim(machine_id));
  unsigned char hash[crypto_generichash_BYTES_MIN];
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(input.data()),
                     input.size(), nullptr, 0);
  // The first four hash bytes are packed big-endian into 32 bits, printed as eight upper-case hex
  // digits.
  const unsigned long value = (static_cast<unsigned long>(hash[0]) << 24) |
                              (static_cast<unsigned long>(hash[1]) << 16) |
                              (static_cast<unsigned long>(hash[2]) << 8) | hash[3];
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08lX", value);
  return buf;
}

std::string FindMachineId(const std::vector<std::string>& candidates,
                          const std::string& fallback_file) {
  for (const std::string& path : candidates) {
    std::string id = ReadId(path);
    if (!id.empty()) return id;
  }
  if (fallback_file.empty()) return {};
  std::string id = ReadId(fallback_file);
  if (!id.empty()) return id;
  CreateIdFile(fallback_file);
  // Reading back after creating means that if another process won the race, its id is the one
  // returned; empty when nothing could be written.
  return ReadId(fallback_file);
}

std::string WorkstationKey() {
  // Function-local static initialisation is thread-safe in C++, so concurrent first calls compute
  // the key once.
  static const std::string key = ComputeWorkstationKey();
  return key;
}

std::string NewScratchTableName() {
  static std::mutex mutex;
  static std::optional<int64_t> previous;
  const std::string key = WorkstationKey();
  int64_t now = Clock::Now().MillisecondOfDay();
  std::lock_guard<std::mutex> lock(mutex);
  if (previous) {
    // Distance from now back to the previous time, modulo a day. With previous 1000: now 1000 or
    // 999 gives 0 or 1, so now becomes 1001. Now 1500 gives nearly a full day, so 1500 is kept.
    // Past midnight, previous 86'399'999 and now 0 also counts as forward.
    int64_t behind = ((*previous - now) % kMillisecondsPerDay + kMillisecondsPerDay) %
                     kMillisecondsPerDay;
    if (behind < kStepBackWindow) now = (*previous + 1) % kMillisecondsPerDay;
  }
  previous = now;
  return "_tmp" + key + TimePart(now);
}

}  // namespace tolvek
