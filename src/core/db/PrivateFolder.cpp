/*
 * Guards a folder of secrets and the files in it. The folder must be a real directory owned by the
 * effective user, with no group or other write bit. Files are opened without following links and
 * checked again through fstat on the opened descriptor. Reads are bounded, and writes go to a
 * fresh ".new" file that is synced and then renamed over the target. Every refusal throws
 * PrivateServerError.
 */
#include "core/db/PrivateFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tolvek {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& message) { throw PrivateServerError(message); }

std::string SystemError(const std::string& what, int error) {
  return what + ": " + std::strerror(error);
}

// The folder keeps everyone else out, so inside it the server's own group-writable files (it
// creates them with its own umask) are fine; a file that anyone may write is not.
constexpr mode_t kForeignWrite = S_IWGRP | S_IWOTH;
// Files inside the folder are refused only when others can write them; the group write bit is
// tolerated there.
constexpr mode_t kAnyoneWrite = S_IWOTH;

}  // namespace

void CheckPrivateFolder(const fs::path& folder) {
  struct stat info {};
  // lstat examines a link itself rather than its target, so the S_ISLNK test can see it.
  if (::lstat(folder.c_str(), &info) != 0) Fail(SystemError("cannot use " + folder.string(), errno));
  if (S_ISLNK(info.st_mode)) {
    Fail("the server folder " + folder.string() + " is a symbolic link; give the real folder");
  }
  if (!S_ISDIR(info.st_mode)) Fail(folder.string() + " is not a folder");
  if (info.st_uid != ::geteuid()) {
    Fail("the server folder " + folder.string() +
         " belongs to another user; it must belong to the user who runs the server");
  }
  if ((info.st_mode & kForeignWrite) != 0) {
    Fail("other users can write into the server folder " + folder.string() +
         "; remove their write permission (chmod 700) or use another folder");
  }
}

void EnsurePrivateFolder(const fs::path& folder) {
  std::error_code error;
  // symlink_status makes a dangling link count as present, so mkdir does not replace it and the
  // check below refuses it.
  if (!fs::exists(fs::symlink_status(folder, error))) {
    if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), error);
    // EEXIST is tolerated because another process may have created the folder meanwhile; its owner
    // and mode are still checked below. Errors of create_directories are left for mkdir to report.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      Fail(SystemError("cannot create " + folder.string(), errno));
    }
  }
  CheckPrivateFolder(folder);
}

int OpenPrivateFile(const fs::path& file, int flags, mode_t mode) {
  // O_NOFOLLOW makes the open fail with ELOOP when the last part of the path is a link.
  const int fd = ::open(file.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
  if (fd < 0) {
    if (errno == ENOENT && (flags & O_CREAT) == 0) return -1;
    if (errno == ELOOP) Fail(file.string() + " is a symbolic link; it must be a plain file");
    Fail(SystemError("cannot open " + file.string(), errno));
  }
  struct stat info {};
  std::string problem;
  // The checks run on the opened descriptor, so they apply to the very file that was opened even
  // if the name is changed afterwards.
  if (::fstat(fd, &info) != 0) {
    problem = SystemError("cannot examine " + file.string(), errno);
  } else if (!S_ISREG(info.st_mode)) {
    problem = file.string() + " is not a plain file";
  } else if (info.st_uid != ::geteuid()) {
    problem = file.string() + " belongs to another user";
  } else if ((info.st_mode & kAnyoneWrite) != 0) {
    problem = "other users can write " + file.string();
  }
  if (!problem.empty()) {
    ::close(fd);
    Fail(problem);
  }
  return fd;
}

std::optional<std::string> ReadPrivateFile(const fs::path& file, std::size_t limit) {
  const int fd = OpenPrivateFile(file, O_RDONLY);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buffer[4096];
  // Reads until end of file, a read error or `limit` bytes; a read error yields the text gathered
  // so far rather than an exception.
  while (text.size() < limit) {
    const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - text.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

std::string ReadPrivateLine(const fs::path& file) {
  std::string text = ReadPrivateFile(file).value_or(std::string());
  const std::size_t end = text.find('\n');
  // For example "abc \r\nxyz" becomes "abc".
  if (end != std::string::npos) text.erase(end);
  while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

void WritePrivateFile(const fs::path& file, const std::string& text) {
  const fs::path temporary = file.string() + ".new";
  ::unlink(temporary.c_str());
  const int fd = ::open(temporary.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
  if (fd < 0) Fail(SystemError("cannot create " + temporary.string(), errno));
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  // fsync comes before rename, so the file that takes the name already holds all its bytes.
  const bool complete = written == text.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!complete || ::rename(temporary.c_str(), file.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    Fail(SystemError("cannot write " + file.string(), error));
  }
}

}  // namespace tolvek
