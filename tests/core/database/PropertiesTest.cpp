// Application properties against a company built from the shipped files.
#include <gtest/gtest.h>

#include <set>

#include "core/base/Errors.h"
#include "core/database/Properties.h"
#include "support/CompanyDatabase.h"

namespace tolvek {
namespace {

class PropertiesTest : public ::testing::Test {
 protected:
  PropertiesTest() : company_("props") { SeedProperties(db()); }
  Connection& db() { return company_.Db(); }
  // Reads one column of the row with that id; a missing row reads as "<absent>" so it cannot pass
  // for an empty value. The value sits in strdesc and the label in strvalue.
  std::string Stored(unsigned id, const char* column = "strdesc") {
    Result r = db().Query("select ? from myproperties where id=?", {Ident{column}, id});
    return r.Empty() ? "<absent>" : r.First().Text(size_t{0});
  }

  test::CompanyDatabase company_;
};

TEST_F(PropertiesTest, SeedWritesEveryDefaultWithItsLabelAndValue) {
  std::set<unsigned> ids;
  // Default ids must be unique: there are 190, and seeding writes one row for each.
  for (const DefaultProperty& p : DefaultProperties()) EXPECT_TRUE(ids.insert(p.id).second) << p.id;
  EXPECT_EQ(ids.size(), 190u);
  EXPECT_EQ(db().Query("select count(*) from myproperties").First().Int(size_t{0}), 190);
  for (const DefaultProperty& p : DefaultProperties()) {
    EXPECT_EQ(Stored(p.id, "strvalue"), p.label) << p.id;
    EXPECT_EQ(Stored(p.id), p.value) << p.id;
  }
  // A sample of each kind of default, as the setup screens show them.
  const std::vector<std::tuple<unsigned, std::string, std::string>> expected = {
      {7500, "inventory account", ""},
      {7516, "purchase discount", ""},
      {8004, "update with nett purchase price", "1"},
      {8101, "unable sell item when item balance is not enough", "YES"},
      {8105, "local currency", "usd"},
      {8107, "use profit center", "NO"},
      {8123, "fraction digits", "2"},
      {9014, "auto number - pkcing delivery", "NO"},
      {9201, "prefix of cash receipt number", ""},
      {9400, "rule of auto number", "0"},
      {9401, "auto number start from", "1"},
      {9402, "digits of auto number", "5"},
      {9273, "fixed prefix material use", "YES"},
      {9275, "fixed prefix material use", "YES"},
      {8500, "single company", "YES"},
      {8502, "sub company id", ""},
      {1001, "enable custom label field 1", "NO"},
      {1520, "cash voucher", "NO"},
      {1590, "use pin to reprint transaction", "NO"},
      {2003, "default initial balance", "0"},
      {503, "proxy password", ""},
  };
  for (const auto& [id, label, value] : expected) {
    EXPECT_EQ(Stored(id, "strvalue"), label) << id;
    EXPECT_EQ(Stored(id), value) << id;
  }
}

TEST_F(PropertiesTest, SeedingAgainKeepsWhatTheCompanyChanged) {
  SetPropertyValue(db(), 8105, "idr");
  db().Execute("update myproperties set strvalue='renamed' where id=9400");
  db().Execute("delete from myproperties where id=9402");
  // Seeding again adds back only missing rows and leaves changed values and labels untouched.
  SeedProperties(db());
  EXPECT_EQ(Stored(8105), "idr");
  EXPECT_EQ(Stored(9400, "strvalue"), "renamed");
  EXPECT_EQ(Stored(9402), "5");  // a missing default comes back
  EXPECT_EQ(db().Query("select count(*) from myproperties").First().Int(size_t{0}), 190);
}

TEST_F(PropertiesTest, ValuesReadInUpperCaseAndAbsentOnesReadEmpty) {
  // Reading upper-cases the stored value. An empty value or an absent id reads as empty.
  EXPECT_EQ(PropertyValue(db(), 8105), "USD");
  EXPECT_EQ(LocalCurrency(db()), "USD");
  EXPECT_EQ(PropertyValue(db(), 7500), "");
  EXPECT_EQ(PropertyValue(db(), 4242), "");
  // Values are stored as given, quotes and all; only the reading is upper-cased.
  SetPropertyValue(db(), 9201, "km'x\\");
  EXPECT_EQ(Stored(9201), "km'x\\");
  EXPECT_EQ(PropertyValue(db(), 9201), "KM'X\\");
}

TEST_F(PropertiesTest, SeveralValuesReadAtOnceComeBackInTheOrderAsked) {
  SetPropertyValue(db(), 9201, "km'x");
  // Asked out of id order, with an absent id and one asked twice.
  const std::vector<std::string> values = PropertyValues(db(), {9201, 4242, 8105, 9201});
  EXPECT_EQ(values, (std::vector<std::string>{"KM'X", "", "USD", "KM'X"}));
  EXPECT_TRUE(PropertyValues(db(), {}).empty());
}

TEST_F(PropertiesTest, CurrencyRateIsOneForTheLocalCurrencyAndTheTableRateOtherwise) {
  db().Execute(
      "insert into currency(currency,description,currrate) values "
      "('EUR','euro',1.0875),('USD','dollar',99),('JPY','yen',0.0067)");
  // The local currency, in any case or given empty, has rate 1 even though the table holds 99 for
  // USD. Other codes take their table rate, matched in any case.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"USD", "1"},      {"usd", "1"},      {"", "1"},
      {"EUR", "1.0875"}, {"eur", "1.0875"}, {"JPY", "0.0067"}};
  for (const auto& [code, rate] : cases)
    EXPECT_EQ(CurrencyRate(db(), code), Decimal::Parse(rate)) << code;
  // With EUR as the local currency, EUR becomes 1 and USD reads its table rate.
  SetPropertyValue(db(), 8105, "eur");
  EXPECT_EQ(CurrencyRate(db(), "EUR"), Decimal::FromInt(1));
  EXPECT_EQ(CurrencyRate(db(), "USD"), Decimal::FromInt(99));
  try {
    // A currency missing from the table raises a UserError naming it.
    CurrencyRate(db(), "GBP");
    FAIL() << "an unknown currency has no rate";
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), "currency GBP not found !");
  }
}

}  // namespace
}  // namespace tolvek
