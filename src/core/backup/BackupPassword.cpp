/*
 * Turns a backup password into a stored text and back with libsodium's secretbox, loading the
 * installation key on every call. The stored text is a prefix followed by the base64 (original
 * alphabet) of a box laid out as nonce, then MAC and ciphertext. Decoding checks the prefix, the
 * decoded length and the MAC. Each failure, including a missing key, yields an empty string, so
 * callers read "" as "no password".
 */
#include "core/backup/BackupPassword.h"

#include <sodium.h>

#include "core/base/Text.h"
#include "core/state/Settings.h"

namespace tolvek {

namespace {
constexpr const char* kStoredSecretPrefix = "enc1:";
}  // namespace

namespace {
// The key is read size-limited and checked (owner, mode) by the settings module, which
// wipes its own copy.
bool LoadInstallationKey(const std::string& app_folder, unsigned char* key) {
  static_assert(kSettingsKeyBytes == crypto_secretbox_KEYBYTES);
  return LoadSettingsKey(app_folder, key);
}
}  // namespace

std::string EncipherBackupPassword(const std::string& app_folder, const std::string& password) {
  if (password.empty() || sodium_init() < 0) return {};
  unsigned char key[crypto_secretbox_KEYBYTES];
  if (!LoadInstallationKey(app_folder, key)) return {};
  // Box layout: a 24-byte nonce, then the 16-byte MAC and the ciphertext as written by
  // crypto_secretbox_easy; for a 5-byte password that is 45 bytes.
  std::string box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + password.size(), '\0');
  auto* nonce = reinterpret_cast<unsigned char*>(box.data());
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                        nonce, key);
  // The key copy on the stack is wiped as soon as the box is sealed, before any further work.
  sodium_memzero(key, sizeof key);
  std::string text(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), nonce, box.size(), sodium_base64_VARIANT_ORIGINAL);
  // sodium_base64_ENCODED_LEN counts a terminating NUL, and bin2base64 writes it; cutting at the
  // first '\0' leaves only the base64 text.
  text.resize(text.find('\0'));
  return kStoredSecretPrefix + text;
}

std::string DecipherBackupPassword(const std::string& app_folder, const std::string& stored) {
  if (!StartsWith(stored, kStoredSecretPrefix) || sodium_init() < 0) return {};
  const std::string text = stored.substr(std::string_view(kStoredSecretPrefix).size());
  // Decoded bytes are never more than the base64 characters, so the text's length is enough room
  // for the box.
  std::string box(text.size(), '\0');
  size_t length = 0;
  // A decoded box shorter than nonce plus MAC is refused here, so the subtractions below cannot
  // wrap around.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(box.data()), box.size(), text.data(),
                        text.size(), nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
    return {};
  unsigned char key[crypto_secretbox_KEYBYTES];
  if (!LoadInstallationKey(app_folder, key)) return {};
  const auto* nonce = reinterpret_cast<const unsigned char*>(box.data());
  std::string plain(length - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
  const int rc = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                            nonce + crypto_secretbox_NONCEBYTES,
                                            length - crypto_secretbox_NONCEBYTES, nonce, key);
  sodium_memzero(key, sizeof key);
  // open_easy fails when the MAC does not match (another installation key or an altered text), and
  // then the caller gets "".
  return rc == 0 ? plain : std::string();
}

}  // namespace tolvek
