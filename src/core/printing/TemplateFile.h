#pragma once
// Reading and writing print template files (".qr2", XML; docs/PRINT_TEMPLATES.md). Reading
// trusts nothing in the file: every refusal is a UserError
// "template file NAME cannot be read: REASON", never a crash, whatever the bytes.
#include <string>
#include <string_view>
#include <vector>

#include "core/printing/PrintTemplate.h"

namespace tolvek {

// Limits a template must keep to be read.
struct TemplateLimits {
  static constexpr size_t kMaxFileBytes = 8u << 20;
  static constexpr size_t kMaxImageBytes = 4u << 20;  // one image, decoded
  static constexpr size_t kMaxImagePixels = 40'000'000;
  static constexpr size_t kMaxItems = 2000;  // in the whole template
  static constexpr size_t kMaxTextBytes = 8000;
  static constexpr double kMaxPageSize = 2000;  // millimetres
  static constexpr double kMaxFontSize = 400;   // points
};

// The templates folder of an application folder.
std::string TemplateFolder(const std::string& app_folder);
// The template files of a folder whose names begin with `prefix`, both the prefix and the
// ".qr2" extension matched without regard to case; file names only, sorted.
std::vector<std::string> ListTemplateFiles(const std::string& folder, std::string_view prefix = {});

// Reads a template; `name` names it in messages.
PrintTemplate LoadTemplateText(std::string_view text, std::string_view name);
PrintTemplate LoadTemplateFile(const std::string& path);

std::string TemplateToText(const PrintTemplate& tmpl);
// Writes through a temporary file renamed over the old one, so a failed save keeps the
// earlier file; throws std::runtime_error when the file cannot be written.
void SaveTemplateFile(const PrintTemplate& tmpl, const std::string& path);

}  // namespace tolvek
