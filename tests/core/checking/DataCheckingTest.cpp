// Data checking over a small company whose journals were written by their own modules: the
// journals come back exactly as those modules wrote them, the manual and the locked ones are
// left alone, and the opening balances are rebuilt only from an archive that exists.
#include <memory>
#include <string>
#include <vector>

#include "CheckingFixture.h"
#include "core/base/Errors.h"
#include "core/checking/DataChecking.h"
#include "core/ledger/LockDate.h"

namespace tolvek {
namespace {

// Records what the window would show.
struct RecordedView : DataCheckingView {
  std::vector<int> overall;
  std::vector<std::string> stages;
  int last_step = 0;
  // Each note with the number of overall-bar moves made before it came.
  std::vector<std::pair<size_t, std::string>> notes;
  void Overall(int position) override { overall.push_back(position); }
  void Note(const std::string& text) override { notes.emplace_back(overall.size(), text); }
  void Stage(const std::string& label, int maximum) override { stages.push_back(label + "/" + std::to_string(maximum)); }
  void Step(int position) override { last_step = position; }
  void Pause(int) override {}
};

class DataCheckingTest : public CheckingFixture {
 protected:
  DataCheckingTest() : CheckingFixture("datacheck") {}

  std::unique_ptr<DataChecking> Checking(const Date& from, const Date& to) {
    auto checking = std::make_unique<DataChecking>(*gl_, *docs_, *cash_, State());
    checking->from = from;
    checking->to = to;
    return checking;
  }
};

TEST_F(DataCheckingTest, EveryJournalIsWrittenAgainExactlyAndTheManualOneSurvives) {
  const std::vector<std::string> before = Journals();
  ASSERT_EQ(db().Query("select count(*) as n from gljrl").First().Int("n"), 8);
  // Lost, half-written and wrongly posted journals of each module.
  Damage("R1");
  Damage("GI1");
  Damage("INV1");
  db().Execute("delete t from gltrn t join gljrl j on j.becreff=t.becreff where j.nojurnal='T1' and t.nourut=2");
  db().Execute("update gltrn t join gljrl j on j.becreff=t.becreff set t.acccode='4100' "
               "where j.nojurnal in ('BIL1','P1','GO1') and t.nourut=1");
  RecordedView view;
  auto checking = Checking(Date(2026, 1, 1), Date(2026, 3, 31));
  checking->Start(view);
  EXPECT_EQ(Journals(), before);
  EXPECT_TRUE(checking->Done());
  EXPECT_EQ(checking->CloseCaption(), "done");
  EXPECT_TRUE(checking->Notes().empty());
  EXPECT_EQ(view.overall, (std::vector<int>{0, 1, 2, 3}));
  // Stage 2 counts the 3 vouchers, the 2 cleared cheques and the 2 documents of the range.
  EXPECT_EQ(view.stages, (std::vector<std::string>{"step 1: preparing/2", "step 2/7", "step 3/0"}));
  // The lost journals were not there to remove; the cheques' journals count as cash ones.
  std::vector<std::string> counts;
  for (const DataCheckingCount& c : checking->Summary().journals)
    counts.push_back(c.source + " " + std::to_string(c.removed) + "/" + std::to_string(c.written));
  EXPECT_EQ(counts, (std::vector<std::string>{"cash receipts 0/2", "cash payments 2/2", "fund transfer 1/1",
                                              "receivable 0/1", "credit note 0/0", "payable 1/1", "debit note 0/0"}));
  const std::string text = SummaryText(checking->Summary());
  EXPECT_EQ(text.rfind(data_checking::kSummaryHeading, 0), 0u) << text;
  EXPECT_NE(text.find("\r\n  cash payments: 2 / 2\r\n"), std::string::npos) << text;
}

TEST_F(DataCheckingTest, JournalsOfOtherSourcesAreKept) {
  JournalPosting& posting = gl_->Posting();
  const int64_t j = posting.CreateJournal("FA1", source::kFixedAsset, "depreciation", Date(2026, 2, 28));
  posting.AddJournalLine(j, "5100", "depreciation", D("10"), Decimal(), "", Decimal(), Decimal());
  posting.AddJournalLine(j, "1000", "depreciation", Decimal(), D("10"), "", Decimal(), Decimal());
  posting.PostJournal(j);
  const std::vector<std::string> before = Journals();
  RecordedView view;
  Checking(Date(2026, 1, 1), Date(2026, 12, 31))->Start(view);
  EXPECT_EQ(Journals(), before);
}

TEST_F(DataCheckingTest, StepThreeCountsVouchersStillWithoutJournal) {
  // A payment of a type stage 2 does not post, its journal gone: stage 3 finds it.
  db().Execute("update kasbank set type='9' where nobukti='P1'");
  Damage("P1");
  RecordedView view;
  Checking(Date(2026, 1, 1), Date(2026, 1, 31))->Start(view);
  EXPECT_EQ(view.stages.back(), "step 3/1");
}

TEST_F(DataCheckingTest, NothingDatedInTheLockedRangeIsTouched) {
  ASSERT_TRUE(MoveLockDate(db(), "BOSS", Date(2026, 1, 31)));
  Damage("R1");                                   // January: stays lost
  Damage("INV1");                                 // February: written again
  RecordedView view;
  auto checking = Checking(Date(2026, 1, 1), Date(2026, 3, 31));
  checking->Start(view);
  EXPECT_EQ(JournalCount("R1"), 0);
  EXPECT_EQ(JournalCount("P1"), 1);
  EXPECT_EQ(JournalCount("JV1"), 1);
  EXPECT_EQ(JournalCount("INV1"), 1);
  ASSERT_EQ(checking->Notes().size(), 1u);
  EXPECT_NE(checking->Notes()[0].find("locked"), std::string::npos) << checking->Notes()[0];
  EXPECT_TRUE(checking->Done());
  // The cut is told as the run starts, before the first bar moves, and stays in the summary.
  ASSERT_EQ(view.notes.size(), 1u);
  EXPECT_EQ(view.notes[0].first, 0u);
  EXPECT_EQ(view.notes[0].second, checking->Notes()[0]);
  EXPECT_NE(SummaryText(checking->Summary()).find(checking->Notes()[0]), std::string::npos);
  // January's receipt and payment were neither removed nor written.
  EXPECT_EQ(checking->Summary().journals[0].written, 1);  // the February cheque only
  EXPECT_EQ(checking->Summary().journals[1].removed, 1);  // the March cheque only
}

TEST_F(DataCheckingTest, AJournalInTheLockedBooksStopsTheRunWithTheLockMessage) {
  // The voucher was moved out of the locked month by hand; its journal stayed inside it.
  db().Execute("update kasbank set tglbukti='2026/02/15' where nobukti='R1'");
  ASSERT_TRUE(MoveLockDate(db(), "BOSS", Date(2026, 1, 31)));
  RecordedView view;
  auto checking = Checking(Date(2026, 2, 1), Date(2026, 3, 31));
  try {
    checking->Start(view);
    FAIL() << "no error";
  } catch (const UserError& e) {
    EXPECT_EQ(e.what(), LockDateMessage(db(), Date(2026, 1, 31)));
  }
  EXPECT_TRUE(checking->Failed());
  EXPECT_FALSE(checking->Ready());
  EXPECT_FALSE(checking->CloseEnabled());
  EXPECT_EQ(JournalCount("R1"), 1);
}

// A reversed range ran the three stages over nothing and said "done"; a range outside the
// working period ran without a word.
TEST_F(DataCheckingTest, ARangeWithoutDatesReversedOrOutsideThePeriodRunsNothing) {
  const std::string outside = OutsidePeriodMessage(db(), Date(2026, 1, 1), Date(2026, 12, 31));
  const struct {
    Date from, to;
    std::string message;
  } cases[] = {
      {Date(), Date(2026, 1, 31), data_checking::kNoRange},
      {Date(2026, 1, 31), Date(2026, 1, 1), "the end date is before the start date !"},
      {Date(2025, 12, 1), Date(2026, 1, 31), outside},
      {Date(2026, 12, 1), Date(2027, 1, 1), outside},
      {Date(2027, 1, 1), Date(2027, 1, 31), outside},
  };
  Damage("R1");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message + (c.from.IsNull() ? std::string() : " from " + c.from.Format("yyyy/mm/dd")));
    RecordedView view;
    auto checking = Checking(c.from, c.to);
    try {
      checking->Start(view);
      ADD_FAILURE() << "no error";
    } catch (const UserError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
    EXPECT_TRUE(checking->Ready());
    EXPECT_TRUE(view.overall.empty());
    EXPECT_EQ(JournalCount("R1"), 0);
  }
}

TEST_F(DataCheckingTest, PartiesAndDocumentsTakeTheirAccounts) {
  db().Execute("insert into myproperties(id,strdesc) values (7505,'2100'),(7507,'1300'),(8104,'3') "
               "on duplicate key update strdesc=values(strdesc)");
  db().Execute("insert into customer(id,name,acccode) values ('C2','NO ACCOUNT','')");
  db().Execute("insert into vendor(id,name,acccode) values ('V2','NO ACCOUNT',null)");
  db().Execute("insert into sales(id,name,saleacc,rsaleacc) values ('S1','Sam','4101','4102')");
  db().Execute("insert into icslm(nofaktur,becreff,tipe,custid,salesid,tglfaktur,saleacc,aracc,isarmodul) values "
               "('INV2',903,'1','C2','S1','2026/02/01','4100','',0),('CN2',904,'2','C2','S1','2026/02/01','4100','',0),"
               "('INV3',905,'1','C2','S1','2026/02/01','4100','',1)");
  RecordedView view;
  Checking(Date(2026, 2, 1), Date(2026, 2, 28))->Start(view);
  EXPECT_EQ(db().Query("select acccode from customer where id='C2'").First().Text("acccode"), "1300");
  EXPECT_EQ(db().Query("select acccode from vendor where id='V2'").First().Text("acccode"), "2100");
  std::string accounts;
  for (Row r : db().Query("select nofaktur, saleacc, aracc from icslm where nofaktur<>'INV1' order by nofaktur"))
    accounts += r.Text("nofaktur") + ":" + r.Text("saleacc") + "/" + r.Text("aracc") + " ";
  // The salesman's sales and return accounts, but not on a document entered here.
  EXPECT_EQ(accounts, "CN2:4102/1300 INV2:4101/1300 INV3:4100/1300 ");
}

TEST_F(DataCheckingTest, FirstPeriodLeavesTheOpeningBalances) {
  db().Execute("update glacc set initbal=500 where acccode='1101'");
  RecordedView view;
  Checking(Date(2026, 1, 1), Date(2026, 1, 31))->Start(view);
  EXPECT_EQ(db().Query("select initbal from glacc where acccode='1101'").First().Dec("initbal"), D("500"));
}

class DataCheckingPeriodTest : public DataCheckingTest {
 protected:
  DataCheckingPeriodTest() {
    db().Execute("insert into glacc(acccode,accname,isgeneral,acctype,currency) values "
                 "('3100','RETAINED',0,'Balance Sheet','IDR'),('3200','YEAR EARNINGS',0,'Balance Sheet','IDR'),"
                 "('3300','NET EARNINGS',0,'Balance Sheet','IDR')");
    db().Execute("delete from glsetup");
    db().Execute("insert into glsetup(lracc,lrthn,lrthnglb) values ('3300','3200','3100')");
    db().Execute("update glacc set initbal=99");
    State().viewed_period = State().open_period = 3;
    archive_ = company_.Name() + "_0002";
  }
  void CreateArchive() {
    db().Execute("create database ?", {Ident{archive_}});
    db().Execute("create table ?.gl_balance (acccode varchar(30), curbal decimal(20,4))", {Ident{archive_}});
    db().Execute("create table ?.gl_profitloss (curbal decimal(20,4))", {Ident{archive_}});
    db().Execute("insert into ?.gl_balance values ('1101',1000),('1201',-200),('3300',55),('3200',40),('4100',7)",
                 {Ident{archive_}});
    db().Execute("insert into ?.gl_profitloss values (300)", {Ident{archive_}});
  }
  std::string Balances() {
    std::string out;
    for (Row r : db().Query("select acccode, initbal from glacc where initbal<>0 order by acccode"))
      out += r.Text("acccode") + "=" + r.Dec("initbal").ToString() + " ";
    return out;
  }
  std::string archive_;
};

TEST_F(DataCheckingPeriodTest, ThirdPeriodRebuildsFromTheSecondPeriodsArchive) {
  CreateArchive();
  RecordedView view;
  auto checking = Checking(Date(2026, 1, 1), Date(2026, 1, 31));
  checking->Start(view);
  // Balance sheet accounts open with their ending balance, the income account and the net
  // earnings at 0; the year's earnings (40 + 300) move to retained earnings in January.
  EXPECT_EQ(Balances(), "1101=1000 1201=-200 3100=340 ");
  EXPECT_TRUE(checking->Notes().empty());
}

TEST_F(DataCheckingPeriodTest, AMissingArchiveLeavesTheOpeningBalances) {
  RecordedView view;
  auto checking = Checking(Date(2026, 1, 1), Date(2026, 1, 31));
  checking->Start(view);
  EXPECT_EQ(db().Query("select count(*) as n from glacc where initbal<>99").First().Int("n"), 0);
  ASSERT_EQ(checking->Notes().size(), 1u);
  EXPECT_NE(checking->Notes()[0].find(archive_), std::string::npos);
}

}  // namespace
}  // namespace tolvek
