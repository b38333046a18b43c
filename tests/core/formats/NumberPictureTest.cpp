// Number pictures: sections, digit places, grouping, rounding and literal text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/formats/NumberPicture.h"

namespace tolvek {
namespace {

struct PictureCase {
  const char* picture;
  const char* value;
  const char* shown;
};

void ExpectAll(const std::vector<PictureCase>& cases) {
  for (const PictureCase& c : cases)
    EXPECT_EQ(FormatNumber(c.picture, Decimal::Parse(c.value)), c.shown)
        << "picture \"" << c.picture << "\" value " << c.value;
}

TEST(NumberPicture, AmountPictureWithParenthesesForNegatives) {
  ExpectAll({
      {"#,##0.00;(#,##0.00)", "1234567.891", "1,234,567.89"},
      {"#,##0.00;(#,##0.00)", "-1234567.891", "(1,234,567.89)"},
      {"#,##0.00;(#,##0.00)", "0", "0.00"},
      {"#,##0.00;(#,##0.00)", "0.5", "0.50"},
      {"#,##0.00;(#,##0.00)", "-0.5", "(0.50)"},
      {"#,##0.00;(#,##0.00)", "999", "999.00"},
      {"#,##0.00;(#,##0.00)", "1000", "1,000.00"},
      {"#,##0.00;(#,##0.00)", "100000", "100,000.00"},
      // A negative that rounds to zero shows as zero, never "(0.00)" or "-0.00".
      {"#,##0.00;(#,##0.00)", "-0.004", "0.00"},
      {"#,##0.00", "-0.004", "0.00"},
  });
}

TEST(NumberPicture, RoundsHalfAwayFromZeroAtTheShownDecimals) {
  ExpectAll({
      {"#,##0.00;(#,##0.00)", "0.005", "0.01"},
      {"#,##0.00;(#,##0.00)", "-0.005", "(0.01)"},
      {"#,##0.00;(#,##0.00)", "0.0049", "0.00"},
      // Exact decimals: 2.675 is not 2.67499... here.
      {"#,##0.00", "2.675", "2.68"},
      {"#,##0.00", "-2.675", "-2.68"},
      // The carry runs into a new group.
      {"#,##0.00;(#,##0.00)", "999999.995", "1,000,000.00"},
      {"###0", "12.5", "13"},
      {"###0", "-12.5", "-13"},
      {"###0", "0.4", "0"},
      {"###0", "-0.4", "0"},
      {",0.##", "1234.005", "1,234.01"},
      {",0.##", "1234.004", "1,234"},
      {"#,##0.####", "0.00005", "0.0001"},
      {"#,##0.####", "1234.56785", "1,234.5679"},
  });
}

TEST(NumberPicture, OptionalDecimalsShowUpToTheLastNonZeroDigit) {
  ExpectAll({
      {",0.##", "1234.5", "1,234.5"},
      {",0.##", "1234", "1,234"},
      {",0.##", "0", "0"},
      {",0.##", "-1234.567", "-1,234.57"},
      {",0.##", "0.001", "0"},
      {"#,##0.####", "1234.56789", "1,234.5679"},
      {"#,##0.####", "1234.1", "1,234.1"},
      {"#,##0.####", "1234", "1,234"},
      {"0.#0", "1.5", "1.50"},
      {"#.##", "0.5", ".5"},
      {"#.##", "0", ""},
  });
}

TEST(NumberPicture, IntegerPlacesGroupingAndLeadingZeros) {
  ExpectAll({
      {",0", "1234567", "1,234,567"},
      {",0", "-1234567", "-1,234,567"},
      {",0", "0", "0"},
      {"###0", "1234567", "1234567"},
      {"###0", "0", "0"},
      {"#,###", "1234567", "1,234,567"},
      {"#,##0", "999999", "999,999"},
      {"0", "123456", "123456"},
      {"0000", "42", "0042"},
      {"0,000", "5", "0,005"},
      {"#", "0", ""},
      {"#", "5", "5"},
      // Without integer places the whole part stands where the point is.
      {".00", "12.5", "12.50"},
      {".00", "0.5", ".50"},
      // The comma may stand anywhere.
      {"0.00,", "1234.5", "1,234.50"},
  });
}

TEST(NumberPicture, LargestAmountsOfTheDatabaseColumns) {
  // decimal(20,4): up to 16 integer digits and 4 decimals, held exactly.
  ExpectAll({
      {"#,##0.0000", "9999999999999999.9999", "9,999,999,999,999,999.9999"},
      {"#,##0.00;(#,##0.00)", "9999999999999999.9999", "10,000,000,000,000,000.00"},
      {"#,##0.00;(#,##0.00)", "-9999999999999999.9999", "(10,000,000,000,000,000.00)"},
      {",0.##", "-9999999999999999.9949", "-9,999,999,999,999,999.99"},
      {"###0", "9999999999999999.4999", "9999999999999999"},
      {"#,##0.0000", "0.0001", "0.0001"},
      // More decimal places than the exact type holds: the rest are zeros.
      {"0.0000000000", "1.12345678", "1.1234567800"},
  });
}

TEST(NumberPicture, SectionsForNegativeAndZeroValues) {
  ExpectAll({
      {"0.00;(0.00);'nil'", "0", "nil"},
      {"0.00;(0.00);'nil'", "-3", "(3.00)"},
      {"0.00;(0.00);'nil'", "3", "3.00"},
      // A value that rounds to zero takes the zero section.
      {"#,##0;(#,##0);-", "0.4", "-"},
      {"#,##0;(#,##0);-", "-0.4", "-"},
      // An empty negative section falls back to the positive one with a minus sign.
      {"0.00;;zero", "-5", "-5.00"},
      {"0.00;;zero", "0", "zero"},
      {"0.00;-0.00 DR", "-5", "-5.00 DR"},
      {"0.00;(0.00);", "0", "0.00"},
      // Sections after the third are ignored.
      {"0;(0);z;x", "0", "z"},
  });
}

TEST(NumberPicture, LiteralAndQuotedTextIsKept) {
  ExpectAll({
      {"$#,##0.00", "-1234.5", "-$1,234.50"},
      {"'Rp. '#,##0", "1500000", "Rp. 1,500,000"},
      {"\"USD \"0.00", "3", "USD 3.00"},
      {"0.00 kg", "2", "2.00 kg"},
      {"'a;b'0", "5", "a;b5"},
      {"'#,0.' 0", "7", "#,0. 7"},
  });
}

TEST(NumberPicture, EmptyPictureShowsThePlainNumber) {
  ExpectAll({{"", "-1234.5", "-1234.5"}, {"", "0", "0"}});
}

TEST(NumberPicture, ParsedOnceFormatsManyValues) {
  NumberPicture picture(",0.##;(,0.##)");
  EXPECT_EQ(picture.Text(), ",0.##;(,0.##)");
  EXPECT_EQ(picture.Format(Decimal::Parse("-1234.5")), "(1,234.5)");
  EXPECT_EQ(picture.Format(Decimal::Parse("1234.5")), "1,234.5");
  EXPECT_EQ(picture.Format(Decimal()), "0");
}

}  // namespace
}  // namespace tolvek
