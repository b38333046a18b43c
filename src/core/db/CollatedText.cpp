/*
 * Compares and keys text byte by byte after dropping trailing spaces and upper-casing ASCII
 * letters. Any other byte compares by its unsigned value, so bytes from 0x80 up sort after all
 * ASCII.
 */
#include "core/db/CollatedText.h"

#include <algorithm>

namespace tolvek {

namespace {

// Only the space character is dropped; tabs and other blanks still count.
std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// ASCII letters only, as toupper in the "C" locale, without its call per character.
int Upper(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'a' && u <= 'z' ? u - ('a' - 'A') : u;
}

}  // namespace

int CompareCollated(std::string_view a, std::string_view b) {
  a = TrimRight(a);
  b = TrimRight(b);
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int x = Upper(a[i]), y = Upper(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // With equal prefixes the shorter text sorts first: "ab" sorts before "abc", while "abc  " and
  // "ABC" are equal.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string CollatedKey(std::string_view text) {
  text = TrimRight(text);
  std::string key(text);
  for (char& c : key) c = static_cast<char>(Upper(c));
  return key;
}

}  // namespace tolvek
