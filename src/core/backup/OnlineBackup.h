#pragma once
// The online copy: one backup file kept on the FTP server, account and folder set in the
// backup preferences. The transfer uses TLS whenever the server offers it.
#include <string>

#include "core/db/Connection.h"

namespace tolvek {

struct FtpAccount {
  std::string server;    // "host", "host:port" or "ftp://host[:port]"
  std::string user;
  std::string password;  // deciphered
};

// The account of the backup preferences (`ib_ftp`, `ib_user`, `ib_pwd` deciphered with the
// installation key of the application folder).
FtpAccount LoadFtpAccount(Connection& db, const std::string& app_folder);

// The remote path of an online copy: "www/tolvek_users/" + folder + "/" + remote name, under
// the account's own folder. Throws UserError for a name that is not a plain file name.
std::string OnlineBackupPath(const std::string& folder, const std::string& remote_name);

// Stores the local file as the online copy, creating the folders it needs. Throws UserError
// ("please enter your ftp server !" without a server) or std::runtime_error with the
// transfer's error.
void UploadBackup(const FtpAccount& account, const std::string& folder,
                  const std::string& local_file, const std::string& remote_name);
// Fetches the online copy into the local file (replacing it). False, with no local file left,
// when the server has no such file; other failures throw as UploadBackup does.
bool DownloadBackup(const FtpAccount& account, const std::string& folder,
                    const std::string& local_file, const std::string& remote_name);

}  // namespace tolvek
