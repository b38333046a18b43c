#pragma once
// Display pictures for numbers, such as "#,##0.00;(#,##0.00)" or ",0.##".
//
// A picture has up to three sections separated by ";": positive, negative and zero values.
// An empty or missing negative section shows negative values through the positive section
// with a leading "-"; an empty or missing zero section shows zero through the positive one.
// A value that rounds to zero at the section's decimals counts as zero (no "-0.00").
// Within a section: "0" is a required digit, "#" an optional digit, "." the decimal point
// (the first one counts), "," anywhere turns on thousands grouping of the whole integer part,
// text in single or double quotes is copied without its quotes and any other character is
// copied as it stands. The value is rounded half away from zero to the number of digit
// places after the point; decimals beyond the last "0" are shown only up to the last
// non-zero digit, and the point only when a decimal is shown. Integer digits beyond the
// picture's places are all shown. An empty picture shows the plain number.
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Decimal.h"

namespace tolvek {

class NumberPicture {
 public:
  explicit NumberPicture(std::string_view picture);

  std::string Format(const Decimal& value) const;
  const std::string& Text() const { return text_; }

 private:
  struct Token {
    enum class Kind { Digit, Point, Literal } kind;
    std::string literal;  // Literal only
  };
  struct Section {
    std::vector<Token> tokens;
    int int_places = 0;  // digit places before the point
    int dec_places = 0;  // digit places after the point
    int min_int = 0;     // integer digits always shown (leading zeros)
    int min_dec = 0;     // decimals always shown (trailing zeros)
    bool grouping = false;
    bool empty = true;  // nothing between the separators
  };

  static Section ParseSection(std::string_view text);
  static std::string Render(const Section& section, const Decimal& magnitude);
  const Section* Pick(size_t index) const;

  std::string text_;
  std::vector<Section> sections_;
};

// One-off formatting: NumberPicture(picture).Format(value).
std::string FormatNumber(std::string_view picture, const Decimal& value);

}  // namespace tolvek
