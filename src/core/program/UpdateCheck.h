#pragma once
// "Check New Version": asks the update address of this installation which version is
// current and tells the user. Nothing is downloaded or run; a newer version is announced
// with the notes the update server gives (where to get it).
//
// The update address is value 30 of the settings file (an http or https address; empty =
// no update address configured). The server answers a plain text: the first line is the
// newest version ("2.00.003"), any further lines are notes for the user.
#include <functional>
#include <optional>
#include <string>

namespace tolvek {

inline constexpr int kSettingsUpdateAddress = 30;

// The update address stored in the settings text (trimmed; empty when absent).
std::string UpdateAddressFromSettings(const std::string& settings_text);

// Compares dotted version texts part by part as whole numbers ("2.00.010" > "2.00.002");
// missing parts count as 0. Negative, zero or positive like strcmp.
int CompareVersions(const std::string& a, const std::string& b);

// The protocols a redirect of the address may lead to: only "https" for an https address (an
// answer may never fall back to plain http), "http,https" for an http address.
const char* UpdateRedirectProtocols(const std::string& address);

struct UpdateNotice {
  std::string version;  // the first line, trimmed
  std::string notes;    // the remaining lines, trimmed
};
// Reads the server's answer; nullopt when its first line is not a version text.
std::optional<UpdateNotice> ParseUpdateNotice(const std::string& body);

struct UpdateCheckResult {
  enum class Outcome { NotConfigured, UpToDate, NewVersion, Failed };
  Outcome outcome = Outcome::Failed;
  std::string available_version;
  std::string message;  // what the user is shown
};

class UpdateCheck {
 public:
  // keep_alive runs now and then while the server is asked (the window system's events).
  explicit UpdateCheck(std::string address, std::function<void()> keep_alive = {})
      : address_(std::move(address)), keep_alive_(std::move(keep_alive)) {}

  // Asks the server and compares its version with the running one. Never throws.
  UpdateCheckResult Check(const std::string& current_version) const;
  // The body of a GET of the address; throws std::runtime_error with the reason (no http or
  // https address, no answer, an answer other than 200, an answer larger than 64 KiB).
  std::string Fetch() const;

  static constexpr long kTimeoutSeconds = 20;
  static constexpr long kMaxAnswerBytes = 64 * 1024;

 private:
  std::string address_;
  std::function<void()> keep_alive_;
};

}  // namespace tolvek
