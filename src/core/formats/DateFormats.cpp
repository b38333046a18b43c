#include "core/formats/DateFormats.h"

#include "core/base/Text.h"

namespace tolvek {

namespace {

// Replaces the first occurrence of `from` (case as written); false when there is none.
bool ReplaceFirst(std::string& text, std::string_view from, std::string_view to) {
  size_t at = text.find(from);
  if (at == std::string::npos) return false;
  text.replace(at, from.size(), to);
  return true;
}

}  // namespace

std::string ShortDateFormatOrDefault(std::string_view stored) {
  std::string format = Trim(stored);
  return format.empty() ? std::string(kDefaultShortDateFormat) : format;
}

std::string ServerDatePattern(std::string_view short_date_format) {
  std::string p(short_date_format);
  if (!ReplaceFirst(p, "dd", "%d")) ReplaceFirst(p, "d", "%d");
  // Month: the first of these tokens present wins, lower case before upper case.
  static constexpr std::string_view kMonths[][2] = {{"mmm", "%M"}, {"mm", "%m"}, {"m", "%c"},
                                                    {"MMM", "%M"}, {"MM", "%m"}, {"M", "%c"}};
  for (const auto& month : kMonths)
    if (ReplaceFirst(p, month[0], month[1])) break;
  if (!ReplaceFirst(p, "yyyy", "%Y")) ReplaceFirst(p, "yy", "%y");
  p = ReplaceAll(p, "%%", "%");
  p = ReplaceAll(p, "%%", "%");
  return p;
}

std::string FormatShortDate(const Date& date, std::string_view short_date_format) {
  return date.Format(short_date_format);
}

}  // namespace tolvek
