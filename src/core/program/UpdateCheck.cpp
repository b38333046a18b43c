/*
 * Checks a configured address for a newer program version. Fetch downloads the server's answer
 * over http or https with libcurl, capped in size and time, and throws on any failure. Check turns
 * that into an outcome and a message for the user, catching thrown failures as Failed. The
 * answer's first line is the version and the rest are notes, and versions compare part by part as
 * numbers.
 */
#include "core/program/UpdateCheck.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "core/base/Text.h"
#include "core/state/Settings.h"

namespace tolvek {
namespace {

// Each dot-separated part counts only its leading digits, capped at 1,000,000,000 so a long run
// cannot overflow. For example, "10rc2" gives 10 and an empty part gives 0.
std::vector<long long> VersionParts(const std::string& version) {
  std::vector<long long> parts;
  for (const std::string& part : Split(Trim(version), '.')) {
    long long value = 0;
    for (char c : part) {
      if (!std::isdigit(static_cast<unsigned char>(c))) break;
      value = std::min(value * 10 + (c - '0'), 1'000'000'000LL);
    }
    parts.push_back(value);
  }
  return parts;
}

// Only digits and dots, starting with a digit: "1.2." passes, while "v1.2" and "" do not.
bool IsVersionText(const std::string& text) {
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || c == '.';
  });
}

// Shared by the write and progress callbacks of one transfer; keep_alive points at the check's own
// callback, run on each progress report.
struct Transfer {
  std::string body;
  bool too_large = false;
  const std::function<void()>* keep_alive = nullptr;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // An answer over kMaxAnswerBytes is refused rather than cut. Returning 0 makes curl_easy_perform
  // fail, and too_large tells Fetch why.
  if (transfer->body.size() + bytes > static_cast<size_t>(UpdateCheck::kMaxAnswerBytes)) {
    transfer->too_large = true;
    return 0;  // stops the transfer
  }
  transfer->body.append(data, bytes);
  return bytes;
}

int KeepAlive(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<Transfer*>(user);
  // Returning 0 lets the transfer go on; the callback runs only when it is set and non-empty.
  if (transfer->keep_alive && *transfer->keep_alive) (*transfer->keep_alive)();
  return 0;
}

void GlobalInit() {
  static std::once_flag once;
  // curl_global_init must run once per process before any handle is made; call_once keeps
  // concurrent checks from running it twice.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::string UpdateAddressFromSettings(const std::string& settings_text) {
  return Trim(SettingsValue(settings_text, kSettingsUpdateAddress));
}

// An https address may be redirected only to https, so a secure address never moves to plain http;
// an http address may move to either.
const char* UpdateRedirectProtocols(const std::string& address) {
  return StartsWith(ToLower(Trim(address)), "https://") ? "https" : "http,https";
}

// Missing parts count as 0, so "1.2" equals "1.2.0". "1.10" is newer than "1.9" because 10 > 9
// numerically. The result is -1, 0 or 1.
int CompareVersions(const std::string& a, const std::string& b) {
  std::vector<long long> pa = VersionParts(a), pb = VersionParts(b);
  const size_t n = std::max(pa.size(), pb.size());
  pa.resize(n, 0);
  pb.resize(n, 0);
  for (size_t i = 0; i < n; ++i)
    if (pa[i] != pb[i]) return pa[i] < pb[i] ? -1 : 1;
  return 0;
}

// With no newline, substr(0, npos) takes the whole body as the version and the notes stay empty.
std::optional<UpdateNotice> ParseUpdateNotice(const std::string& body) {
  const size_t eol = body.find('\n');
  UpdateNotice notice;
  notice.version = Trim(body.substr(0, eol));
  if (eol != std::string::npos) notice.notes = Trim(body.substr(eol + 1));
  if (!IsVersionText(notice.version)) return std::nullopt;
  return notice;
}

std::string UpdateCheck::Fetch() const {
  const std::string lower = ToLower(address_);
  if (!StartsWith(lower, "http://") && !StartsWith(lower, "https://"))
    throw std::runtime_error("the update address is not an http or https address");
  GlobalInit();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) throw std::runtime_error("the transfer library could not start");
  Transfer transfer;
  transfer.keep_alive = &keep_alive_;
  char error[CURL_ERROR_SIZE] = {};
  CURL* h = curl.get();
  curl_easy_setopt(h, CURLOPT_URL, address_.c_str());
  // When libcurl does not accept these options, the fetch stops rather than run without the
  // protocol limits.
  if (curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https") != CURLE_OK ||
      curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, UpdateRedirectProtocols(address_)) !=
          CURLE_OK)
    throw std::runtime_error("the transfer library cannot restrict the protocols");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(h, CURLOPT_TIMEOUT, kTimeoutSeconds);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 10L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, KeepAlive);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
  // The progress callback, and with it keep_alive, is only called when NOPROGRESS is 0.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(h, CURLOPT_USERAGENT, "tolvek-update-check");
  const CURLcode code = curl_easy_perform(h);
  // Checked before the curl code, since the aborted write also fails the transfer with a write
  // error whose text would hide the reason.
  if (transfer.too_large) throw std::runtime_error("the update server's answer is too large");
  if (code != CURLE_OK)
    throw std::runtime_error(error[0] != '\0' ? std::string(error)
                                              : std::string(curl_easy_strerror(code)));
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  // Only status 200 counts once redirects are followed; for example, a 404 throws "the update
  // server answered 404".
  if (status != 200)
    throw std::runtime_error("the update server answered " + std::to_string(status));
  return transfer.body;
}

UpdateCheckResult UpdateCheck::Check(const std::string& current_version) const {
  using Outcome = UpdateCheckResult::Outcome;
  UpdateCheckResult result;
  if (Trim(address_).empty()) {
    result.outcome = Outcome::NotConfigured;
    result.message = "no update address is configured !";
    return result;
  }
  std::string body;
  try {
    body = Fetch();
  } catch (const std::exception& e) {
    result.outcome = Outcome::Failed;
    result.message = "could not check for a new version !\r\n" + std::string(e.what());
    return result;
  }
  std::optional<UpdateNotice> notice = ParseUpdateNotice(body);
  if (!notice) {
    result.outcome = Outcome::Failed;
    result.message =
        "could not check for a new version !\r\nthe update server's answer is not a version";
    return result;
  }
  result.available_version = notice->version;
  // Only a strictly newer server version is offered; an equal or older one reports UpToDate.
  if (CompareVersions(notice->version, current_version) > 0) {
    result.outcome = Outcome::NewVersion;
    result.message = "a new version " + notice->version + " is available !\r\nyour version is " +
                     current_version + ".";
    if (!notice->notes.empty()) result.message += "\r\n\r\n" + notice->notes;
  } else {
    result.outcome = Outcome::UpToDate;
    result.message = "you are using the latest version (" + current_version + ") !";
  }
  return result;
}

}  // namespace tolvek
