// The balance services: paid amounts of one document, party balances, credit left, overdue
// days and the early-payment discount.
#include "DocumentFixture.h"

namespace tolvek::test {
namespace {

class DocumentBalancesTest : public DocumentFixture {
 protected:
  // C1: invoice 1000 (700 paid), credit note 300 (100 used), a cash sale; a payment voucher
  // also names INV1 and must not count on the receivable side.
  void AddSettledCustomer() {
    AddSale({"INV1", "C1", "1", "1000"});
    AddSale({"CN1", "C1", "2", "300"});
    AddSale({"CASH1", "C1", "1", "250", "0", Date(2026, 1, 2), 0, 0, 1});
    AddVoucher("R1", "1", "C1", Date(2026, 1, 10), {{"INV1", "700", "F"}, {"CN1", "-100", "K"}});
    AddVoucher("P1", "2", "C1", Date(2026, 1, 11), {{"INV1", "50", "F"}});
  }
};

TEST_F(DocumentBalancesTest, CreditNoteSettledNegativeShowsPositivePaid) {
  AddSettledCustomer();
  const PaidAmounts cn = Docs().PaidOf(DocKind::CreditNote, "CN1");
  EXPECT_EQ(cn.curpaid, D("100"));
  EXPECT_EQ(cn.amtpaid, D("100"));
  EXPECT_EQ(cn.balance, D("200"));
  const PaidAmounts inv = Docs().PaidOf(DocKind::Invoice, "INV1");
  EXPECT_EQ(inv.curpaid, D("700"));  // the payment voucher's row is of the other side
  EXPECT_EQ(inv.balance, D("300"));
  EXPECT_EQ(inv.pctlunas, D("70"));
  const PaidAmounts none = Docs().PaidOf(DocKind::Invoice, "CASH1");
  EXPECT_EQ(none.amtpaid, D("0"));
  EXPECT_EQ(none.balance, D("250"));
  EXPECT_EQ(none.pctlunas, D("0"));
}

TEST_F(DocumentBalancesTest, DerivedAmountsTable) {
  struct Case {
    const char *jlhtotal, *lastpaid, *curpaid, *amtpaid, *balance, *pctlunas;
  } cases[] = {
      {"1000", "0", "0", "0", "1000", "0"},
      {"1000", "200", "300", "500", "500", "50"},
      {"100.004", "0", "50.004", "50.004", "50", "50"},  // rounded to the decimals before dividing
      {"0", "0", "0", "0", "0", "0"},
      {"0", "10", "0", "10", "-10", "0"},          // nothing to divide by
      {"8", "0", "1", "1", "7", "12.5"},           // percent not rounded
  };
  for (const Case& c : cases) {
    const PaidAmounts p = DerivePaid(D(c.jlhtotal), D(c.lastpaid), D(c.curpaid), 2);
    EXPECT_EQ(p.amtpaid, D(c.amtpaid)) << c.jlhtotal << "/" << c.curpaid;
    EXPECT_EQ(p.balance, D(c.balance)) << c.jlhtotal << "/" << c.curpaid;
    EXPECT_EQ(p.pctlunas, D(c.pctlunas)) << c.jlhtotal << "/" << c.curpaid;
  }
}

TEST_F(DocumentBalancesTest, PartyBalancesNetTheirNotesAndLeaveCashDocumentsOut) {
  AddSettledCustomer();
  AddSale({"OP1", "C1", "1", "500", "120", Date(2026, 1, 2), 1});
  // invoice 300 open - credit note 200 unused + opening 380; the cash sale is not owed
  EXPECT_EQ(Docs().GetCustomerBalance("C1"), D("480"));
  EXPECT_EQ(Docs().GetCustomerBalance("C2"), D("0"));
  EXPECT_EQ(Docs().GetCustomerBalance("nobody' or '1'='1"), D("0"));

  AddBuy({"B1", "V1", "1", "800"});
  AddBuy({"DN1", "V1", "2", "100"});
  AddVoucher("P2", "2", "V1", Date(2026, 1, 12), {{"B1", "500", "F"}, {"DN1", "-40", "D"}});
  AddVoucher("R2", "1", "V1", Date(2026, 1, 12), {{"B1", "9", "F"}});
  // bill 300 open - debit note 60 unused; the receiving voucher R2 settles nothing here
  EXPECT_EQ(Docs().GetVendorBalance("V1"), D("240"));
  EXPECT_EQ(Docs().GetVendorBalance("V2"), D("0"));
}

TEST_F(DocumentBalancesTest, CreditRemain) {
  AddSettledCustomer();
  // Without a limit the answer is 0 whatever is owed.
  EXPECT_EQ(Docs().GetCreditRemain("C1"), D("0"));
  EXPECT_EQ(Docs().GetCreditRemain("unknown"), D("0"));
  Db().Execute("update customer set plafon=5000 where id='C1'");
  // Signed outstanding of the non-cash documents: 300 - 200.
  EXPECT_EQ(Docs().GetCreditRemain("C1"), D("4900"));
  // Down payment held for the customer (debet adds, credit uses) lowers what is owed.
  AddDownPayment("C1", "2", "150", "50");
  AddDownPayment("C1", "1", "999", "0");  // a vendor row of the same id
  EXPECT_EQ(Docs().GetCreditRemain("C1"), D("5000"));
  // Incoming cheques not yet cleared count as owed.
  Db().Execute("insert into giroin(nogiro,custid,nilaigiro,status) values ('G1','C1',400,'N'),('G2','C1',999,'C')");
  EXPECT_EQ(Docs().GetCreditRemain("C1"), D("4600"));
  Db().Execute("update customer set plafon=100 where id='C1'");
  EXPECT_EQ(Docs().GetCreditRemain("C1"), D("-300"));  // over the limit
}

TEST_F(DocumentBalancesTest, OverDueDays) {
  AddSale({"OLD", "C1", "1", "100", "0", Date(2025, 6, 30)});
  // Grace 0: never overdue, however old the invoice.
  EXPECT_EQ(Docs().GetOverDueDays("C1", Date(2026, 3, 1)), 0);
  Db().Execute("update customer set overdue=5 where id='C1'");
  Db().Execute("delete from icslm");
  AddSale({"PAID", "C1", "1", "100", "0", Date(2026, 1, 10)});
  AddSale({"CN", "C1", "2", "100", "0", Date(2026, 1, 11)});
  AddSale({"CASH", "C1", "1", "100", "0", Date(2026, 1, 12), 0, 0, 1});
  AddVoucher("R1", "1", "C1", Date(2026, 1, 10), {{"PAID", "100", "F"}});
  // Paid invoices, unused credit notes and cash sales are not open invoices.
  EXPECT_EQ(Docs().GetOverDueDays("C1", Date(2026, 3, 1)), 0);
  AddSale({"PART", "C1", "1", "100", "0", Date(2026, 1, 31)});
  AddVoucher("R2", "1", "C1", Date(2026, 1, 15), {{"PART", "40", "F"}});
  EXPECT_EQ(Docs().GetOverDueDays("C1", Date(2026, 2, 5)), 0);  // on the last day of grace
  EXPECT_EQ(Docs().GetOverDueDays("C1", Date(2026, 2, 6)), 1);
  EXPECT_EQ(Docs().GetOverDueDays("C1", Date(2026, 2, 15)), 10);
}

TEST_F(DocumentBalancesTest, OverDueDaysCountsAnInvoiceWithNoPaymentAtAll) {
  Db().Execute("update customer set overdue=5 where id='C1'");
  AddSale({"UNPAID", "C1", "1", "100", "0", Date(2026, 1, 20)});
  AddSale({"LATER", "C1", "1", "100", "0", Date(2026, 1, 31)});
  EXPECT_EQ(Docs().GetOverDueDays("C1", Date(2026, 2, 5)), 11);
  // Paid before the system's books (lastpaid) counts as paid.
  Db().Execute("update icslm set lastpaid=100 where nofaktur='UNPAID'");
  EXPECT_EQ(Docs().GetOverDueDays("C1", Date(2026, 2, 5)), 0);
}

TEST_F(DocumentBalancesTest, PaymentDiscount) {
  Db().Execute("insert into deftop(termsid,netdue,discday,discpct) values ('2/10',30,10,2),('NODISC',30,0,2)");
  AddSale({"S1", "C1", "1", "1000"});
  AddBuy({"B1", "V1", "1", "1000"});
  Db().Execute("update icslm set jlhdisc=100, termsid='2/10'");
  Db().Execute("update icbym set jlhdisc=0, termsid='2/10'");
  struct Case {
    const char* number;
    DocSide side;
    const char* termsid;  // nullptr keeps the stored one
    Date paydate;
    const char* discount;
  } cases[] = {
      {"S1", DocSide::Receivable, nullptr, Date(2026, 1, 5), "18"},
      {"S1", DocSide::Receivable, nullptr, Date(2026, 1, 12), "18"},  // the last day still earns it
      {"S1", DocSide::Receivable, nullptr, Date(2026, 1, 13), "0"},
      {"S1", DocSide::Receivable, "", Date(2026, 1, 5), "0"},
      {"S1", DocSide::Receivable, "NODISC", Date(2026, 1, 5), "0"},
      {"S1", DocSide::Receivable, "GONE", Date(2026, 1, 5), "0"},
      {"B1", DocSide::Payable, nullptr, Date(2026, 1, 12), "20"},
      {"B1", DocSide::Receivable, nullptr, Date(2026, 1, 12), "0"},  // no such receivable document
  };
  for (const Case& c : cases) {
    if (c.termsid) Db().Execute("update icslm set termsid=? where nofaktur=?", {c.termsid, c.number});
    EXPECT_EQ(Docs().GetPaymentDiscount(c.number, c.side, c.paydate), D(c.discount))
        << c.number << " " << (c.termsid ? c.termsid : "-") << " " << c.paydate.ToIso();
    Db().Execute("update icslm set termsid='2/10'");
  }
}

}  // namespace
}  // namespace tolvek::test
