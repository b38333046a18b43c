/*
 * Hashes and verifies passwords with libsodium's password-hashing string API. The password is
 * lower-cased on both paths, so a stored hash matches any case of the typed password. Each call
 * first makes sure libsodium is initialised.
 */
#include "core/users/PasswordHash.h"

#include <sodium.h>

#include <stdexcept>

#include "core/base/Text.h"

namespace tolvek {

namespace {
void InitSodium() {
  // sodium_init returns a negative value only on failure; calling it again after success does no
  // harm.
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}
}  // namespace

std::string HashPassword(const std::string& password) {
  InitSodium();
  const std::string lower = ToLower(password);
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, lower.data(), lower.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("out of memory while hashing a password");
  return std::string(out);
}

bool VerifyPassword(const std::string& stored_hash, const std::string& typed_password) {
  InitSodium();
  // The stored text plus its terminator must fit the library's string buffer, so an empty or
  // over-long value answers false without calling it.
  if (stored_hash.empty() || stored_hash.size() >= crypto_pwhash_STRBYTES) return false;
  const std::string lower = ToLower(typed_password);
  return crypto_pwhash_str_verify(stored_hash.c_str(), lower.data(), lower.size()) == 0;
}

}  // namespace tolvek
