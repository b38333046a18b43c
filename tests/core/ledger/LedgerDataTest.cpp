// The ledger data module's connect, daily tasks and the maintenance at company open.
#include <gtest/gtest.h>

#include "core/database/Periods.h"
#include "core/db/Identifier.h"
#include "core/db/Script.h"
#include "core/ledger/LedgerData.h"
#include "core/ledger/LedgerMaintenance.h"
#include "core/database/Properties.h"
#include "support/CompanyDatabase.h"

namespace tolvek {
namespace {

Decimal D(const char* text) { return Decimal::Parse(text); }

class LedgerDataTest : public ::testing::Test {
 protected:
  LedgerDataTest() : company_("ledgerdata") {
    company_.OpenFirstYear("PT L", Date(2026, 1, 1), Date(2026, 12, 31));
  }
  test::CompanyDatabase company_;
};

TEST_F(LedgerDataTest, ConnectSeedsPropertiesAndRunsTheDailyTasksUnlessAnotherWorkstationIs) {
  Connection& db = company_.Db();
  db.Execute("insert into glacc(acccode,tipeacc) values ('3100',9),('3200',9),('3300',10),('3400',8)");
  LedgerData gl(company_.Main().State());
  gl.Connect();
  EXPECT_EQ(gl.LocalCurrency(), "USD");
  EXPECT_EQ(gl.Decimals(), 2);
  LedgerSetup setup = gl.ReadLedgerSetup();
  EXPECT_EQ(setup.net_earnings, "3400");
  EXPECT_EQ(setup.current_earnings, "3100");
  EXPECT_EQ(setup.retained_earnings, "3300");
  Result flag = db.Query("select isotheropt, dateotheropt=current_date as today from setup");
  EXPECT_EQ(flag.First().Int("isotheropt"), 0);
  EXPECT_EQ(flag.First().Int("today"), 1);
  // While another workstation runs them today, a connect leaves them alone.
  db.Execute("update glsetup set lracc='KEEP'");
  db.Execute("update setup set isotheropt=1");
  gl.Connect();
  EXPECT_EQ(gl.ReadLedgerSetup().net_earnings, "KEEP");
  // Another workstation's flag from an earlier day is cleared and the tasks run.
  db.Execute("update setup set isotheropt=1, dateotheropt='2020/01/01'");
  gl.Connect();
  EXPECT_EQ(gl.ReadLedgerSetup().net_earnings, "3400");
}

TEST_F(LedgerDataTest, DepreciationJournalsPerMonthSkipDisposedAssets) {
  Connection& db = company_.Db();
  db.Execute("insert into falist(becreff,glaccumacc,gldeprexpacc,costctr,isdisposed,disposeddate) values "
             "(1,'1590','6590','CC1',0,null),(2,'1590','6590','CC1',1,'2026/02/15')");
  db.Execute("insert into fahistory(becreff,prddepr,amtdepr) values "
             "(1,'2026/01/31',100),(2,'2026/01/31',50),(1,'2026/02/28',100),(2,'2026/02/28',50),(1,'2027/01/31',9)");
  db.Execute("insert into gljrl(becreff,nojurnal,tgljurnal,sourceid) values (99,'DEPR;old','2026/01/01','fixed asset')");
  LedgerData gl(company_.Main().State());
  gl.Connect();
  Result journals = db.Query("select nojurnal, totaldb, uraian from gljrl order by tgljurnal");
  ASSERT_EQ(journals.RowCount(), 2u);  // the old "depr;" journal went, two months have amounts
  EXPECT_EQ(journals[0].Text("nojurnal"), "depr;260131");
  EXPECT_EQ(journals[0].Dec("totaldb"), D("150"));
  EXPECT_EQ(journals[0].Text("uraian"), "depreciation of 01/31/2026");
  EXPECT_EQ(journals[1].Dec("totaldb"), D("100"));  // disposed before the end of February
  Result lines = db.Query("select t.acccode, t.amtdb, t.amtcr, t.costctr from gltrn t join gljrl j "
                          "on j.becreff=t.becreff where j.nojurnal='depr;260131' order by t.nourut");
  EXPECT_EQ(lines[0].Text("acccode"), "6590");
  EXPECT_EQ(lines[0].Text("costctr"), "CC1");
  EXPECT_EQ(lines[1].Text("acccode"), "1590");
  EXPECT_EQ(lines[1].Text("costctr"), "");
  EXPECT_EQ(db.Query("select * from fahistory where iscalculated=1").RowCount(), 4u);
}

// An archive stores its own period as `curgen`, so comparing the viewed period with it took
// every archive for the open period: viewing a closed year rebuilt its ledger setup, posted
// depreciation journals into it and marked its asset history.
TEST_F(LedgerDataTest, ConnectToAnArchivedPeriodWritesNothingThere) {
  Connection& db = company_.Db();
  db.Execute("insert into glacc(acccode,tipeacc) values ('3400',8)");
  db.Execute("insert into glsetup(lracc,lrthn,lrthnglb) values ('OLD','OLD','OLD')");
  db.Execute("insert into falist(becreff,glaccumacc,gldeprexpacc,costctr,isdisposed) values (1,'1590','6590','',0)");
  db.Execute("insert into fahistory(becreff,prddepr,amtdepr,iscalculated) values (1,'2026/01/31',100,0)");
  const std::string archive = company_.Name() + "_0001";
  db.Execute("create database ?", {Ident{archive}});
  for (Row row : db.Query("show full tables where table_type='BASE TABLE'")) {
    const std::string table = row.Text(size_t{0});
    db.Execute("create table ? like ?", {Ident{archive + "." + table}, Ident{table}});
    db.Execute("insert into ? select * from ?", {Ident{archive + "." + table}, Ident{table}});
  }
  // The company has moved on to period 2; the session views the archive of period 1.
  db.Execute("update setup set curgen=2");
  AppState& s = company_.Main().State();
  s.open_period = 2;
  s.viewed_period = 1;
  s.company_db = archive;
  LedgerData gl(s);
  gl.Connect();
  EXPECT_FALSE(gl.WorkingInOpenPeriod());
  gl.RebuildLedgerSetup();
  gl.RunDepreciationJournals();
  Connection check(test::TestParams(archive));
  EXPECT_EQ(check.Query("select lracc from glsetup").First().Text("lracc"), "OLD");
  EXPECT_TRUE(check.Query("select * from gljrl").Empty());
  EXPECT_EQ(check.Query("select iscalculated from fahistory").First().Int("iscalculated"), 0);
  Result flag = check.Query("select isotheropt, dateotheropt from setup");
  EXPECT_EQ(flag.First().Int("isotheropt"), 0);
  EXPECT_TRUE(flag.First().IsNull("dateotheropt"));
  EXPECT_TRUE(check.Query("select * from myproperties").Empty());
  EXPECT_EQ(gl.LocalCurrency(), "");  // read as the archive has it

  // Back at the open period in the company's own database the tasks run.
  s.viewed_period = 2;
  s.company_db = company_.Name();
  gl.Connect();
  EXPECT_TRUE(gl.WorkingInOpenPeriod());
  EXPECT_EQ(gl.ReadLedgerSetup().net_earnings, "3400");
}

TEST_F(LedgerDataTest, CompanyOpenRepairsTheLedgerAndCreatesTheViews) {
  Connection& db = company_.Db();
  SeedProperties(db);
  SetPropertyValue(db, property::kLocalCurrency, "IDR");
  SetPropertyValue(db, property::kChequeReceiptAccount, "1150");
  db.Execute("insert into glacc(acccode,acctype,initbal,currency,subtipeacc) values "
             "('1101','Balance Sheet',10,'IDR',10),('4101','income statement',55,'',0),('2100','Balance Sheet',null,'USD',0)");
  db.Execute("insert into gljrl(becreff,nojurnal,tgljurnal,sourceid) values (1,'J1','2026/01/02','GENERAL')");
  db.Execute("insert into gltrn(becreff,nourut,acccode,amtdb,amtcr) values (1,1,'1101',5.005,0),(1,2,'4101',0,5),"
             "(1,3,'4101',0,0),(7,1,'1101',1,0)");
  db.Execute("insert into giroin(nogiro,nobukti,currency) values ('G1','X','')");
  db.Execute("insert into module values ('X','Y',99999,'gone','PURCHASING',1)");
  RunCompanyOpenMaintenance(company_.Main().State());
  Result lines = db.Query("select nourut, amtdb, dbrealvalue from gltrn order by becreff, nourut");
  ASSERT_EQ(lines.RowCount(), 2u);  // orphan line of record 7 and the zero line are gone
  EXPECT_EQ(lines[0].Dec("amtdb"), D("5.01"));
  EXPECT_EQ(lines[0].Dec("dbrealvalue"), D("5.005"));  // copied before the amounts are rounded
  Result accounts = db.Query("select acccode, acctype, initbal, currency, initrealvalue from glacc order by acccode");
  EXPECT_EQ(accounts[0].Dec("initrealvalue"), D("10"));
  EXPECT_EQ(accounts[1].Dec("initbal"), D("0"));  // null opening balance
  EXPECT_EQ(accounts[2].Text("acctype"), "Income Statement");
  EXPECT_EQ(accounts[2].Dec("initbal"), D("0"));
  EXPECT_EQ(accounts[2].Text("currency"), "IDR");
  Result cheque = db.Query("select nobukti, giroacccode, currency from giroin");
  EXPECT_EQ(cheque.First().Text("nobukti"), "G1");
  EXPECT_EQ(cheque.First().Text("giroacccode"), "1150");
  EXPECT_EQ(cheque.First().Text("currency"), "IDR");
  EXPECT_TRUE(db.Query("select * from module where groupmod='PURCHASING'").Empty());
  EXPECT_FALSE(db.Query("select * from module where moduleid='SYSTEM' and rightid='SECURITY'").Empty());
  Result balance = db.Query("select curbal from gl_balance where acccode='1101'");
  EXPECT_EQ(balance.First().Dec("curbal"), D("15.01"));
  EXPECT_EQ(db.Query("select curbal from gl_profitloss").First().Dec("curbal"), D("-5"));
  EXPECT_EQ(db.Query("select cbtype from cb_jenis where acccode='1101'").First().Text("cbtype"), "Cash");
}

}  // namespace
}  // namespace tolvek
