// The receivable picker, customer activity and customer opening balances.
#include "core/documents/DocumentFixture.h"

#include "core/base/Errors.h"
#include "core/receivables/CustomerActivity.h"
#include "core/receivables/CustomerOpening.h"
#include "core/receivables/ReceivablePicker.h"

namespace tolvek::test {
namespace {

// The company is created once for the whole suite, so every test adds its own documents on top of
// whatever the earlier tests left in it.
class ReceivableToolsTest : public DocumentFixture {
 protected:
  static void SetUpTestSuite() { CreateCompany("recvtools"); }

  // C1 (area North, salesman Sam on its documents): an invoice half paid, a fully paid one, a
  // credit note of 500 with 200 used, a cash sale and an opening invoice; C3 one invoice.
  void AddOpenItems() {
    // INV1 1000 is left at 500 open for the picker after R1 pays 400 and R2 pays 100; the activity
    // test counts only R1's 400 plus R7's 50.
    AddSale({"INV1", "C1", "1", "1000"});
    // PAIDUP is fully paid by R1's 300, so the picker must leave it out.
    AddSale({"PAIDUP", "C1", "1", "300"});
    // CN1 is the credit note of 500; R1 uses 200 of it, leaving -300 open, which is the signed
    // amount the picker shows.
    AddSale({"CN1", "C1", "2", "500"});
    // CASH1 is the cash sale, which the picker never lists and the activity does not count among
    // the documents.
    AddSale({"CASH1", "C1", "1", "100", "0", Date(2026, 1, 2), 0, 0, 1});
    // OPEN1 is the opening invoice: the tests below treat its 150 as paid before the period, so it
    // is open for 250 and becomes the activity's opening balance.
    AddSale({"OPEN1", "C1", "1", "400", "150", Date(2026, 1, 2), 1});
    AddSale({"INV3", "C3", "1", "80"});
    // Every C1 row gets salesman S1, terms N30 and currency IDR, so the SalesPerson, Terms and
    // Currency filters each find C1's three open rows.
    Db().Execute("update icslm set salesid='S1', termsid='N30', currency='IDR' where custid='C1'");
    // C3's only invoice is in USD, so the USD currency filter finds exactly one row.
    Db().Execute("update icslm set currency='USD' where custid='C3'");
    // In R1 the credit note line carries -200 with kind K, so using a credit note lowers what is
    // open on it.
    AddVoucher("R1", "1", "C1", Date(2026, 1, 10), {{"INV1", "400", "F"}, {"PAIDUP", "300", "F"}, {"CN1", "-200", "K"}});
    AddVoucher("R2", "3", "C1", Date(2026, 1, 11), {{"INV1", "100", "F"}});  // another receiving kind
    // Kind 2 is the paying side: neither the picker nor the activity takes its 999 off INV1.
    AddVoucher("P1", "2", "C1", Date(2026, 1, 12), {{"INV1", "999", "F"}});  // the paying side: ignored
  }
};

// Turns each row into "number:open amount", so one vector comparison checks which rows appear, in
// what order and with what sign.
std::vector<std::string> Numbers(const std::vector<PickerRow>& rows) {
  std::vector<std::string> out;
  for (const PickerRow& r : rows) out.push_back(r.nofaktur + ":" + r.jlhtotal.ToString());
  return out;
}

TEST_F(ReceivableToolsTest, PickerShowsSignedOpenAmountsThroughEachFilter) {
  AddOpenItems();
  ReceivablePicker picker(Db());
  // Under the kind the picker starts with, an empty filter text reads no rows at all.
  picker.SetFilterText("");
  EXPECT_TRUE(picker.Rows().empty());  // a kind without text reads nothing
  // All ignores the filter text. The expected order puts C1's rows first, ordered by number, then
  // C3's row.
  picker.SetFilter(PickerFilter::All);
  // Fully paid and cash documents never show; the credit note shows negative.
  EXPECT_EQ(Numbers(picker.Rows()),
            (std::vector<std::string>{"CN1:-300", "INV1:500", "OPEN1:250", "INV3:80"}));
  // Each case sets a filter kind and then its text. The last case's quote is matched as part of a
  // customer name, so it finds no rows.
  struct Case {
    PickerFilter kind;
    const char* text;
    size_t rows;
  } cases[] = {
      {PickerFilter::Customer, "Customer One", 3}, {PickerFilter::Customer, "Customer Three", 1},
      {PickerFilter::SalesPerson, "Sam", 3},       {PickerFilter::Terms, "N30", 3},
      {PickerFilter::Area, "North", 3},             {PickerFilter::Currency, "USD", 1},
      {PickerFilter::Customer, "x' or '1'='1", 0},
  };
  // The filter kind is set before its text, and both stay set from one case to the next.
  for (const Case& c : cases) {
    picker.SetFilter(c.kind);
    picker.SetFilterText(c.text);
    EXPECT_EQ(picker.Rows().size(), c.rows) << c.text;
  }
  // Only the names of customers that have documents here are offered; C2, which has none in this
  // test, does not appear.
  EXPECT_EQ(picker.FilterValues(PickerFilter::Customer),
            (std::vector<std::string>{"Customer One", "Customer Three"}));
  EXPECT_EQ(picker.FilterValues(PickerFilter::Area), (std::vector<std::string>{"North"}));

  // Back to All, so rows 0 and 1 are CN1 and INV1 in the order checked above.
  picker.SetFilter(PickerFilter::All);
  // Row 0 is ticked, and row 1 is ticked and then unticked, so CN1 alone is selected. A ticked
  // row's amtpaid is its whole signed open amount, while an unticked row's goes back to 0.
  picker.Tick(0, true);
  picker.Tick(1, true);
  picker.Tick(1, false);
  const std::vector<PickerRow> chosen = picker.Selected();
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].nofaktur, "CN1");
  EXPECT_EQ(chosen[0].amtpaid, D("-300"));
  EXPECT_EQ(picker.Rows()[1].amtpaid, D("0"));
}

TEST_F(ReceivableToolsTest, ActivityCountsReceiptsAndClearingsOnly) {
  AddOpenItems();
  // Kind 7 counts as a receipt in the activity: its 50 is added to C1's payment.
  AddVoucher("R7", "7", "C1", Date(2026, 1, 13), {{"INV1", "50", "F"}});
  // The down payment enters as 200 less 20, which gives the 180 checked in dpamt.
  AddDownPayment("C1", "2", "200", "20");
  // Only the giro with status N counts: G1's 70 is the cheque amount, and G2, with status C, is
  // left out.
  Db().Execute("insert into giroin(nogiro,custid,nilaigiro,status) values ('G1','C1',70,'N'),('G2','C1',5,'C')");
  CustomerActivity activity(Db());
  // The work table's name is kept so the test can check after Refresh that the old table was
  // dropped.
  const std::string table = activity.Table();
  // C1 comes first, and a row with balance 0 is expected second.
  ASSERT_EQ(activity.Rows().size(), 3u);
  const ActivityRow& c1 = activity.Rows()[0];
  EXPECT_EQ(c1.id, "C1");
  EXPECT_EQ(c1.areacode, "North");
  // documents is INV1 1000 plus PAIDUP 300. CN1's 500 counts as notes, and neither the cash sale
  // nor the opening invoice is counted here.
  EXPECT_EQ(c1.documents, D("1300"));
  EXPECT_EQ(c1.notes, D("500"));
  // INV1 400 + 50 (transtype 3 not counted), PAIDUP 300, CN1 used 200 taken off.
  EXPECT_EQ(c1.payment, D("550"));
  // INV1 550 + CN1 -300 + OPEN1 250
  EXPECT_EQ(c1.balance, D("500"));
  EXPECT_EQ(c1.opening, D("250"));  // OPEN1 400 - 150 paid before the period
  EXPECT_EQ(c1.cheque, D("70"));
  EXPECT_EQ(c1.dpamt, D("180"));
  EXPECT_EQ(activity.Rows()[1].balance, D("0"));
  // A bookkeeper reconciles each row from the columns shown.
  for (const ActivityRow& r : activity.Rows())
    EXPECT_EQ(r.opening + r.documents - r.notes - r.payment, r.balance) << r.id;
  // The grid has 11 columns. Column 4, keyed initbal, shows the opening balance.
  const CellTable grid = activity.Grid();
  ASSERT_EQ(grid.columns.size(), 11u);
  EXPECT_EQ(grid.columns[4].caption, "Opening Bal.");
  EXPECT_EQ(grid.At(0, "initbal").PlainText(), "250");
  EXPECT_EQ(grid.At(0, "areacode").PlainText(), "North");
  // Export is allowed with the first flag set alone and refused once the second flag is also set.
  EXPECT_TRUE(CustomerActivity::CanExport(true, false));
  EXPECT_FALSE(CustomerActivity::CanExport(true, true));

  // Refresh builds a new work table under a new name. The count then checks that no table whose
  // name starts with the old one is left in the current schema.
  activity.Refresh();
  EXPECT_NE(activity.Table(), table);
  const int64_t left = Db().Query("select count(*) as n from information_schema.tables where "
                                  "table_schema=database() and table_name like ?",
                                  {table + "%"}).First().Int("n");
  EXPECT_EQ(left, 0);
}

TEST_F(ReceivableToolsTest, OpeningDocumentsChecksInOrder) {
  // Opening documents must be dated before this period start.
  company_->Main().State().period_start = Date(2026, 1, 1);
  CustomerOpening opening(Docs(), company_->Main().State(), company_->Prompts());
  OpeningDocument doc;
  doc.nofaktur = "OB1";
  // Saving before a customer is chosen raises a UserError.
  EXPECT_THROW(opening.SaveDocument(doc), UserError);
  opening.ChooseCustomer("C1");
  ASSERT_TRUE(opening.HasCustomer());
  EXPECT_EQ(opening.CustomerName(), "Customer One");
  // Each case clears only the previous case's fault, so the messages show the order of the checks.
  // A date inside the period is refused first, even though due date, amount and salesman are also
  // missing.
  struct Case {
    Date date, due;
    const char* amount;
    const char* sales;
    const char* message;
  } cases[] = {
      {Date(2026, 1, 1), Date(), "0", "", CustomerOpening::kWithinPeriod},
      {Date(), Date(), "0", "", CustomerOpening::kNoDate},
      {Date(2025, 12, 31), Date(), "0", "", CustomerOpening::kNoDueDate},
      {Date(2025, 12, 31), Date(2026, 1, 30), "0", "", CustomerOpening::kNoAmount},
      {Date(2025, 12, 31), Date(2026, 1, 30), "1000", " ", CustomerOpening::kNoSales},
  };
  for (const Case& c : cases) {
    doc.tglfaktur = c.date;
    doc.duedate = c.due;
    doc.jlhfaktur = D(c.amount);
    doc.salesid = c.sales;
    try {
      opening.SaveDocument(doc);
      // Reaching this line means the save went through when it should have been refused.
      ADD_FAILURE() << c.message;
    } catch (const UserError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // No refused save left a document behind.
  EXPECT_TRUE(opening.Documents().empty());
  doc.salesid = "S1";
  // SaveDocument returns the reference used to reopen the stored invoice.
  const int64_t r = opening.SaveDocument(doc);  // the day before the period is accepted
  Result stored = Docs().OpenDocument(DocKind::Invoice, r);
  ASSERT_FALSE(stored.Empty());
  const Row row = stored.First();
  // The opening document is stored as a posted receivable invoice, with DPP equal to its total.
  EXPECT_EQ(row.Int("islastnote"), 1);
  EXPECT_EQ(row.Int("posted"), 1);
  EXPECT_EQ(row.Int("isarmodul"), 1);
  EXPECT_EQ(row.Dec("jlhtotal"), D("1000"));
  EXPECT_EQ(row.Dec("jlhdpp"), D("1000"));
  EXPECT_EQ(row.Text("aracc"), "1301");
  // The opening invoice writes no journal rows.
  EXPECT_EQ(Db().Query("select count(*) as n from gljrl").First().Int("n"), 0);  // never posted
  ASSERT_EQ(opening.Documents().size(), 1u);
}

TEST_F(ReceivableToolsTest, OpeningUpdateRecomputesEveryReceivableAccount) {
  company_->Main().State().period_start = Date(2026, 1, 1);
  // With N30 set to 30 days net, ApplyTermsId turns the invoice date 2025-12-01 into the due date
  // 2025-12-31.
  Db().Execute("insert into deftop(termsid,netdue) values ('N30',30)");
  // All three accounts start at 55, so the test can tell that Update replaces the receivable
  // balances and leaves 4101 untouched.
  Db().Execute("update glacc set initbal=55 where acccode in ('1301','1302','4101')");
  CustomerOpening opening(Docs(), company_->Main().State(), company_->Prompts());
  // The terms are applied after the invoice date is set, because the due date is computed from
  // that date.
  auto add = [&](const char* number, const char* tipe, const char* amount, const char* rate) {
    OpeningDocument d;
    d.nofaktur = number;
    d.tipe = tipe;
    d.tglfaktur = Date(2025, 12, 1);
    d.termsid = "N30";
    opening.ApplyTermsId(d);
    d.salesid = "S1";
    d.jlhfaktur = D(amount);
    d.rate = D(rate);
    return opening.SaveDocument(d);
  };
  // C2's document is 10 at rate 2, which later shows up as 20 on account 1302.
  opening.ChooseCustomer("C2");
  add("OB-C2", "1", "10", "2");
  opening.ChooseCustomer("C1");
  add("OB1", "1", "1000", "1");
  add("OB2", "1", "1000", "1");
  // Type 2 is a credit note, so C1's total is 1000 + 1000 - 300 = 1700. C2's document is not part
  // of Total, which only covers the chosen customer.
  add("OB3", "2", "300", "1");
  EXPECT_EQ(opening.Total(), D("1700"));
  EXPECT_EQ(opening.Documents()[0].duedate, Date(2025, 12, 31));
  // Update rewrites initbal of the receivable accounts: 1301 becomes 1700 rather than 55 + 1700.
  opening.Update();
  auto initbal = [&](const char* account) {
    return Db().Query("select initbal from glacc where acccode=?", {account}).First().Dec("initbal");
  };
  EXPECT_EQ(initbal("1301"), D("1700"));
  EXPECT_EQ(initbal("1302"), D("20"));  // the other customer's account, at its rate
  EXPECT_EQ(initbal("4101"), D("55"));  // not a receivable account

  // The opening down payment: one row the day before the period, held amount in debet.
  opening.SetDownPayment(D("250"));
  // Setting the down payment again replaces the stored row instead of adding a second one.
  opening.SetDownPayment(D("300"));
  Result dp = Db().Query("select tanggal, debet, credit from dptrans where sourceid='C1'");
  ASSERT_EQ(dp.RowCount(), 1u);
  EXPECT_EQ(dp.First().DateValue("tanggal"), Date(2025, 12, 31));
  EXPECT_EQ(dp.First().Dec("debet"), D("300"));
  EXPECT_EQ(dp.First().Dec("credit"), D("0"));
  // Choosing C1 again reads the down payment back from the stored row.
  opening.ChooseCustomer("C1");
  EXPECT_EQ(opening.DownPayment(), D("300"));
  // With no credit limit, the remaining credit is 0.
  EXPECT_EQ(Docs().GetCreditRemain("C1"), D("0"));  // no limit
  Db().Execute("update customer set plafon=2000 where id='C1'");
  EXPECT_EQ(Docs().GetCreditRemain("C1"), D("600"));  // 2000 - (1700 - 300)

  // Documents are deleted by their becreff; two of C1's three remain.
  opening.DeleteDocument(opening.Documents()[0].becreff);
  EXPECT_EQ(opening.Documents().size(), 2u);
}

}  // namespace
}  // namespace tolvek::test
