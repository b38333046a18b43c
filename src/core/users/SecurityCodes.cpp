/*
 * Generates one-time codes from a 32-symbol alphabet using libsodium's random source. Each code is
 * stored in pinlist under the issuing user's stored id. A code that collides with one already
 * there is replaced by a fresh draw.
 */
#include "core/users/SecurityCodes.h"

#include <sodium.h>

#include <stdexcept>

#include "core/base/Errors.h"
#include "core/base/Text.h"

namespace tolvek {

namespace {

constexpr unsigned kDuplicateEntry = 1062;  // ER_DUP_ENTRY
// 32 symbols: five random bits per character, easy to read out and type.
constexpr std::string_view kAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

void RequireSodium() {
  // The static runs sodium_init once per process; a failure is remembered and thrown on every
  // later call.
  static const int status = sodium_init();
  if (status < 0) throw std::runtime_error("libsodium could not be initialised");
}

}  // namespace

std::string NewSecurityCode() {
  RequireSodium();
  std::string code;
  code.reserve(kSecurityCodeLength);
  for (int i = 0; i < kSecurityCodeLength; ++i)
    code += kAlphabet[randombytes_uniform(static_cast<uint32_t>(kAlphabet.size()))];
  return code;
}

std::vector<std::string> IssueSecurityCodes(Connection& db, const std::string& issuing_user,
                                            int count) {
  if (count < 1 || count > kMaxSecurityCodesAtOnce)
    throw UserError("number of security codes should be 1 to " +
                    std::to_string(kMaxSecurityCodesAtOnce) + " !");
  // The id is trimmed and upper-cased for the lookup, and the stored nouser is what goes into
  // pinlist.
  Result user = db.Query("select nouser from users where nouser=?", {ToUpper(Trim(issuing_user))});
  if (user.Empty()) throw UserError("user not found !");
  const std::string user_id = user.First().Text("nouser");
  std::vector<std::string> codes;
  codes.reserve(static_cast<size_t>(count));
  // Each code is inserted on its own, so codes inserted before a failing insert stay in pinlist.
  while (static_cast<int>(codes.size()) < count) {
    std::string code = NewSecurityCode();
    try {
      db.Execute("insert into pinlist(pinno,userid) values (?,?)", {code, user_id});
    } catch (const DbError& error) {
      // A colliding code is dropped and a new one drawn; the count grows only after a successful
      // insert.
      if (error.Number() == kDuplicateEntry) continue;  // an unused code already has it
      throw;
    }
    codes.push_back(std::move(code));
  }
  return codes;
}

}  // namespace tolvek
