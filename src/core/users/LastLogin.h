#pragma once
// The last user who logged in on this workstation, kept in its settings file (value 33) as the
// login dialog's prefill.
#include <string>

namespace tolvek {

inline constexpr int kSettingsLastUser = 33;

// Empty at first, and when the settings file is missing or cannot be read.
std::string LastLoginUser(const std::string& app_folder);
// Remembers the user for the next login; a missing or unreadable settings file is left alone,
// and a file that cannot be written only loses the prefill.
void RememberLoginUser(const std::string& app_folder, const std::string& user_id);

}  // namespace tolvek
