// "Import From Excel" into a real company's account table: links, batches, skipped rows,
// exact text, and the rows that cannot be imported listed before anything is written.
#include <gtest/gtest.h>

#include "core/base/Errors.h"
#include "core/import/SpreadsheetImport.h"
#include "support/CompanyDatabase.h"

namespace tolvek {
namespace {

// Records the progress window's calls.
struct RecordingProgress : Progress {
  // Keeps the caption, second line and maximum joined by "|", so one string comparison checks all
  // three.
  void Start(const std::string& caption, const std::string& line2, int maximum) override {
    started = caption + "|" + line2 + "|" + std::to_string(maximum);
  }
  // Only the latest step text is kept; the position argument is ignored.
  void Step(const std::string& line3, int) override { last_step = line3; }
  // Counts closings, so a test can tell whether the window was shown and closed.
  void Finish() override { ++finished; }
  std::string started, last_step;
  int finished = 0;
};

// The order fixes the item indices Link uses: 0 account no., 1 account name, 2 initial balance.
// userid carries "ADMIN" as its default and currency has none, so when unlinked, currency is
// stored as null.
std::vector<ImportColumn> AccountMap() {
  return {{"acccode", 1, "", 1, "account no."},
          {"accname", 1, "", 0, "account name"},
          {"initbal", 2, "0", 0, "initial balance"},
          {"userid", 1, "ADMIN", 0, "user"},
          {"currency", 1, "", 0, "currency"}};
}

class SpreadsheetImportTest : public ::testing::Test {
 protected:
  // Every import targets glacc keyed on acccode and reads the given text as a file named t.csv.
  SpreadsheetImport Make(const std::string& csv) {
    return SpreadsheetImport(db_.Db(), db_.Prompts(), progress_, "glacc", "acccode", AccountMap(),
                             ReadCsvText(csv, "t.csv"));
  }
  // Links the first three items only, leaving userid and currency to their defaults.
  static void LinkAll(SpreadsheetImport& imp) {
    imp.Link(0, "code");
    imp.Link(1, "name");
    imp.Link(2, "balance");
  }
  int64_t Count() { return db_.Db().Query("select count(*) from glacc").First().Int(0); }

  test::CompanyDatabase db_{"import"};
  RecordingProgress progress_;
};

// Headers are trimmed and empty header cells are left out, while repeated ones stay. Each item
// shows the caption, ";" and its link, with a single space when unlinked and "*" before the key
// column's caption.
TEST_F(SpreadsheetImportTest, ListsCaptionsAndHeadersAndEditsLinks) {
  SpreadsheetImport imp = Make("code,,name,code, balance \n");
  EXPECT_EQ(imp.Items()[0], "*account no.; ");
  EXPECT_EQ(imp.Items()[1], "account name; ");
  EXPECT_EQ(imp.Headers(), (std::vector<std::string>{"code", "name", "code", "balance"}));
  imp.Link(1, "name");
  EXPECT_EQ(imp.Items()[1], "account name;name");
  EXPECT_EQ(SpreadsheetImport::ItemLink(imp.Items()[1]), "name");
  imp.Delete(1);
  EXPECT_EQ(imp.Items()[1], "account name; ");
  imp.Link(0, "code");
  imp.EmptyAll();
  EXPECT_EQ(SpreadsheetImport::ItemLink(imp.Items()[0]), "");
}

// Worked example: sheet rows 2 to 251 hold 250 data rows, and the empty key on row 50 is skipped,
// so 249 rows go in batches of 100, 100 and 49, three in all. The progress maximum and step texts
// use sheet row numbers, and the quoted "1,234.5" is read as 1234.5.
TEST_F(SpreadsheetImportTest, ImportsInBatchesOfAHundredRowsAndSkipsEmptyKeys) {
  std::string csv = "code,name,balance\n";
  for (int i = 2; i <= 251; ++i) {
    if (i == 50) csv += ",no key here,5\n";
    else csv += "A" + std::to_string(i) + ",Account " + std::to_string(i) + ",\"1,234.5\"\n";
  }
  SpreadsheetImport imp = Make(csv);
  LinkAll(imp);
  EXPECT_EQ(imp.StartImport(), 249u);
  EXPECT_EQ(imp.BatchesRun(), 3u);
  EXPECT_EQ(Count(), 249);
  EXPECT_EQ(progress_.started, "import from excel|importing datas from excel...|251");
  EXPECT_EQ(progress_.last_step, "importing row 251");
  EXPECT_EQ(progress_.finished, 1);
  EXPECT_EQ(db_.Prompts().Log().back().text, "import done successfully !");
  const Result r = db_.Db().Query("select accname, initbal, userid, currency from glacc where acccode='A251'");
  EXPECT_EQ(r.First().Text(0), "Account 251");
  EXPECT_EQ(r.First().Dec(1).ToFixed(4), "1234.5000");
  EXPECT_EQ(r.First().Text(2), "ADMIN");  // not linked: its default
  EXPECT_TRUE(r.First().IsNull(3));        // neither linked nor defaulted: left out
}

// Cell values reach the table exactly, quotes and statement-like text included. "(12.5)" reads as
// -12.5 and an empty number cell as 0. Of the two "name" headers the leftmost is linked, so
// "second" is never stored.
TEST_F(SpreadsheetImportTest, StoresHostileTextExactlyAndLinksTheLeftmostOfTwinHeaders) {
  SpreadsheetImport imp = Make("code,name,name,balance\nOB1,O'Brien,second,(12.5)\nX2,\"a\\'); drop table glacc; --\",y,\n");
  LinkAll(imp);
  EXPECT_EQ(imp.StartImport(), 2u);
  const Result r = db_.Db().Query("select acccode, accname, initbal from glacc order by acccode");
  ASSERT_EQ(r.RowCount(), 2u);
  EXPECT_EQ(r[0].Text(1), "O'Brien");
  EXPECT_EQ(r[0].Dec(2).ToFixed(2), "-12.50");
  EXPECT_EQ(r[1].Text(1), "a\\'); drop table glacc; --");
  EXPECT_EQ(r[1].Dec(2).ToFixed(2), "0.00");  // an empty number cell is 0
}

// Worked example: of seven data rows on sheet rows 2 to 8, five are listed: a non-number, "old"
// matching the existing "OLD" regardless of case, a repeated N1 (only the later row is listed), a
// 51-character name over the 50 limit, and a 17-digit balance. N1 on row 2 and N7 remain, hence
// "the other 2 rows". The first answer confirms the start and the second answers the list: No
// writes nothing, Yes writes both.
TEST_F(SpreadsheetImportTest, ListsRowsThatWouldFailAndImportsTheOthersOrNothing) {
  db_.Db().Execute("insert into glacc(acccode, accname) values('OLD', 'there before')");
  const std::string csv = "code,name,balance\n"
                          "N1,good,1\n"
                          "N2,bad number,12abc\n"
                          "old,key exists,0\n"
                          "N1,twice,0\n"
                          "N5," + std::string(51, 'x') + ",0\n"
                          "N6,too large,12345678901234567\n"
                          "N7,good too,2\n";
  for (Answer answer : {Answer::No, Answer::Yes}) {
    SpreadsheetImport imp = Make(csv);
    LinkAll(imp);
    // Clearing the log makes log[1] the list of refused rows in each round.
    db_.Prompts().Clear();
    db_.Prompts().Answers({Answer::Ok, answer});
    const size_t written = imp.StartImport();
    const auto& log = db_.Prompts().Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[1].text,
              "these rows cannot be imported:\r\n"
              "row 3: \"initial balance\": \"12abc\" is not a number\r\n"
              "row 4: account no. \"old\" already exists\r\n"
              "row 5: account no. \"N1\" stands twice (rows 2 and 5)\r\n"
              "row 6: \"account name\" is longer than 50 characters\r\n"
              "row 7: \"initial balance\": 12345678901234567 is too large\r\n"
              "\r\nimport the other 2 rows ?");
    EXPECT_EQ(written, answer == Answer::Yes ? 2u : 0u);
    EXPECT_EQ(Count(), answer == Answer::Yes ? 3 : 1);
  }
}

// A Cancel at the first question writes nothing and never opens the progress window. A header-only
// file writes nothing but still closes it. With no link on the key column, a UserError is thrown
// before any row is written.
TEST_F(SpreadsheetImportTest, NothingHappensWithoutConfirmationOrRows) {
  SpreadsheetImport unconfirmed = Make("code,name,balance\nA,b,1\n");
  LinkAll(unconfirmed);
  db_.Prompts().Answers({Answer::Cancel});
  EXPECT_EQ(unconfirmed.StartImport(), 0u);
  EXPECT_EQ(progress_.finished, 0);

  SpreadsheetImport header_only = Make("code,name,balance\n");
  LinkAll(header_only);
  EXPECT_EQ(header_only.StartImport(), 0u);
  EXPECT_EQ(progress_.finished, 1);  // the progress window still closes
  EXPECT_EQ(Count(), 0);

  SpreadsheetImport no_key = Make("code,name,balance\nA,b,1\n");
  no_key.Link(1, "name");  // "account no." is required but only the key is enforced
  EXPECT_THROW(
      {
        try {
          no_key.StartImport();
        } catch (const UserError& e) {
          EXPECT_STREQ(e.what(), "please link \"account no.\" to an excel column !");
          throw;
        }
      },
      UserError);
  EXPECT_EQ(Count(), 0);
}

// Accepted: grouping commas, surrounding spaces, parentheses for negatives, a leading plus, and an
// empty cell as 0. Refused: a second point, trailing letters, a sign inside parentheses, and
// exponent notation.
TEST(ParseSheetNumber, ReadsTheCompanyNumberFormat) {
  struct Case {
    const char* text;
    const char* expected;  // nullptr = not a number
  } cases[] = {{"1,234.50", "1234.5"}, {" -7 ", "-7"}, {"(1,000)", "-1000"}, {"+3", "3"},
               {"", "0"},              {"1.2.3", nullptr}, {"12abc", nullptr}, {"(-1)", nullptr},
               {"1e5", nullptr}};
  for (const Case& c : cases) {
    const std::optional<Decimal> v = ParseSheetNumber(c.text);
    if (!c.expected) {
      EXPECT_FALSE(v) << c.text;
    } else {
      ASSERT_TRUE(v) << c.text;
      EXPECT_EQ(v->ToString(), c.expected) << c.text;
    }
  }
}

}  // namespace
}  // namespace tolvek
