#pragma once
// Issuing one-time security codes (`pinlist`) on the authority of a user.
#include <string>
#include <vector>

#include "core/db/Connection.h"

namespace tolvek {

inline constexpr int kSecurityCodeLength = 10;
inline constexpr int kMaxSecurityCodesAtOnce = 1000;

// Creates `count` new random codes for the user (upper-case letters and digits without the
// look-alikes 0/O and 1/I, from the system's secure random source) and answers them; each
// authorises one reprint with that user's rights. The caller must have established that
// the person asking is, or acts for, that user. Throws UserError for an unknown user or a
// count outside 1..kMaxSecurityCodesAtOnce.
std::vector<std::string> IssueSecurityCodes(Connection& db, const std::string& issuing_user,
                                            int count);

// One random code (exposed for tests of its alphabet and length).
std::string NewSecurityCode();

}  // namespace tolvek
