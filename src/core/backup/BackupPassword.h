#pragma once
// The stored form of the own FTP server's password (`setup`.`ib_pwd`): enciphered with the
// installation key of the application folder ("tolvek.key"), "" when there is no key or no
// password. DecipherBackupPassword answers "" for a text it cannot open.
#include <string>

namespace tolvek {

std::string EncipherBackupPassword(const std::string& app_folder, const std::string& password);
std::string DecipherBackupPassword(const std::string& app_folder, const std::string& stored);

}  // namespace tolvek
