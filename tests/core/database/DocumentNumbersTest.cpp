// Document numbering and the sub-company prefix against a company built from the shipped files.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "core/base/Errors.h"
#include "core/database/DocumentNumbers.h"
#include "core/database/Properties.h"
#include "support/CompanyDatabase.h"

namespace tolvek {
namespace {

// The numbering properties: rule, digits, start, single company, sub-company id.
struct Numbering {
  // With the defaults, {} in a case means rule 0, five digits, start 1, a single company and no
  // sub-company id.
  Numbering(std::string r = "0", std::string d = "5", std::string s = "1",
            std::string single = "YES", std::string sub = "")
      : rule(std::move(r)),
        digits(std::move(d)),
        start(std::move(s)),
        single_company(std::move(single)),
        sub_company(std::move(sub)) {}
  std::string rule, digits, start, single_company, sub_company;
};

class DocumentNumbersTest : public ::testing::Test {
 protected:
  // Each test starts from the seeded default properties, and Configure then overwrites the five
  // numbering ones.
  DocumentNumbersTest() : company_("docno") { SeedProperties(db()); }
  Connection& db() { return company_.Db(); }

  void Configure(const Numbering& n) {
    SetPropertyValue(db(), property::kAutoNumberRule, n.rule);
    SetPropertyValue(db(), property::kAutoNumberDigits, n.digits);
    SetPropertyValue(db(), property::kAutoNumberStart, n.start);
    SetPropertyValue(db(), property::kSingleCompany, n.single_company);
    SetPropertyValue(db(), property::kSubCompanyId, n.sub_company);
  }
  // A voucher as the cash screens store it: number, kind and the workstation that saved it.
  static void StoreVoucher(Connection& c, const std::string& number,
                           const std::string& transtype = "1", const std::string& owner = "A") {
    c.Execute("insert into kasbank(nobukti,transtype,userid) values (?,?,?)",
              {number, transtype, owner});
  }
  // A receipt request: column nobukti of kasbank, limited to transtype 1 through a bound
  // parameter. By default it uses prefix KM on 14 March 2026.
  static NumberRequest Receipts(const std::string& prefix = "KM", Date date = Date(2026, 3, 14)) {
    return NumberRequest{"nobukti", "kasbank", {"transtype=?", {"1"}}, prefix, date};
  }
  // On success the number comes back behind "no error: ", so an unexpected success shows up in the
  // failed comparison rather than as a crash.
  std::string ErrorOf(const NumberRequest& request) {
    try {
      return "no error: " + NextDocumentNumber(db(), request);
    } catch (const UserError& e) {
      return e.what();
    }
  }

  test::CompanyDatabase company_;
};

TEST_F(DocumentNumbersTest, NumbersFollowRulePrefixSubCompanyAndStoredNumbers) {
  struct Case {
    const char* what;
    Numbering numbering;
    std::vector<std::pair<std::string, std::string>> stored;  // number, transtype
    std::string prefix;
    Date date;
    std::string expected;
  };
  const Date march(2026, 3, 14), december(2026, 12, 5);
  // Rule 0 is prefix, two-digit year, then the counter, e.g. KM 26 00001. Only stored numbers with
  // the same prefix, year, length and transtype count. The highest counter plus one is used, so 41
  // and 7 give 42.
  const std::vector<Case> cases = {
      {"rule 0, nothing stored", {}, {}, "KM", march, "KM2600001"},
      {"rule 0 continues", {}, {{"KM2600041", "1"}, {"KM2600007", "1"}}, "KM", march, "KM2600042"},
      {"rule 0 ignores other years", {}, {{"KM2500077", "1"}}, "KM", march, "KM2600001"},
      {"rule 0 ignores other prefixes", {}, {{"KX2600050", "1"}}, "KM", march, "KM2600001"},
      {"rule 0 ignores other lengths",
       {},
       {{"KM26000099", "1"}, {"KM260099", "1"}},
       "KM",
       march,
       "KM2600001"},
      {"kinds sharing the table stay apart", {}, {{"KM2600009", "2"}}, "KM", march, "KM2600001"},
      {"rule 1, December", {"1"}, {{"BK261100009", "1"}}, "BK", december, "BK261200001"},
      {"rule 1 continues in its month",
       {"1"},
       {{"BK261200009", "1"}},
       "BK",
       december,
       "BK261200010"},
      {"rule 3", {"3"}, {{"BK26120400003", "1"}}, "BK", december, "BK26120500001"},
      {"rule 2 ignores the date", {"2", "3"}, {{"BK041", "1"}}, "BK", march, "BK042"},
      {"rule 2 without prefix",
       {"2", "2"},
       {{"41", "1"}, {"7", "1"}, {"123", "1"}},
       "",
       march,
       "42"},
      {"start number when nothing is stored", {"0", "5", "100"}, {}, "KM", march, "KM2600100"},
      {"start number only when nothing is stored",
       {"0", "5", "100"},
       {{"KM2600005", "1"}},
       "KM",
       march,
       "KM2600006"},
      {"sub-company", {"0", "5", "1", "NO", "B1"}, {}, "KM", march, "B1KM2600001"},
      {"sub-company continues",
       {"0", "5", "1", "NO", "b1"},
       {{"B1KM2600007", "1"}},
       "KM",
       march,
       "B1KM2600008"},
      {"an unknown rule reads as rule 0", {"7"}, {}, "KM", march, "KM2600001"},
  };
  // Rule 1 adds the month and restarts in each one (November's 00009 gives December 00001), and
  // rule 3 adds the day as well. Rule 2 is prefix and counter only, the width coming from the
  // digits setting. An unknown rule behaves as rule 0. A sub-company id is upper-cased and put in
  // front.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db().Execute("delete from kasbank");
    Configure(c.numbering);
    for (const auto& [number, transtype] : c.stored) StoreVoucher(db(), number, transtype);
    // This overload takes the condition as literal text with no parameters, unlike Receipts.
    EXPECT_EQ(
        NextDocumentNumber(db(), "nobukti", "kasbank", {"transtype=\"1\"", {}}, c.prefix, c.date),
        c.expected);
  }
}

TEST_F(DocumentNumbersTest, ConditionValuesAndNamesCannotChangeTheStatement) {
  Configure({"2", "3"});
  db().Execute(
      "insert into icslm(nofaktur,tipe,custid) values ('IV007','1','O''BRIEN'),('IV009','1','X')");
  // Values travel as parameters, so O'BRIEN matches and only IV007 counts toward the next number,
  // giving IV008; IV009 belongs to customer X.
  const SqlCondition condition{"tipe=? and custid=?", {"1", "O'BRIEN"}};
  EXPECT_EQ(NextDocumentNumber(db(), "nofaktur", "icslm", condition, "IV", Date()), "IV008");
  // A table name carrying extra SQL, or a column with a backquote, is refused with UserError
  // instead of reaching the statement.
  EXPECT_THROW(NextDocumentNumber(db(), "nofaktur", "icslm where 1=1 --", condition, "IV", Date()),
               UserError);
  EXPECT_THROW(NextDocumentNumber(db(), "nofaktur`", "icslm", condition, "IV", Date()), UserError);
}

TEST_F(DocumentNumbersTest, CounterAtItsMaximumFailsUnderEveryRuleInsteadOfWrapping) {
  struct Case {
    Numbering numbering;
    std::string stored, prefix;
  };
  // Each case has its counter already at the largest value its width allows, e.g. 99 for two
  // digits, or a start wider than the width. Each must report kMaximumNumberMessage.
  const std::vector<Case> cases = {
      {{"2", "2"}, "99", ""},
      {{"0", "5"}, "KM2699999", "KM"},
      {{"1", "2"}, "BK260399", "BK"},
      {{"0", "2", "100"}, "", "KM"},  // a start number with more digits than allowed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    db().Execute("delete from kasbank");
    Configure(c.numbering);
    if (!c.stored.empty()) StoreVoucher(db(), c.stored);
    EXPECT_EQ(ErrorOf(Receipts(c.prefix)), kMaximumNumberMessage);
  }
  // One below the maximum still works.
  db().Execute("delete from kasbank");
  Configure({"2", "2"});
  StoreVoucher(db(), "98");
  // With 98 stored, 99 still fits two digits.
  EXPECT_EQ(NextDocumentNumber(db(), Receipts("")), "99");
}

TEST_F(DocumentNumbersTest, UnusableStoredNumbersAndSettingsGiveClearMessages) {
  Configure({});
  StoreVoucher(db(), "KM2600041");
  StoreVoucher(db(), "KM26ABCDE");
  // A stored number of the right shape whose counter is not all digits stops numbering with a
  // message naming it.
  EXPECT_EQ(ErrorOf(Receipts()), "document number KM26ABCDE does not end in a numeric counter !");
  StoreVoucher(db(), "KM26-0042");  // sorts below the digits: the highest is numeric
  db().Execute("delete from kasbank where nobukti='KM26ABCDE'");
  // The result, 42, follows KM2600041; the hyphenated number does not stop numbering.
  EXPECT_EQ(NextDocumentNumber(db(), Receipts()), "KM2600042");

  // Digits must be a whole number from 1 to 18. The start must be a whole number, and empty or
  // negative text is refused.
  const std::vector<std::pair<Numbering, std::string>> settings = {
      {{"0", "x"}, "digits of auto number should be 1 to 18 !"},
      {{"0", "0"}, "digits of auto number should be 1 to 18 !"},
      {{"0", "19"}, "digits of auto number should be 1 to 18 !"},
      {{"0", "5", ""}, "auto number start from should be a whole number !"},
      {{"0", "5", "-3"}, "auto number start from should be a whole number !"},
  };
  for (const auto& [numbering, message] : settings) {
    Configure(numbering);
    EXPECT_EQ(ErrorOf(Receipts()), message);
  }
  Configure({});
  // A rule that uses the date needs one. Rule 2 does not, and with no year part gives KM00001.
  EXPECT_EQ(ErrorOf(Receipts("KM", Date())), "please enter transaction date !");
  Configure({"2"});
  EXPECT_EQ(NextDocumentNumber(db(), Receipts("KM", Date())), "KM00001");
}

TEST_F(DocumentNumbersTest, LongCountersAreReadWhole) {
  // Twelve counter digits are read as a single number, so 12 becomes 13 at the same width.
  Configure({"2", "12"});
  StoreVoucher(db(), "KM000000000012");
  EXPECT_EQ(NextDocumentNumber(db(), Receipts()), "KM000000000013");
}

TEST_F(DocumentNumbersTest, SubCompanyPrefixGoesInFrontOfHandTypedNumbersOnce) {
  struct Case {
    std::string single_company, sub_company, typed, expected;
  };
  // The upper-cased id is prefixed unless the typed number already begins with it in any case. A
  // single company or an empty id leaves the text as typed. "B12" before "B1KM-7" shows the whole
  // id must match.
  const std::vector<Case> cases = {
      {"NO", "B1", "KM-7", "B1KM-7"},       {"NO", "B1", "B1KM-7", "B1KM-7"},
      {"NO", "b1", "KM-7", "B1KM-7"},       {"NO", "B1", "b1km-7", "b1km-7"},
      {"YES", "B1", "KM-7", "KM-7"},        {"NO", "", "KM-7", "KM-7"},
      {"NO", "B12", "B1KM-7", "B12B1KM-7"}, {"NO", "B12", "B12KM-7", "B12KM-7"},
      {"NO", "B", "KM-7", "BKM-7"},         {"NO", "B", "BKM-7", "BKM-7"},
  };
  for (const Case& c : cases) {
    Configure({"0", "5", "1", c.single_company, c.sub_company});
    EXPECT_EQ(ApplySubCompanyPrefix(db(), c.typed), c.expected) << c.sub_company << " " << c.typed;
  }
}

// Two workstations saving at the same moment: the second insert meets the first one's number.
TEST_F(DocumentNumbersTest, SecondWorkstationTakesTheNextNumberWhenTheFirstSavedMeanwhile) {
  Configure({});
  Connection other(test::TestParams(company_.Name()));
  std::string other_number;
  int calls = 0;
  // The save callback runs once per number tried. On the first call the other connection takes
  // KM2600001 and saves first, so this insert collides and a second try stores KM2600002.
  const std::string mine = SaveWithFreshNumber(db(), Receipts(), [&](const std::string& number) {
    if (++calls == 1) {
      // The other workstation asks now, gets the same number and saves first.
      other_number = SaveWithFreshNumber(
          other, Receipts(), [&](const std::string& n) { StoreVoucher(other, n, "1", "B"); });
    }
    StoreVoucher(db(), number, "1", "A");
  });
  EXPECT_EQ(other_number, "KM2600001");
  EXPECT_EQ(mine, "KM2600002");
  EXPECT_EQ(calls, 2);
  Result rows = db().Query("select nobukti,userid from kasbank order by nobukti");
  ASSERT_EQ(rows.RowCount(), 2u);
  EXPECT_EQ(rows[0].Text("userid"), "B");
  EXPECT_EQ(rows[1].Text("userid"), "A");
}

// Two connections start together and each saves 25 receipts. The 50 numbers must be KM260001 to
// KM260050 with no gap, no repeat and no failure.
TEST_F(DocumentNumbersTest, RacingWorkstationsNeverFailAndNeverShareANumber) {
  Configure({"0", "4"});
  constexpr int kEach = 25;
  Connection first(test::TestParams(company_.Name()));
  Connection second(test::TestParams(company_.Name()));
  std::atomic<int> ready{0};
  auto run = [&](Connection& c, const std::string& owner, std::vector<std::string>& numbers,
                 std::string& failure) {
    ++ready;
    while (ready.load() < 2) std::this_thread::yield();
    try {
      for (int i = 0; i < kEach; ++i)
        numbers.push_back(SaveWithFreshNumber(
            c, Receipts(), [&](const std::string& n) { StoreVoucher(c, n, "1", owner); }));
    } catch (const std::exception& e) {
      failure = e.what();
    }
  };
  std::vector<std::string> a, b;
  std::string failure_a, failure_b;
  std::thread ta(run, std::ref(first), "A", std::ref(a), std::ref(failure_a));
  std::thread tb(run, std::ref(second), "B", std::ref(b), std::ref(failure_b));
  ta.join();
  tb.join();
  EXPECT_EQ(failure_a, "");
  EXPECT_EQ(failure_b, "");
  std::vector<std::string> all = a;
  all.insert(all.end(), b.begin(), b.end());
  std::sort(all.begin(), all.end());
  ASSERT_EQ(all.size(), 2u * kEach);
  for (int i = 0; i < 2 * kEach; ++i) {
    std::string counter = std::to_string(i + 1);
    counter.insert(0, 4 - counter.size(), '0');
    EXPECT_EQ(all[i], "KM26" + counter);
  }
  // Every number returned to A is stored under A, so a returned number is the one actually saved.
  for (const std::string& n : a)
    EXPECT_EQ(db().Query("select userid from kasbank where nobukti=?", {n}).First().Text("userid"),
              "A");
}

TEST_F(DocumentNumbersTest, FreshNumberSkipsNumbersHeldByAnotherKindOfTheSameTable) {
  Configure({});
  // Without prefixes, the payments 2600006 and 2600007 have the receipts' shape. Counting only
  // receipts gives 2600006, which collides, as does 2600007, so 2600008 succeeds on the third
  // call.
  StoreVoucher(db(), "2600005", "1");
  StoreVoucher(db(), "2600006", "2");  // payments share the table and, without prefixes, the shape
  StoreVoucher(db(), "2600007", "2");
  int calls = 0;
  const std::string number = SaveWithFreshNumber(db(), Receipts(""), [&](const std::string& n) {
    ++calls;
    StoreVoucher(db(), n, "1");
  });
  EXPECT_EQ(number, "2600008");
  EXPECT_EQ(calls, 3);
}

TEST_F(DocumentNumbersTest, FailuresOtherThanATakenNumberReachTheCaller) {
  Configure({});
  db().Execute("insert into pinlist(pinno,userid) values ('DUP','A')");
  int calls = 0;
  // A duplicate on another table's key is the caller's own failure: no second number.
  try {
    SaveWithFreshNumber(db(), Receipts(), [&](const std::string&) {
      ++calls;
      db().Execute("insert into pinlist(pinno,userid) values ('DUP','A')");
    });
    FAIL() << "the duplicate must reach the caller";
  } catch (const DbError& e) {
    // 1062 is MySQL's duplicate-entry error, passed on as thrown.
    EXPECT_EQ(e.Number(), 1062u);
  }
  EXPECT_EQ(calls, 1);

  calls = 0;
  EXPECT_THROW(SaveWithFreshNumber(db(), Receipts(),
                                   [&](const std::string&) {
                                     ++calls;
                                     db().Execute("insert into nosuchtable values (1)");
                                   }),
               DbError);
  EXPECT_EQ(calls, 1);

  // Someone always faster: the attempts run out and the duplicate is reported.
  Connection other(test::TestParams(company_.Name()));
  calls = 0;
  try {
    SaveWithFreshNumber(
        db(), Receipts(),
        [&](const std::string& n) {
          ++calls;
          StoreVoucher(other, n, "1", "B");
          StoreVoucher(db(), n, "1", "A");
        },
        3);
    FAIL() << "the attempts must run out";
  } catch (const DbError& e) {
    EXPECT_EQ(e.Number(), 1062u);
  }
  EXPECT_EQ(calls, 3);
  // After the attempts run out, none of A's vouchers remain.
  EXPECT_EQ(db().Query("select count(*) from kasbank where userid='A'").First().Int(size_t{0}), 0);
}

}  // namespace
}  // namespace tolvek
