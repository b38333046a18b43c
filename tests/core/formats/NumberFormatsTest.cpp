// The company's display formats: the format rule, the server date pattern and the load from
// a real company row.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/base/Text.h"
#include "core/formats/DateFormats.h"
#include "core/formats/NumberFormats.h"
#include "core/formats/NumberPicture.h"
#include "support/CompanyDatabase.h"

namespace tolvek {
namespace {

TEST(NumberFormatRule, BuildsThePictureFromTheCompanyChoices) {
  struct Case {
    int places;
    bool show_all_dec, neg_par;
    const char* format;
  };
  const std::vector<Case> cases = {
      {2, true, true, "#,##0.00;(#,##0.00)"},
      {0, false, false, ",0"},
      {0, true, false, "#,##0"},
      {0, false, true, ",0;(,0)"},
      {3, false, true, ",0.###;(,0.###)"},
      {4, true, false, "#,##0.0000"},
      {-1, true, false, "#,##0"},
      {-5, false, true, ",0;(,0)"},
  };
  // show_all_dec picks "#,##0" with fixed "0" decimals, otherwise ",0" with optional "#" decimals.
  // neg_par adds a ";(...)" section repeating the positive one. Places below 0 count as 0, so -1
  // gives "#,##0".
  for (const Case& c : cases)
    EXPECT_EQ(NumberFormatRule(c.places, c.show_all_dec, c.neg_par), c.format)
        << c.places << " " << c.show_all_dec << " " << c.neg_par;
}

TEST(ServerDatePattern, ConvertsShortDateFormats) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"dd/MM/yyyy", "%d/%m/%Y"},
      {"M/d/yy", "%c/%d/%y"},
      {"mm/dd/yyyy", "%m/%d/%Y"},
      {"m-d-yy", "%c-%d-%y"},
      {"dd.mm.yyyy", "%d.%m.%Y"},
      {"d-mmm-yyyy", "%d-%M-%Y"},
      {"dd-MMM-yy", "%d-%M-%y"},
      {"yyyy-MM-dd", "%Y-%m-%d"},
      // Lower-case month tokens win over upper-case ones; only the first is converted.
      {"mm MM", "%m MM"},
  };
  // Tokens map to the server's date_format specifiers: a single m or M becomes %c (month without a
  // leading zero), mmm or MMM becomes %M, and both d and dd become %d.
  for (const auto& [format, pattern] : cases)
    EXPECT_EQ(ServerDatePattern(format), pattern) << format;
}

TEST(ServerDatePattern, ServerShowsDatesAsTheProgramDoes) {
  // Every format the new company wizard offers, through the server's date_format().
  const std::vector<std::string> formats = {"mm-dd-yyyy", "mm/dd/yyyy", "mm-dd-yy", "mm/dd/yy",
                                            "m-d-yyyy",   "m/d/yyyy",   "m-d-yy",   "m/d/yy",
                                            "dd-mm-yyyy", "dd/mm/yyyy", "dd-mm-yy", "dd/mm/yy",
                                            "d-m-yyyy",   "d/m/yyyy",   "d-m-yy",   "d/m/yy"};
  // Only the server's date_format is used here, so a plain connection is enough and no company
  // database is needed.
  Connection db(test::TestParams());
  for (const Date& date : {Date(2024, 3, 5), Date(2009, 11, 25)})
    for (const std::string& format : formats) {
      // A lone "d" becomes "%d", so the server shows the day with two digits.
      std::string expected_format =
          format.find("dd") == std::string::npos ? ReplaceAll(format, "d", "dd") : format;
      Result r = db.Query("select date_format(?, ?) as shown", {date, ServerDatePattern(format)});
      EXPECT_EQ(r.First().Text("shown"), FormatShortDate(date, expected_format))
          << format << " " << date;
    }
}

class LoadNumberFormatsTest : public ::testing::Test {
 protected:
  // Each test gets its own company database, built by the fixture's constructor.
  LoadNumberFormatsTest() : company_("numfmt") {}
  test::CompanyDatabase company_;
};

TEST_F(LoadNumberFormatsTest, BuildsEveryFormatFromTheCompanyRow) {
  struct Case {
    int dec, qty, disc, negpar, showalldec;
    std::optional<std::string> datefmt;
    const char *amount, *quantity, *discount, *date, *pattern;
  };
  const std::vector<Case> cases = {
      {2, 2, 2, 1, 1, "mm/dd/yyyy", "#,##0.00;(#,##0.00)", "#,##0.00;(#,##0.00)",
       "#,##0.00;(#,##0.00)", "mm/dd/yyyy", "%m/%d/%Y"},
      {0, 3, 1, 0, 0, "dd/mm/yy", ",0", ",0.###", ",0.#", "dd/mm/yy", "%d/%m/%y"},
      {4, 0, 2, 1, 0, "d-m-yyyy", ",0.####;(,0.####)", ",0;(,0)", ",0.##;(,0.##)", "d-m-yyyy",
       "%d-%c-%Y"},
      // Negative places count as 0; only 1 switches a choice on; no stored date format
      // means the default one.
      {-2, -1, 0, 2, 2, std::nullopt, ",0", ",0", ",0", "mm/dd/yyyy", "%m/%d/%Y"},
      {3, 3, 3, 1, 1, "  ", "#,##0.000;(#,##0.000)", "#,##0.000;(#,##0.000)",
       "#,##0.000;(#,##0.000)", "mm/dd/yyyy", "%m/%d/%Y"},
  };
  Connection& db = company_.Db();
  db.Execute("insert into setup(company,curgen) values ('PT Format',1)");
  // Each case updates the single setup row and reloads. decdigit, qtydigit and discdigit feed the
  // amount, quantity and discount formats through the same rule. negpar and showalldec count only
  // when they are 1, so 2 acts as off. A null or blank datefmt falls back to "mm/dd/yyyy".
  for (const Case& c : cases) {
    db.Execute(
        "update setup set decdigit=?, qtydigit=?, discdigit=?, negpar=?, showalldec=?, datefmt=?",
        {c.dec, c.qty, c.disc, c.negpar, c.showalldec, c.datefmt});
    NumberFormats f = LoadNumberFormats(db);
    SCOPED_TRACE(std::to_string(c.dec) + "/" + std::to_string(c.qty) + "/" +
                 std::to_string(c.disc));
    EXPECT_EQ(f.amount_format, c.amount);
    EXPECT_EQ(f.quantity_format, c.quantity);
    EXPECT_EQ(f.discount_format, c.discount);
    EXPECT_EQ(f.short_date_format, c.date);
    EXPECT_EQ(f.server_date_pattern, c.pattern);
    // The loaded dec_digit is never below 0, even when the column holds -2.
    EXPECT_GE(f.settings.dec_digit, 0);
  }
}

TEST_F(LoadNumberFormatsTest, ANewProfileRowGetsTheUsualFormats) {
  Connection& db = company_.Db();
  db.Execute("insert into setup(company,curgen) values ('PT Format',1)");
  NumberFormats loaded = LoadNumberFormats(db);
  // A row with only company and curgen loads as the default NumberFormats: -1234.5 shows as
  // "(1,234.50)" and 5 March 2024 as "03/05/2024".
  EXPECT_EQ(loaded, NumberFormats{});
  EXPECT_EQ(loaded.FormatAmount(Decimal::Parse("-1234.5")), "(1,234.50)");
  EXPECT_EQ(loaded.FormatDate(Date(2024, 3, 5)), "03/05/2024");
}

TEST_F(LoadNumberFormatsTest, ACompanyWithoutProfileRowGetsTheDefaults) {
  // With no setup row at all, LoadNumberFormats still returns the defaults rather than failing.
  EXPECT_EQ(LoadNumberFormats(company_.Db()), NumberFormats{});
}

TEST_F(LoadNumberFormatsTest, FieldsTakeTheirFormatByTag) {
  Connection& db = company_.Db();
  db.Execute(
      "insert into setup(company,curgen,decdigit,qtydigit,discdigit,negpar,showalldec) "
      "values ('PT Format',1,4,0,1,0,1)");
  NumberFormats f = LoadNumberFormats(db);
  const Decimal value = Decimal::Parse("-1234.56789");
  // kTagQuantity takes qtydigit 0 and kTagDiscount takes discdigit 1; any other tag, here 0 or 5,
  // takes the amount picture with decdigit 4. With negpar 0 a negative shows a minus sign.
  EXPECT_EQ(FormatNumber(f.PictureForTag(0), value), "-1,234.5679");
  EXPECT_EQ(FormatNumber(f.PictureForTag(kTagQuantity), value), "-1,235");
  EXPECT_EQ(FormatNumber(f.PictureForTag(kTagDiscount), value), "-1,234.6");
  EXPECT_EQ(f.FormatQuantity(value), "-1,235");
  EXPECT_EQ(f.FormatDiscount(value), "-1,234.6");
  EXPECT_EQ(f.DecimalsForTag(kTagQuantity), 0);
  EXPECT_EQ(f.DecimalsForTag(kTagDiscount), 1);
  EXPECT_EQ(f.DecimalsForTag(5), 4);
}

}  // namespace
}  // namespace tolvek
