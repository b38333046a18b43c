/*
 * Parses a number picture into up to three sections and renders decimals through them. The
 * constructor splits the picture at unquoted semicolons, and ParseSection turns each part into
 * digit, point and literal tokens with counts of places and minimum digits. Format picks a section
 * by the value's sign, rounds to that section's decimals, and Render walks the tokens, filling
 * digits from the rounded text. Sections are not changed after construction.
 */
#include "core/formats/NumberPicture.h"

#include <algorithm>
#include <climits>

namespace tolvek {

namespace {

constexpr size_t kMaxSections = 3;

// Splits the picture at ";" outside quoted text; sections after the third are ignored.
std::vector<std::string_view> SplitSections(std::string_view picture) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Holds the open quote character, so a ";" inside quotes stays in its section; an unclosed quote
  // runs to the end.
  char quote = 0;
  for (size_t i = 0; i < picture.size(); ++i) {
    char c = picture[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      parts.push_back(picture.substr(start, i - start));
      start = i + 1;
    }
  }
  // The text after the last ";" is always pushed, so "a;" gives two sections, the second one
  // empty.
  parts.push_back(picture.substr(start));
  if (parts.size() > kMaxSections) parts.resize(kMaxSections);
  return parts;
}

}  // namespace

NumberPicture::NumberPicture(std::string_view picture) : text_(picture) {
  if (picture.empty()) return;
  for (std::string_view part : SplitSections(picture)) sections_.push_back(ParseSection(part));
}

NumberPicture::Section NumberPicture::ParseSection(std::string_view text) {
  Section s;
  s.empty = text.empty();
  int digits = 0;
  int point_at = -1;
  // For "#,##0.00": first_zero is 3, last_zero_end 6 and the point falls at 4, so int_places 4,
  // dec_places 2, min_int 1 and min_dec 2.
  int first_zero = INT_MAX;
  int last_zero_end = 0;
  // Adjacent literal pieces merge into one token, so Render appends each run at once.
  auto add_literal = [&s](std::string_view piece) {
    if (piece.empty()) return;
    if (!s.tokens.empty() && s.tokens.back().kind == Token::Kind::Literal)
      s.tokens.back().literal += piece;
    else
      s.tokens.push_back({Token::Kind::Literal, std::string(piece)});
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '0' || c == '#') {
      if (c == '0') {
        first_zero = std::min(first_zero, digits);
        last_zero_end = digits + 1;
      }
      ++digits;
      s.tokens.push_back({Token::Kind::Digit, {}});
    } else if (c == '.') {
      // Only the first point counts; later ones are dropped like the grouping commas.
      if (point_at < 0) {
        point_at = digits;
        s.tokens.push_back({Token::Kind::Point, {}});
      }
    } else if (c == ',') {
      s.grouping = true;
    } else if (c == '\'' || c == '"') {
      // Quoted text is copied without its quotes; an unclosed quote takes the rest of the section.
      size_t close = text.find(c, i + 1);
      if (close == std::string_view::npos) close = text.size();
      add_literal(text.substr(i + 1, close - i - 1));
      i = close;
    } else {
      add_literal(text.substr(i, 1));
    }
  }
  s.int_places = point_at < 0 ? digits : point_at;
  s.dec_places = digits - s.int_places;
  // With no "0", first_zero stays INT_MAX and the max gives min_int 0.
  s.min_int = std::max(0, s.int_places - first_zero);
  s.min_dec = std::max(0, last_zero_end - s.int_places);
  return s;
}

std::string NumberPicture::Render(const Section& s, const Decimal& magnitude) {
  std::string fixed = magnitude.ToFixed(s.dec_places);
  size_t dot = fixed.find('.');
  std::string whole = fixed.substr(0, dot);
  std::string fraction = dot == std::string::npos ? std::string() : fixed.substr(dot + 1);
  // Clearing a lone "0" lets min_int decide the leading zero, so "#.##" renders 0.5 as ".5".
  if (whole == "0") whole.clear();
  if (static_cast<int>(whole.size()) < s.min_int)
    whole.insert(0, static_cast<size_t>(s.min_int) - whole.size(), '0');
  // shown is the larger of min_dec and the position of the last non-zero decimal; with ",0.##" the
  // value 1.50 gives fraction "50", shown 1 and output "1.5".
  int shown = s.min_dec;
  for (size_t i = 0; i < fraction.size(); ++i)
    if (fraction[i] != '0') shown = std::max(shown, static_cast<int>(i) + 1);

  const int n = static_cast<int>(whole.size());
  std::string out;
  // Integer digit at position q counted from the right (1 = units), with its group mark.
  auto emit = [&](int q) {
    out += whole[static_cast<size_t>(n - q)];
    // A comma follows the digits at positions 4, 7 and so on from the right, so "1234567" renders
    // as "1,234,567".
    if (s.grouping && q > 1 && (q - 1) % 3 == 0) out += ',';
  };
  int int_seen = 0;
  int dec_seen = 0;
  bool after_point = false;
  for (const Token& t : s.tokens) {
    switch (t.kind) {
      case Token::Kind::Literal:
        out += t.literal;
        break;
      case Token::Kind::Point:
        // Without integer places the whole part goes where the point stands.
        if (s.int_places == 0)
          for (int q = n; q >= 1; --q) emit(q);
        after_point = true;
        if (shown > 0) out += '.';
        break;
      case Token::Kind::Digit:
        if (after_point) {
          // Decimal places past shown print nothing, so trailing "#" decimals disappear.
          if (dec_seen < shown) out += fraction[static_cast<size_t>(dec_seen)];
          ++dec_seen;
          break;
        }
        {
          // r is the position from the right that this place stands for; the first place also
          // emits every higher digit, and places with r above the digit count print nothing.
          const int r = s.int_places - int_seen++;
          // The first place also takes every digit the picture has no place for.
          if (int_seen == 1)
            for (int q = n; q > r; --q) emit(q);
          if (r <= n) emit(r);
        }
        break;
    }
  }
  return out;
}

const NumberPicture::Section* NumberPicture::Pick(size_t index) const {
  // Falls back to the positive section when the requested section is missing or empty.
  if (index < sections_.size() && !sections_[index].empty) return &sections_[index];
  return &sections_[0];
}

std::string NumberPicture::Format(const Decimal& value) const {
  if (sections_.empty() || sections_[0].empty) return value.ToString();
  const int sign = value.Sign();
  const Section* s = Pick(sign > 0 ? 0 : (sign < 0 ? 1 : 2));
  // Rounding at the section's places (at most kScale) decides zero first: with "#,##0.00", -0.004
  // becomes zero and renders without a sign.
  Decimal magnitude = value.Abs().Round(std::min(s->dec_places, Decimal::kScale));
  if (magnitude.IsZero()) {
    s = Pick(2);
    // Renders Decimal() so that the digits come from 0, not from the tiny unrounded value.
    return Render(*s, Decimal());
  }
  // The minus is added only when a negative value falls back to the positive section; a negative
  // section supplies its own marks.
  if (sign < 0 && s == &sections_[0]) return std::string(1, '-') + Render(*s, magnitude);
  return Render(*s, magnitude);
}

std::string FormatNumber(std::string_view picture, const Decimal& value) {
  return NumberPicture(picture).Format(value);
}

}  // namespace tolvek
