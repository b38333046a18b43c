#pragma once
// Small texts shared by reports and statements: the "printed at" footer line, zero-padded
// numbers and plain number text.
#include <cstdint>
#include <string>

#include "core/base/Decimal.h"
#include "core/state/AppState.h"
#include "core/formats/NumberFormats.h"

namespace tolvek {

// "Tolvek " + product name + "      printed at: " + today (short date format) + " " +
// "hh:mm:ss" + "   by: " + user id; without a product name the line starts at "printed at: ".
// Date and time come from the Clock.
std::string PrintedAtLine(const std::string& product_name, const std::string& short_date_format,
                          const std::string& user_id);
// The same for the session: the state's product name and user, the company's date format.
std::string PrintedAtLine(const AppState& state, const NumberFormats& formats);

// The number with leading zeros to at least `width` digits ("-" before the digits).
std::string ZeroPadded(int width, int64_t number);

// The number with its decimals (none when whole), no grouping and "." as the decimal
// separator, as statements and stored texts carry numbers: "1234.5", "-0.0001", "0".
std::string PlainNumberText(const Decimal& number);

}  // namespace tolvek
