/*
 * Text helpers for printed reports: a "printed at" line with date, time and user, zero-padded
 * numbers and plain number text. The second PrintedAtLine overload takes the product name and user
 * from the app state and the date format from the session's formats.
 */
#include "core/formats/ReportTexts.h"

#include <string>

#include "core/base/Clock.h"
#include "core/formats/DateFormats.h"

namespace tolvek {

std::string PrintedAtLine(const std::string& product_name, const std::string& short_date_format,
                          const std::string& user_id) {
  // The clock is read once, so the date and time come from the same instant.
  const DateTime now = Clock::Now();
  std::string line = "printed at: " + FormatShortDate(now.date, short_date_format) + " " +
                     now.TimeText() + "   " + "by: " + user_id;
  // Without a product name, the line has no product prefix.
  if (product_name.empty()) return line;
  return "Tolvek " + product_name + "      " + line;
}

std::string PrintedAtLine(const AppState& state, const NumberFormats& formats) {
  return PrintedAtLine(state.product_name, formats.short_date_format, state.user_id);
}

std::string ZeroPadded(int width, int64_t number) {
  // The magnitude as unsigned, so the most negative number has digits too.
  uint64_t magnitude =
      number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
  std::string digits = std::to_string(magnitude);
  if (width > 0 && digits.size() < static_cast<size_t>(width))
    digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
  return number < 0 ? "-" + digits : digits;
}

std::string PlainNumberText(const Decimal& number) { return number.ToString(); }

}  // namespace tolvek
