#pragma once
// The company's short date format and the server's date pattern made from it.
//
// The desktop has no short date setting of its own here: the short date format is the
// company's `setup`.`datefmt` ("mm/dd/yyyy" for new companies), with the same default when
// it is empty.
#include <string>
#include <string_view>

#include "core/base/Date.h"

namespace tolvek {

inline constexpr const char* kDefaultShortDateFormat = "mm/dd/yyyy";

// The stored format trimmed, or the default when nothing is stored.
std::string ShortDateFormatOrDefault(std::string_view stored);

// The pattern for the server's date_format() made from a short date format:
// "dd/MM/yyyy" gives "%d/%m/%Y", "M/d/yy" gives "%c/%d/%y", "mm/dd/yyyy" gives "%m/%d/%Y".
// The pattern is data, never statement text: pass it as a statement argument.
std::string ServerDatePattern(std::string_view short_date_format);

// A date in a short date format (empty for the null date).
std::string FormatShortDate(const Date& date, std::string_view short_date_format);

}  // namespace tolvek
