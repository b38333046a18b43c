// The report footer line and the small number texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Clock.h"
#include "core/formats/ReportTexts.h"

namespace tolvek {
namespace {

// Milliseconds are dropped, not rounded, so 999 still prints 09:07:03. The date follows the given
// picture (mm/dd/yyyy gives 03/05/2024, d/m/yy gives 5/3/24), and an empty product name removes
// the product prefix and its spacing.
TEST(PrintedAtLine, ShowsProductDateTimeAndUserFromTheClock) {
  DateTime now;
  now.date = Date(2024, 3, 5);
  now.hour = 9;
  now.minute = 7;
  now.second = 3;
  now.millisecond = 999;
  ScopedClock clock(std::make_shared<FixedClock>(now));
  EXPECT_EQ(PrintedAtLine("Accounting System", "mm/dd/yyyy", "ADMIN"),
            "Tolvek Accounting System      printed at: 03/05/2024 09:07:03   by: ADMIN");
  EXPECT_EQ(PrintedAtLine("", "d/m/yy", "ADMIN"), "printed at: 5/3/24 09:07:03   by: ADMIN");

  AppState state;
  state.user_id = "BUDI";
  // This overload takes the user from the state and the date picture from the built formats.
  NumberFormats formats = NumberFormats::Build(NumberFormatSettings{}, "dd-mm-yyyy");
  EXPECT_EQ(PrintedAtLine(state, formats),
            "Tolvek Accounting System      printed at: 05-03-2024 09:07:03   by: BUDI");
}

// The width counts digits only and the minus sign goes in front, so -5 at width 3 is "-005".
// Longer numbers are never cut, a zero or negative width pads nothing, and the smallest int64
// prints in full.
TEST(ZeroPadded, PadsToAtLeastTheWidth) {
  struct Case {
    int width;
    int64_t number;
    const char* text;
  };
  const std::vector<Case> cases = {
      {5, 42, "00042"},
      {2, 12345, "12345"},
      {0, 7, "7"},
      {4, 0, "0000"},
      {3, -5, "-005"},
      {-2, 9, "9"},
      {1, std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
  };
  for (const Case& c : cases) EXPECT_EQ(ZeroPadded(c.width, c.number), c.text) << c.number;
}

// Trailing zeros and a bare point are dropped, zero prints as "0", no thousands separator is
// added, and up to eight decimals survive.
TEST(PlainNumberText, NoGroupingAndAPointForStatements) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"1234.5000", "1234.5"},
      {"-0.0001", "-0.0001"},
      {"0.00", "0"},
      {"9999999999999999.9999", "9999999999999999.9999"},
      {"1.12345678", "1.12345678"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(PlainNumberText(Decimal::Parse(value)), text);
}

}  // namespace
}  // namespace tolvek
