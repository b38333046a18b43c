#pragma once
// The strict rule for names that vary at run time (databases, scratch tables, columns).
#include <string>
#include <string_view>

namespace tolvek {

constexpr size_t kMaxIdentifierLength = 64;

// True when the name is 1..64 characters of [A-Za-z0-9_] (a "db.table" pair is two names).
bool IsValidIdentifier(std::string_view name);
// Throws UserError("invalid name: ...") unless the name is valid; answers it unchanged.
const std::string& CheckIdentifier(const std::string& name);
// A name that may be qualified by one database: "table" or "db.table"; each part is checked.
bool IsValidQualifiedIdentifier(std::string_view name);

}  // namespace tolvek
