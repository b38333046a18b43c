// Posting receipts and payments: sides, rounding, exchange differences, zero and negative
// vouchers, unposting.
#include "CashFixture.h"

#include "core/base/Errors.h"
#include "core/ledger/JournalPosting.h"

namespace tolvek::test {
namespace {

using Lines = std::vector<std::string>;

class VoucherPostingTest : public CashFixture {};

TEST_F(VoucherPostingTest, CustomerPaymentInUsdAgainstAnInvoiceAtAnotherRate) {
  AddSale("INV-1", "C2", "14800");
  VoucherDocument v = Voucher("1", "2", "KM-1", "1102", "100", "15000");
  v.custid = "C2";
  v.settlements = {Settle("INV-1", "100")};
  SavedVoucher saved = SaveVoucher(Cash(), v);
  EXPECT_EQ(saved.nobukti, "KM-1");
  std::string source;
  // Each string reads account:home debit/credit:own-currency debit/credit. 100 USD at 15000 debits
  // 1500000 to the register, and the invoice rate gives 100 × 14800 = 1480000 credit to 1302. The
  // 20000 gain is credited to 7512.
  EXPECT_EQ(Journal("KM-1", &source), (Lines{"1102:1500000/0:100/0", "1302:0/1480000:0/100", "7512:0/20000:0/20000"}));
  EXPECT_EQ(source, "CASH RECEIPTS");
  Result stored = Db().Query("select * from kasbank where becreff=?", {saved.becreff});
  Row row = stored.First();
  EXPECT_EQ(row.Int("posted"), 1);
  EXPECT_EQ(row.Text("currency"), "USD");
  EXPECT_EQ(row.Dec("rate"), D("15000"));
  EXPECT_EQ(row.Text("userid"), "ADMIN");
  // nettpaid records the 100 settled in the invoice's own currency.
  EXPECT_EQ(Db().Query("select nettpaid from invoice where becreff=?", {saved.becreff}).First().Dec("nettpaid"), D("100"));
  Result header = Db().Query("select totaldb, totalcr from gljrl where nojurnal='KM-1'");
  EXPECT_EQ(header.First().Dec("totaldb"), D("1500000"));
  EXPECT_EQ(header.First().Dec("totalcr"), D("1500000"));
}

TEST_F(VoucherPostingTest, ExchangeDifferencesBothWaysOnBothSides) {
  struct Case {
    const char* transtype;
    const char* voucher_rate;
    const char* document_rate;
    Lines journal;
  };
  // These cases always book a shortfall against the document rate as a 7511 debit and a gain as a
  // 7512 credit. For example, 100 × (15000 - 14500) = 50000 on the receipt, and the payment at
  // 15200 costs 20000 more. Receipts list the register first, payments last.
  const Case cases[] = {
      // receipts: register first, customer, then the exchange line
      {"1", "15000", "15000", {"1102:1500000/0:100/0", "1302:0/1500000:0/100"}},
      {"1", "14500", "15000", {"1102:1450000/0:100/0", "1302:0/1500000:0/100", "7511:50000/0:50000/0"}},
      // payments: vendor, the exchange line, the register last
      {"2", "15200", "15000", {"2102:1500000/0:100/0", "7511:20000/0:20000/0", "1102:0/1520000:0/100"}},
      {"2", "14900", "15000", {"2102:1500000/0:100/0", "7512:0/10000:0/10000", "1102:0/1490000:0/100"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A separate document and voucher number for each case keeps the journals apart.
    const std::string doc = "DOC-" + std::to_string(++n), number = "V-" + std::to_string(n);
    const bool receipt = std::string(c.transtype) == "1";
    if (receipt) AddSale(doc, "C2", c.document_rate);
    else AddBill(doc, "V2", c.document_rate);
    VoucherDocument v = Voucher(c.transtype, "2", number, "1102", "100", c.voucher_rate);
    v.settlements = {Settle(doc, "100")};
    SaveVoucher(Cash(), v);
    EXPECT_EQ(Journal(number), c.journal) << number;
  }
}

TEST_F(VoucherPostingTest, DetailLinesRoundPerKindAndTakeTheVoucherRate) {
  // A customer payment rounds its lines to the company's decimals before the rate applies.
  VoucherDocument receipt = Voucher("1", "2", "R-1", "1102", "10.0050", "3");
  // The income line is rounded to 10.01 before the rate, so 10.01 × 3 = 30.03. The register keeps
  // 10.005, and 10.005 × 3 = 30.015 becomes 30.02. The zero 5101 line posts nothing.
  receipt.lines = {Line("4101", "10.005", "CR"), Line("5101", "0", "DB")};
  receipt.lines[0].costctr = "CC1";
  SaveVoucher(Cash(), receipt);
  EXPECT_EQ(Journal("R-1"), (Lines{"1102:30.02/0:10.005/0", "4101:0/30.03:0/10.01"}));
  EXPECT_EQ(Db().Query("select costctr, uraian from gltrn where acccode='4101'").First().Text("costctr"), "CC1");
  EXPECT_EQ(Db().Query("select uraian from gltrn where acccode='4101'").First().Text("uraian"), "line 4101");

  // An other payment posts the stored amounts; a bill payment rounds them.
  VoucherDocument other = Voucher("2", "4", "P-1", "1102", "10.005", "3");
  other.lines = {Line("5101", "10.005", "DB")};
  SaveVoucher(Cash(), other);
  // Here the line keeps 10.005 (home 30.02), and the register line shows 10.01 and 30.03.
  EXPECT_EQ(Journal("P-1"), (Lines{"5101:30.02/0:10.005/0", "1102:0/30.03:0/10.01"}));
  VoucherDocument bill = Voucher("2", "2", "P-2", "1101", "10.005");
  bill.lines = {Line("5101", "10.005", "DB"), Line("4101", "1", "CR")};
  bill.jumlah = D("9.005");
  SaveVoucher(Cash(), bill);
  // An IDR bill payment rounds 10.005 to 10.01 and the 9.005 total to 9.01.
  EXPECT_EQ(Journal("P-2"), (Lines{"5101:10.01/0:10.01/0", "4101:0/1:0/1", "1101:0/9.01:0/9.01"}));
}

TEST_F(VoucherPostingTest, ZeroAndNegativeVouchers) {
  // A zero voucher writes no journal, yet its kasbank row is marked posted.
  SaveVoucher(Cash(), Voucher("1", "4", "Z-1", "1101", "0"));
  EXPECT_TRUE(Journal("Z-1").empty());
  EXPECT_EQ(Count("gljrl"), 0);
  EXPECT_EQ(Db().Query("select posted from kasbank where nobukti='Z-1'").First().Int("posted"), 1);

  VoucherDocument negative = Voucher("1", "4", "N-1", "1101", "-250");
  negative.lines = {Line("4101", "250", "DB")};
  SavedVoucher receipt = SaveVoucher(Cash(), negative);
  std::string source;
  // A negative receipt credits the register, debits 4101 and is journalled as CASH PAYMENTS. The
  // negative payment below does the reverse and is journalled as CASH RECEIPTS.
  EXPECT_EQ(Journal("N-1", &source), (Lines{"1101:0/250:0/250", "4101:250/0:250/0"}));
  EXPECT_EQ(source, "CASH PAYMENTS");

  VoucherDocument refund = Voucher("2", "4", "N-2", "1201", "-40");
  refund.lines = {Line("5101", "40", "CR")};
  SavedVoucher payment = SaveVoucher(Cash(), refund);
  EXPECT_EQ(Journal("N-2", &source), (Lines{"5101:0/40:0/40", "1201:40/0:40/0"}));
  EXPECT_EQ(source, "CASH RECEIPTS");

  Cash().UnpostReceipt(receipt.becreff);
  Cash().UnpostPayment(payment.becreff);
  EXPECT_EQ(Count("gljrl"), 0);
  EXPECT_EQ(Count("gltrn"), 0);
  // Unposting removes both journals and clears their posted flags, leaving only Z-1's.
  EXPECT_EQ(Db().Query("select sum(posted) as p from kasbank").First().Int("p"), 1);
}

TEST_F(VoucherPostingTest, SettlingOnlyACreditNoteDebitsTheCustomer) {
  AddSale("CN-1", "C2", "14000", "2");
  VoucherDocument v = Voucher("1", "2", "K-1", "1102", "-50", "15000");
  v.settlements = {Settle("CN-1", "-50")};
  SaveVoucher(Cash(), v);
  // the credit note's own rate, the difference on the exchange accounts
  EXPECT_EQ(Journal("K-1"), (Lines{"1102:0/750000:0/50", "1302:700000/0:50/0", "7511:50000/0:50000/0"}));
}

TEST_F(VoucherPostingTest, PostVoucherBySideAndFundTransferUnposting) {
  // Rows written straight into kasbank: a fund transfer 900 from 1101 to 1201, and an other
  // receipt 901 with one 4101 line.
  Db().Execute("insert into kasbank(nobukti,becreff,transtype,type,jenis,jenis2,jumlah,rate,tglbukti,currency) values "
               "('FT-1',900,'2','1','1101','1201',75,1,'2026/01/10','IDR'),"
               "('OR-1',901,'1','4','1101',null,75,1,'2026/01/10','IDR')");
  Db().Execute("insert into avncost(becreff,acccode,jumlah,status) values (901,'4101',75,'CR')");
  // For 901 the first argument 3 journals nothing and 1 journals it. For transfer 900 the argument
  // 2 journals nothing.
  Cash().PostVoucher(3, 901);
  EXPECT_EQ(Count("gljrl"), 0);
  Cash().PostVoucher(2, 900);  // a fund transfer is not journalled here
  EXPECT_EQ(Count("gljrl"), 0);
  Cash().PostVoucher(1, 901);
  EXPECT_EQ(Journal("OR-1"), (Lines{"1101:75/0:75/0", "4101:0/75:0/75"}));

  JournalPosting& gl = Cash().Posting();
  // A journal for FT-1 posted by hand. UnpostPayment(900) must remove it and reset the row's
  // posted flag to 0.
  const int64_t j = gl.CreateJournal("FT-1", "fund transfer", "transfer", Date(2026, 1, 10));
  gl.AddJournalLine(j, "1201", "", D("75"), D("0"), "", D("0"), D("0"));
  gl.AddJournalLine(j, "1101", "", D("0"), D("75"), "", D("0"), D("0"));
  gl.PostJournal(j);
  Cash().UnpostPayment(900);
  EXPECT_TRUE(Journal("FT-1").empty());
  EXPECT_EQ(Db().Query("select posted from kasbank where becreff=900").First().Int("posted"), 0);
}

}  // namespace
}  // namespace tolvek::test
