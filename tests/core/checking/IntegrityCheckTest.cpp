// The integrity check over a small company damaged on purpose in each way it looks for, and
// over the same company undamaged, which reports nothing.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/cash/CashData.h"
#include "core/cash/FundTransfer.h"
#include "core/cash/VoucherSave.h"
#include "core/cash/CashScreensFixture.h"
#include "core/checking/IntegrityCheck.h"

namespace tolvek {
namespace {

// A company with a receipt (R1), a receipt on a USD register (R2), a payment (P1), a fund
// transfer (T1) and a manual journal (JV1), every one saved through its own screen's path.
class IntegrityCheckFixture : public CashTest {
 protected:
  // Writes exactly five journals (R1, R2, P1, T1, JV1), which is the count the undamaged test
  // asserts.
  IntegrityCheckFixture() : CashTest("checking") {
    CashData cash(State());
    cash.ConnectCash();
    SaveVoucher(cash, Voucher("1", "4", "R1", "1101", "1000000", "1", "4100", "CR"));
    // R2 is the foreign-currency case: a fractional amount on the USD register 1102 at rate 15000.
    SaveVoucher(cash, Voucher("1", "4", "R2", "1102", "100.25", "15000", "4100", "CR"));
    SaveVoucher(cash, Voucher("2", "4", "P1", "1201", "250000", "1", "4100", "DB"));
    // A 320000 transfer at rate 16000 from 1101 to 1102; its received amount on 1102 is what
    // TransferReceivedAmountDiffers changes.
    FundTransfer transfer(*gl_, State(), kDefaultDateFormat);
    using namespace transfer_field;
    transfer.SetValue(kNumber, std::string("T1"));
    transfer.SetValue(kFrom, std::string("1101"));
    transfer.SetValue(kTo, std::string("1102"));
    transfer.SetValue(kRate, D("16000"));
    transfer.SetValue(kAmount, D("320000"));
    transfer.SetValue(kDescription, std::string("to the dollar box"));
    transfer.Apply();
    // JV1 carries 75000 on each side, as the UnbalancedJournal message shows after one credit is
    // reduced by 1.
    Post("JV1", Date(2026, 1, 20), "1201", "75000", "0");
  }

  // All vouchers are dated 15 January, which is the date quoted in the
  // JournalDateDiffersFromVoucher message.
  static VoucherDocument Voucher(const char* transtype, const char* type, const std::string& number,
                                 const std::string& register_account, const char* amount, const char* rate,
                                 const std::string& account, const char* status) {
    VoucherDocument v;
    v.transtype = transtype;
    v.type = type;
    v.nobukti = number;
    v.jenis = register_account;
    v.jumlah = D(amount);
    v.rate = D(rate);
    v.tglbukti = Date(2026, 1, 15);
    v.keterangan = "voucher " + number;
    VoucherLine line;
    line.acccode = account;
    line.jumlah = D(amount);
    line.status = status;
    line.keterangan = "line " + number;
    v.lines = {line};
    return v;
  }

  // Vouchers are found by nobukti and journals by nojurnal; limit 1 makes a duplicated number
  // still give a single record.
  int64_t Record(const char* table, const std::string& number) {
    const char* column = std::string(table) == "kasbank" ? "nobukti" : "nojurnal";
    return db().Query("select becreff from ? where ?=? limit 1", {Ident{table}, Ident{column}, number})
        .First()
        .Int("becreff");
  }

  // Each finding as "check table number".
  std::vector<std::string> Found() {
    // The unsorted findings are kept so that tests can read the check's own first finding,
    // including its problem text and record.
    findings_ = RunIntegrityCheck(db());
    std::vector<std::string> out;
    for (const IntegrityFinding& f : findings_) out.push_back(f.check + " " + f.table + " " + f.number);
    std::sort(out.begin(), out.end());
    return out;
  }

  std::vector<IntegrityFinding> findings_;
};

TEST_F(IntegrityCheckFixture, UndamagedCompanyReportsNothing) {
  // The count has no alias, so it is read by column index 0.
  ASSERT_EQ(db().Query("select count(*) from gljrl").First().Int(size_t{0}), 5);
  EXPECT_EQ(Found(), std::vector<std::string>{});
  EXPECT_EQ(IntegrityReportText(findings_), "no findings\n");
}

// An unposted voucher has no journal, and that is right.
TEST_F(IntegrityCheckFixture, UnpostedVoucherWithoutJournalIsNoFinding) {
  // Unposting R1 removes its journal, but the voucher is no longer posted, so the voucher-journal
  // check must stay quiet.
  CashData cash(State());
  cash.ConnectCash();
  cash.UnpostReceipt(Record("kasbank", "R1"));
  EXPECT_EQ(Found(), std::vector<std::string>{});
}

// The damage function receives the becreff of R1 and of JV1, so a case can change those rows
// without looking them up again.
struct DamageCase {
  const char* name;
  void (*damage)(Connection& db, int64_t r1, int64_t jv1);
  std::vector<std::string> expected;
  // Matched as a substring, so the message only needs to contain this text.
  const char* problem;  // part of the first finding's text
};

class IntegrityDamageTest : public IntegrityCheckFixture, public ::testing::WithParamInterface<DamageCase> {};

// The first finding must point at a nonzero record, so a finding that names no record fails here.
TEST_P(IntegrityDamageTest, FindsTheDamageAndTheRecordItConcerns) {
  const DamageCase& c = GetParam();
  c.damage(db(), Record("kasbank", "R1"), Record("gljrl", "JV1"));
  EXPECT_EQ(Found(), c.expected);
  ASSERT_FALSE(findings_.empty());
  EXPECT_NE(findings_[0].problem.find(c.problem), std::string::npos) << findings_[0].problem;
  EXPECT_NE(findings_[0].record, 0);
}

const DamageCase kDamage[] = {
    {"UnbalancedJournal",
     [](Connection& db, int64_t, int64_t jv1) {
       // Only credit lines lose 1, and the header totals still say 75000, so both the balance
       // check and the totals check report JV1.
       db.Execute("update gltrn set amtcr=amtcr-1 where becreff=? and amtcr>0", {jv1});
     },
     {"journal-balance gljrl JV1", "journal-totals gljrl JV1"},
     "journal does not balance: debit 75000.0000, credit 74999.0000"},
    {"OrphanLine",
     [](Connection& db, int64_t, int64_t) {
       // Record 999999 has no journal header, so the finding has an empty number, which is why the
       // expected text ends with a space.
       db.Execute("insert into gltrn(becreff,nourut,acccode,amtdb,amtcr) values (999999,1,'4100',5,0)");
     },
     {"journal-line-orphan gltrn "},
     "1 journal line(s) without their journal"},
    {"JournalWithoutLines",
     [](Connection& db, int64_t, int64_t jv1) { db.Execute("delete from gltrn where becreff=?", {jv1}); },
     {"journal-empty gljrl JV1"},
     "journal has no lines"},
    {"VoucherWithoutJournal",
     [](Connection& db, int64_t, int64_t) {
       // Lines go before the header so the join can still find them; the kasbank row for R1 stays
       // posted.
       db.ExecuteBatch("delete t from gltrn t join gljrl j on j.becreff=t.becreff where j.nojurnal='R1';"
                       "delete from gljrl where nojurnal='R1'");
     },
     {"voucher-journal kasbank R1"},
     "posted voucher has no cash receipts journal"},
    {"JournalAmountDiffersFromVoucher",
     [](Connection& db, int64_t r1, int64_t) { db.Execute("update kasbank set jumlah=1000001 where becreff=?", {r1}); },
     {"voucher-journal kasbank R1"},
     "journal does not carry the voucher amount 1000001.0000 on register 1101"},
    {"TransferReceivedAmountDiffers",
     [](Connection& db, int64_t, int64_t) { db.Execute("update kasbank set receiveamt=21 where nobukti='T1'"); },
     {"voucher-journal kasbank T1"},
     "journal does not carry the received amount 21.0000 on register 1102"},
    {"JournalDateDiffersFromVoucher",
     [](Connection& db, int64_t, int64_t) { db.Execute("update gljrl set tgljurnal='2026/02/01' where nojurnal='P1'"); },
     {"voucher-journal kasbank P1"},
     "journal date differs from voucher date 2026-01-15"},
    {"CashJournalWithoutVoucher",
     [](Connection& db, int64_t, int64_t) { db.Execute("delete from kasbank where nobukti='P1'"); },
     {"cash-journal-orphan gljrl P1"},
     "CASH PAYMENTS journal has no posted voucher"},
    {"DuplicateVoucherRecordNumber",
     [](Connection& db, int64_t r1, int64_t) { db.Execute("update kasbank set becreff=? where nobukti='P1'", {r1}); },
     {"voucher-record-unique kasbank P1", "voucher-record-unique kasbank R1"},
     "record number used by 2 vouchers"},
    {"DuplicateVoucherNumber",
     [](Connection& db, int64_t, int64_t) {
       // A database whose key was lost (an old structure) lets a number stand twice.
       db.Execute("alter table kasbank drop primary key");
       // The key is dropped first so that a second R1 can be inserted; even this unposted copy
       // counts toward the duplicate.
       db.Execute("insert into kasbank(nobukti,becreff,transtype,type,jenis,jumlah,tglbukti,posted) "
                  "values ('R1',424242,'1','4','1101',5,'2026/01/16',0)");
     },
     {"voucher-number-unique kasbank R1", "voucher-number-unique kasbank R1"},
     "receipt number used by 2 vouchers"},
    {"DuplicateJournalNumber",
     [](Connection& db, int64_t, int64_t jv1) {
       // The copy's source differs from JV1's only in letter case under a new becreff, and it is
       // still reported as the same number under one source.
       db.Execute("alter table gljrl drop primary key");
       db.Execute("insert into gljrl(becreff,nojurnal,tgljurnal,sourceid,totaldb,totalcr,posted) "
                  "select 888888,nojurnal,tgljurnal,lower(sourceid),totaldb,totalcr,posted from gljrl where becreff=?",
                  {jv1});
       // The lines are copied too, so the copy is not reported as empty or unbalanced as well.
       db.Execute("insert into gltrn(becreff,nourut,acccode,amtdb,amtcr) "
                  "select 888888,nourut,acccode,amtdb,amtcr from gltrn where becreff=?",
                  {jv1});
     },
     {"journal-number-unique gljrl JV1", "journal-number-unique gljrl JV1"},
     "journal number used 2 times under source"},
};

// Each case name becomes the test-name suffix, so the names must be unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(Damage, IntegrityDamageTest, ::testing::ValuesIn(kDamage),
                         [](const ::testing::TestParamInfo<DamageCase>& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace tolvek
