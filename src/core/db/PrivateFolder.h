#pragma once
// A folder that holds secrets of this user (the private server's folder): it must belong to
// the user running the program and nobody else may write into it, and every file in it is
// opened without following a symbolic link and only when it belongs to that user too. A folder
// prepared by someone else (with a planted password or a link to another file) is refused.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace tolvek {

// A failure to set up, start or stop the private server; the text says what and why.
class PrivateServerError : public std::runtime_error {
 public:
  explicit PrivateServerError(const std::string& message) : std::runtime_error(message) {}
};

// Throws PrivateServerError unless `folder` is a real directory (not a link) owned by the
// effective user that neither its group nor others can write.
void CheckPrivateFolder(const std::filesystem::path& folder);
// Creates the folder with mode 0700 when it is missing (parents as needed), then checks it.
void EnsurePrivateFolder(const std::filesystem::path& folder);

// Opens a file of a checked folder with O_NOFOLLOW | O_CLOEXEC added to `flags`; refuses
// (PrivateServerError) a link, anything but a regular file, a file of another user and one that
// its group or others can write. Answers -1 only when the file is missing and `flags` do not
// create it.
int OpenPrivateFile(const std::filesystem::path& file, int flags, mode_t mode = 0600);
// The whole file (at most `limit` bytes are read), or nullopt when it is missing.
std::optional<std::string> ReadPrivateFile(const std::filesystem::path& file,
                                           std::size_t limit = 4096);
// The first line of the file without the line end and trailing blanks; empty when missing.
std::string ReadPrivateLine(const std::filesystem::path& file);
// Replaces the file with `text` (mode 0600) through a new file renamed into place, so that a
// link planted under the name is replaced, never followed, and the file is whole or absent.
void WritePrivateFile(const std::filesystem::path& file, const std::string& text);

}  // namespace tolvek
