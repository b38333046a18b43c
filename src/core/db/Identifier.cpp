/*
 * Checks run-time names against the strict rule: ASCII letters, digits and underscore only, 1 to
 * 64 characters.
 */
#include "core/db/Identifier.h"

#include "core/base/Errors.h"

namespace tolvek {

bool IsValidIdentifier(std::string_view name) {
  if (name.empty() || name.size() > kMaxIdentifierLength) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

const std::string& CheckIdentifier(const std::string& name) {
  // Only the first 80 characters of a rejected name reach the message.
  if (!IsValidIdentifier(name)) throw UserError("invalid name: " + name.substr(0, 80) + " !");
  return name;
}

bool IsValidQualifiedIdentifier(std::string_view name) {
  size_t dot = name.find('.');
  if (dot == std::string_view::npos) return IsValidIdentifier(name);
  // Splits at the first dot, so "a.b.c" fails because "b.c" still holds a dot.
  return IsValidIdentifier(name.substr(0, dot)) && IsValidIdentifier(name.substr(dot + 1));
}

}  // namespace tolvek
