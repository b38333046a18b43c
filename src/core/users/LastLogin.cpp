#include "core/users/LastLogin.h"

#include <stdexcept>

#include "core/base/Text.h"
#include "core/state/Settings.h"

namespace tolvek {

std::string LastLoginUser(const std::string& app_folder) {
  if (app_folder.empty() || !SettingsFileExists(app_folder)) return {};
  return ToUpper(Trim(SettingsValue(ReadSettings(app_folder), kSettingsLastUser)));
}

void RememberLoginUser(const std::string& app_folder, const std::string& user_id) {
  if (app_folder.empty() || !SettingsFileExists(app_folder)) return;
  const std::string text = ReadSettings(app_folder);
  // An unreadable file reads as the empty text; writing it would lose the server settings.
  if (!StartsWith(text, "~") || SettingsValue(text, kSettingsLastUser) == user_id) return;
  // The "~" of the settings text ends a value: such an id is not remembered.
  if (user_id.find('~') != std::string::npos) return;
  try {
    WriteSettings(app_folder,
                  ReplaceSettingsValue(WithSettingsTagsUpTo(text, kSettingsLastUser + 1),
                                       kSettingsLastUser, user_id));
  } catch (const std::runtime_error&) {
    // Only the next login's prefill is lost; the login itself stands.
  }
}

}  // namespace tolvek
