#pragma once
// The application folder of the person running the program: settings, key, structure files,
// templates and report output. It is never taken from the current directory, so a folder that
// someone else prepared cannot hand the program structure scripts of their own.
#include <string>

namespace tolvek {

// $TOLVEK_HOME when set, else ~/.local/share/tolvek ($HOME, else the home folder of the
// password database). Throws std::runtime_error when no home folder can be told.
std::string UserApplicationFolder();

// Throws std::runtime_error naming the folder and the reason when it is missing, not a
// folder (a symbolic link to one is followed), owned by another user, or writable by group
// or others.
void CheckApplicationFolder(const std::string& folder);

}  // namespace tolvek
