/*
 * Moves one backup file to or from an FTP folder through libcurl. Both transfers get their handle
 * from OpenTransfer, which checks the server text and both names before any connection is tried.
 * It then points the URL at the users' folder, with the folder and file names percent-encoded.
 * UploadBackup streams an opened local file and has missing remote folders created. DownloadBackup
 * writes into a truncated local file and deletes that file again on any failure; a missing remote
 * file is reported as false rather than thrown. A failed transfer throws a runtime_error carrying
 * curl's error-buffer text, or curl's generic message when the buffer is empty.
 */
#include "core/backup/OnlineBackup.h"

#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "core/backup/BackupPassword.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"

namespace fs = std::filesystem;

namespace tolvek {

namespace {

// Handed to curl as both the receive and the send buffer size, in bytes.
constexpr long kBufferBytes = 32768;
constexpr const char* kUsersFolder = "www/tolvek_users/";

// Lets unique_ptr close the stdio file on every exit path, including the throws after fopen.
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

// Accepts a single path component only. Empty, ".", "..", names over 200 bytes, control characters
// and either slash are refused, so a name cannot reach outside its folder or add levels to the
// path.
bool PlainName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.size() > 200) return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
  return true;
}

// curl_easy_escape returns a buffer that curl_free must release. The string is built from it
// before the unique_ptr frees it. A null result from curl is turned into a throw.
std::string Escaped(CURL* h, const std::string& text) {
  std::unique_ptr<char, decltype(&curl_free)> e(
      curl_easy_escape(h, text.c_str(), static_cast<int>(text.size())), curl_free);
  if (!e) throw std::runtime_error("the transfer library could not start");
  return e.get();
}

// "ftp://host[:port]/" from what the user typed; only the ftp scheme is spoken.
std::string ServerBase(const std::string& server) {
  std::string s = Trim(server);
  if (StartsWith(ToLower(s), "ftp://")) s = s.substr(6);
  while (!s.empty() && s.back() == '/') s.pop_back();
  if (s.empty()) throw UserError("please enter your ftp server !");
  if (s.find_first_of("/\\@?# ") != std::string::npos) throw UserError("invalid ftp server: " + server);
  return "ftp://" + s + "/";
}

CurlHandle OpenTransfer(const FtpAccount& account, const std::string& folder,
                        const std::string& remote_name) {
  // curl_global_init must run before the first easy handle. call_once makes that happen exactly
  // once, even when transfers start on several threads.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  const std::string base = ServerBase(account.server);
  // Called only for its checks: it throws UserError for a bad folder or file name before a handle
  // is made.
  OnlineBackupPath(folder, remote_name);
  CurlHandle curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) throw std::runtime_error("the transfer library could not start");
  CURL* h = curl.get();
  const std::string url = base + "www/tolvek_users/" + Escaped(h, folder) + "/" + Escaped(h, remote_name);
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  // Restricts the transfer to the ftp protocol, whatever the URL text says.
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(h, CURLOPT_USERNAME, account.user.c_str());
  curl_easy_setopt(h, CURLOPT_PASSWORD, account.password.c_str());
  // TLS whenever the server offers it, its certificate checked.
  curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  curl_easy_setopt(h, CURLOPT_FTP_USE_EPSV, 1L);
  curl_easy_setopt(h, CURLOPT_BUFFERSIZE, kBufferBytes);
  curl_easy_setopt(h, CURLOPT_UPLOAD_BUFFERSIZE, kBufferBytes);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 20L);
  // Keeps libcurl from using signals for its timeouts, which it otherwise would in a threaded
  // process.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  return curl;
}

// The error buffer is empty when curl wrote nothing into it; the generic text for the code is used
// then.
[[noreturn]] void TransferFailed(CURLcode rc, const char* detail) {
  throw std::runtime_error(std::string("online backup failed: ") +
                           (detail && *detail ? detail : curl_easy_strerror(rc)));
}

}  // namespace

FtpAccount LoadFtpAccount(Connection& db, const std::string& app_folder) {
  Result r = db.Query("select ib_ftp, ib_user, ib_pwd from setup");
  // With no setup row, the empty account makes a later transfer stop with "please enter your ftp
  // server !".
  if (r.Empty()) return {};
  Row row = r.First();
  return {Trim(row.Text("ib_ftp")), row.Text("ib_user"), DecipherBackupPassword(app_folder, row.Text("ib_pwd"))};
}

std::string OnlineBackupPath(const std::string& folder, const std::string& remote_name) {
  if (!PlainName(folder)) throw UserError("invalid online backup folder: " + folder);
  if (!PlainName(remote_name)) throw UserError("invalid online backup file name: " + remote_name);
  return kUsersFolder + folder + "/" + remote_name;
}

void UploadBackup(const FtpAccount& account, const std::string& folder,
                  const std::string& local_file, const std::string& remote_name) {
  // The handle is built first, so a bad server or name is reported before the local file is
  // opened.
  CurlHandle curl = OpenTransfer(account, folder, remote_name);
  std::unique_ptr<FILE, FileCloser> in(std::fopen(local_file.c_str(), "rb"));
  if (!in) throw UserError("file " + local_file + " not found !");
  std::error_code ec;
  const auto size = fs::file_size(local_file, ec);
  CURL* h = curl.get();
  char error[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(h, CURLOPT_READDATA, in.get());
  // When the size cannot be read, curl is told no size and uploads until the file ends.
  if (!ec) curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
  // The folders are made when missing; existing ones are fine.
  curl_easy_setopt(h, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR_RETRY));
  CURLcode rc = curl_easy_perform(h);
  if (rc != CURLE_OK) TransferFailed(rc, error);
}

bool DownloadBackup(const FtpAccount& account, const std::string& folder,
                    const std::string& local_file, const std::string& remote_name) {
  CurlHandle curl = OpenTransfer(account, folder, remote_name);
  CURLcode rc = CURLE_OK;
  char error[CURL_ERROR_SIZE] = {};
  {
    // The inner scope closes the file before the removal below, so the partial download is deleted
    // while no handle is open on it.
    std::unique_ptr<FILE, FileCloser> out(std::fopen(local_file.c_str(), "wb"));
    if (!out) throw std::runtime_error("cannot write " + local_file);
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, out.get());
    rc = curl_easy_perform(h);
  }
  if (rc == CURLE_OK) return true;
  std::error_code ec;
  // Whatever the error, the truncated or partial local file is removed before the result is
  // reported.
  fs::remove(local_file, ec);
  if (rc == CURLE_REMOTE_FILE_NOT_FOUND) return false;
  TransferFailed(rc, error);
}

}  // namespace tolvek
