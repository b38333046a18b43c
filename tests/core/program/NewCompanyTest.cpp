// The new company wizard and the account-list templates: template files and archives, the
// shipped charts loaded into the preview database and into a company, the page checks and
// their messages, and Finish up to the first user's login.
#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/AccountTemplates.h"
#include "core/program/NewCompany.h"
#include "core/state/Settings.h"
#include "core/users/Users.h"
#include "core/database/Properties.h"
#include "support/CompanyDatabase.h"

namespace fs = std::filesystem;

namespace tolvek {
namespace {

using test::AppFolder;
using test::CompanyDatabase;

// The entries the shipped data folder must list, in the order ListAccountTemplates returns them.
// Several tests compare against the whole vector, so a new shipped chart must be added here as
// well.
const std::vector<std::string> kShippedTemplates = {"GENERAL", "SERVICE COMPANY", "TRADING COMPANY"};

// Runs the action and returns the text of a UserError it throws, or an empty string when it
// returns normally. Any other exception goes on to the test. So an empty result means no
// user-facing refusal, and the page-check cases rely on that.
std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const UserError& e) {
    return e.what();
  }
  return {};
}

// An archive holding the given members (name, text), written with minizip directly so that
// tests can make archives the program never writes.
void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& members) {
  // A fatal assertion in this void helper leaves only the helper, not the test. A failed open or
  // member header therefore ends the writing early, and the test goes on to check the archive it
  // has.
  zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zf, nullptr);
  for (const auto& [name, text] : members) {
    zip_fileinfo info{};
    // Each member is deflated at level 9 with no extra fields or comment. The name is stored as
    // given, so a name holding a slash makes a member inside a folder, which the nested case
    // needs.
    ASSERT_EQ(zipOpenNewFileInZip64(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 0), ZIP_OK);
    zipWriteInFileInZip(zf, text.data(), static_cast<unsigned>(text.size()));
    zipCloseFileInZip(zf);
  }
  zipClose(zf, nullptr);
}

// ---- template files and archives ----

TEST(AccountTemplates, ListShowsEntriesAndFindsFilesWithoutRegardToCase) {
  // AppFolder keeps the files apart from the shipped data. Entries are file names in upper case
  // with underscores turned into spaces. Three files are left out of the expected list: notes.txt
  // and the two names that begin with lower-case templ. Templ_upper.dat, which differs only in the
  // case of that prefix, is kept.
  AppFolder app(false);
  fs::create_directories(app.File("mydata"));
  const std::string script = "delete from glacc;\n";
  for (const char* file : {"retail_store.dat", "template_x.dat", "templ.dat", "Templ_upper.dat",
                           "notes.txt", "WHOLESALE.DAT"})
    WriteTemplateArchive(app.File(std::string("mydata/") + file), "x.sql", script);
  EXPECT_EQ(ListAccountTemplates(app.Path()),
            (std::vector<std::string>{"RETAIL STORE", "TEMPL UPPER", "WHOLESALE"}));
  // The lookup ignores case and turns the spaced entry back into its underscored file name, so
  // "wholesale" finds WHOLESALE.DAT. An unknown entry returns an empty path instead of throwing,
  // and a folder that does not exist lists nothing.
  EXPECT_EQ(fs::path(FindTemplateArchive(app.Path(), "RETAIL STORE")).filename(), "retail_store.dat");
  EXPECT_EQ(fs::path(FindTemplateArchive(app.Path(), "wholesale")).filename(), "WHOLESALE.DAT");
  EXPECT_EQ(FindTemplateArchive(app.Path(), "MISSING"), "");
  EXPECT_TRUE(ListAccountTemplates(app.File("nowhere")).empty());
}

TEST(AccountTemplates, ArchiveRoundTripAndDamagedArchives) {
  AppFolder app(false);
  fs::create_directories(app.File("mydata"));
  const std::string script = "delete from glacc;\ninsert into glacc(acccode) values ('1');\n";
  WriteTemplateArchive(app.File("mydata/retail_store.dat"), "retail_store.sql", script);
  // A freshly written archive gives back exactly the script that was put in.
  EXPECT_EQ(LoadTemplateScript(app.Path(), "RETAIL STORE"), script);
  // Renamed after it was made: its one script is still found.
  fs::rename(app.File("mydata/retail_store.dat"), app.File("mydata/shop.dat"));
  EXPECT_EQ(LoadTemplateScript(app.Path(), "SHOP"), script);

  // With two top-level .sql members neither one is taken. The message then names the member the
  // loader looks for, the entry name followed by .sql.
  WriteZip(app.File("mydata/two.dat"), {{"a.sql", script}, {"b.sql", script}});
  EXPECT_EQ(MessageOf([&] { LoadTemplateScript(app.Path(), "TWO"); }), "file TWO.sql not found !");
  // Since the folder member is skipped, other.sql is the only candidate and is returned although
  // its name does not match the entry.
  WriteZip(app.File("mydata/nested.dat"), {{"dir/nested.sql", "drop table x;"}, {"other.sql", script}});
  EXPECT_EQ(LoadTemplateScript(app.Path(), "NESTED"), script) << "members with folders are skipped";
  // A file that is not an archive gives a read error naming the file in the case it has on disk. A
  // missing entry's message uses the upper-case entry name with .dat.
  app.Write("mydata/broken.dat", "not an archive");
  EXPECT_EQ(MessageOf([&] { LoadTemplateScript(app.Path(), "BROKEN"); }),
            "unable to read account list broken.dat !");
  EXPECT_EQ(MessageOf([&] { LoadTemplateScript(app.Path(), "NONE"); }), "file NONE.dat not found !");
}

TEST(AccountTemplates, ScriptsMayOnlyLoadTheChartTables) {
  // Forms that pass: an unconditional delete from a chart table, backtick-quoted names, doubled
  // quotes and semicolons inside literals, negative decimals, NULL, several value rows, insert
  // ignore, line comments and double-quoted strings.
  const std::vector<std::string> accepted = {
      "delete from glacc", "DELETE FROM `myproperties`",
      "insert into glacc(acccode,accname,accdb) values ('A''1','x;y',-1.5)",
      "insert ignore into currency(currency,currrate) values ('USD',1),('EUR',NULL)",
      "-- a comment\ninsert into glsetup(lracc) values (\"3\")"};
  for (const std::string& script : accepted) EXPECT_NO_THROW(CheckTemplateScript(script)) << script;
  // Each script breaks one rule. Examples are a table outside the chart set, a delete with a where
  // clause, update, drop, an insert without a column list, a sub-select, a second statement after
  // a semicolon outside a literal, and an unterminated literal. All of them give the same message.
  const std::vector<std::string> refused = {
      "drop database tstx", "delete from users", "delete from glacc where acccode='1'",
      "update glacc set accname='x'", "insert into users(nouser) values ('X')",
      "insert into glacc(acccode) select nouser from users",
      "insert into glacc(acccode) values ((select usrpwd from users limit 1))",
      "insert into glacc(acccode) values (1); drop table users", "insert into glacc values ('1')",
      "insert into glacc(acccode) values ('unterminated)"};
  for (const std::string& script : refused)
    EXPECT_EQ(MessageOf([&] { CheckTemplateScript(script); }), "invalid account list template !") << script;
}

TEST(AccountTemplates, PreviewTakesOnlyTheCheckedAccountInserts) {
  // Statements are split on semicolons and trimmed of CR, newline and leading spaces. Upper case
  // and backticks around glacc are accepted, while the delete and the currency insert are dropped.
  // A statement that spans lines keeps its inner newline.
  EXPECT_EQ(
      PreviewStatements("delete from glacc;\r\nINSERT INTO GLACC(a) values (1);\r\n"
                        "insert into currency(currency) values ('X');\n"
                        "  insert into `glacc`(a) values (2);\ninsert into glacc(a)\n values (3);"),
      (std::vector<std::string>{"INSERT INTO GLACC(a) values (1)",
                                "insert into `glacc`(a) values (2)",
                                "insert into glacc(a)\n values (3)"}));
  // The whole script is checked before anything is returned. One refused statement therefore fails
  // the preview even though the glacc insert before it would pass on its own.
  EXPECT_EQ(
      MessageOf([] { PreviewStatements("insert into glacc(a) values (1);\ndrop table users;"); }),
      "invalid account list template !");
}

// A template whose comments hold account lines followed by statements of their own: the check
// never sees inside a comment, so neither may the preview (it runs as the server's root).
TEST(AccountTemplates, PreviewNeverRunsStatementsHiddenInComments) {
  CompanyDatabase company("tplhide", false);
  const std::string victim = company.Name() + "x";
  Connection& db = company.Db();
  // The victim database and user are reset first, so leftovers from an earlier run cannot decide
  // the checks below.
  db.Execute("drop database if exists ?", {Ident{victim}});
  db.Execute("create database ?", {Ident{victim}});
  db.Execute("drop user if exists 'tplintruder'@'%'");
  const std::string script =
      "delete from glacc;\n"
      "insert into glacc(acccode,accname) values ('1100','Cash');\n"
      "/*\ninsert into glacc(acccode) values ('9'); drop database " +
      victim +
      ";\n"
      "insert into glacc(acccode) values ('8'); create user 'tplintruder'@'%' identified by 'x';\n"
      "insert into glacc(acccode) values ('7'); grant all on *.* to 'tplintruder'@'%' with grant "
      "option;\n*/\n"
      "insert into glacc(acccode,accname) values ('1200','Bank') /*! ; drop database " +
      victim + " */;\n";
  EXPECT_NO_THROW(CheckTemplateScript(script)) << "comments are not statements";
  // Only the two visible account lines may come back. The codes 9, 8 and 7 inside the comment must
  // not appear.
  const std::vector<PreviewAccount> accounts = PreviewTemplate(company.Main().State(), script);
  ASSERT_EQ(accounts.size(), 2u);
  EXPECT_EQ(accounts[0].acccode, "1100");
  EXPECT_EQ(accounts[1].acccode, "1200");
  // Both server-wide effects are checked directly: the victim database must still exist, and no
  // such user may have been created.
  EXPECT_FALSE(db.Query("show databases like ?", {victim}).Empty()) << "the database was dropped";
  EXPECT_TRUE(db.Query("select user from mysql.user where user='tplintruder'").Empty())
      << "a user was created";
  db.Execute("drop database if exists ?", {Ident{victim}});
  db.Execute("drop user if exists 'tplintruder'@'%'");
}

// ---- the shipped charts ----

struct Account {
  // One glacc row with the columns the chart rules check. code is acccode, and the integers are
  // the row's flags, class, level and group.
  std::string code, name, acctype, currency, uplevel;
  int accdb, isgeneral, tipeacc, poslevel, subtipeacc, ischeque;
};

// Keyed by acccode. std::map keeps the keys in string order, and the parent check in
// ExpectSoundChart walks accounts in that order.
std::map<std::string, Account> ReadChart(Connection& db) {
  std::map<std::string, Account> chart;
  for (Row r : db.Query("select * from glacc order by acccode"))
    chart[r.Text("acccode")] = {r.Text("acccode"), r.Text("accname"), r.Text("acctype"), r.Text("currency"),
                                r.Text("uplevel"), int(r.Int("accdb")), int(r.Int("isgeneral")),
                                int(r.Int("tipeacc")), int(r.Int("poslevel")), int(r.Int("subtipeacc")),
                                int(r.Int("ischeque"))};
  return chart;
}

// Maps an account group (subtipeacc) to the class (tipeacc) it must carry. The listed groups have
// fixed classes and any other group up to 50 gives class 1. Anything else gives -1, which no
// stored class equals, so an unknown group fails. Examples: 140 gives 9, 30 gives 1, 160 gives -1.
int ClassOfGroup(int group) {
  static const std::map<int, int> kClasses = {{60, 2}, {70, 3}, {80, 4}, {90, 4}, {100, 5}, {110, 6},
      {120, 7}, {130, 10}, {140, 9}, {150, 8}, {500, 50}, {510, 55}, {520, 51}, {530, 54}, {540, 53}};
  auto it = kClasses.find(group);
  return it != kClasses.end() ? it->second : (group <= 50 ? 1 : -1);
}

// The rules every shipped chart keeps, checked on the company it was loaded into.
void ExpectSoundChart(Connection& db, const std::string& entry) {
  SCOPED_TRACE(entry);
  std::map<std::string, Account> chart = ReadChart(db);
  // A chart of 40 accounts or fewer stops the check at once, since a near-empty chart would pass
  // every per-account rule trivially.
  ASSERT_GT(chart.size(), 40u);
  std::map<int, std::vector<std::string>> by_class;
  std::vector<const Account*> headers;  // the open header per level, in code order
  std::set<int> levels;
  for (const auto& [code, a] : chart) {
    by_class[a.tipeacc].push_back(code);
    levels.insert(a.poslevel);
    EXPECT_EQ(a.tipeacc, ClassOfGroup(a.subtipeacc)) << code;
    // Classes below 50 are balance sheet, and 50 and up are income statement, which matches groups
    // from 500 mapping to classes 50 to 55.
    EXPECT_EQ(a.acctype, a.tipeacc < 50 ? "Balance Sheet" : "Income Statement") << code;
    // The code-order parent (nearest earlier header of a lower level) is the stored uplevel.
    while (!headers.empty() && headers.back()->poslevel >= a.poslevel) headers.pop_back();
    // Example: with header 1 at level 1 and header 11 at level 2 open, a level-3 account must name
    // 11. A following level-1 account pops both and must have an empty uplevel.
    EXPECT_EQ(a.uplevel, headers.empty() ? "" : headers.back()->code) << code;
    // Only headers are pushed, so a detail account is never taken as a parent. Pointers into the
    // map stay valid because the map is not changed during the walk.
    if (a.isgeneral == 1) headers.push_back(&a);
    if (a.isgeneral == 1) {
      EXPECT_NE(a.subtipeacc, 10) << "a header is never a register: " << code;
    }
    // For each detail account the uplevel chain is followed upward. Every step must land on an
    // existing header, and the chain must end at a level-1 header.
    if (a.isgeneral == 0) {
      std::string at = code;
      // The 20-hop cap bounds the walk, so a cyclic chain cannot hang the test.
      for (int hops = 0; !chart.at(at).uplevel.empty() && hops < 20; ++hops) {
        // The assertion stops the helper when a parent code is missing, because the chart.at call
        // on the next step would throw.
        ASSERT_TRUE(chart.count(chart.at(at).uplevel)) << code;
        at = chart.at(at).uplevel;
        EXPECT_EQ(chart.at(at).isgeneral, 1) << code;
      }
      EXPECT_EQ(chart.at(at).poslevel, 1) << code;
      EXPECT_EQ(chart.at(at).isgeneral, 1) << code << " must end at a top-level header";
    }
  }
  EXPECT_GE(levels.size(), 3u);
  // Classes 8, 9 and 10 must each have exactly one account, and the single glsetup row must name
  // those same accounts.
  for (int cls : {8, 9, 10}) EXPECT_EQ(by_class[cls].size(), 1u) << "class " << cls;
  Result setup = db.Query("select lracc,lrthn,lrthnglb from glsetup");
  ASSERT_EQ(setup.RowCount(), 1u);
  EXPECT_EQ(setup.First().Text("lracc"), by_class[8].at(0));
  EXPECT_EQ(setup.First().Text("lrthn"), by_class[9].at(0));
  EXPECT_EQ(setup.First().Text("lrthnglb"), by_class[10].at(0));
  // Counts the detail accounts in one group with the given cheque flag. Group 10 needs a
  // non-cheque account, and group 20 needs both a cheque and a non-cheque account.
  auto registers = [&](int group, int cheque) {
    return std::count_if(chart.begin(), chart.end(), [&](const auto& e) {
      return e.second.isgeneral == 0 && e.second.subtipeacc == group && e.second.ischeque == cheque;
    });
  };
  EXPECT_GE(registers(10, 0), 1);
  EXPECT_GE(registers(20, 0), 1);
  EXPECT_GE(registers(20, 1), 1);
  // Each listed property must hold the code of an existing detail account, so a code missing from
  // the chart or a header code fails.
  for (unsigned id : {7502u, 7505u, 7507u, 7508u, 7511u, 7512u, 7513u, 7514u}) {
    const std::string value = PropertyValue(db, id);
    ASSERT_TRUE(chart.count(value)) << "property " << id << " = " << value;
    EXPECT_EQ(chart.at(value).isgeneral, 0) << "property " << id;
  }
  // Any other non-empty property in the 7500 to 7599 range must also point at a detail account.
  // Properties 7513 and 7514 must in addition be cheque accounts.
  for (Row r : db.Query("select id,strdesc from myproperties where id between 7500 and 7599 and strdesc<>''"))
    EXPECT_TRUE(chart.count(r.Text("strdesc")) && chart.at(r.Text("strdesc")).isgeneral == 0) << r.Int("id");
  for (unsigned id : {7513u, 7514u}) EXPECT_EQ(chart.at(PropertyValue(db, id)).ischeque, 1) << id;
}

TEST(ShippedTemplates, ListedInNameOrder) {
  EXPECT_EQ(ListAccountTemplates(test::ShippedDataFolder()), kShippedTemplates);
}

TEST(ShippedTemplates, LoadIntoThePreviewDatabase) {
  CompanyDatabase company("tplview", false);
  const AppState& state = company.Main().State();
  for (const std::string& entry : kShippedTemplates) {
    SCOPED_TRACE(entry);
    // Each entry is read from the application folder the main connection's state holds.
    const std::string script = LoadTemplateScript(state.app_folder, entry);
    std::vector<PreviewAccount> accounts = PreviewTemplate(state, script);
    // Every insert the statement filter keeps becomes exactly one preview account, returned sorted
    // by code.
    EXPECT_EQ(accounts.size(), PreviewStatements(script).size());
    EXPECT_TRUE(std::is_sorted(accounts.begin(), accounts.end(),
                               [](const auto& a, const auto& b) { return a.acccode < b.acccode; }));
    for (int cls : {8, 9, 10})
      EXPECT_EQ(std::count_if(accounts.begin(), accounts.end(), [cls](const auto& a) { return a.tipeacc == cls; }), 1);
    // The preview table lives in the test database, and it must be gone after each template.
    EXPECT_TRUE(company.Db().Query("show tables from test like 'glacc'").Empty()) << "the preview table is dropped";
  }
}

TEST(ShippedTemplates, LoadIntoACompanyAndHoldSoundCharts) {
  CompanyDatabase company("tplload");
  company.Main().ConnectMain(company.Name());
  // The charts are installed one after another into the same company, and each is checked straight
  // after its install. The query below therefore reads the last one installed, TRADING COMPANY.
  for (const std::string& entry : kShippedTemplates) {
    InstallTemplate(company.Db(), LoadTemplateScript(company.Main().State().app_folder, entry));
    ExpectSoundChart(company.Db(), entry);
  }
  // The trading chart keeps a bank account in a foreign currency, with its currency row.
  Result foreign = company.Db().Query(
      "select g.acccode, c.currrate from glacc g join currency c on c.currency=g.currency "
      "where g.subtipeacc=20 and g.isgeneral=0 and g.currency<>'USD'");
  // Exactly one detail bank account (group 20) in a currency other than USD, joined to its own
  // currency row, with a rate above zero.
  ASSERT_EQ(foreign.RowCount(), 1u);
  EXPECT_GT(foreign.First().Dec("currrate"), Decimal::FromInt(0));
}

// ---- the wizard's pages ----

class WizardTest : public ::testing::Test {
 protected:
  // The fixed clock sets today's date for the fixture's life. The default fiscal start is then the
  // first day of that month and the default end the last day of that year.
  WizardTest() : company_("wizard", false), clock_(std::make_shared<FixedClock>(Date(2026, 5, 20))) {}
  // Every page filled so that Finish can run.
  void FillAll(NewCompanyWizard& w) {
    w.SetCompanyName("Maju Jaya");
    w.SetAddress("Jl. Merdeka 1", "");
    w.SetUserId("admin");
    w.SetUserName("Site Admin");
    w.SetPassword("secret");
    // The upper-case verification is accepted against the lower-case password, since Finish later
    // runs with these values and the lower-case password logs in.
    w.SetVerifyPassword("SECRET");
    // The lower-case code is stored upper case, as IDR after Finish.
    w.SetCurrency("idr", "Rupiah", "Rp");
  }
  CompanyDatabase company_;
  ScopedClock clock_;
};

TEST_F(WizardTest, StartsOnTheFirstPageWithTheDefaults) {
  NewCompanyWizard w(company_.Main());
  const NewCompanyInput& in = w.Input();
  EXPECT_EQ(w.CurrentPage(), NewCompanyWizard::kFirst);
  EXPECT_EQ(w.WindowCaption(), "new company setup wizard");
  EXPECT_FALSE(w.BackEnabled());
  EXPECT_EQ(w.NextCaption(), "Next >");
  EXPECT_TRUE(in.use_default_folder);
  EXPECT_EQ(in.decimals, 2);
  EXPECT_TRUE(in.neg_par && in.show_all_dec && in.backup_auto && !in.online_backup);
  EXPECT_EQ(in.date_format, "mm-dd-yyyy");
  EXPECT_EQ(in.backup_last, 10);
  // Both fiscal defaults come from the fixed clock, not from the real date.
  EXPECT_EQ(in.fiscal_start, Date(2026, 5, 1));
  EXPECT_EQ(in.fiscal_end, Date(2026, 12, 31));
  EXPECT_EQ(w.Templates(), kShippedTemplates);
  EXPECT_EQ(in.template_entry, "GENERAL");
  EXPECT_EQ(WizardDateFormats().size(), 16u);
  EXPECT_FALSE(w.DefaultLocation().empty());
}

TEST_F(WizardTest, NextChecksThePageAndBackDoesNot) {
  NewCompanyWizard w(company_.Main());
  // The first two pages need no input. Next returns false while the wizard stays open, so two
  // calls reach the profile page.
  for (int page = 0; page < 2; ++page) EXPECT_FALSE(w.Next());
  EXPECT_EQ(w.WindowCaption(), "new company setup wizard - Company Profile");
  // Next throws the page's message and leaves the current page as it was.
  EXPECT_EQ(MessageOf([&] { w.Next(); }), "please enter your company name !");
  EXPECT_EQ(w.CurrentPage(), NewCompanyWizard::kProfile);
  // Back moves one page without checking anything.
  w.Back();
  EXPECT_EQ(w.CurrentPage(), NewCompanyWizard::kDataFolder);
  FillAll(w);
  while (w.CurrentPage() < NewCompanyWizard::kFinish) EXPECT_FALSE(w.Next());
  EXPECT_EQ(w.NextCaption(), "Finish");
  EXPECT_EQ(w.WindowCaption(), "new company setup wizard - Finish");
  EXPECT_TRUE(w.BackEnabled());
}

TEST_F(WizardTest, PageChecksInOrderWithTheirMessages) {
  struct Case {
    const char* name;
    int page;
    std::function<void(NewCompanyWizard&)> change;
    std::string message;  // empty: the page passes
  };
  // Each case starts from a fully filled wizard and changes one thing, so a message proves that
  // one field is checked on that page. A name of one space is refused, so input is trimmed. Either
  // address line is enough. FTP fields are checked only with online backup on. A start equal to
  // the end passes, while a start after it fails.
  const std::vector<Case> cases = {
      {"no folder", 1, [](auto& w) { w.SetUseDefaultFolder(false); }, "please select your data folder !"},
      {"default folder", 1, [](auto& w) { w.SetUseDefaultFolder(true); }, ""},
      {"no company", 2, [](auto& w) { w.SetCompanyName(" "); }, "please enter your company name !"},
      {"no address", 2, [](auto& w) { w.SetAddress("", " "); }, "please enter your company address !"},
      {"line 2 only", 2, [](auto& w) { w.SetAddress("", "Blok C"); }, ""},
      {"no user id", 3, [](auto& w) { w.SetUserId(""); }, "please enter your user id !"},
      {"no user name", 3, [](auto& w) { w.SetUserName(""); }, "please enter user name !"},
      {"no password", 3, [](auto& w) { w.SetPassword(""); }, "please enter user password !"},
      {"no verification", 3, [](auto& w) { w.SetVerifyPassword(""); }, "please enter user password !"},
      {"different", 3, [](auto& w) { w.SetVerifyPassword("other"); }, "verify password error !"},
      {"tolvek server", 5, [](auto& w) { w.SetOnlineBackup(true); w.SetOnlineTarget(OnlineBackupTarget::Tolvek); }, ""},
      {"own server", 5, [](auto& w) { w.SetOnlineBackup(true); w.SetOnlineTarget(OnlineBackupTarget::MyOwn); },
       "please enter your ftp server !"},
      {"own, no user", 5, [](auto& w) { w.SetOnlineBackup(true); w.SetOnlineTarget(OnlineBackupTarget::MyOwn); w.SetFtp("ftp.x", "", "p"); },
       "please enter ftp user id !"},
      {"own, no password", 5, [](auto& w) { w.SetOnlineBackup(true); w.SetOnlineTarget(OnlineBackupTarget::MyOwn); w.SetFtp("ftp.x", "u", ""); },
       "please enter ftp password !"},
      {"own server, online off", 5, [](auto& w) { w.SetOnlineTarget(OnlineBackupTarget::MyOwn); }, ""},
      {"no code", 6, [](auto& w) { w.SetCurrency("", "Rupiah", "Rp"); }, "please enter currency code !"},
      {"no name", 6, [](auto& w) { w.SetCurrency("IDR", "", "Rp"); }, "please enter currency name !"},
      {"no symbol", 6, [](auto& w) { w.SetCurrency("IDR", "Rupiah", ""); }, "please enter currency symbol !"},
      {"no start", 7, [](auto& w) { w.SetFiscalStart(Date()); }, "please enter starting entry date !"},
      {"no end", 7, [](auto& w) { w.SetFiscalEnd(Date()); }, "please enter end fiscal date of accounting period !"},
      {"reversed", 7, [](auto& w) { w.SetFiscalStart(Date(2027, 1, 1)); }, "error fiscal date !"},
      {"one day", 7, [](auto& w) { w.SetFiscalStart(Date(2026, 12, 31)); }, ""},
  };
  // A fresh wizard per case keeps one case's change from reaching the next.
  for (const Case& c : cases) {
    NewCompanyWizard w(company_.Main());
    FillAll(w);
    c.change(w);
    EXPECT_EQ(MessageOf([&] { w.CheckPage(c.page); }), c.message) << c.name;
  }
}

TEST_F(WizardTest, ChosenDataFolderIsCreatedOrRefused) {
  NewCompanyWizard w(company_.Main());
  w.SetUseDefaultFolder(false);
  // With a chosen folder, the check creates a subfolder named after the company inside it.
  w.SetDataFolder(company_.Folder().File("data/"));
  EXPECT_NO_THROW(w.CheckPage(NewCompanyWizard::kDataFolder));
  EXPECT_TRUE(fs::is_directory(company_.Folder().File("data/" + company_.Name())));
  // A plain file in the folder's place cannot become a directory, so the check refuses it.
  company_.Folder().Write("plainfile", "x");
  w.SetDataFolder(company_.Folder().File("plainfile"));
  EXPECT_EQ(MessageOf([&] { w.CheckPage(NewCompanyWizard::kDataFolder); }), "unable to create data folder !");
  w.SetUseDefaultFolder(true);
  EXPECT_EQ(w.Input().data_folder, "") << "checking the box clears the folder";
}

TEST_F(WizardTest, FieldsAvailableByTheirSwitches) {
  NewCompanyWizard w(company_.Main());
  // The folder field is editable only once the default folder is switched off.
  EXPECT_FALSE(w.DataFolderEnabled());
  w.SetUseDefaultFolder(false);
  EXPECT_TRUE(w.DataFolderEnabled());
  w.SetBackupAuto(false);
  EXPECT_FALSE(w.BackupLastEnabled());
  // online on, target -> targets, ftp server/user, ftp password
  struct Case { bool on; OnlineBackupTarget target; bool targets, ftp, password; };
  // Each row gives the online switch and target, then the expected states. The target list follows
  // the switch, the FTP server and user need a target other than None, and the FTP password needs
  // the own-server target.
  for (const Case& c : {Case{false, OnlineBackupTarget::MyOwn, false, false, false},
                        Case{true, OnlineBackupTarget::None, true, false, false},
                        Case{true, OnlineBackupTarget::Tolvek, true, true, false},
                        Case{true, OnlineBackupTarget::MyOwn, true, true, true}}) {
    w.SetOnlineBackup(c.on);
    w.SetOnlineTarget(c.target);
    EXPECT_EQ(w.OnlineTargetsEnabled(), c.targets);
    EXPECT_EQ(w.FtpServerEnabled(), c.ftp);
    EXPECT_EQ(w.FtpUserEnabled(), c.ftp);
    EXPECT_EQ(w.FtpPasswordEnabled(), c.password);
  }
  w.SetOwnAccountList(true);
  EXPECT_FALSE(w.TemplateListEnabled());
  // Typed identifiers are upper case and keep to their lengths.
  w.SetUserId("someone_with_a_long_id");
  EXPECT_EQ(w.Input().user_id, "SOMEONE_WITH_A_LONG_");
  // Out-of-range numbers are clamped: 9 decimals become 4 and a backup count of 0 becomes 1.
  w.SetDecimals(9);
  w.SetBackupLast(0);
  EXPECT_EQ(w.Input().decimals, 4);
  EXPECT_EQ(w.Input().backup_last, 1);
  // Only formats in WizardDateFormats are taken. Any other format throws, naming the format as
  // typed.
  EXPECT_EQ(MessageOf([&] { w.SetDateFormat("yyyy.mm.dd"); }), "unknown date format yyyy.mm.dd !");
}

TEST_F(WizardTest, SampleFormatsAndNextYearLabel) {
  NewCompanyWizard w(company_.Main());
  // With the defaults, two decimals and negatives in parentheses, the negative sample shows as
  // (4,567.00).
  EXPECT_EQ(w.AmountFormat(), "#,##0.00;(#,##0.00)");
  EXPECT_EQ(w.Samples().at(1).displayed_text, "(4,567.00)");
  w.SetDecimals(0);
  w.SetShowAllDecimals(false);
  // With no decimals and without showing all decimals, the format keeps the thousands separator.
  // The value text is the bare number and the display adds the separator.
  EXPECT_EQ(w.AmountFormat(), ",0;(,0)");
  std::vector<FormatSample> samples = w.Samples();
  ASSERT_EQ(samples.size(), 4u);
  EXPECT_EQ(samples[0].value_text, "4567");
  EXPECT_EQ(samples[0].displayed_text, "4,567");
  EXPECT_EQ(samples[1].value_text, "-4567");

  // The label starts on the day after the fiscal end and ends one year after that end, in the
  // chosen format. An end on 29 February gives a next end on 28 February, and no end gives an
  // empty label.
  w.SetDateFormat("dd-mm-yyyy");
  w.SetFiscalStart(Date(2024, 7, 1));
  w.SetFiscalEnd(Date(2025, 6, 30));
  EXPECT_EQ(w.NextFiscalLabel(), "01-07-2025 to 30-06-2026");
  w.SetFiscalEnd(Date(2028, 2, 29));
  EXPECT_EQ(w.NextFiscalLabel(), "01-03-2028 to 28-02-2029");
  w.SetFiscalEnd(Date());
  EXPECT_EQ(w.NextFiscalLabel(), "");
}

TEST_F(WizardTest, ViewAccountListShowsTheChosenTemplate) {
  NewCompanyWizard w(company_.Main());
  w.SetTemplate("SERVICE COMPANY");
  std::vector<PreviewAccount> accounts = w.ViewAccountList();
  ASSERT_FALSE(accounts.empty());
  // The service chart's first account by code is 10000, whose class ReportClassName shows as
  // current assets.
  EXPECT_EQ(accounts.front().acccode, "10000");
  EXPECT_EQ(ReportClassName(accounts.front().tipeacc), "current assets");
  // SetTemplate refuses an entry that is not in the list at once, before any page check.
  EXPECT_EQ(MessageOf([&] { w.SetTemplate("NO SUCH LIST"); }), "account list NO SUCH LIST not found !");
}

// ---- Finish ----

class NoUserDialogs : public UserDialogs {
 public:
  // Both dialogs return no input, so any prompt the login service raises is answered as if
  // cancelled.
  std::optional<FirstUserInput> EnterFirstUser() override { return std::nullopt; }
  std::optional<LoginInput> EnterLogin(const std::string&) override { return std::nullopt; }
};

TEST_F(WizardTest, FinishCreatesAWholeCompanyWhoseFirstUserLogsIn) {
  // The settings file is written before the wizard is made. Finish later stores the data-folder
  // flag in this same file.
  WriteSettings(company_.Folder().Path(), "~" + company_.Name() + "~1~~19~h~20~3306~21~~22~T~23~root~24~");
  NewCompanyWizard w(company_.Main());
  FillAll(w);
  w.SetUseDefaultFolder(false);
  w.SetDataFolder(company_.Folder().File("data"));
  w.SetDecimals(0);
  w.SetNegativeInParentheses(false);
  w.SetDateFormat("dd/mm/yyyy");
  w.SetBackupLast(7);
  w.SetBackupFolder("/srv/backup");
  w.SetOnlineBackup(true);
  w.SetOnlineTarget(OnlineBackupTarget::MyOwn);
  w.SetFtp("ftp.example.org", "me", "Ftp-Secret");
  w.SetFiscalStart(Date(2026, 5, 1));
  w.SetFiscalEnd(Date(2027, 4, 30));
  w.SetTemplate("TRADING COMPANY");
  // Next returns true only once Finish has run. Any page refusal throws and fails the test.
  while (!w.Next()) {
  }
  EXPECT_EQ(company_.Main().Db().Params().database, "mysql") << "the main connection is not touched";
  EXPECT_TRUE(company_.Main().State().data_folder_flag);
  // The data-folder flag is set in the running state and is also read back from the settings file.
  EXPECT_EQ(ParseServerSettings(ReadSettings(company_.Folder().Path())).data_folder_flag, true);

  company_.Main().ConnectMain(company_.Name());
  Connection& db = company_.Db();
  Result setup_rows = db.Query("select * from setup");
  Row setup = setup_rows.First();
  // The company name is stored upper case, while the address is kept as typed.
  EXPECT_EQ(setup.Text("company"), "MAJU JAYA");
  EXPECT_EQ(setup.Text("addr1"), "Jl. Merdeka 1");
  EXPECT_EQ(setup.Int("newusers"), 2);
  EXPECT_EQ(setup.Int("curgen"), 1);
  EXPECT_EQ(setup.Int("decdigit"), 0);
  EXPECT_EQ(setup.Int("negpar"), 0);
  EXPECT_EQ(setup.Int("showalldec"), 1);
  EXPECT_EQ(setup.Text("datefmt"), "dd/mm/yyyy");
  EXPECT_EQ(setup.Int("backupauto"), 1);
  EXPECT_EQ(setup.Int("backuplast"), 7);
  EXPECT_EQ(setup.Text("backupfolder"), "/srv/backup");
  EXPECT_EQ(setup.Int("ib_internetbackup"), 1);
  EXPECT_EQ(setup.Int("ib_tolvekserver"), 0);
  EXPECT_EQ(setup.Text("ib_ftp"), "ftp.example.org");
  EXPECT_EQ(setup.Text("ib_user"), "me");
  // The FTP password is stored ciphered, and only the deciphering tied to the application folder
  // gives the typed text back.
  EXPECT_EQ(setup.Text("ib_pwd").find("Ftp-Secret"), std::string::npos) << "never stored in the clear";
  EXPECT_EQ(DecipherBackupPassword(company_.Folder().Path(), setup.Text("ib_pwd")), "Ftp-Secret");

  Result periods = db.Query("select curgen,startdate,enddate,nmperiode from sysperiod order by curgen");
  // Finish writes 50 fiscal periods. The second starts a year after the first and is named in the
  // chosen date format.
  ASSERT_EQ(periods.RowCount(), 50u);
  EXPECT_EQ(periods[1].Text("nmperiode"), "01/05/2027 - 30/04/2028");

  Result users = db.Query("select nouser,becreff,isfirst,usrname,usrpwd from users");
  ASSERT_EQ(users.RowCount(), 1u);
  // The first user's id and name are upper-cased and the user is marked as first. The password is
  // not stored as its upper-case text.
  EXPECT_EQ(users.First().Text("nouser"), "ADMIN");
  EXPECT_EQ(users.First().Int("isfirst"), 1);
  EXPECT_EQ(users.First().Text("usrname"), "SITE ADMIN");
  EXPECT_EQ(users.First().Text("usrpwd").find("SECRET"), std::string::npos);
  // The first user (becreff 1) gets exactly one right per module.
  EXPECT_EQ(db.Query("select count(*) as n from userright where becreff=1").First().Int("n"),
            db.Query("select count(*) as n from module").First().Int("n"));

  Result currency = db.Query("select currency,description,currsymbol,userid,currrate from currency");
  ASSERT_EQ(currency.RowCount(), 1u);
  EXPECT_EQ(currency.First().Text("currency"), "IDR");
  EXPECT_EQ(currency.First().Text("userid"), "ADMIN");
  // Unlike the bare install above, after Finish no account keeps a currency other than the local
  // one, the trading chart's foreign bank account included.
  EXPECT_EQ(db.Query("select count(*) as n from glacc where currency<>'IDR'").First().Int("n"), 0);
  EXPECT_GT(db.Query("select count(*) as n from glacc").First().Int("n"), 40);
  EXPECT_EQ(PropertyValue(db, property::kLocalCurrency), "IDR");
  // Exactly the default properties are written, no more and no fewer.
  EXPECT_EQ(db.Query("select count(*) as n from myproperties").First().Int("n"),
            static_cast<int64_t>(DefaultProperties().size()));
  ExpectSoundChart(db, "TRADING COMPANY after Finish");

  NoUserDialogs dialogs;
  NullProgress progress;
  UserService users_service(company_.Main(), dialogs, progress);
  // A wrong password is refused. The lower-case password as typed logs in and sets the user number
  // to 1.
  EXPECT_FALSE(users_service.TryLogin({"ADMIN", "wrong"}));
  EXPECT_TRUE(users_service.TryLogin({"ADMIN", "secret"}));
  EXPECT_EQ(company_.Main().State().user_number, 1);

  // A second Finish stops at the creation of the database, which exists now.
  EXPECT_THROW(w.Finish(), DbError);
}

TEST_F(WizardTest, OwnAccountListLeavesTheChartEmpty) {
  NewCompanyWizard w(company_.Main());
  FillAll(w);
  w.SetOwnAccountList(true);
  // Finish is called directly, with no page walk before it.
  w.Finish();
  // A separate connection to the new database reads what Finish wrote.
  Connection db(test::TestParams(company_.Name()));
  // With its own list chosen, the company gets no accounts but still has its currency, one glsetup
  // row, and the default date format. The FTP password is empty because online backup stays off.
  EXPECT_EQ(db.Query("select count(*) as n from glacc").First().Int("n"), 0);
  EXPECT_EQ(db.Query("select currency from currency").First().Text("currency"), "IDR");
  EXPECT_EQ(db.Query("select count(*) as n from glsetup").First().Int("n"), 1);
  EXPECT_EQ(db.Query("select datefmt from setup").First().Text("datefmt"), "mm-dd-yyyy");
  EXPECT_EQ(db.Query("select ib_pwd from setup").First().Text("ib_pwd"), "");
  EXPECT_EQ(PropertyValue(db, property::kLocalCurrency), "IDR");
}

}  // namespace
}  // namespace tolvek
