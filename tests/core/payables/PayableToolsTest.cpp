// Vendor activity and vendor opening balances: the payable side of the shared party activity
// and opening-balance models.
#include "core/documents/DocumentFixture.h"

#include "core/base/Errors.h"
#include "core/payables/VendorActivity.h"
#include "core/payables/VendorOpening.h"

namespace tolvek::test {
namespace {

class PayableToolsTest : public DocumentFixture {
 protected:
  static void SetUpTestSuite() { CreateCompany("paytools"); }

  // V1: a bill partly paid, a fully paid one, a debit note of 200 with 50 used, a cash bill and
  // an opening bill of 400 with 150 paid before the period; V2 one bill.
  void AddOpenItems() {
    AddBuy({"BILL1", "V1", "1", "1000"});
    AddBuy({"BILL2", "V1", "1", "300"});
    AddBuy({"DN1", "V1", "2", "200"});
    AddBuy({"CASHB", "V1", "1", "100", "0", Date(2026, 1, 2), 0, 0, 1});
    AddBuy({"OPENB", "V1", "1", "400", "150", Date(2026, 1, 2), 1});
    AddBuy({"BILL3", "V2", "1", "80"});
    AddVoucher("P1", "2", "V1", Date(2026, 1, 10), {{"BILL1", "400", "F"}, {"BILL2", "300", "F"}, {"DN1", "-50", "D"}});
    AddVoucher("P2", "2", "V1", Date(2026, 1, 11), {{"OPENB", "100", "F"}});  // on the opening bill
    AddVoucher("P4", "4", "V1", Date(2026, 1, 12), {{"BILL1", "100", "F"}});  // another paying kind
    AddVoucher("R1", "1", "C1", Date(2026, 1, 13), {{"BILL1", "999", "F"}});  // the receiving side
  }

  Decimal InitialBalance(const char* account) {
    return Db().Query("select initbal from glacc where acccode=?", {account}).First().Dec("initbal");
  }
};

TEST_F(PayableToolsTest, ActivityCountsBillPaymentsOnlyAndItsColumnsAddUp) {
  AddOpenItems();
  AddDownPayment("V1", "1", "200", "20");
  AddDownPayment("V1", "2", "999", "0");  // a customer's kind: not the vendor's
  Db().Execute("insert into giroout(nogiro,suppid,nilaigiro,status) values ('O1','V1',70,'N'),('O2','V1',5,'C')");
  Db().Execute("insert into giroin(nogiro,custid,nilaigiro,status) values ('I1','V1',900,'N')");
  VendorActivity activity(Db());
  ASSERT_EQ(activity.Rows().size(), 2u);
  const ActivityRow& v1 = activity.Rows()[0];
  EXPECT_EQ(v1.id, "V1");
  EXPECT_EQ(v1.documents, D("1300"));
  EXPECT_EQ(v1.notes, D("200"));
  // BILL1 400 (kinds "4" and "1" not counted), BILL2 300, DN1 used 50 taken off.
  EXPECT_EQ(v1.payment, D("650"));
  EXPECT_EQ(v1.opening, D("150"));  // OPENB 400 - 150 before the period - 100 since
  // BILL1 600 + DN1 -150 + OPENB 150
  EXPECT_EQ(v1.balance, D("600"));
  EXPECT_EQ(v1.cheque, D("70"));
  EXPECT_EQ(v1.dpamt, D("180"));  // held amounts in debet show positive
  for (const ActivityRow& r : activity.Rows())
    EXPECT_EQ(r.opening + r.documents - r.notes - r.payment, r.balance) << r.id;

  const CellTable grid = activity.Grid();
  std::vector<std::string> captions;
  for (const TableColumn& c : grid.columns) captions.push_back(c.caption);
  EXPECT_EQ(captions, (std::vector<std::string>{"Vendor", "Vendor's Name", "Currency", "Opening Bal.", "Purchasing",
                                                "Debit Note", "Payment", "OutStd. Cheque", "Payable Bal.",
                                                "DownPayment"}));
  EXPECT_EQ(grid.At(0, "purchase").PlainText(), "1300");
  EXPECT_EQ(grid.At(1, "balance").PlainText(), "80");
}

TEST_F(PayableToolsTest, OpeningDocumentsChecksInOrder) {
  company_->Main().State().period_start = Date(2026, 1, 1);
  Db().Execute("insert into deftop(termsid,netdue) values ('N30',30)");
  VendorOpening opening(Docs(), company_->Main().State(), company_->Prompts());
  OpeningDocument doc;
  EXPECT_THROW(opening.SaveDocument(doc), UserError);  // no vendor chosen
  opening.ChooseParty("V1");
  ASSERT_TRUE(opening.HasParty());
  EXPECT_EQ(opening.PartyName(), "Vendor One");
  struct Case {
    const char* number;
    Date date;
    const char* terms;
    const char* amount;
    const char* message;
  } cases[] = {
      {" ", Date(2026, 1, 1), "", "0", VendorOpening::kNoNumber},
      {"OB1", Date(), "", "0", VendorOpening::kNoDate},
      {"OB1", Date(2026, 1, 1), "", "0", VendorOpening::kWithinPeriod},
      {"OB1", Date(2025, 12, 31), "", "0", VendorOpening::kNoTerms},
      {"OB1", Date(2025, 12, 31), "N30", "0", VendorOpening::kNoAmount},
  };
  for (const Case& c : cases) {
    doc.nofaktur = c.number;
    doc.tglfaktur = c.date;
    doc.termsid = c.terms;
    doc.jlhfaktur = D(c.amount);
    try {
      opening.SaveDocument(doc);
      ADD_FAILURE() << c.message;
    } catch (const UserError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  EXPECT_TRUE(opening.Documents().empty());
  doc.jlhfaktur = D("500");
  opening.ApplyTermsId(doc);
  const int64_t r = opening.SaveDocument(doc);  // the day before the period, no salesman needed
  Result stored = Docs().OpenDocument(DocKind::Bill, r);
  ASSERT_FALSE(stored.Empty());
  const Row row = stored.First();
  EXPECT_EQ(row.Text("suppid"), "V1");
  EXPECT_EQ(row.Int("islastnote"), 1);
  EXPECT_EQ(row.Int("isapmodul"), 1);
  EXPECT_EQ(row.Int("posted"), 1);
  EXPECT_EQ(row.Text("apacc"), "2101");
  EXPECT_EQ(row.Dec("jlhtotal"), D("500"));
  EXPECT_EQ(row.DateValue("duedate"), Date(2026, 1, 30));
  EXPECT_EQ(Db().Query("select count(*) as n from icslm").First().Int("n"), 0);
  EXPECT_EQ(Db().Query("select count(*) as n from gljrl").First().Int("n"), 0);  // never posted
  EXPECT_EQ(opening.TypeText("1"), std::string("purchase"));
  EXPECT_EQ(opening.TipeOfText("debit note"), "2");
  EXPECT_FALSE(opening.TipeOfText("credit note").has_value());
}

// A number already used reached the server and came back as its "Duplicate entry" text.
TEST_F(PayableToolsTest, OpeningBillRefusesANumberAnotherDocumentUses) {
  company_->Main().State().period_start = Date(2026, 1, 1);
  Db().Execute("insert into deftop(termsid,netdue) values ('N30',30)");
  AddBuy({"BILL1", "V1", "1", "1000"});  // an ordinary bill
  VendorOpening opening(Docs(), company_->Main().State(), company_->Prompts());
  opening.ChooseParty("V1");
  OpeningDocument doc;
  doc.nofaktur = "OB1";
  doc.tglfaktur = Date(2025, 12, 1);
  doc.termsid = "N30";
  doc.jlhfaktur = D("500");
  const int64_t first = opening.SaveDocument(doc);
  const struct {
    const char* number;
    int64_t becreff;
  } cases[] = {
      {"OB1", 0},        // a second opening bill
      {"BILL1", 0},      // an ordinary bill's number
      {"BILL1", first},  // renaming the saved one onto it
  };
  for (const auto& c : cases) {
    OpeningDocument again = doc;
    again.nofaktur = c.number;
    again.becreff = c.becreff;
    try {
      opening.SaveDocument(again);
      ADD_FAILURE() << c.number;
    } catch (const UserError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("invoice no. ") + c.number + " already exists !");
    }
  }
  doc.becreff = first;
  doc.jlhfaktur = D("600");
  EXPECT_EQ(opening.SaveDocument(doc), first);  // the row keeps its own number
  EXPECT_EQ(Db().Query("select count(*) as n from icbym where nofaktur='OB1'").First().Int("n"), 1);
  EXPECT_EQ(Db().Query("select jlhfaktur from icbym where nofaktur='OB1'").First().Dec("jlhfaktur"), D("600"));
}

TEST_F(PayableToolsTest, OpeningBillsAndDebitNoteGiveNegatedPayableBalance) {
  company_->Main().State().period_start = Date(2026, 1, 1);
  Db().Execute("insert into deftop(termsid,netdue) values ('N30',30)");
  Db().Execute("insert into glacc(acccode,accname,subtipeacc,currency,isgeneral) values "
               "('2102','Payable 2',0,'IDR',0)");
  Db().Execute("update vendor set acccode='2102' where id='V2'");
  Db().Execute("update glacc set initbal=55 where acccode in ('2101','2102','1301')");
  VendorOpening opening(Docs(), company_->Main().State(), company_->Prompts());
  auto add = [&](const char* number, const char* tipe, const char* amount, const char* rate) {
    OpeningDocument d;
    d.nofaktur = number;
    d.tipe = tipe;
    d.tglfaktur = Date(2025, 12, 1);
    d.termsid = "N30";
    opening.ApplyTermsId(d);
    d.jlhfaktur = D(amount);
    d.rate = D(rate);
    return opening.SaveDocument(d);
  };
  opening.ChooseParty("V2");
  add("OB-V2", "1", "10", "3");
  opening.ChooseParty("V1");
  add("OB1", "1", "1000", "1");
  add("OB2", "1", "500", "1");
  add("DN1", "2", "200", "1");
  EXPECT_EQ(opening.Total(), D("1300"));
  opening.Update();
  EXPECT_EQ(InitialBalance("2101"), D("-1300"));
  EXPECT_EQ(InitialBalance("2102"), D("-30"));  // the other vendor's account, at its rate
  EXPECT_EQ(InitialBalance("1301"), D("55"));   // a receivable account is left alone
  EXPECT_EQ(company_->Prompts().Log().back().text, "initial balance of Vendor One already updated !");

  // The opening down payment: one vendor row the day before the period, held amount in debet.
  opening.SetDownPayment(D("250"));
  opening.SetDownPayment(D("300"));
  Result dp = Db().Query("select tipe, tanggal, debet, credit from dptrans where sourceid='V1'");
  ASSERT_EQ(dp.RowCount(), 1u);
  EXPECT_EQ(dp.First().Text("tipe"), "1");
  EXPECT_EQ(dp.First().DateValue("tanggal"), Date(2025, 12, 31));
  EXPECT_EQ(dp.First().Dec("debet"), D("300"));
  EXPECT_EQ(dp.First().Dec("credit"), D("0"));
  opening.ChooseParty("V1");
  EXPECT_EQ(opening.DownPayment(), D("300"));
  EXPECT_EQ(VendorActivity(Db()).Rows()[0].dpamt, D("300"));

  opening.DeleteDocument(opening.Documents()[0].becreff);
  EXPECT_EQ(opening.Documents().size(), 2u);
}

}  // namespace
}  // namespace tolvek::test
