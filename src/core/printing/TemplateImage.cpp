/*
 * Reads the pixel size of PNG and JPEG images from their headers alone and converts bytes to and
 * from base64 with libsodium. ReadImageSize picks a parser by the file's signature. Both parsers
 * read big-endian numbers through Big16 and Big32 and return nothing on short or malformed data.
 */
#include "core/printing/TemplateImage.h"

#include <sodium.h>

namespace tolvek {

namespace {

// Reads big-endian; callers must check that the bytes exist.
size_t Big16(std::string_view b, size_t at) {
  return (static_cast<size_t>(static_cast<unsigned char>(b[at])) << 8) | static_cast<unsigned char>(b[at + 1]);
}

size_t Big32(std::string_view b, size_t at) { return (Big16(b, at) << 16) | Big16(b, at + 2); }

// The 33 bytes are 8 of signature, 8 of chunk length and type, 13 of IHDR data and a 4-byte CRC.
std::optional<ImageSize> PngSize(std::string_view b) {
  // Signature, then the IHDR chunk: length 13, "IHDR", width, height.
  if (b.size() < 33 || b.substr(12, 4) != "IHDR" || Big32(b, 8) != 13) return std::nullopt;
  ImageSize size{Big32(b, 16), Big32(b, 20)};
  if (size.width == 0 || size.height == 0) return std::nullopt;
  return size;
}

// Walks the segments after the start marker. Each length counts its own two bytes, hence the step
// of 2 + length. The first frame segment gives the height at +5 and the width at +7.
std::optional<ImageSize> JpegSize(std::string_view b) {
  size_t at = 2;
  while (at + 4 <= b.size()) {
    if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
    const auto marker = static_cast<unsigned char>(b[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    const size_t length = Big16(b, at + 2);
    if (length < 2) return std::nullopt;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 9 > b.size()) return std::nullopt;
      ImageSize size{Big16(b, at + 7), Big16(b, at + 5)};
      if (size.width == 0 || size.height == 0) return std::nullopt;
      return size;
    }
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ImageSize> ReadImageSize(std::string_view bytes) {
  static constexpr std::string_view kPng("\x89PNG\r\n\x1a\n", 8);
  if (bytes.substr(0, 8) == kPng) return PngSize(bytes);
  if (bytes.size() > 3 && bytes.substr(0, 3) == std::string_view("\xFF\xD8\xFF", 3)) return JpegSize(bytes);
  return std::nullopt;
}

std::string EncodeBase64(std::string_view bytes) {
  const size_t length = sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  std::string out(length, '\0');
  sodium_bin2base64(out.data(), length, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.resize(length - 1);  // the terminating zero
  return out;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
  // Three bytes per four characters, plus three, covers any valid input. Whitespace is skipped,
  // and input not consumed to its end is refused.
  std::string out(text.size() / 4 * 3 + 3, '\0');
  size_t length = 0;
  const char* end = nullptr;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(),
                        " \t\r\n", &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  out.resize(length);
  return out;
}

}  // namespace tolvek
