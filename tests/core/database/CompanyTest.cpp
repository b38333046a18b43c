// Company list, company profile, periods, period switching and database copies.
#include <gtest/gtest.h>

#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/CompanyList.h"
#include "core/database/CompanyProfile.h"
#include "core/database/CopyDatabase.h"
#include "core/database/Periods.h"
#include "core/database/PeriodSwitch.h"
#include "core/db/Script.h"
#include "core/ledger/ViewScript.h"
#include "support/CompanyDatabase.h"

namespace tolvek {
namespace {

using test::CompanyDatabase;

// Profile dialogs driven by the test. Each call records what the code passed in and returns the
// answer set beforehand, so an empty optional acts as a cancelled dialog.
class ScriptedProfileDialogs : public CompanyProfileDialogs {
 public:
  // Returned by EditCompanyProfile. Left empty, the profile dialog reads as cancelled and nothing
  // is written.
  std::optional<CompanyProfileInput> answer;
  // Returned by EditResetPeriod as the new start and end. Left empty, the reset dialog reads as
  // cancelled.
  std::optional<std::pair<Date, Date>> reset_answer;
  // The last preset handed to the profile dialog, kept so tests can check the defaults the code
  // proposed.
  CompanyProfileInput seen;
  bool seen_period_editable = false;
  std::string seen_reset_label;
  // Counts EditCompanyProfile calls only; EditResetPeriod does not change it.
  int calls = 0;
  std::optional<CompanyProfileInput> EditCompanyProfile(const CompanyProfileInput& preset,
                                                        bool period_editable) override {
    ++calls;
    seen = preset;
    seen_period_editable = period_editable;
    return answer;
  }
  // The period dates passed in are ignored; only the label is kept, to be compared with the
  // current period name.
  std::optional<std::pair<Date, Date>> EditResetPeriod(const std::string& label, const Date&,
                                                       const Date&) override {
    seen_reset_label = label;
    return reset_answer;
  }
};

// Cleaning drops spaces, quotes, commas, dots, backquotes, semicolons and hyphens, then
// lowercases, so "My Co.-1" becomes "myco1". Several codes are refused: one that cleans to nothing
// ("--.."), one with any other symbol (slash, parentheses, underscore, a non-ASCII letter), a
// server database name in any case, and one of 41 characters.
TEST(CompanyCode, TypedCodesBecomeDatabaseNames) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"My Co.-1", "myco1"}, {"ABC", "abc"}, {" a'b\"c,d.e`f;g-h ", "abcdefgh"}};
  for (const auto& [typed, name] : cases) EXPECT_EQ(CleanCompanyCode(typed), name) << typed;
  for (const std::string& bad : std::vector<std::string>{"--..", "a/b", "x(1)", "my_co", "mysql", "TEST", "ä", std::string(41, 'a')})
    EXPECT_THROW(CleanCompanyCode(bad), UserError) << bad;
}

// A server database typed as the code was refused as if it held other characters than
// letters and digits.
TEST(CompanyCode, ServerDatabaseNamesSaySoInsteadOfLettersAndDigits) {
  // "s-y-s" is refused as a server name, so the server check sees the cleaned code, not the typed
  // text. "information_schema" keeps its underscore after cleaning, yet must get the server
  // message rather than the character one.
  for (const std::string typed : {"mysql", "MySQL", "information_schema", "performance_schema",
                                  "sys", "Test", "s-y-s"}) {
    try {
      CleanCompanyCode(typed);
      ADD_FAILURE() << typed << " accepted";
    } catch (const UserError& e) {
      const std::string text = e.what();
      // The message has to name the server database and must not carry the letters-and-digits
      // text. The server check therefore has to come before the character check.
      EXPECT_NE(text.find("adalah nama database milik server mySQL"), std::string::npos) << text;
      EXPECT_EQ(text.find("hanya boleh berisi huruf dan angka"), std::string::npos) << text;
    }
  }
  EXPECT_THROW(CheckNotServerDatabase("PERFORMANCE_SCHEMA"), UserError);
  // Only exact names count: a name that merely begins with "mysql" passes both checks.
  EXPECT_NO_THROW(CheckNotServerDatabase("mysqlshop"));
  EXPECT_NO_THROW(CheckCompanyCode("mysqlshop"));
}

// Only the company section is read, and its header may be in any case. CRLF endings, blank lines
// and spaces around '=' are tolerated. Entries keep file order (zeta before alpha), and a ';'
// inside a value stays part of the name.
TEST(CompanyList, IniRoundTripKeepsOrderAndIgnoresOtherSections) {
  auto entries = ParseCompanyList("[other]\nx=1\n[Company]\r\nzeta=Zeta Ltd\r\nalpha = Alpha; Inc\n\n[more]\ny=2\n");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].code, "zeta");
  EXPECT_EQ(entries[1].name, "Alpha; Inc");
  // Formatting and parsing again gives back the same name, semicolon included.
  EXPECT_EQ(ParseCompanyList(FormatCompanyList(entries))[1].name, "Alpha; Inc");
}

TEST(CompanyChooser, CreateChecksAndDeleteAsksTwice) {
  CompanyDatabase company("chooser", false);
  // The list file and the real database both exist, so the chooser starts with one entry whose
  // database can actually be dropped.
  company.Folder().Write("multi.inf", "[company]\ntstchooser=Chooser Ltd\n");
  company.Db().Execute("create database tstchooser");
  CompanyChooser chooser(company.Main());
  ASSERT_EQ(chooser.Entries().size(), 1u);
  // An empty code is reported before the name is looked at. A name made only of spaces counts as
  // empty.
  const std::vector<std::tuple<std::string, std::string, std::string>> refused = {
      {"", "Name", "kode perusahaan harus di-entri !"},
      {"code", " ", "nama perusahaan harus di-entri !"}};
  for (const auto& [code, name, message] : refused) {
    try {
      chooser.CreateCompany(code, name);
      FAIL() << message;
    } catch (const UserError& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
  // CreateCompany returns the cleaned code, the name the company's database goes by.
  EXPECT_EQ(chooser.CreateCompany("New Co-2", "New Company"), "newco2");

  // Deleting asks for two confirmations. Cancelling the second returns false and keeps the entry.
  company.Prompts().Answers({Answer::Ok, Answer::Cancel});
  EXPECT_FALSE(chooser.DeleteCompany(0));
  EXPECT_EQ(chooser.Entries().size(), 2u);
  // With both confirmations Ok, the entry leaves the list and the database is dropped. The final
  // notice names the company by its display name, not its code.
  company.Prompts().Answers({Answer::Ok, Answer::Ok});
  EXPECT_TRUE(chooser.DeleteCompany(0));
  EXPECT_EQ(company.Prompts().Log().back().text, "company 'Chooser Ltd' already removed !");
  EXPECT_FALSE(company.Main().DatabaseExists("tstchooser"));
  chooser.Close();
  // Read back after Close, the list file holds only the company created above.
  auto saved = ParseCompanyList(ReadFileText(company.Folder().File("multi.inf")));
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].code, "newco2");
}

// Generating from 1 March 2024 to 28 February 2025 gives fifty one-year periods with curgen 1 to
// 50. Each period starts the day after the previous one ends.
TEST(Periods, FiftyPeriodsAcrossLeapYears) {
  CompanyDatabase company("periods");
  Connection& db = company.Db();
  StatementBatch batch;
  GeneratePeriods(db, batch, Date(2024, 3, 1), Date(2025, 2, 28), kDefaultDateFormat);
  batch.Run(db);
  Result r = db.Query("select curgen,startdate,enddate,nmperiode from sysperiod order by curgen");
  ASSERT_EQ(r.RowCount(), 50u);
  // Period names are "start - end" in the default mm/dd/yyyy format.
  EXPECT_EQ(r[0].Text("nmperiode"), "03/01/2024 - 02/28/2025");
  // Period 2 runs from 1 March 2025 to 28 February 2026: a year ending on the last day of February
  // keeps ending there.
  EXPECT_EQ(r[1].DateValue("startdate"), Date(2025, 3, 1));
  EXPECT_EQ(r[1].DateValue("enddate"), Date(2026, 2, 28));
  EXPECT_EQ(r[49].Int("curgen"), 50);
  for (size_t i = 1; i < r.RowCount(); ++i)
    EXPECT_EQ(r[i].DateValue("startdate"), r[i - 1].DateValue("enddate").AddDays(1));
  // From 29 February 2028 the next end is 28 February 2029, the last day of February in a common
  // year.
  EXPECT_EQ(NextPeriodEnd(Date(2028, 2, 29)), Date(2029, 2, 28));
  Date start, end;
  EXPECT_TRUE(PeriodDates(db, 2, start, end));
  EXPECT_EQ(PeriodName(db, 2), "03/01/2025 - 02/28/2026");
  // A period number beyond the fifty generated gives an empty name.
  EXPECT_EQ(PeriodName(db, 51), "");
  Date keep(2000, 1, 1);
  Date keep2 = keep;
  // An unknown period returns false and leaves both output dates as they were.
  EXPECT_FALSE(PeriodDates(db, 99, keep, keep2));
  EXPECT_EQ(keep, Date(2000, 1, 1));
}

TEST(Periods, MonthRangesCoverTheTwelveMonthsEndingAtThePeriodEnd) {
  // Each of the twelve ranges is one calendar month, and the last one ends on the given date. For
  // 31 December 2024 they run from January, with February ending on the 29th.
  auto dec = MonthRangesEndingAt(Date(2024, 12, 31));
  ASSERT_EQ(dec.size(), 12u);
  EXPECT_EQ(dec[0].first, Date(2024, 1, 1));
  EXPECT_EQ(dec[0].second, Date(2024, 1, 31));
  EXPECT_EQ(dec[1].second, Date(2024, 2, 29));
  EXPECT_EQ(dec[11].second, Date(2024, 12, 31));
  // For 30 June 2025 the months start in July 2024, so index 7 is February 2025, ending on the
  // 28th.
  auto jun = MonthRangesEndingAt(Date(2025, 6, 30));
  ASSERT_EQ(jun.size(), 12u);
  EXPECT_EQ(jun[0].first, Date(2024, 7, 1));
  EXPECT_EQ(jun[7].second, Date(2025, 2, 28));
  for (size_t i = 1; i < jun.size(); ++i) EXPECT_EQ(jun[i].first, jun[i - 1].second.AddDays(1));

  CompanyDatabase company("months");
  StatementBatch batch;
  GeneratePeriods(company.Db(), batch, Date(2024, 1, 1), Date(2024, 12, 31), kDefaultDateFormat);
  batch.Run(company.Db());
  // For stored period 1 the same month ranges come back as formatted texts.
  auto texts = PeriodMonthRanges(company.Db(), 1);
  ASSERT_EQ(texts.size(), 12u);
  EXPECT_EQ(texts[1], "02/01/2024 - 02/29/2024");
  Date s, e;
  // Months are numbered from 1 within the period, so month 3 of a January-start year is March and
  // month 13 is refused.
  ASSERT_TRUE(PeriodMonth(company.Db(), 1, 3, s, e));
  EXPECT_EQ(s, Date(2024, 3, 1));
  EXPECT_EQ(e, Date(2024, 3, 31));
  EXPECT_FALSE(PeriodMonth(company.Db(), 1, 13, s, e));
}

TEST(CompanyProfile, CreatedAtFirstLoginAndAskedAgainWhenCancelled) {
  CompanyDatabase company("profile");
  // Today is pinned to 20 May 2026, because the dialog's proposed fiscal year depends on the
  // current date.
  ScopedClock clock(std::make_shared<FixedClock>(Date(2026, 5, 20)));
  ScriptedProfileDialogs dialogs;
  CompanyProfile profile(company.Main(), dialogs);
  profile.EnsureCompanyProfile();  // cancelled: nothing written
  EXPECT_EQ(dialogs.calls, 1);
  // The proposal runs from the first of the current month to 31 December of the same year.
  EXPECT_EQ(dialogs.seen.fiscal_start, Date(2026, 5, 1));
  EXPECT_EQ(dialogs.seen.fiscal_end, Date(2026, 12, 31));
  EXPECT_TRUE(company.Db().Query("select * from setup").Empty());

  // Answering writes one setup row with curgen 1, newusers 2, backuplast 10 and the mm/dd/yyyy
  // format. It also fills sysperiod with fifty periods.
  dialogs.answer = CompanyProfileInput{"PT Maju", "Jl. Merdeka 1", "", Date(2026, 1, 1), Date(2026, 12, 31)};
  profile.EnsureCompanyProfile();
  EXPECT_EQ(dialogs.calls, 2);
  Result setup = company.Db().Query("select * from setup");
  ASSERT_EQ(setup.RowCount(), 1u);
  EXPECT_EQ(setup.First().Text("company"), "PT Maju");
  EXPECT_EQ(setup.First().Int("curgen"), 1);
  EXPECT_EQ(setup.First().Int("newusers"), 2);
  EXPECT_EQ(setup.First().Int("backuplast"), 10);
  EXPECT_EQ(setup.First().Text("datefmt"), "mm/dd/yyyy");
  EXPECT_EQ(company.Db().Query("select * from sysperiod").RowCount(), 50u);
  profile.EnsureCompanyProfile();  // present now: no dialog
  EXPECT_EQ(dialogs.calls, 2);

  // A company whose setup table is gone gets both tables recreated before the dialog.
  company.Db().Execute("drop table setup");
  // The dialog is cancelled again, yet setup exists afterwards while sysperiod stays empty. So the
  // tables are recreated before asking, and a cancel writes no rows.
  dialogs.answer.reset();
  profile.EnsureCompanyProfile();
  EXPECT_EQ(company.Db().Query("show tables like 'setup'").RowCount(), 1u);
  EXPECT_TRUE(company.Db().Query("select * from sysperiod").Empty());
}

TEST(CompanyProfile, ChecksInOrder) {
  // Each case breaks exactly one rule and expects that rule's message: name, blank address, blank
  // start, blank end, then start after end.
  const std::vector<std::pair<CompanyProfileInput, std::string>> cases = {
      {{"", "a", "", Date(2026, 1, 1), Date(2026, 12, 31)}, "you should enter your company name !"},
      {{"c", " ", "", Date(2026, 1, 1), Date(2026, 12, 31)}, "you should enter your company address !"},
      {{"c", "a", "", Date(), Date(2026, 12, 31)}, "starting period of your data should not left blank !"},
      {{"c", "a", "", Date(2026, 1, 1), Date()}, "end period of your fiscal should not left blank !"},
      {{"c", "a", "", Date(2026, 12, 31), Date(2026, 1, 1)}, "error fiscal date !"}};
  for (const auto& [input, message] : cases) {
    auto failure = CheckCompanyProfile(input, true);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, message);
  }
  // When the period is not editable, blank dates pass; only the name and address are checked.
  EXPECT_FALSE(CheckCompanyProfile({"c", "a", "", Date(), Date()}, false));
  // A year whose start equals its end is accepted.
  EXPECT_FALSE(CheckCompanyProfile({"c", "a", "", Date(2026, 1, 1), Date(2026, 1, 1)}, true));
  // The label runs from the day after the given end through the next period end: after 29 February
  // 2028 come 1 March 2028 to 28 February 2029, in the requested format.
  EXPECT_EQ(NextFiscalLabel(Date(2027, 3, 1), Date(2028, 2, 29), "dd/mm/yyyy"), "01/03/2028 to 28/02/2029");
  // A blank start gives an empty label.
  EXPECT_EQ(NextFiscalLabel(Date(), Date(2028, 2, 29), "dd/mm/yyyy"), "");
}

TEST(CompanyProfile, ResetAccountingPeriodRegeneratesThePeriods) {
  CompanyDatabase company("reset");
  ScriptedProfileDialogs dialogs;
  CompanyProfile profile(company.Main(), dialogs);
  profile.WriteNewProfile({"PT A", "Addr", "", Date(2026, 1, 1), Date(2026, 12, 31)});
  AppState& s = company.Main().State();
  // The state is set to match the profile just written: period 1 covering 2026.
  s.open_period = s.viewed_period = 1;
  s.period_start = Date(2026, 1, 1);
  s.period_end = Date(2026, 12, 31);
  company.Prompts().Answers({Answer::Cancel});
  // A cancelled confirmation makes the reset return false.
  EXPECT_FALSE(profile.ResetAccountingPeriod());
  // A reversed year would regenerate fifty periods running backwards.
  dialogs.reset_answer = std::make_pair(Date(2027, 6, 30), Date(2026, 7, 1));
  company.Prompts().Answers({Answer::Ok});
  try {
    profile.ResetAccountingPeriod();
    ADD_FAILURE() << "a reversed year was accepted";
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), "error fiscal date !");
  }
  // The refused reset left the periods alone: the earliest start is still 1 January 2026.
  EXPECT_EQ(company.Db().Query("select min(startdate) as s from sysperiod").First().DateValue("s"),
            Date(2026, 1, 1));
  dialogs.reset_answer = std::make_pair(Date(2026, 7, 1), Date(2027, 6, 30));
  company.Prompts().Answers({Answer::Ok});
  // The reset dialog is labelled with the current period name. The accepted year renames the
  // period in both the state and setup, moves prdend, and regenerates fifty periods.
  EXPECT_TRUE(profile.ResetAccountingPeriod());
  EXPECT_EQ(dialogs.seen_reset_label, "01/01/2026 - 12/31/2026");
  EXPECT_EQ(s.period_name, "07/01/2026 - 06/30/2027");
  Result setup = company.Db().Query("select nmperiode,prdstart,prdend from setup");
  EXPECT_EQ(setup.First().Text("nmperiode"), "07/01/2026 - 06/30/2027");
  EXPECT_EQ(setup.First().DateValue("prdend"), Date(2027, 6, 30));
  EXPECT_EQ(company.Db().Query("select * from sysperiod").RowCount(), 50u);
}

TEST(PeriodSwitch, ListsTheCompanyThenItsArchivesOnly) {
  CompanyDatabase company("abc");
  ScriptedProfileDialogs dialogs;
  CompanyProfile(company.Main(), dialogs).WriteNewProfile({"ABC", "A", "", Date(2024, 1, 1), Date(2024, 12, 31)});
  Connection& db = company.Db();
  // The live company's setup says period 3, so the first choice carries curgen 3.
  db.Execute("update setup set nmperiode='current', curgen=3");
  // Two archives follow the live code plus '_' and digits. The two decoys are one with a longer
  // code and one without the underscore. Each copy gets a single setup row naming itself, with
  // curgen 1 for the first archive and 2 for the rest.
  for (const std::string archive : {"tstabc_0001", "tstabc_0002", "tstabcd_01", "tstabcx01"}) {
    db.Execute("drop database if exists ?", {Ident{archive}});
    db.Execute("create database ?", {Ident{archive}});
    NullProgress progress;
    CopyDatabase(company.Main().State(), "tstabc", archive, progress);
    db.Execute("delete from ?", {Ident{archive + ".setup"}});
    db.Execute("insert into ?(nmperiode,curgen) values (?,?)",
               {Ident{archive + ".setup"}, archive, archive == "tstabc_0001" ? 1 : 2});
  }
  // Only the live company and the two '_' archives are listed, live one first; the decoys are left
  // out.
  auto rows = ListPeriodChoices(company.Main());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].database, "tstabc");
  EXPECT_EQ(rows[0].period, 3);
  EXPECT_EQ(rows[1].database, "tstabc_0001");
  EXPECT_EQ(rows[2].database, "tstabc_0002");

  company.Main().State().open_period = 3;
  // Choosing an archive moves the connection and the state to that database and views its curgen,
  // 1, while the open period stays 3. It also leaves the state read-only.
  ApplyPeriodChoice(company.Main(), rows[1]);
  const AppState& s = company.Main().State();
  EXPECT_EQ(s.company_db, "tstabc_0001");
  EXPECT_EQ(s.viewed_period, 1);
  EXPECT_TRUE(s.ReadOnly());
  EXPECT_EQ(s.period_start, Date(2024, 1, 1));
  EXPECT_EQ(company.Db().CurrentDatabase(), "tstabc_0001");
  // The two decoy databases are dropped here.
  for (const std::string archive : {"tstabcd_01", "tstabcx01"})
    company.Db().Execute("drop database if exists ?", {Ident{archive}});
}

TEST(CopyDatabase, CopiesEveryTableWithItsRowsAndViews) {
  CompanyDatabase company("copysrc");
  Connection& db = company.Db();
  ScriptedProfileDialogs dialogs;
  CompanyProfile(company.Main(), dialogs).WriteNewProfile({"Src", "A", "", Date(2024, 1, 1), Date(2024, 12, 31)});
  // A non-ASCII name with a quote checks that text reaches the copy unchanged.
  db.Execute("insert into users(nouser,becreff,usrname) values (?,1,?)", {"ADM", "Ünïcode 'name'"});
  db.Execute("create view vusers as select nouser from users");
  // Views that read other views are copied after them, whatever their names.
  db.Execute("create view avusers as select nouser from vusers");
  // The ledger views, gl_balance among them, are created so the copy has to carry them too.
  RunViewScript(db);
  const std::string target = company.Name() + "_0001";
  db.Execute("create database ?", {Ident{target}});
  NullProgress progress;
  CopyDatabase(company.Main().State(), company.Name(), target, progress);
  Connection copy(test::TestParams(target));
  // Every base table of the source must hold the same number of rows in the copy.
  for (Row row : db.Query("show full tables where table_type='BASE TABLE'")) {
    std::string table = row.Text(size_t{0});
    auto count = [&](Connection& c) {
      return c.Query("select count(*) from ?", {Ident{table}}).First().Int(size_t{0});
    };
    EXPECT_EQ(count(copy), count(db)) << table;
  }
  EXPECT_EQ(copy.Query("select usrname from users").First().Text("usrname"), "Ünïcode 'name'");
  // The copied view reads the copy, not the source.
  db.Execute("delete from users");
  EXPECT_EQ(copy.Query("select * from vusers").RowCount(), 1u);
  EXPECT_EQ(copy.Query("select * from avusers").RowCount(), 1u);
  // count(*) always yields one row, so this only proves the copied gl_balance view can be queried.
  EXPECT_EQ(copy.Query("select count(*) from gl_balance").RowCount(), 1u);
}

}  // namespace
}  // namespace tolvek

namespace tolvek {
namespace {

TEST(CompanyProfile, ChangeCompanyNameUpdatesTheProfileAndTheState) {
  CompanyDatabase company("rename");
  ScriptedProfileDialogs dialogs;
  CompanyProfile profile(company.Main(), dialogs);
  profile.WriteNewProfile({"Old Name", "Old street", "", Date(2026, 1, 1), Date(2026, 12, 31)});
  AppState& s = company.Main().State();
  s.period_start = Date(2026, 1, 1);
  s.period_end = Date(2026, 12, 31);
  // On a cancelled dialog the preset shows the current name and the fiscal end from the state,
  // with the period fields locked.
  EXPECT_FALSE(profile.ChangeCompanyName());  // cancelled
  EXPECT_EQ(dialogs.seen.company, "Old Name");
  EXPECT_FALSE(dialogs.seen_period_editable);
  EXPECT_EQ(dialogs.seen.fiscal_end, Date(2026, 12, 31));
  dialogs.answer = CompanyProfileInput{"New 'Name'", "", "", Date(), Date()};
  EXPECT_THROW(profile.ChangeCompanyName(), UserError);  // address line 1 is required
  dialogs.answer->addr1 = "New street";
  // The quoted name is stored as typed, both in the state and in setup.
  EXPECT_TRUE(profile.ChangeCompanyName());
  EXPECT_EQ(s.company_name, "New 'Name'");
  EXPECT_EQ(company.Db().Query("select company, addr1 from setup").First().Text("company"), "New 'Name'");
}

}  // namespace
}  // namespace tolvek
