/*
 * Provides ASCII-only string helpers (case mapping, trimming, prefix and suffix tests,
 * case-insensitive comparison, search and replace, splitting) and whole-file byte reading and
 * writing. The case-insensitive functions build on one another, from LowerChar through
 * EqualsNoCase and FindNoCase to ReplaceAllNoCase, so any byte outside A-Z, including each byte of
 * multi-byte text, must match exactly. The file helpers open in binary mode, so line endings pass
 * through unchanged.
 */
#include "core/base/Text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tolvek {

namespace {
// Only A-Z and a-z are mapped, and every other byte is returned as is, so the result never depends
// on the C locale.
char LowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

std::string ToLower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), LowerChar);
  return out;
}

std::string ToUpper(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), UpperChar);
  return out;
}

// Only space, tab, CR and LF count as blanks, and an empty or all-blank input gives an empty
// string. Example: "  ab \r\n" gives b=2 and e=3, so the substring of length 2 is "ab".
std::string Trim(std::string_view s) {
  const char* ws = " \t\r\n";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(ws);
  return std::string(s.substr(b, e - b + 1));
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // Inputs of different lengths fail before any byte is compared.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerChar(a[i]) != LowerChar(b[i])) return false;
  return true;
}

size_t FindNoCase(std::string_view haystack, std::string_view needle, size_t from) {
  // An empty needle matches at `from` itself, including from == size, and at no position beyond
  // the end.
  if (needle.empty()) return from <= haystack.size() ? from : std::string_view::npos;
  // The loop stops once the rest of the haystack is shorter than the needle; a `from` past the end
  // runs no iteration and gives npos.
  for (size_t i = from; i + needle.size() <= haystack.size(); ++i)
    if (EqualsNoCase(haystack.substr(i, needle.size()), needle)) return i;
  return std::string_view::npos;
}

std::string ReplaceAllNoCase(std::string_view s, std::string_view from, std::string_view to) {
  // An empty `from` would match at the same position forever, so the input is returned unchanged.
  if (from.empty()) return std::string(s);
  std::string out;
  size_t pos = 0;
  // The search resumes just past each hit, so hits never overlap and the inserted `to` text is
  // never searched. Replacing "aa" by "b" in "AAA" gives "bA".
  for (size_t hit; (hit = FindNoCase(s, from, pos)) != std::string_view::npos;
       pos = hit + from.size()) {
    out.append(s.substr(pos, hit - pos));
    out.append(to);
  }
  out.append(s.substr(pos));
  return out;
}

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
  // An empty `from` returns the input unchanged, for the same reason as in ReplaceAllNoCase.
  if (from.empty()) return std::string(s);
  std::string out;
  size_t pos = 0;
  for (size_t hit; (hit = s.find(from, pos)) != std::string_view::npos; pos = hit + from.size()) {
    out.append(s.substr(pos, hit - pos));
    out.append(to);
  }
  out.append(s.substr(pos));
  return out;
}

// At least one part is always returned, and leading, doubled or trailing separators give empty
// parts. Splitting "a,,b," on ',' gives "a", "", "b", "", and an empty input gives one empty part.
std::vector<std::string> Split(std::string_view s, char separator) {
  std::vector<std::string> parts;
  size_t pos = 0;
  while (true) {
    size_t hit = s.find(separator, pos);
    // When there is no further hit, npos used as the count takes the rest of the text.
    parts.emplace_back(s.substr(pos, hit == std::string_view::npos ? hit : hit - pos));
    if (hit == std::string_view::npos) break;
    pos = hit + 1;
  }
  return parts;
}

std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFileText(const std::string& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // This second check catches a write that fails after the file was opened and truncated.
  if (!out) throw std::runtime_error("cannot write " + path);
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  // The error code absorbs failures, so a missing path, a directory or a path that cannot be
  // examined all answer false.
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace tolvek
