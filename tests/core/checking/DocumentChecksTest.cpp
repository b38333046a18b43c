// The cheque and document checks of the integrity check over a company whose journals were
// written by their own modules: nothing found on it as it is, and each kind of damage found
// with the record it concerns.
#include <algorithm>
#include <string>
#include <vector>

#include "CheckingFixture.h"
#include "core/checking/IntegrityCheck.h"

namespace tolvek {
namespace {

// Reuses the checking company, so every case starts from journals that their own modules wrote.
class DocumentChecksTest : public CheckingFixture {
 protected:
  DocumentChecksTest() : CheckingFixture("docchecks") {}

  // Each finding as "check table number".
  std::vector<std::string> Found() {
    std::vector<std::string> out;
    // Sorting makes the result independent of the order the checks run in, so each case must list
    // its findings in sorted order.
    for (const IntegrityFinding& f : RunIntegrityCheck(db())) out.push_back(f.check + " " + f.table + " " + f.number);
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(DocumentChecksTest, UndamagedCompanyReportsNothing) {
  EXPECT_EQ(Found(), std::vector<std::string>{});
}

TEST_F(DocumentChecksTest, EachDamageIsFoundOnItsRecord) {
  const char* kDeleteJournal = "delete j, t from gljrl j left join gltrn t on t.becreff=j.becreff where j.nojurnal=";
  // One case's damage can raise several findings; for example, unposting INV1 gives both
  // "control-account glacc 1300" and "document-journal-orphan gljrl INV1".
  struct Case {
    std::string damage;
    std::vector<std::string> found;
  } cases[] = {
      {std::string(kDeleteJournal) + "'GI1'", {"cheque-journal giroin GI1"}},
      {"update giroout set status='N' where nogiro='GO1'",
       {"cash-journal-orphan gljrl GO1", "cheque-journal giroout GO1"}},
      {"update gltrn t join gljrl j on j.becreff=t.becreff set t.dbrealvalue=1 where j.nojurnal='GI1' and t.acccode='1201'",
       {"cheque-journal giroin GI1"}},
      {std::string(kDeleteJournal) + "'BIL1'", {"control-account glacc 2100", "document-journal icbym BIL1"}},
      {"update gljrl set tgljurnal='2026/02/25' where nojurnal='INV1'", {"document-journal icslm INV1"}},
      {"update gltrn t join gljrl j on j.becreff=t.becreff set t.acccode='1101' where j.nojurnal='INV1' and "
       "t.acccode='1300'",
       {"control-account glacc 1300", "document-journal icslm INV1"}},
      {"update icslm set posted=0 where nofaktur='INV1'",
       {"control-account glacc 1300", "document-journal-orphan gljrl INV1"}},
      {"alter table icbym drop primary key; insert into icbym(nofaktur,becreff,tipe,suppid,tglfaktur) "
       "values ('BIL1',903,'1','V1','2026/02/22')",
       {"document-number-unique icbym BIL1", "document-number-unique icbym BIL1"}},
      {"insert into kasbank(nobukti,becreff,transtype,type,tglbukti,custid,posted) values "
       "('R9',950,'1','2','2026/02/25','C1',0); insert into invoice(becreff,nofaktur,amount,paid,type,cashdiscount,"
       "nettpaid) values (950,'INV1',1000,1500,'',0,1500)",
       {"control-account glacc 1300", "document-paid icslm INV1"}},
      {"insert into invoice(becreff,nofaktur,amount,paid,type,cashdiscount,nettpaid) values (999,'INV1',1000,0,'',0,0)",
       {"settlement-row invoice INV1"}},
      {"insert into kasbank(nobukti,becreff,transtype,type,tglbukti,custid,posted) values "
       "('R9',951,'1','2','2026/02/25','C1',0); insert into invoice(becreff,nofaktur,amount,paid,type,cashdiscount,"
       "nettpaid) values (951,'BIL1',700,0,'',0,5)",
       {"settlement-row invoice BIL1"}},
      {"update glacc set initbal=5 where acccode='1300'", {"control-account glacc 1300"}},
  };
  // Each case is applied to a fresh copy of the undamaged company, so findings from one case never
  // leak into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    // Copies left over from an earlier run or case are dropped first so that the create-as-select
    // below can succeed.
    db().ExecuteBatch("drop table if exists keep_gljrl, keep_gltrn, keep_giroout, keep_icslm, keep_icbym, "
                      "keep_kasbank, keep_invoice, keep_glacc");
    for (const char* table : {"gljrl", "gltrn", "giroout", "icslm", "icbym", "kasbank", "invoice", "glacc"})
      db().Execute("create table ? as select * from ?", {Ident{std::string("keep_") + table}, Ident{table}});
    // ExecuteBatch is used because some damages are several statements separated by semicolons.
    db().ExecuteBatch(c.damage);
    EXPECT_EQ(Found(), c.found);
    // Back to the undamaged company for the next case.
    for (const char* table : {"gljrl", "gltrn", "giroout", "icslm", "icbym", "kasbank", "invoice", "glacc"}) {
      // Rows are restored by delete and reinsert, which keeps the table definitions as they are.
      db().Execute("delete from ?", {Ident{table}});
      db().Execute("insert into ? select * from ?", {Ident{table}, Ident{std::string("keep_") + table}});
    }
    // The duplicate-BIL1 case drops icbym's primary key, and copying rows back does not restore
    // it, so it is added again here.
    if (db().Query("show index from icbym where Key_name='PRIMARY'").Empty())
      db().Execute("alter table icbym add primary key (nofaktur)");
  }
  // Proves that the restore loop really brought the company back to a state with nothing to
  // report.
  EXPECT_EQ(Found(), std::vector<std::string>{});
}

}  // namespace
}  // namespace tolvek
