#pragma once
// Stored passwords: a salted, slow one-way hash (Argon2id through libsodium). The login
// compares without regard to case, so the lower-cased password is what is hashed.
#include <string>

namespace tolvek {

// The text to store in `usrpwd` and `pwdcheck` (at most 128 characters).
std::string HashPassword(const std::string& password);
// True when the typed password (any case) matches the stored hash.
bool VerifyPassword(const std::string& stored_hash, const std::string& typed_password);

}  // namespace tolvek
