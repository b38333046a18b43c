// Renamed codes move everywhere they are used, the home currency with them; a rename that
// fails halfway leaves every reference as it was; the home currency after a save and at start.
#include "ReferencesFixture.h"
#include "core/base/Errors.h"

namespace tolvek::test {
namespace {

// Every table holds one row that uses the old code and one that uses another code.
void SeedReferences(Connection& db, const RefTableInfo& info, const std::string& old_code) {
  // A running counter across all cascades, so every key built below is unique.
  int n = 0;
  for (const RefCascade& c : info.cascades) {
    // The referenced table's own row is written by the test's Save, not here.
    if (std::string(c.table) == info.table) continue;  // the row itself
    // The OTHER row shows that a cascade changes only rows holding the renamed code.
    for (const std::string& code : {old_code, std::string("OTHER")}) {
      const std::string key = std::string(info.table) + std::to_string(++n);
      const std::string table = c.table;
      if (table == "glacc") {
        db.Execute("insert into glacc(acccode,currency) values (?,?)", {key, code});
      } else if (table == "customer" || table == "vendor") {
        db.Execute("insert into " + table + "(id," + c.column + ") values (?,?)", {key, code});
      } else if (table == "icslm" || table == "icbym") {
        db.Execute("insert into " + table + "(nofaktur," + c.column + ") values (?,?)",
                   {key, code});
      } else if (table == "giroin" || table == "giroout") {
        db.Execute("insert into " + table + "(nogiro," + c.column + ") values (?,?)", {key, code});
      } else if (table == "kasbank") {
        db.Execute("insert into kasbank(nobukti,currency) values (?,?)", {key, code});
      } else {  // sthist
        db.Execute("insert into sthist(becreff,tipetrans,nourut,currency) values (?,'1',1,?)",
                   {n, code});
      }
    }
  }
}

// "table.column:count of the code" for every cascade of the table.
std::vector<std::string> Uses(Connection& db, const RefTableInfo& info, const std::string& code) {
  std::vector<std::string> out;
  for (const RefCascade& c : info.cascades) {
    // Includes the referenced table itself, so the renamed row is counted along with its uses.
    Result r = db.Query(
        "select count(*) as n from " + std::string(c.table) + " where " + c.column + "=?", {code});
    out.push_back(std::string(c.table) + "." + c.column + ":" + r.First().Text("n"));
  }
  return out;
}

struct RenameCase {
  RefTable table;
  std::vector<std::pair<const char*, const char*>> fields;  // the row before the rename
  const char* column;                                       // what is changed
  const char* value;
  const char* new_code;
};

TEST_F(ReferencesTest, RenamedCodeMovesInEveryTableThatUsesIt) {
  const std::vector<RenameCase> cases = {
      {RefTable::Sales, {{"id", "S1"}, {"name", "Budi"}}, "id", "S2", "S2"},
      {RefTable::Area, {{"areacode", "NORTH"}}, "areacode", "NORTH2", "NORTH2"},
      {RefTable::BsType, {{"id", "RETAIL"}}, "id", "SHOP", "SHOP"},
      {RefTable::Tax, {{"id", "PPN"}, {"uraian", "VAT"}}, "id", "VAT", "VAT"},
      {RefTable::Terms, {{"netdue", "30"}}, "discpct", "2", "30/2/0"},
      {RefTable::Currency,
       {{"currency", "EUR"}, {"description", "Euro"}},
       "currency",
       "EU2",
       "EU2"},
  };
  for (const RenameCase& c : cases) {
    const RefTableInfo& info = RefInfo(c.table);
    RefRow row = Refs().NewRow(c.table);
    for (const auto& [column, value] : c.fields) Refs().SetField(c.table, row, column, value);
    ASSERT_TRUE(Refs().Save(c.table, row, std::nullopt));
    // The old code is read from the key after Save. For Terms, whose key column is never set
    // directly, this is whatever code the save built.
    const std::string old_code = row[info.key[0]];
    SeedReferences(Db(), info, old_code);
    const std::vector<std::string> before_other = Uses(Db(), info, "OTHER");
    const RefRow original = Stored(c.table, old_code);
    RefRow edited = original;
    Refs().SetField(c.table, edited, c.column, c.value);
    ASSERT_TRUE(Refs().Save(c.table, edited, original)) << info.table;
    EXPECT_TRUE(Stored(c.table, old_code).empty()) << info.table;
    EXPECT_FALSE(Stored(c.table, c.new_code).empty()) << info.table;
    // Zero rows may keep the old code anywhere, including the referenced table.
    for (const std::string& use : Uses(Db(), info, old_code))
      EXPECT_TRUE(use.ends_with(":0")) << use;
    for (const std::string& use : Uses(Db(), info, c.new_code))
      EXPECT_FALSE(use.ends_with(":0")) << use;
    // Rows that held OTHER must be untouched in every table.
    EXPECT_EQ(Uses(Db(), info, "OTHER"), before_other) << info.table;
  }
}

TEST_F(ReferencesTest, RenamingTheHomeCurrencyRenamesItEverywhereAndInTheProperty) {
  const RefTableInfo& info = RefInfo(RefTable::Currency);
  // IDR is the home currency, seeded by the fixture's properties.
  SeedReferences(Db(), info, "IDR");
  const std::vector<std::string> before = Uses(Db(), info, "IDR");
  const RefRow original = Stored(RefTable::Currency, "IDR");
  RefRow edited = original;
  edited["currency"] = "RP";
  ASSERT_TRUE(Refs().Save(RefTable::Currency, edited, original));
  EXPECT_EQ(PropertyValue(Db(), property::kLocalCurrency), "RP");
  EXPECT_EQ(Refs().HomeCurrency(), "RP");
  for (const std::string& use : Uses(Db(), info, "IDR")) EXPECT_TRUE(use.ends_with(":0")) << use;
  // Every count moves from IDR to RP unchanged, including the currency row itself.
  EXPECT_EQ(Uses(Db(), info, "RP"), before);
  // Another currency's rename leaves the property alone.
  RefRow usd = Stored(RefTable::Currency, "USD");
  RefRow dollar = usd;
  dollar["currency"] = "US";
  // USD is renamed, not the home currency, so the property must stay RP.
  ASSERT_TRUE(Refs().Save(RefTable::Currency, dollar, usd));
  EXPECT_EQ(PropertyValue(Db(), property::kLocalCurrency), "RP");
}

TEST_F(ReferencesTest, FailedCascadeLeavesNoRenamedCodeWithOldReferences) {
  const RefTableInfo& info = RefInfo(RefTable::Currency);
  SeedReferences(Db(), info, "IDR");
  const std::vector<std::string> before = Uses(Db(), info, "IDR");
  // The statement for `sthist` fails after the row and seven tables were rewritten.
  Db().Execute("rename table sthist to sthist_away");
  const RefRow original = Stored(RefTable::Currency, "IDR");
  RefRow edited = original;
  edited["currency"] = "RP";
  edited["description"] = "Rupiah baru";
  EXPECT_THROW(Refs().Save(RefTable::Currency, edited, original), DbError);
  // Restored before the checks because Uses queries sthist.
  Db().Execute("rename table sthist_away to sthist");
  // The description edited in the same save is rolled back along with the code.
  EXPECT_EQ(One("select description from currency where currency='IDR'"), "Rupiah");
  EXPECT_EQ(One("select count(*) from currency where currency='RP'"), "0");
  for (const std::string& use : Uses(Db(), info, "RP")) EXPECT_TRUE(use.ends_with(":0")) << use;
  EXPECT_EQ(Uses(Db(), info, "IDR"), before);
  EXPECT_EQ(PropertyValue(Db(), property::kLocalCurrency), "IDR");
}

// A renamed salesman stayed on the documents under his old code, and the documents were then
// refused on their next edit for an unknown salesman.
TEST_F(ReferencesTest, RenamedSalesmanMovesIntoTheDocumentsToo) {
  RefRow row = Refs().NewRow(RefTable::Sales);
  Refs().SetField(RefTable::Sales, row, "id", "ANTO");
  Refs().SetField(RefTable::Sales, row, "name", "Anto");
  ASSERT_TRUE(Refs().Save(RefTable::Sales, row, std::nullopt));
  Db().Execute("insert into customer(id,salesid) values ('C1','ANTO')");
  Db().Execute(
      "insert into icslm(nofaktur,tipe,salesid) values ('INV1','1','ANTO'),('CN1','2','ANTO'),"
      "('INV2','1','BUDI')");
  struct Case {
    const char* name;
    bool icslm_missing;  // the documents' statement fails
    const char* expected_code;
  };
  // Order matters: the failing case runs first and must leave ANTO everywhere, so the second case
  // renames from the same starting point.
  for (const Case& c : {Case{"the rename fails on the documents", true, "ANTO"},
                        Case{"the rename lands", false, "ANTONIUS"}}) {
    SCOPED_TRACE(c.name);
    const RefRow original = Stored(RefTable::Sales, "ANTO");
    RefRow edited = original;
    edited["id"] = "ANTONIUS";
    if (c.icslm_missing) {
      Db().Execute("rename table icslm to icslm_away");
      EXPECT_THROW(Refs().Save(RefTable::Sales, edited, original), DbError);
      Db().Execute("rename table icslm_away to icslm");
    } else {
      EXPECT_TRUE(Refs().Save(RefTable::Sales, edited, original));
    }
    const std::string code = c.expected_code;
    EXPECT_FALSE(Stored(RefTable::Sales, code).empty());
    EXPECT_EQ(One("select salesid from customer where id='C1'"), code);
    // Both a tipe 1 and a tipe 2 document follow the salesman, while INV2 under BUDI stays as it
    // was.
    EXPECT_EQ(One("select group_concat(nofaktur order by nofaktur) from icslm where salesid=?", {code}),
              "CN1,INV1");
    EXPECT_EQ(One("select salesid from icslm where nofaktur='INV2'"), "BUDI");
  }
}

TEST_F(ReferencesTest, EmptyHomeCurrencyTakesTheCurrencySaved) {
  SetPropertyValue(Db(), property::kLocalCurrency, "");
  RefRow eur = Refs().NewRow(RefTable::Currency);
  // Typed in lower case; the expectation below shows it is stored upper case.
  Refs().SetField(RefTable::Currency, eur, "currency", "eur");
  ASSERT_TRUE(Refs().Save(RefTable::Currency, eur, std::nullopt));
  EXPECT_EQ(Refs().HomeCurrency(), "EUR");
  RefRow jpy = Refs().NewRow(RefTable::Currency);
  // Set directly rather than through SetField, and entered in upper case.
  jpy["currency"] = "JPY";
  ASSERT_TRUE(Refs().Save(RefTable::Currency, jpy, std::nullopt));
  // Once the property holds EUR, a later save no longer replaces it.
  EXPECT_EQ(PropertyValue(Db(), property::kLocalCurrency), "EUR");
}

TEST_F(ReferencesTest, HomeCurrencyAtStartByTheNumberOfCurrencies) {
  std::vector<std::vector<std::string>> offered;
  std::optional<std::string> answer;
  // Records every list offered. An empty answer acts as Cancel.
  const CurrencyChooser choose = [&](const std::vector<std::string>& codes) {
    offered.push_back(codes);
    return answer;
  };
  // A company with no currency: "USD" is added and becomes the home currency.
  Db().Execute("delete from currency");
  SetPropertyValue(Db(), property::kLocalCurrency, "");
  EXPECT_EQ(SettleHomeCurrencyAtStart(Db(), State(), Rights(), choose), "USD");
  // With no currency at all, USD is created with its description, symbol and the ADMIN user.
  EXPECT_EQ(One("select concat(currency,'|',description,'|',currsymbol,'|',userid) from currency"),
            "USD|US Dollar|US$|ADMIN");
  // One currency, no home currency: it is taken without asking.
  Db().Execute("update currency set currency='EUR'");
  SetPropertyValue(Db(), property::kLocalCurrency, "");
  EXPECT_EQ(SettleHomeCurrencyAtStart(Db(), State(), Rights(), choose), "EUR");
  EXPECT_TRUE(offered.empty());
  // Several: the dialog offers them all; Cancel leaves the property empty, Select stores.
  Db().Execute("insert into currency(currency) values ('AUD'),('IDR')");
  SetPropertyValue(Db(), property::kLocalCurrency, "");
  // Cancel leaves the property empty, so the next call asks again; that is why two offers are
  // recorded.
  EXPECT_EQ(SettleHomeCurrencyAtStart(Db(), State(), Rights(), choose), "");
  answer = "IDR";
  EXPECT_EQ(SettleHomeCurrencyAtStart(Db(), State(), Rights(), choose), "IDR");
  ASSERT_EQ(offered.size(), 2u);
  // Alphabetical, not the order in which EUR, AUD and IDR were added.
  EXPECT_EQ(offered[0], (std::vector<std::string>{"AUD", "EUR", "IDR"}));
  // A home currency already set is kept and nothing is asked.
  EXPECT_EQ(SettleHomeCurrencyAtStart(Db(), State(), Rights(), choose), "IDR");
  // A stored home currency is returned without calling the chooser.
  EXPECT_EQ(offered.size(), 2u);
}

TEST_F(ReferencesTest, HomeCurrencyAtStartWritesNothingInAPastPeriod) {
  Db().Execute("delete from currency");
  SetPropertyValue(Db(), property::kLocalCurrency, "");
  State().viewed_period = 2;
  // In period 2 nothing is created and "" is returned, even with no currency and no chooser.
  EXPECT_EQ(SettleHomeCurrencyAtStart(Db(), State(), Rights(), nullptr), "");
  EXPECT_EQ(One("select count(*) from currency"), "0");
}

}  // namespace
}  // namespace tolvek::test
