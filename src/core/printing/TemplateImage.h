#pragma once
// Images kept in template files: PNG or JPEG bytes, carried in the file as base64.
#include <optional>
#include <string>
#include <string_view>

namespace tolvek {

struct ImageSize {
  size_t width = 0, height = 0;
};

// The pixel size read from a PNG or JPEG header, or std::nullopt when the bytes are neither
// or the header is broken.
std::optional<ImageSize> ReadImageSize(std::string_view bytes);

std::string EncodeBase64(std::string_view bytes);
// std::nullopt for text that is not base64 (blanks and line breaks are allowed).
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace tolvek
