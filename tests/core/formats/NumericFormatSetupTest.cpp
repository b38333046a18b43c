// The numeric format dialog: its question, its fields and samples, and what it writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/formats/NumericFormatSetup.h"
#include "support/CompanyDatabase.h"

namespace tolvek {
namespace {

// Each test gets a fresh company database whose single setup row holds 3 amount decimals, 1
// quantity decimal, 0 discount decimals, both display flags off and a day-first date picture; the
// dialogs read and write that row.
class NumericFormatSetupTest : public ::testing::Test {
 protected:
  // The row is inserted before LoadNumberFormats, so formats_ starts from these settings; formats_
  // is later handed to the dialog by reference, and the tests read it back after Apply and Cancel.
  NumericFormatSetupTest() : company_("numsetup") {
    company_.Db().Execute(
        "insert into setup(company,curgen,decdigit,qtydigit,discdigit,negpar,showalldec,datefmt) "
        "values ('PT Setup',1,3,1,0,0,0,'dd/mm/yyyy')");
    formats_ = LoadNumberFormats(company_.Db());
  }
  // Reads back the columns Apply may change, together with datefmt and company, which must come
  // through a write unchanged.
  Result SetupRow() {
    return company_.Db().Query(
        "select decdigit,qtydigit,discdigit,negpar,showalldec,datefmt,company from setup");
  }
  // Keeps only the formatted text of each sample, in the dialog's order, so a whole row of samples
  // can be compared at once.
  std::vector<std::string> Displayed(const NumericFormatSetup& dialog) {
    std::vector<std::string> shown;
    for (const auto& sample : dialog.Samples()) shown.push_back(sample.display_text);
    return shown;
  }

  test::CompanyDatabase company_;
  NumberFormats formats_;
};

// Start asks first and returns false unless the answer confirms. With no scripted answer, the one
// logged question still counts as not confirmed, and an explicit Cancel gives false as well.
TEST_F(NumericFormatSetupTest, AsksFirstAndCancelIsTheDefault) {
  NumericFormatSetup dialog(company_.Db(), company_.Prompts(), formats_);
  EXPECT_FALSE(dialog.Start());
  ASSERT_EQ(company_.Prompts().Log().size(), 1u);
  const auto& asked = company_.Prompts().Log()[0];
  EXPECT_EQ(asked.kind, "ask");
  EXPECT_EQ(asked.caption, "numeric/date setup");
  EXPECT_EQ(asked.text,
            "we suggested not to change numeric format\r\nespecially there are transactions "
            "already.\r\n\r\nif you decide to change numeric format, do it with\r\nyour "
            "responsibility. continue this setup ?");
  company_.Prompts().Answers({Answer::Cancel});
  EXPECT_FALSE(dialog.Start());
}

// Once confirmed, the dialog shows the stored row, and the place setters clamp instead of failing:
// 9 becomes kMaxPlaces and -3 becomes 0.
TEST_F(NumericFormatSetupTest, OpensWithTheCompanySettingsAndKeepsSpinRanges) {
  NumericFormatSetup dialog(company_.Db(), company_.Prompts(), formats_);
  company_.Prompts().Answers({Answer::Ok});
  ASSERT_TRUE(dialog.Start());
  EXPECT_EQ(dialog.DecimalPlaces(), 3);
  EXPECT_EQ(dialog.QuantityPlaces(), 1);
  EXPECT_EQ(dialog.DiscountPlaces(), 0);
  EXPECT_FALSE(dialog.NegativeInParentheses());
  EXPECT_FALSE(dialog.ShowAllDecimals());
  dialog.SetDecimalPlaces(9);
  dialog.SetQuantityPlaces(-3);
  EXPECT_EQ(dialog.DecimalPlaces(), NumericFormatSetup::kMaxPlaces);
  EXPECT_EQ(dialog.QuantityPlaces(), 0);
}

// With 3 places and both flags off, the picture ",0.###" drops trailing zeros, so 4567 shows no
// fraction and zero shows "0". With 2 places, parentheses and all decimals, -4567.125 rounds up to
// "(4,567.13)" and zero shows "0.00". With 0 places, 1,234,567.891 becomes "1,234,568".
TEST_F(NumericFormatSetupTest, SamplesFollowEveryChange) {
  NumericFormatSetup dialog(company_.Db(), company_.Prompts(), formats_);
  company_.Prompts().Answers({Answer::Ok});
  ASSERT_TRUE(dialog.Start());
  EXPECT_EQ(dialog.AmountFormat(), ",0.###");
  EXPECT_EQ(Displayed(dialog),
            (std::vector<std::string>{"1,234,567.891", "-4,567.125", "4,567", "0"}));
  dialog.SetDecimalPlaces(2);
  dialog.SetNegativeInParentheses(true);
  dialog.SetShowAllDecimals(true);
  EXPECT_EQ(dialog.AmountFormat(), "#,##0.00;(#,##0.00)");
  EXPECT_EQ(Displayed(dialog),
            (std::vector<std::string>{"1,234,567.89", "(4,567.13)", "4,567.00", "0.00"}));
  dialog.SetDecimalPlaces(0);
  EXPECT_EQ(Displayed(dialog), (std::vector<std::string>{"1,234,568", "(4,567)", "4,567", "0"}));
  // numeric_text keeps the raw sample value whatever picture is in force.
  EXPECT_EQ(dialog.Samples()[1].numeric_text, "-4567.125");
}

// Apply stores the flags as 1 or 0 and the places as given, leaves datefmt and company alone, and
// rebuilds formats_. For example, 4 quantity places give "#,##0.0000;(#,##0.0000)", and the stored
// "dd/mm/yyyy" maps to the server pattern "%d/%m/%Y".
TEST_F(NumericFormatSetupTest, ApplyWritesTheChoicesAndReloadsTheFormats) {
  NumericFormatSetup dialog(company_.Db(), company_.Prompts(), formats_);
  company_.Prompts().Answers({Answer::Ok});
  ASSERT_TRUE(dialog.Start());
  dialog.SetDecimalPlaces(2);
  dialog.SetQuantityPlaces(4);
  dialog.SetDiscountPlaces(1);
  dialog.SetNegativeInParentheses(true);
  dialog.SetShowAllDecimals(true);
  dialog.Apply();
  Result written = SetupRow();
  Row row = written.First();
  EXPECT_EQ(row.Int("decdigit"), 2);
  EXPECT_EQ(row.Int("qtydigit"), 4);
  EXPECT_EQ(row.Int("discdigit"), 1);
  EXPECT_EQ(row.Int("negpar"), 1);
  EXPECT_EQ(row.Int("showalldec"), 1);
  EXPECT_EQ(row.Text("datefmt"), "dd/mm/yyyy");
  EXPECT_EQ(row.Text("company"), "PT Setup");
  EXPECT_EQ(formats_.amount_format, "#,##0.00;(#,##0.00)");
  EXPECT_EQ(formats_.quantity_format, "#,##0.0000;(#,##0.0000)");
  EXPECT_EQ(formats_.discount_format, "#,##0.0;(#,##0.0)");
  EXPECT_EQ(formats_.server_date_pattern, "%d/%m/%Y");

  // Switching both choices off again writes zeros.
  company_.Prompts().Answers({Answer::Ok});
  // Each Start asks again, so a fresh Ok answer is scripted before reopening the same dialog.
  ASSERT_TRUE(dialog.Start());
  dialog.SetNegativeInParentheses(false);
  dialog.SetShowAllDecimals(false);
  dialog.Apply();
  Result again = SetupRow();
  EXPECT_EQ(again.First().Int("negpar"), 0);
  EXPECT_EQ(again.First().Int("showalldec"), 0);
  // With the flags off, the 2 places stored above give the short picture ",0.##" instead of the
  // fixed one.
  EXPECT_EQ(formats_.amount_format, ",0.##");
}

// Cancel leaves the database as another writer left it, yet formats_ is rebuilt from the stored 1
// place, giving ",0.#", not from the 4 places typed into the dialog.
TEST_F(NumericFormatSetupTest, CancelWritesNothingButStillReloads) {
  NumericFormatSetup dialog(company_.Db(), company_.Prompts(), formats_);
  company_.Prompts().Answers({Answer::Ok});
  ASSERT_TRUE(dialog.Start());
  dialog.SetDecimalPlaces(4);
  // Another workstation changed the company's choice meanwhile.
  company_.Db().Execute("update setup set decdigit=1");
  dialog.Cancel();
  Result kept = SetupRow();
  EXPECT_EQ(kept.First().Int("decdigit"), 1);
  EXPECT_EQ(formats_.amount_format, ",0.#");
}

}  // namespace
}  // namespace tolvek
