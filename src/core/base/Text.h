#pragma once
// Text helpers shared by every subsystem (ASCII case rules: the system's codes and
// statements are ASCII; user text passes through unchanged).
#include <string>
#include <string_view>
#include <vector>

namespace tolvek {

std::string ToLower(std::string_view s);
std::string ToUpper(std::string_view s);
std::string Trim(std::string_view s);
bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);
bool EqualsNoCase(std::string_view a, std::string_view b);
// Position of needle in haystack ignoring ASCII case, or npos.
size_t FindNoCase(std::string_view haystack, std::string_view needle, size_t from = 0);
// Replaces every occurrence of from (ASCII case ignored) by to.
std::string ReplaceAllNoCase(std::string_view s, std::string_view from, std::string_view to);
// Replaces every exact occurrence of from by to.
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);
std::vector<std::string> Split(std::string_view s, char separator);
// Whole file as bytes; throws std::runtime_error when it cannot be read.
std::string ReadFileText(const std::string& path);
// Writes the bytes (replacing the file); throws std::runtime_error on failure.
void WriteFileText(const std::string& path, std::string_view text);
bool FileExists(const std::string& path);

}  // namespace tolvek
