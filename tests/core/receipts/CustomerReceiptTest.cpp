// The customer receipt and its twins on the Parts' worked examples: settling documents with
// discounts, credit notes, down payments, cheques, the save steps' refusals (each leaving
// every table as it was), hostile text, navigation and the locked voucher.
#include <gtest/gtest.h>

#include "ReceiptFixture.h"
#include "core/base/Errors.h"

namespace tolvek::test {
namespace {

using namespace receipt_field;

class CustomerReceiptTest : public ReceiptFixture {};

std::string Refusal(const std::function<void()>& action) {
  try {
    action();
  } catch (const UserError& e) {
    return e.what();
  }
  return "";
}

// A voucher of 1,000 settling an invoice paid 1,000 with a discount of 20: the discount line
// "DB" 20 makes T = 980, so 1,000 is refused and 980 saves.
TEST_F(CustomerReceiptTest, DiscountLineMakesTheTotal980) {
  AddDocument(true, "INV1", "1000");
  auto e = Entry(CustomerReceiptKind());
  Header(*e, "KM1", "1000");
  e->AddDocuments({"INV1"});
  ASSERT_EQ(e->Documents().size(), 1u);
  EXPECT_EQ(e->Documents()[0].amount, D("1000"));
  e->SetDocumentDiscount(0, D("20"));
  e->SetDocumentPaid(0, D("980"));
  e->AcceptDocument(0);
  ASSERT_EQ(e->Lines().size(), 1u);
  EXPECT_EQ(e->Lines()[0].acccode, "4301");
  EXPECT_EQ(e->Lines()[0].status, "DB");
  EXPECT_EQ(e->Lines()[0].jumlah, D("20"));
  const std::string before = Snapshot();
  EXPECT_EQ(Refusal([&] { e->Apply(); }), "error in payment amount !");
  EXPECT_EQ(Snapshot(), before);
  e->SetValue(kAmount, D("980"));
  e->Apply();
  EXPECT_EQ(Journal("KM1"), (std::vector<std::string>{"1101:980/0:980/0", "1301:0/1000:0/1000", "4301:20/0:20/0"}));
  Result row = Db().Query("select paid, cashdiscount, nettpaid from invoice where nofaktur='INV1'");
  EXPECT_EQ(row.First().Dec("paid"), D("1000"));
  EXPECT_EQ(row.First().Dec("nettpaid"), D("980"));
  EXPECT_EQ(TrialBalance(), Decimal());
}

// The document rows' checks: a credit note with a positive amount, more paid than open
// (clipped), a negative invoice payment and a number that is no document.
TEST_F(CustomerReceiptTest, DocumentRowChecks) {
  AddDocument(true, "INV1", "1000");
  AddDocument(true, "CN1", "300", "2");
  auto e = Entry(CustomerReceiptKind());
  Header(*e, "KM1", "0");
  e->AddDocuments({"INV1", "CN1"});
  EXPECT_EQ(e->Documents()[1].type, "K");
  EXPECT_EQ(e->Documents()[1].amount, D("-300"));
  e->SetDocumentPaid(1, D("300"));
  EXPECT_EQ(Refusal([&] { e->AcceptDocument(1); }), "please enter amount of credit note with negative value !");
  e->SetDocumentPaid(1, D("-400"));
  EXPECT_EQ(Refusal([&] { e->AcceptDocument(1); }), "total paid should not smaller than total amount !");
  EXPECT_EQ(e->Documents()[1].paid, D("-300"));
  e->SetDocumentPaid(0, D("1200"));
  EXPECT_EQ(Refusal([&] { e->AcceptDocument(0); }), "total paid should not greater than total amount !");
  EXPECT_EQ(e->Documents()[0].paid, D("1000"));
  e->SetDocumentPaid(0, D("-5"));
  EXPECT_EQ(Refusal([&] { e->AcceptDocument(0); }), "total amount should greater than zero !");
  const size_t row = e->AppendDocument();
  EXPECT_EQ(Refusal([&] { e->SetDocumentNumber(row, "NOPE"); }), "this a/r invoice not found !");
  e->SetDocumentPaid(0, D("1000"));
  e->SetDocumentPaid(1, D("-300"));
  e->SetValue(kAmount, D("700"));
  e->DeleteDocument(row);
  e->Apply();
  EXPECT_EQ(Db().Query("select sum(paid) as s from invoice").First().Dec("s"), D("700"));
}

// A document settled by another cashier since it was chosen: paying what was open then is
// refused at the save, with nothing written.
TEST_F(CustomerReceiptTest, PayingMoreThanIsStillOpenIsRefused) {
  AddDocument(true, "INV1", "1000");
  auto first = Entry(CustomerReceiptKind());
  Header(*first, "KM1", "1000");
  first->AddDocuments({"INV1"});
  auto second = Entry(CustomerReceiptKind());
  Header(*second, "KM2", "400");
  second->AddDocuments({"INV1"});
  second->SetDocumentPaid(0, D("400"));
  second->AcceptDocument(0);
  second->Apply();
  const std::string before = Snapshot();
  EXPECT_EQ(Refusal([&] { first->Apply(); }), "total paid should not greater than total amount !");
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(first->Documents()[0].paid, D("600"));
  first->SetValue(kAmount, D("600"));
  first->Apply();
  EXPECT_EQ(Db().Query("select sum(paid) as s from invoice where nofaktur='INV1'").First().Dec("s"), D("1000"));
}

// The save steps' refusals in order, each leaving every table as it was.
TEST_F(CustomerReceiptTest, SaveRefusalsChangeNothing) {
  AddDocument(true, "INV1", "1000");
  Db().Execute("update icslm set tglfaktur='2026/02/01' where nofaktur='INV1'");
  struct Case {
    const char* name;
    std::function<void(ReceiptEntry&)> edit;
    const char* message;
  };
  const std::vector<Case> cases{
      {"no number", [](ReceiptEntry& e) { e.SetValue(kNumber, std::string()); }, "please enter cash voucher no. !"},
      {"date below the period", [](ReceiptEntry& e) { e.SetValue(kDate, Date(2025, 12, 31)); },
       "do not enter date below accounting fiscal !"},
      {"no description", [](ReceiptEntry& e) { e.SetValue(kDescription, std::string("  ")); },
       "please enter transaction description !"},
      {"paid before the invoice", [](ReceiptEntry& e) { e.AddDocuments({"INV1"}); },
       "payment date smaller than invoice date !"},
      {"a zero income line", [](ReceiptEntry& e) { e.SetLineAccount(e.AppendLine(false), "4101"); },
       "please enter amount of income !"},
      {"amount not the total", [](ReceiptEntry& e) { e.SetValue(kAmount, D("5")); }, "error in payment amount !"},
      {"number of a document", [](ReceiptEntry& e) { e.SetValue(kNumber, std::string("INV1")); },
       "Voucher No# already used in another module !\r\nPlease use other voucher number !"},
  };
  for (const Case& c : cases) {
    auto e = Entry(CustomerReceiptKind());
    Header(*e, "KM1", "0");
    c.edit(*e);
    const std::string before = Snapshot();
    EXPECT_EQ(Refusal([&] { e->Apply(); }), c.message) << c.name;
    EXPECT_EQ(Snapshot(), before) << c.name;
  }
}

// The rate: forced to 1 for the local currency whatever was typed; a foreign register needs
// a rate other than 1.
TEST_F(CustomerReceiptTest, RateForcedToOneForTheLocalCurrency) {
  auto e = Entry(OtherReceiptKind());
  Header(*e, "OR1", "100");
  e->SetValue(kRate, D("3"));
  const size_t line = e->AppendLine(false);
  e->SetLineAccount(line, "4101");
  e->SetLineAmount(false, line, D("100"));
  e->Apply();
  EXPECT_EQ(Db().Query("select rate from kasbank where nobukti='OR1'").First().Dec("rate"), D("1"));
  e->NewRecord();
  Header(*e, "OR2", "10");
  e->SetValue(kRegister, std::string("1102"));
  EXPECT_EQ(e->Value(kCurrency), FieldValue(std::string("USD")));
  EXPECT_EQ(e->Value(kRate), FieldValue(D("15000")));
  e->SetValue(kRate, D("1"));
  e->SetLineAmount(false, e->AppendLine(false), D("10"));
  EXPECT_EQ(Refusal([&] { e->Apply(); }), "please enter transaction rate !");
}

// Income lines refuse party and register accounts, and a kept line needs account,
// description and amount.
TEST_F(CustomerReceiptTest, IncomeLineAccountsAndChecks) {
  auto e = Entry(CustomerReceiptKind());
  Header(*e, "KM1", "0");
  const size_t line = e->AppendLine(false);
  EXPECT_EQ(e->Lines()[line].status, "CR");
  EXPECT_EQ(e->Lines()[line].keterangan, "payment");
  for (const auto& [account, message] : std::vector<std::pair<std::string, std::string>>{
           {"1301", "cannot use receivable account !"},
           {"2101", "cannot use payable account !"},
           {"1201", "cannot use cash/bank account !"}}) {
    EXPECT_EQ(Refusal([&] { e->SetLineAccount(line, account); }), message);
    EXPECT_EQ(e->Lines()[line].acccode, "");
  }
  EXPECT_EQ(Refusal([&] { e->AcceptLine(false, line); }), "please enter account no. !");
  e->SetLineAccount(line, "4101");
  EXPECT_EQ(Refusal([&] { e->AcceptLine(false, line); }), "please enter transaction amount !");
  e->SetLineDescription(false, line, "");
  EXPECT_EQ(Refusal([&] { e->AcceptLine(false, line); }), "please enter transaction description !");
}

// A down payment received on one voucher is used by "Debit Now" on the next; twice for the
// same customer is refused.
TEST_F(CustomerReceiptTest, DebitNowUsesThePendingDownPaymentOnce) {
  AddDocument(true, "INV1", "1000");
  auto e = Entry(CustomerReceiptKind());
  Header(*e, "KM1", "300");
  const size_t dp = e->AppendLine(true);
  e->SetLineParty(dp, "C1");
  EXPECT_EQ(e->DownPayments()[dp].acccode, "2201");
  e->SetLineAmount(true, dp, D("300"));
  e->AcceptLine(true, dp);
  e->Apply();
  EXPECT_EQ(Cash().DownPaymentBalance(dptipe::kCustomer, "C1"), D("300"));

  e->NewRecord();
  Header(*e, "KM2", "700");
  e->AddDocuments({"INV1"});
  e->SetCurrentDocument(0);
  EXPECT_EQ(e->Value(kPendingDp), FieldValue(std::string("300.00")));
  ASSERT_TRUE(e->CanUseDownPayment());
  e->UseDownPayment();
  ASSERT_EQ(e->DownPayments().size(), 1u);
  EXPECT_EQ(e->DownPayments()[0].status, "DB");
  EXPECT_EQ(Refusal([&] { e->UseDownPayment(); }), "you have already charge this payment to outstanding pre-paid !");
  e->Apply();
  EXPECT_EQ(Cash().DownPaymentBalance(dptipe::kCustomer, "C1"), Decimal());
  EXPECT_EQ(TrialBalance(), Decimal());
}

// With "Cheque " chosen the cheques must make up the amount; the cheques then carry the
// voucher's number, register and date; a cheque number used twice is refused.
TEST_F(CustomerReceiptTest, ChequesMustMakeUpTheAmount) {
  AddDocument(true, "INV1", "500");
  auto e = Entry(CustomerReceiptKind());
  e->SetValue(kCheque, true);
  EXPECT_EQ(e->Value(kRegister), FieldValue(std::string("1290")));
  Header(*e, "KM1", "500");
  e->AddDocuments({"INV1"});
  e->SetCurrentDocument(0);
  ReceiptCheque c = e->NewChequeDefaults();
  EXPECT_EQ(c.party, "C1");
  EXPECT_EQ(c.nilaigiro, D("500"));
  c.nogiro = "G1";
  c.nilaigiro = D("450");
  EXPECT_EQ(Refusal([&] { e->AcceptCheque(std::nullopt, c); }), "please enter cheque owner !");
  c.owner = "Owner";
  e->AcceptCheque(std::nullopt, c);
  EXPECT_EQ(e->NewChequeDefaults().nilaigiro, D("50"));
  EXPECT_EQ(Refusal([&] { e->Apply(); }), "error in payment amount !");
  c.nogiro = "G1";
  EXPECT_EQ(Refusal([&] { e->AcceptCheque(std::nullopt, c); }), "Duplicate cheque no. !");
  c.nogiro = "INV1";
  EXPECT_EQ(Refusal([&] { e->AcceptCheque(std::nullopt, c); }),
            "This cheque no. already used as invoice number in sales module !");
  c.nogiro = "G2";
  c.nilaigiro = D("50");
  e->AcceptCheque(std::nullopt, c);
  e->Apply();
  Result g = Db().Query("select nobukti, giroacccode, tglgiro, status, custid from giroin order by nogiro");
  ASSERT_EQ(g.RowCount(), 2u);
  EXPECT_EQ(g.First().Text("nobukti"), "KM1");
  EXPECT_EQ(g.First().Text("giroacccode"), "1290");
  EXPECT_EQ(g.First().DateValue("tglgiro"), Date(2026, 1, 15));
  EXPECT_EQ(Db().Query("select cashtype from kasbank").First().Int("cashtype"), 2);

  Db().Execute("update giroin set status='C' where nogiro='G1'");
  e->ShowRecord(e->Becreff());
  EXPECT_EQ(Refusal([&] { e->DeleteCheque(0); }), "this cheque already deposit to bank !");
  const std::string before = Snapshot();
  EXPECT_EQ(Refusal([&] { e->DeleteRecord(); }), CashData::kChequesMovedMessage);
  EXPECT_EQ(Snapshot(), before);
}

// Text with quotes, backslashes and statement fragments is stored exactly as typed.
TEST_F(CustomerReceiptTest, HostileTextIsStoredExactly) {
  const std::string hostile = "x'); delete from kasbank; -- \\\" \xC3\xA9";
  auto e = Entry(OtherReceiptKind());
  Header(*e, "O'R\\1", "10", hostile);
  e->SetValue(kCheque, true);
  const size_t line = e->AppendLine(false);
  e->SetLineAccount(line, "4101");
  e->SetLineAmount(false, line, D("10"));
  ReceiptCheque c = e->NewChequeDefaults();
  c.nogiro = "G'1";
  c.owner = hostile.substr(0, 20);
  c.keterangan = hostile;
  e->AcceptCheque(std::nullopt, c);
  e->Apply();
  Result k = Db().Query("select nobukti, keterangan from kasbank");
  ASSERT_EQ(k.RowCount(), 1u);
  EXPECT_EQ(k.First().Text("nobukti"), "O'R\\1");
  EXPECT_EQ(k.First().Text("keterangan"), hostile);
  EXPECT_EQ(Db().Query("select keterangan from giroin where nogiro=?", {std::string("G'1")}).First().Text("keterangan"),
            hostile);
}

// Moves, the lookup and editability: a locked voucher cannot be edited, a new one needs "ins".
TEST_F(CustomerReceiptTest, NavigationLookupAndEditability) {
  auto e = Entry(OtherReceiptKind());
  for (const char* number : {"OR1", "OR2"}) {
    e->NewRecord();
    Header(*e, number, "10");
    const size_t line = e->AppendLine(false);
    e->SetLineAccount(line, "4101");
    e->SetLineAmount(false, line, D("10"));
    e->Apply();
    EXPECT_TRUE(e->SavedNew());
  }
  auto first = e->FindRecord(EntryMove::First, std::nullopt);
  ASSERT_TRUE(first);
  e->ShowRecord(*first);
  EXPECT_EQ(e->Value(kNumber), FieldValue(std::string("OR1")));
  EXPECT_EQ(e->Lines().size(), 1u);
  EXPECT_TRUE(e->Editable());
  auto next = e->FindRecord(EntryMove::Next, e->CurrentKey());
  e->ShowRecord(*next);
  EXPECT_EQ(e->Value(kNumber), FieldValue(std::string("OR2")));
  EXPECT_EQ(Db().Query(e->Lookup()->statement).RowCount(), 2u);
  EXPECT_EQ(e->Lookup()->caption, "lookup other receipt");
  Db().Execute("update kasbank set islocked=1 where nobukti='OR2'");
  e->ShowRecord(*next);
  EXPECT_FALSE(e->Editable());
  auto no_insert = Entry(OtherReceiptKind(), EntryRights{false, true, true, false});
  EXPECT_FALSE(no_insert->Editable());
  // The customer receipts list none of the other receipts.
  auto receipts = Entry(CustomerReceiptKind());
  EXPECT_FALSE(receipts->FindRecord(EntryMove::First, std::nullopt));
}

}  // namespace
}  // namespace tolvek::test
