/*
 * Finds the application folder of the person running the program and checks a folder before it is
 * used. The folder comes from TOLVEK_HOME, else from HOME, else from the password database entry
 * of the real user id. The check throws std::runtime_error with the reason unless the folder is a
 * directory owned by the effective user that neither group nor others can write.
 */
#include "core/state/AppFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace tolvek {

std::string UserApplicationFolder() {
  // An empty TOLVEK_HOME counts as unset, and so does an empty HOME, so neither can yield a path
  // relative to the current directory.
  if (const char* folder = std::getenv("TOLVEK_HOME"); folder != nullptr && *folder != '\0')
    return folder;
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') {
    // The password database is consulted only when HOME is unset or empty.
    const passwd* entry = ::getpwuid(::getuid());
    if (entry == nullptr || entry->pw_dir == nullptr)
      throw std::runtime_error("cannot tell the home folder; set TOLVEK_HOME");
    home = entry->pw_dir;
  }
  return std::string(home) + "/.local/share/tolvek";
}

void CheckApplicationFolder(const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0)
    throw std::runtime_error("the application folder " + folder +
                             " cannot be used: " + std::strerror(errno));
  if (!S_ISDIR(st.st_mode))
    throw std::runtime_error("the application folder " + folder + " is not a folder");
  // stat follows symbolic links, so the owner and mode checked are those of the folder a link
  // points to.
  if (st.st_uid != ::geteuid())
    throw std::runtime_error("the application folder " + folder + " belongs to another user");
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    throw std::runtime_error("the application folder " + folder + " can be changed by other users");
}

}  // namespace tolvek
