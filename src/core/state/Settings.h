#pragma once
// The workstation settings file "tolvek.inf": a tagged text ("~" value "~1~" value "~2~" ...)
// kept enciphered on disk.
//
// On disk the file is one line-free block: standard Base64 of a 24-byte random nonce followed
// by the libsodium secretbox (XSalsa20-Poly1305) of the settings text. The 32-byte key is the
// per-installation key file "tolvek.key" beside the settings file, created on first write
// from the system's random source with mode 0600; no key is built into the program. The
// settings file itself is written with mode 0600, by a temporary file renamed into place.
#include <optional>
#include <string>
#include <string_view>

namespace tolvek {

inline constexpr const char* kSettingsFileName = "tolvek.inf";
inline constexpr const char* kSettingsKeyFileName = "tolvek.key";
inline constexpr unsigned kSettingsKeyBytes = 32;

// Tag numbers of the values this system reads and writes (value 0 is the company database,
// between the leading "~" and "~1~").
enum SettingsTag : int {
  kSettingsCompanyDb = 0,
  kSettingsBackupFolder = 18,
  kSettingsHost = 19,
  kSettingsPort = 20,
  kSettingsPassword = 21,
  kSettingsDataFolderFlag = 22,
  kSettingsDbUser = 23,
  kSettingsTls = 25,        // "Y" TLS required, "N" off, empty: required unless the host is local
  kSettingsTlsCaFile = 26,  // PEM file of the certificate (authority) to trust for the server
};

// The value between tag n and tag n+1 (tag 0 is "~", tag n > 0 is "~n~"), taken from the
// first occurrence of each tag; empty when either tag is missing or they are out of order.
std::string SettingsValue(std::string_view text, int n);

// Replaces every occurrence (ASCII case ignored) of tag n + the current value n + tag n+1
// by tag n + value + tag n+1; every other byte of the text is kept. A value whose closing tag
// is missing cannot be rewritten: the text then comes back unchanged.
std::string ReplaceSettingsValue(std::string_view text, int n, std::string_view value);

// The text with the defaults applied in memory: "T~23~" appended when "~23~" is missing,
// then "root~24~" when "~24~" is missing.
std::string WithSettingsDefaults(std::string_view text);

// The text with every tag up to `last` present: missing tags are appended, each with an
// empty value, after the highest tag the text has.
std::string WithSettingsTagsUpTo(std::string_view text, int last);

// folder + "/tolvek.inf" and folder + "/tolvek.key".
std::string SettingsPath(const std::string& folder);
std::string SettingsKeyPath(const std::string& folder);
bool SettingsFileExists(const std::string& folder);

// Reads the installation key folder/"tolvek.key" into `key` (kSettingsKeyBytes bytes). False,
// with `key` untouched, when the file is missing, a symbolic link or not a plain file, owned
// by another user, readable or writable by group or others, or not exactly a key long. The
// bytes read are wiped; the caller wipes `key` when done.
bool LoadSettingsKey(const std::string& folder, unsigned char* key);

// Reads and deciphers folder/"tolvek.inf". Never throws: a missing or unreadable file, a
// missing, damaged or refused key file (see LoadSettingsKey), and a file that does not
// decipher (wrong key, truncated, altered, not this format) all read as the empty text, which
// start-up rejects as invalid because it does not begin with "~". Callers that must tell "missing"
// apart check SettingsFileExists first.
std::string ReadSettings(const std::string& folder);

// Does nothing for an empty text. Otherwise enciphers the text with the installation key
// (creating the key file when there is none) and replaces folder/"tolvek.inf" atomically.
// Throws std::runtime_error when the key or the file cannot be written (the old file stays).
void WriteSettings(const std::string& folder, std::string_view text);

// Stores the data-folder flag (value 22: "Y" on, "T" off) in the settings file: reads the file
// again, rewrites value 22, or appends "Y~23~" / "T~23~" when "~23~" is missing, writes the
// file and answers the new text. The caller keeps the flag in the application state.
// Throws std::runtime_error when the file does not read as a valid settings text (it is then
// left untouched rather than replaced by a text without the server values).
std::string SetDataFolderFlag(const std::string& folder, bool flag);

// The server values of a settings text, with the defaults applied.
struct ServerSettings {
  std::string company_db;            // value 0, lower-cased; "multi" = choose at every start
  std::string online_backup_folder;  // value 18
  std::string host;                  // value 19; empty = connection not set up yet
  std::string port;                  // value 20, decimal text
  std::string password;              // value 21
  bool data_folder_flag = false;     // value 22 == "Y"
  std::string db_user;               // value 23 (default "root")
  std::string tls;                   // value 25
  std::string tls_ca_file;           // value 26

  // The port as a number when the text is a whole number from 1 to 65535.
  std::optional<unsigned int> PortNumber() const;
};

ServerSettings ParseServerSettings(std::string_view text);

}  // namespace tolvek
