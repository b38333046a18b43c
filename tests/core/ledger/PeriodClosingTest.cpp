// Year-end closing: the archive, the carried balances and documents, the refusals, and the
// report and recovery of a failure part-way.
#include <gtest/gtest.h>

#include <functional>

#include "core/base/Clock.h"
#include "core/database/Periods.h"
#include "core/db/Script.h"
#include "core/ledger/LockDate.h"
#include "core/ledger/PeriodClosing.h"
#include "support/CompanyDatabase.h"

namespace tolvek {
namespace {

// Expectations go through Decimal::Parse so they compare as Decimal values with what Row::Dec
// returns.
Decimal D(const char* text) { return Decimal::Parse(text); }

// Records each UI hook PeriodClosing calls as a fixed label in calls, so tests can check the order
// the closing drives them in; confirm is the answer the periods dialog gives.
class RecordingHooks : public ClosingHooks {
 public:
  void CloseAllScreens() override { calls.push_back("close screens"); }
  bool ConfirmPeriods(const ClosingDialog& dialog) override {
    // The label carries both period names, so the success test can check the dialog offers closing
    // 01/01/2026 - 12/31/2026 into 01/01/2027 - 12/31/2027.
    calls.push_back("periods " + dialog.closed_period + " > " + dialog.next_period);
    return confirm;
  }
  void ReloadDataModules() override { calls.push_back("reload"); }
  void EndApplication() override { calls.push_back("end"); }
  std::vector<std::string> calls;
  bool confirm = true;
};

// Records the progress lines; a test may act when a given line is shown the first time.
class RecordingProgress : public Progress {
 public:
  void Start(const std::string& caption, const std::string& line2, int) override {
    lines.push_back(caption + " | " + line2);
  }
  void Step(const std::string& line3, int) override {
    lines.push_back(line3);
    if (on_line && line3 == trigger_line) {
      // The action is moved out and on_line reset before it runs, so it fires at most once even if
      // the line shows again or the action itself leads to another Step; a moved-from
      // std::function is not guaranteed empty, hence the explicit nullptr.
      auto action = std::move(on_line);
      on_line = nullptr;
      action();
    }
  }
  void Finish() override {}
  std::vector<std::string> lines;
  std::string trigger_line;
  std::function<void()> on_line;
};

class PeriodClosingTest : public ::testing::Test {
 protected:
  // The fixed clock puts today at 2027-01-20, after the 2026 year being closed; J3, B5, KK3 and
  // the Y row of dptrans fall between the year end and that day.
  PeriodClosingTest()
      : company_("closing"), clock_(std::make_shared<FixedClock>(Date(2027, 1, 20))) {
    Connection& db = company_.Db();
    db.Execute("insert into setup(company,curgen,decdigit) values ('PT C',1,2)");
    StatementBatch periods;
    // Generates the 2026 periods; the state set at the end of the constructor marks period 1 as
    // both open and viewed.
    GeneratePeriods(db, periods, Date(2026, 1, 1), Date(2026, 12, 31), kDefaultDateFormat);
    periods.Run(db);
    db.Execute("insert into nextrec(id) values (1)");
    // lrthnglb names 3300, the account the year's result ends up in; clearing it makes the closing
    // refuse with kNoRetainedEarnings.
    db.Execute("insert into glsetup(lracc,lrthn,lrthnglb) values ('3400','3100','3300')");
    db.Execute(
        "insert into glacc(acccode,accname,isgeneral,acctype,tipeacc,subtipeacc,currency,initbal) "
        "values ('1000','ASSETS',1,'Balance Sheet',1,0,'USD',0),"
        "('1101','CASH',0,'Balance Sheet',1,10,'USD',500),"
        "('1201','BANK',0,'Balance Sheet',1,20,'USD',0),"
        "('3100','CURRENT EARNINGS',0,'Balance Sheet',9,0,'USD',-200),"
        "('3300','RETAINED',0,'Balance Sheet',10,0,'USD',-300),"
        "('3400','NET EARNINGS',0,'Balance Sheet',8,0,'USD',0),"
        "('4100','SALES',0,'Income Statement',11,0,'USD',0),"
        "('6100','EXPENSE',0,'Income Statement',13,0,'USD',0)");
    // Journals: a sale of 1000 and an expense of 400 in the year, an expense of 70 after its end.
    db.Execute(
        "insert into gljrl(becreff,nojurnal,tgljurnal,sourceid,totaldb,totalcr) values "
        "(1,'J1','2026/03/01','GENERAL',1000,1000),(2,'J2','2026/06/01','GENERAL',400,400),"
        "(3,'J3','2027/01/02','GENERAL',70,70)");
    // Traced year-end figures: cash 1101 is 500 + 1000 = 1500, bank 1201 is 0 - 400 = -400 (J3
    // falls after the end); sales -1000 and expense 400 give a result of -600, which with 3100's
    // -200 and 3300's -300 puts -1100 in 3300 while 3100, 3400, 4100 and 6100 restart at 0.
    db.Execute(
        "insert into gltrn(becreff,nourut,acccode,amtdb,amtcr) values "
        "(1,1,'1101',1000,0),(1,2,'4100',0,1000),"
        "(2,1,'6100',400,0),(2,2,'1201',0,400),(3,1,'6100',70,0),(3,2,'1101',0,70)");
    // Bills: B1 1000 with 400 paid in the year, B2 paid in full, B3 paid only after the end,
    // B4 a cash purchase, B5 dated after the end, D1 an open debit note, B6 open and locked.
    db.Execute(
        "insert into icbym(nofaktur,becreff,tipe,suppid,tglfaktur,jlhtotal,lastpaid,iscash,"
        "islocked,posted,isapmodul) values "
        "('B1',11,'1','V1','2026/05/01',1000,0,0,0,0,1),"
        "('B2',12,'1','V1','2026/05/02',500,0,0,0,1,1),"
        "('B3',13,'1','V1','2026/11/01',300,null,0,0,1,1),"
        "('B4',14,'1','V1','2026/05/03',200,0,1,0,1,1),"
        "('B5',15,'1','V1','2027/01/03',90,0,0,0,1,1),"
        "('D1',16,'2','V1','2026/09/01',50,0,0,0,1,1),"
        "('B6',17,'1','V1','2026/10/01',80,0,0,1,1,0)");
    // Invoices: S1 800 with 300 paid, S2 paid by a cheque replacement receipt, S3 a used
    // credit note.
    db.Execute(
        "insert into icslm(nofaktur,becreff,tipe,custid,tglfaktur,jlhtotal,lastpaid,iscash,"
        "posted,isarmodul) values "
        "('S1',21,'1','C1','2026/04/01',800,0,0,1,1),('S2',22,'1','C1','2026/04/02',100,0,0,1,1),"
        "('S3',23,'2','C1','2026/04/03',60,0,0,1,1)");
    // KK1 and KK2 pay B1 and B2 within the year; KK3 pays B3 only after the end and is still
    // unposted; KM1 and KM2 receive for the invoices.
    db.Execute(
        "insert into kasbank(nobukti,becreff,tglbukti,transtype,type,jumlah,posted) values "
        "('KK1',101,'2026/07/01','2','2',400,1),('KK2',102,'2026/08/01','2','2',500,1),"
        "('KK3',103,'2027/01/05','2','2',100,0),('KM1',201,'2026/04/15','1','2',240,1),"
        "('KM2',202,'2026/04/20','7','4',100,1)");
    // Each row ties a kasbank becreff to a document it settles; only the 103 row for B3 stays in
    // the company, since its payment falls after the end.
    db.Execute(
        "insert into invoice(becreff,nofaktur,amount,paid,type) values (101,'B1',400,400,'F'),"
        "(102,'B2',500,500,'F'),(103,'B3',100,100,'F'),(201,'S1',300,300,'F'),"
        "(201,'S3',-60,-60,'K'),(202,'S2',100,100,'F')");
    // avncost rows follow their kasbank becreff: the 5 under KM1 goes with it into the archive,
    // the 7 under KK3 stays.
    db.Execute("insert into avncost(becreff,acccode,jumlah) values (201,'4100',5),(103,'6100',7)");
    // After closing only the 'N' rows, G1 here and GO1 below, remain in the company; G2 and GO2
    // are dropped.
    db.Execute(
        "insert into giroin(nogiro,becreff,status,nilaigiro) values "
        "('G1',201,'N',50),('G2',201,'C',60)");
    db.Execute(
        "insert into giroout(nogiro,becreff,status,nilaigiro) values "
        "('GO1',101,'N',70),('GO2',101,'T',80)");
    // dptrans goes to the archive only up to the end date but stays whole in the company, so X
    // ends up in both and Y only in the company.
    db.Execute(
        "insert into dptrans(tanggal,tipe,reffid,debet) values "
        "('2026/06/01','1','X',10),('2027/01/10','1','Y',20)");
    // Rows dated in the year (11, 21) move to the archive; 15, dated after the end, is the only
    // one left in the company.
    db.Execute(
        "insert into sthist(becreff,tipetrans,nourut,tanggal) values "
        "(11,1,1,'2026/05/01'),(15,1,1,'2027/01/03'),"
        "(21,3,1,'2026/04/01')");
    // The closing takes its period from this state; moving viewed_period off open_period makes it
    // refuse.
    AppState& s = company_.Main().State();
    s.open_period = s.viewed_period = 1;
    s.period_start = Date(2026, 1, 1);
    s.period_end = Date(2026, 12, 31);
    // This user is the one recorded in the lock date history that the closing writes.
    s.user_id = "ADMIN";
  }

  // Queues one Yes for the opening question on every call, so a test can run the closing again
  // after a failure; own lists the program's own connections, which the in-use check ignores.
  bool Close(std::vector<Connection*> own = {}) {
    company_.Prompts().Answers({Answer::Yes});
    PeriodClosing closing(company_.Main(), hooks_, progress_, std::move(own));
    return closing.Run();
  }
  // Walks the prompt log from the end so the latest error wins; gives an empty string when no
  // error was shown.
  std::string LastError() {
    for (auto it = company_.Prompts().Log().rbegin(); it != company_.Prompts().Log().rend(); ++it)
      if (it->kind == "error") return it->text;
    return {};
  }
  // Collects the first column of each row as text, so a whole table compares with one vector.
  static std::vector<std::string> Column(Connection& db, const std::string& statement) {
    std::vector<std::string> values;
    for (Row r : db.Query(statement)) values.push_back(r.Text(size_t{0}));
    return values;
  }
  // Uses a fresh connection because the closing ends the session and leaves company_.Db() closed.
  void ExpectClosedCompany() {
    Connection live(test::TestParams(company_.Name()));
    EXPECT_EQ(live.Query("select curgen from setup").First().Int("curgen"), 2);
    EXPECT_EQ(live.Query("select nmperiode from setup").First().Text("nmperiode"),
              "01/01/2027 - 12/31/2027");
    // Only J3, dated after the end, stays, with its two lines.
    EXPECT_EQ(Column(live, "select nojurnal from gljrl"), (std::vector<std::string>{"J3"}));
    EXPECT_EQ(Column(live, "select concat(becreff,'/',nourut) from gltrn order by nourut"),
              (std::vector<std::string>{"3/1", "3/2"}));
    const std::vector<std::pair<std::string, std::string>> balances{
        {"1101", "1500"}, {"1201", "-400"}, {"3100", "0"}, {"3300", "-1100"},
        {"3400", "0"},    {"4100", "0"},    {"6100", "0"}};
    for (const auto& [account, balance] : balances)
      EXPECT_EQ(
          live.Query("select initbal from glacc where acccode=?", {account}).First().Dec("initbal"),
          D(balance.c_str()))
          << account;
    // Bill rows read as nofaktur, lastprd, isapmodul, lastpaid, islocked: B1 keeps the 400 paid in
    // the year, B3 restarts at 0 because KK3 is after the end, B5 dated after the end alone has
    // lastprd 0, B6 stays locked and comes out with isapmodul 1, while B2 (paid in full) and B4
    // (cash) are gone.
    EXPECT_EQ(
        Column(live,
               "select concat(nofaktur,' ',lastprd,' ',isapmodul,' ',round(lastpaid),' ',islocked) "
               "from icbym order by nofaktur"),
        (std::vector<std::string>{"B1 1 1 400 0", "B3 1 1 0 0", "B5 0 1 0 0", "B6 1 1 0 1",
                                  "D1 1 1 0 0"}));
    // S1 keeps its 300 paid; S2, settled in the year, and the used credit note S3 are dropped.
    EXPECT_EQ(
        Column(
            live,
            "select concat(nofaktur,' ',lastprd,' ',round(lastpaid)) from icslm order by nofaktur"),
        (std::vector<std::string>{"S1 1 300"}));
    EXPECT_EQ(Column(live, "select nobukti from kasbank"), (std::vector<std::string>{"KK3"}));
    EXPECT_EQ(Column(live, "select nofaktur from invoice"), (std::vector<std::string>{"B3"}));
    EXPECT_EQ(Column(live, "select round(jumlah) from avncost"), (std::vector<std::string>{"7"}));
    EXPECT_EQ(Column(live, "select nogiro from giroin"), (std::vector<std::string>{"G1"}));
    EXPECT_EQ(Column(live, "select nogiro from giroout"), (std::vector<std::string>{"GO1"}));
    EXPECT_EQ(Column(live, "select reffid from dptrans order by reffid"),
              (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(Column(live, "select becreff from sthist"), (std::vector<std::string>{"15"}));
    // Every carried document comes out posted, including B1 and KK3, which were inserted unposted.
    for (const char* table : {"icbym", "icslm", "kasbank"})
      EXPECT_TRUE(live.Query("select * from ? where posted<>1", {Ident{table}}).Empty()) << table;
    // No closing marker is left after success; the failure tests show one remaining after a
    // failure.
    EXPECT_TRUE(
        live.Query("select * from myproperties where id=?", {kClosingMarkerProperty}).Empty());
  }
  void ExpectArchive() {
    // The archive is a database named after the company with a _0001 suffix, and it keeps
    // generation 1.
    Connection archive(test::TestParams(company_.Name() + "_0001"));
    EXPECT_EQ(archive.Query("select curgen from setup").First().Int("curgen"), 1);
    EXPECT_EQ(Column(archive, "select nojurnal from gljrl order by nojurnal"),
              (std::vector<std::string>{"J1", "J2"}));
    // Items dated after the end stay out of the archive: J3's lines, KK3 with its invoice and
    // avncost rows, and B5.
    EXPECT_TRUE(archive.Query("select * from gltrn where becreff=3").Empty());
    EXPECT_EQ(Column(archive, "select nobukti from kasbank order by nobukti"),
              (std::vector<std::string>{"KK1", "KK2", "KM1", "KM2"}));
    EXPECT_EQ(Column(archive, "select nofaktur from icbym order by nofaktur"),
              (std::vector<std::string>{"B1", "B2", "B3", "B4", "B6", "D1"}));
    EXPECT_TRUE(archive.Query("select * from invoice where becreff=103").Empty());
    EXPECT_TRUE(archive.Query("select * from avncost where becreff=103").Empty());
    EXPECT_EQ(Column(archive, "select reffid from dptrans"), (std::vector<std::string>{"X"}));
    EXPECT_EQ(Column(archive, "select becreff from sthist order by becreff"),
              (std::vector<std::string>{"11", "21"}));
    // The archive's balance views hold the traced year-end figures: 1500 for cash and -600 for the
    // result.
    EXPECT_EQ(
        archive.Query("select curbal from gl_balance where acccode='1101'").First().Dec("curbal"),
        D("1500"));
    EXPECT_EQ(archive.Query("select curbal from gl_profitloss").First().Dec("curbal"), D("-600"));
    EXPECT_TRUE(
        archive.Query("select * from myproperties where id=?", {kClosingMarkerProperty}).Empty());
  }

  test::CompanyDatabase company_;
  ScopedClock clock_;
  RecordingHooks hooks_;
  RecordingProgress progress_;
};

TEST_F(PeriodClosingTest, ClosesIntoTheArchiveAndCarriesBalancesAndOpenDocuments) {
  ASSERT_TRUE(Close()) << LastError();
  // The hooks run in this order: screens closed, periods dialog, reload of the data modules, end
  // of the application.
  EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"close screens",
                                                    "periods 01/01/2026 - 12/31/2026 > "
                                                    "01/01/2027 - 12/31/2027",
                                                    "reload", "end"}));
  const auto& log = company_.Prompts().Log();
  // The first prompt is the closing question under the caption close; the last is an inform
  // message naming the new period.
  EXPECT_EQ(log.front().text, closing_message::kAskClosing);
  EXPECT_EQ(log.front().caption, "close");
  EXPECT_EQ(log.back().kind, "inform");
  EXPECT_EQ(log.back().text, PeriodClosing::DoneMessage("01/01/2027 - 12/31/2027"));
  EXPECT_NE(
      std::find(
          progress_.lines.begin(), progress_.lines.end(),
          "closing book | closing book for current accounting year...\r\nending date: 12/31/2026"),
      progress_.lines.end());
  // Each of the four passes reports its own line; the failure tests show pass 1 building the
  // archive and pass 3 changing the company.
  for (const char* pass : {"pass 1 of 4", "pass 2 of 4", "pass 3 of 4", "pass 4 of 4"})
    EXPECT_NE(std::find(progress_.lines.begin(), progress_.lines.end(), pass),
              progress_.lines.end())
        << pass;
  EXPECT_FALSE(company_.Db().IsOpen());  // the session ends with the closing
  ExpectClosedCompany();
  ExpectArchive();
}

TEST_F(PeriodClosingTest, DeclinedQuestionOrDialogChangesNothing) {
  company_.Prompts().Answers({Answer::No});
  PeriodClosing closing(company_.Main(), hooks_, progress_);
  EXPECT_FALSE(closing.Run());
  // Only close screens was recorded, so the question comes after the screens are closed and a No
  // stops the run before the periods dialog.
  EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"close screens"}));
  hooks_.confirm = false;
  // A declined periods dialog also returns false; neither refusal raises curgen or creates the
  // archive.
  EXPECT_FALSE(Close());
  EXPECT_EQ(company_.Db().Query("select curgen from setup").First().Int("curgen"), 1);
  EXPECT_TRUE(company_.Db().Query("show databases like 'tstclosing\\_0001'").Empty());
}

TEST_F(PeriodClosingTest, RefusesWhenTheArchiveExistsOrAnotherConnectionUsesTheCompany) {
  Connection server(test::TestParams("mysql"));
  server.Execute("create database tstclosing_0001");
  server.Execute("create table tstclosing_0001.keep (id int)");
  // An archive database that exists without a closing marker makes the run refuse, and it is not
  // touched.
  EXPECT_FALSE(Close());
  EXPECT_NE(LastError().find("the archive database tstclosing_0001 already exists !"),
            std::string::npos)
      << LastError();
  EXPECT_EQ(server.Query("show tables from tstclosing_0001").RowCount(), 1u);  // left alone
  server.Execute("drop database tstclosing_0001");

  // Any other open connection to the company makes the closing refuse.
  Connection other(test::TestParams(company_.Name()));
  EXPECT_FALSE(Close());
  EXPECT_NE(LastError().find("is still in use by other connections"), std::string::npos)
      << LastError();
  Connection& db = company_.Db();
  // The refusals come before anything is written: curgen is still 1, all three journals remain, no
  // marker and no archive exist.
  EXPECT_EQ(db.Query("select curgen from setup").First().Int("curgen"), 1);
  EXPECT_EQ(db.Query("select * from gljrl").RowCount(), 3u);
  EXPECT_TRUE(db.Query("select * from myproperties where id=?", {kClosingMarkerProperty}).Empty());
  EXPECT_TRUE(server.Query("show databases like 'tstclosing\\_0001'").Empty());
  // The program's own data-module connections do not count.
  ASSERT_TRUE(Close({&other})) << LastError();
  ExpectClosedCompany();
}

TEST_F(PeriodClosingTest, RefusesOutsideTheOpenPeriodAndWithoutRetainedEarnings) {
  // Viewing period 2 while 1 is open gives kNotOpenPeriod; an empty lrthnglb then gives
  // kNoRetainedEarnings.
  company_.Main().State().viewed_period = 2;
  EXPECT_FALSE(Close());
  EXPECT_EQ(LastError(), closing_message::kNotOpenPeriod);
  company_.Main().State().viewed_period = 1;
  company_.Db().Execute("update glsetup set lrthnglb=''");
  EXPECT_FALSE(Close());
  EXPECT_EQ(LastError(), closing_message::kNoRetainedEarnings);
  EXPECT_EQ(company_.Db().Query("select curgen from setup").First().Int("curgen"), 1);
}

TEST_F(PeriodClosingTest, FailureWhileArchivingNamesTheStepAndARerunBuildsTheArchiveAgain) {
  Connection& db = company_.Db();
  // Without its stock history table the company copies into an archive that lacks it too.
  db.Execute("rename table sthist to sthist_away");
  // With sthist gone, pass 1 fails on the bills step for tstclosing_0001; the error names the pass
  // and the step and says the company is unchanged.
  EXPECT_FALSE(Close());
  const std::string error = LastError();
  EXPECT_NE(
      error.find(
          "closing book failed at pass 1 of 4, step \"removing bills dated after the end date from "
          "tstclosing_0001\""),
      std::string::npos)
      << error;
  EXPECT_NE(error.find("the company data has not been changed"), std::string::npos) << error;
  EXPECT_EQ(db.Query("select curgen from setup").First().Int("curgen"), 1);
  EXPECT_EQ(db.Query("select * from gljrl").RowCount(), 3u);
  // The marker stays at Archiving; with it the rerun rebuilds tstclosing_0001 instead of refusing,
  // as happens for an archive without a marker.
  EXPECT_EQ(ReadClosingMarker(db).stage, ClosingStage::Archiving);

  db.Execute("rename table sthist_away to sthist");
  ASSERT_TRUE(Close()) << LastError();
  ExpectClosedCompany();
  ExpectArchive();
}

TEST_F(PeriodClosingTest, FailureInTheCompanyPassIsRepeatedFromTheArchive) {
  // The stock history goes away just as the company's pass starts.
  progress_.trigger_line = "pass 3 of 4";
  // The saboteur connection exists only while pass 3 runs and is closed when the lambda returns.
  progress_.on_line = [this]() {
    Connection saboteur(test::TestParams(company_.Name()));
    saboteur.Execute("rename table sthist to sthist_away");
  };
  EXPECT_FALSE(Close());
  const std::string error = LastError();
  EXPECT_NE(error.find("pass 3 of 4, step \"carrying the open bills forward\""), std::string::npos)
      << error;
  EXPECT_NE(error.find("closed only in part"), std::string::npos) << error;
  Connection& db = company_.Db();
  // The Archived marker and 3300 already at -1100 show that the balances were carried before the
  // failing bills step.
  EXPECT_EQ(ReadClosingMarker(db).stage, ClosingStage::Archived);
  EXPECT_EQ(db.Query("select initbal from glacc where acccode='3300'").First().Dec("initbal"),
            D("-1100"));

  db.Execute("rename table sthist_away to sthist");
  progress_.lines.clear();
  // The rerun goes on from the Archived marker, so pass 1's line never appears; the end result
  // still matches a clean run.
  ASSERT_TRUE(Close()) << LastError();
  // The archive was kept: only the company's passes ran again.
  EXPECT_EQ(std::find(progress_.lines.begin(), progress_.lines.end(), "pass 1 of 4"),
            progress_.lines.end());
  ExpectClosedCompany();
  ExpectArchive();
}

}  // namespace
}  // namespace tolvek

namespace tolvek {
namespace {

TEST_F(PeriodClosingTest, YearEndClosingLocksTheBooksUpToTheClosedYearsEnd) {
  ASSERT_TRUE(Close()) << LastError();
  Connection live(test::TestParams(company_.Name()));
  // The closing moves the lock date to the closed year's end and writes one history entry, from
  // null, under the state's user.
  EXPECT_EQ(ReadLockDate(live), Date(2026, 12, 31));
  const std::vector<LockDateChange> history = LockDateHistory(live);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].userid, "ADMIN");
  EXPECT_TRUE(history[0].from.IsNull());
  EXPECT_EQ(history[0].to, Date(2026, 12, 31));
}

TEST_F(PeriodClosingTest, YearEndClosingKeepsALaterLockDate) {
  // A lock date already past the year end, 2027-01-31, is kept, and the closing adds no history
  // entry beyond this move.
  ASSERT_TRUE(MoveLockDate(company_.Db(), "BOSS", Date(2027, 1, 31)));
  ASSERT_TRUE(Close()) << LastError();
  Connection live(test::TestParams(company_.Name()));
  EXPECT_EQ(ReadLockDate(live), Date(2027, 1, 31));
  EXPECT_EQ(LockDateHistory(live).size(), 1u);
}

}  // namespace
}  // namespace tolvek
