/*
 * Builds one company in which every journal is written by the module that owns it, so
 * data-checking tests can damage journals and compare the result with what those modules wrote.
 * Extra accounts go in first, then the cash and document data are connected, and only then is each
 * journal posted. Vouchers go through SaveVoucher, the transfer through FundTransfer::Apply, the
 * cheques as outstanding rows that are then cleared, the invoice and bill as rows posted by record
 * number, and the manual journal through Post. Journals gives a whole-ledger snapshot for
 * before/after comparison, while JournalCount and Damage act on single journal numbers.
 */
#pragma once
// A company whose journals were each written by their own module: receipt R1 and payment P1
// (January), transfer T1 (March), incoming cheque GI1 cleared in February, outgoing cheque
// GO1 cleared in March, invoice INV1 and bill BIL1 (February), manual journal JV1 (January).
#include <memory>
#include <string>
#include <vector>

#include "core/cash/CashData.h"
#include "core/cash/CashScreensFixture.h"
#include "core/cash/FundTransfer.h"
#include "core/cash/VoucherSave.h"
#include "core/cheques/ChequeJournals.h"
#include "core/documents/DocumentData.h"

namespace tolvek {

class CheckingFixture : public CashTest {
 protected:
  explicit CheckingFixture(const char* name) : CashTest(name) {
    // 1400 and 2400 are the giroacccode of GI1 and GO1, and 5100 is the purchacc of BIL1, so they
    // exist before those journals are written.
    db().Execute("insert into glacc(acccode,accname,isgeneral,acctype,currency) values "
                 "('1400','CHEQUES IN',0,'Balance Sheet','IDR'),('2400','CHEQUES OUT',0,'Balance Sheet','IDR'),"
                 "('5100','PURCHASES',0,'Income Statement','IDR')");
    cash_ = std::make_unique<CashData>(State());
    cash_->ConnectCash();
    docs_ = std::make_unique<DocumentData>(State());
    docs_->ConnectCompany();
    // Transtype "1" with a CR line is the receipt and transtype "2" with a DB line is the payment,
    // both against income account 4100.
    SaveVoucher(*cash_, Voucher("1", "R1", "1101", "1000000", "4100", "CR", Date(2026, 1, 15)));
    SaveVoucher(*cash_, Voucher("2", "P1", "1201", "250000", "4100", "DB", Date(2026, 1, 16)));
    FundTransfer transfer(*gl_, State(), kDefaultDateFormat);
    using namespace transfer_field;
    transfer.SetValue(kNumber, std::string("T1"));
    transfer.SetValue(kFrom, std::string("1101"));
    transfer.SetValue(kTo, std::string("1102"));
    transfer.SetValue(kRate, D("16000"));
    transfer.SetValue(kAmount, D("320000"));
    transfer.SetValue(kDescription, std::string("to the dollar box"));
    transfer.Apply();
    // The cheques are stored with status 'N' and a clearing date, and
    // ClearIncomingCheque/ClearOutgoingCheque below write their journals; that date (10 February,
    // 2 March) decides which month each journal lands in.
    db().Execute("insert into giroin(nogiro,bankid,currency,rate,custid,nilaigiro,tglgiro,tglcair,keterangan,"
                 "pemilik,giroacccode,status) values ('GI1','1201','IDR',1,'C1',400000,'2026/02/01','2026/02/10',"
                 "'cheque in','Owner','1400','N')");
    db().Execute("insert into giroout(nogiro,bankgiro,currency,rate,suppid,nilaigiro,tglcair,keterangan,"
                 "giroacccode,status) values ('GO1','1201','IDR',1,'V1',150000,'2026/03/02','cheque out','2400','N')");
    ClearIncomingCheque(*cash_, "GI1");
    ClearOutgoingCheque(*cash_, "GO1");
    // The becreff values 901 and 902 are the record numbers that docs_->Post takes below, so each
    // row and its Post call must agree.
    db().Execute("insert into icslm(nofaktur,becreff,tipe,custid,tglfaktur,jlhfaktur,jlhdisc,jlhppn,jlhtotal,rate,"
                 "aracc,saleacc,discacc,taxacc,uraian,isarmodul) values ('INV1',901,'1','C1','2026/02/20',1000,0,0,1000,"
                 "1,'1300','4100','','','invoice one',1)");
    db().Execute("insert into icbym(nofaktur,becreff,tipe,suppid,tglfaktur,jlhfaktur,jlhdisc,jlhppn,jlhtotal,rate,"
                 "apacc,purchacc,taxacc,uraian,isapmodul) values ('BIL1',902,'1','V1','2026/02/21',700,0,0,700,1,"
                 "'2100','5100','','bill one',1)");
    docs_->Post(DocKind::Invoice, 901);
    docs_->Post(DocKind::Bill, 902);
    Post("JV1", Date(2026, 1, 20), "1201", "75000", "0");
  }

  // Every voucher has type "4", rate 1 and one line carrying the full amount, so it balances;
  // number R1 gives "voucher R1" and "line R1".
  static VoucherDocument Voucher(const char* transtype, const std::string& number, const std::string& register_account,
                                 const char* amount, const std::string& account, const char* status,
                                 const Date& date) {
    VoucherDocument v;
    v.transtype = transtype;
    v.type = "4";
    v.nobukti = number;
    v.jenis = register_account;
    v.jumlah = D(amount);
    v.rate = D("1");
    v.tglbukti = date;
    v.keterangan = "voucher " + number;
    VoucherLine line;
    line.acccode = account;
    line.jumlah = D(amount);
    line.status = status;
    line.keterangan = "line " + number;
    v.lines = {line};
    return v;
  }

  // Every journal with its lines, one text per line, without record numbers (a journal
  // written again takes a new one).
  std::vector<std::string> Journals() {
    std::vector<std::string> out;
    // The left join keeps a journal that has lost all its lines as a single entry, and ordering by
    // number, source and line number makes two snapshots comparable with ==.
    for (Row r : db().Query(
             "select j.nojurnal, j.sourceid, j.tgljurnal, j.uraian, j.totaldb, j.totalcr, j.posted, t.nourut, "
             "t.acccode, t.uraian as line, t.amtdb, t.amtcr, t.dbrealvalue, t.crrealvalue, t.costctr "
             "from gljrl j left join gltrn t on t.becreff=j.becreff order by j.nojurnal, j.sourceid, t.nourut"))
      out.push_back(r.Text("nojurnal") + "|" + r.Text("sourceid") + "|" + r.Text("tgljurnal") + "|" + r.Text("uraian") +
                    "|" + r.Text("totaldb") + "|" + r.Text("totalcr") + "|" + r.Text("posted") + "|" +
                    r.Text("nourut") + "|" + r.Text("acccode") + "|" + r.Text("line") + "|" + r.Text("amtdb") + "|" +
                    r.Text("amtcr") + "|" + r.Text("dbrealvalue") + "|" + r.Text("crrealvalue") + "|" +
                    r.Text("costctr"));
    return out;
  }

  // Counts headers only, so it is 0 after Damage and can be 2 if a journal was written twice.
  int64_t JournalCount(const std::string& number) {
    return db().Query("select count(*) as n from gljrl where nojurnal=?", {number}).First().Int("n");
  }

  void Damage(const std::string& number) {
    // The left join lets the header be deleted even when it has no lines left.
    db().Execute("delete j, t from gljrl j left join gltrn t on t.becreff=j.becreff where j.nojurnal=?", {number});
  }

  // Both are created and connected in the constructor and stay alive for the whole test, which can
  // use them directly.
  std::unique_ptr<CashData> cash_;
  std::unique_ptr<DocumentData> docs_;
};

}  // namespace tolvek
