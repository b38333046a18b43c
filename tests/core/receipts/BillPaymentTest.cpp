// The paying twins: the bill payment by its rows of the table of differences (documents of
// `icbym`, the "CR" discount line on the purchase discount account, issued cheques) and the
// other payment.
#include <gtest/gtest.h>

#include "ReceiptFixture.h"
#include "core/base/Errors.h"

namespace tolvek::test {
namespace {

using namespace receipt_field;

class BillPaymentTest : public ReceiptFixture {};

// Returns the message of a UserError thrown by the action, or "" when nothing is thrown. Any other
// exception passes through.
std::string Refusal(const std::function<void()>& action) {
  try {
    action();
  } catch (const UserError& e) {
    return e.what();
  }
  return "";
}

TEST_F(BillPaymentTest, DiscountLineOnThePurchaseAccountMakesTheTotal980) {
  AddDocument(false, "BILL1", "1000");
  // The fourth argument "2" makes DN1 come back as type "D" (checked below).
  AddDocument(false, "DN1", "100", "2");
  auto e = Entry(BillPaymentKind());
  Header(*e, "KK1", "1000");
  EXPECT_EQ(Refusal([&] { e->AddDocuments({"INV9"}); }), "this a/p bill not found !");
  e->AddDocuments({"BILL1", "DN1"});
  EXPECT_EQ(e->Documents()[1].type, "D");
  e->SetDocumentPaid(1, D("100"));
  // A debit note has to be paid with a negative value, so paying 100 is refused. The row is then
  // deleted, leaving BILL1 alone.
  EXPECT_EQ(Refusal([&] { e->AcceptDocument(1); }), "please enter amount of credit note with negative value !");
  e->DeleteDocument(1);
  e->SetDocumentDiscount(0, D("20"));
  e->SetDocumentPaid(0, D("980"));
  e->AcceptDocument(0);
  // The discount of 20 becomes one "CR" line on 5301. The bill settles 1000, so the voucher total
  // is 1000 - 20 = 980, and the header's 1000 is refused until it is set to 980.
  ASSERT_EQ(e->Lines().size(), 1u);
  EXPECT_EQ(e->Lines()[0].acccode, "5301");
  EXPECT_EQ(e->Lines()[0].status, "CR");
  EXPECT_EQ(Refusal([&] { e->Apply(); }), "error in payment amount !");
  e->SetValue(kAmount, D("980"));
  e->Apply();
  // The payable 2101 is debited 1000, and the discount 20 and the register 980 are credited.
  EXPECT_EQ(Journal("KK1"), (std::vector<std::string>{"2101:1000/0:1000/0", "5301:0/20:0/20", "1101:0/980:0/980"}));
  EXPECT_EQ(TrialBalance(), Decimal());
}

TEST_F(BillPaymentTest, IssuedChequesNeedARecipientAndMakeUpTheAmount) {
  AddDocument(false, "BILL1", "700");
  auto e = Entry(BillPaymentKind());
  e->SetValue(kCheque, true);
  Header(*e, "KK1", "700");
  e->AddDocuments({"BILL1"});
  e->SetCurrentDocument(0);
  EXPECT_EQ(e->Value(kBalance), FieldValue(std::string("700.00")));
  EXPECT_EQ(e->Value(kOutstandingCheque), FieldValue(std::string("0.00")));
  ReceiptCheque c = e->NewChequeDefaults();
  EXPECT_EQ(c.party, "V1");
  EXPECT_EQ(c.bankgiro, "1290");
  c.nogiro = "BG1";
  c.nilaigiro = D("600");
  // The cheque has a number and an amount but no recipient (owner), so it is refused. A zero
  // amount is then refused too.
  EXPECT_EQ(Refusal([&] { e->AcceptCheque(std::nullopt, c); }), "please enter cheque recipient !");
  c.owner = "Vendor's clerk";
  c.nilaigiro = D("0");
  EXPECT_EQ(Refusal([&] { e->AcceptCheque(std::nullopt, c); }), "please enter amount of cheque issue !");
  c.nilaigiro = D("600");
  e->AcceptCheque(std::nullopt, c);
  // 600 in cheques against a voucher of 700 does not make up the amount. The second cheque of 100
  // does.
  EXPECT_EQ(Refusal([&] { e->Apply(); }), "error in payment amount !");
  c.nogiro = "BG2";
  c.nilaigiro = D("100");
  e->AcceptCheque(std::nullopt, c);
  e->Apply();
  // Ordered by number, BG1 comes first.
  Result g = Db().Query("select nobukti, kepada, suppid, giroacccode, lastprd from giroout order by nogiro");
  ASSERT_EQ(g.RowCount(), 2u);
  EXPECT_EQ(g.First().Text("nobukti"), "KK1");
  EXPECT_EQ(g.First().Text("kepada"), "Vendor's clerk");
  EXPECT_EQ(g.First().Int("lastprd"), 0);
  e->ShowRecord(e->Becreff());
  // Once saved, the voucher's 700 in cheques counts as outstanding.
  EXPECT_EQ(e->Value(kOutstandingCheque), FieldValue(std::string("700.00")));
  Db().Execute("update giroout set status='C' where nogiro='BG1'");
  const std::string before = Snapshot();
  // With BG1 marked "C", deleting the voucher is refused and every table stays as it was.
  EXPECT_EQ(Refusal([&] { e->DeleteRecord(); }), CashData::kChequesMovedMessage);
  EXPECT_EQ(Snapshot(), before);
}

// A vendor down payment paid ("DB") and taken back by "Credit Now" ("CR").
TEST_F(BillPaymentTest, CreditNowTakesTheVendorsDownPayment) {
  AddDocument(false, "BILL1", "1000");
  auto e = Entry(BillPaymentKind());
  Header(*e, "KK1", "250");
  // A new down payment line starts as "DB". Choosing vendor V1 fills in account 1401.
  const size_t dp = e->AppendLine(true);
  EXPECT_EQ(e->DownPayments()[dp].status, "DB");
  e->SetLineParty(dp, "V1");
  EXPECT_EQ(e->DownPayments()[dp].acccode, "1401");
  e->SetLineAmount(true, dp, D("250"));
  e->Apply();
  EXPECT_EQ(Cash().DownPaymentBalance(dptipe::kVendor, "V1"), D("250"));
  e->NewRecord();
  Header(*e, "KK2", "750");
  e->AddDocuments({"BILL1"});
  e->SetCurrentDocument(0);
  // Using the 250 down payment adds a "CR" line, so 750 in cash plus 250 settle the bill of 1000.
  // A second use is refused.
  e->UseDownPayment();
  EXPECT_EQ(e->DownPayments()[0].status, "CR");
  EXPECT_EQ(Refusal([&] { e->UseDownPayment(); }), "you have already charge this payment to outstanding pre-paid !");
  e->Apply();
  EXPECT_EQ(Cash().DownPaymentBalance(dptipe::kVendor, "V1"), Decimal());
  EXPECT_EQ(TrialBalance(), Decimal());
}

TEST_F(BillPaymentTest, OtherPaymentTakesExpenseLinesOnly) {
  auto e = Entry(OtherPaymentKind());
  Header(*e, "OP1", "40");
  // This kind settles no documents, so it takes only lines.
  EXPECT_EQ(Refusal([&] { e->AppendDocument(); }), "this voucher kind settles no documents !");
  const size_t line = e->AppendLine(false);
  EXPECT_EQ(e->Lines()[line].status, "DB");
  e->SetLineAccount(line, "5101");
  e->SetLineAmount(false, line, D("50"));
  const size_t back = e->AppendLine(false);
  e->SetLineAccount(back, "4101");
  e->SetLineAmount(false, back, D("10"));
  // Turning the 10 line to "CR" makes 50 - 10 = 40, the voucher's amount.
  e->SetLineStatus(false, back, "CR");
  e->Apply();
  EXPECT_EQ(Db().Query("select transtype, type from kasbank").First().Text("type"), "4");
  EXPECT_EQ(TrialBalance(), Decimal());
  EXPECT_EQ(e->Lookup()->caption, "lookup other payment");
}

}  // namespace
}  // namespace tolvek::test
