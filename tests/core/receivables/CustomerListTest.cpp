// The customer list: balances from one balance build per load (no scratch table left
// behind), the delete rule (asked first, then refused while any balance is left), when the
// import and export are offered, and the customer import itself.
#include "CustomerFixture.h"
#include "core/base/Errors.h"
#include "core/import/Spreadsheet.h"
#include "core/receivables/CustomerEntry.h"
#include "core/documents/PartyList.h"

namespace tolvek::test {
namespace {

class CustomerListTest : public CustomerFixture {
 protected:
  // The row of a customer in the loaded list.
  static size_t RowOf(const PartyList& list, const std::string& id) {
    for (size_t row = 0; row < list.Table().rows.size(); ++row) {
      if (list.RowKey(row)->Code() == id) return row;
    }
    // On a miss, the failure is recorded and row 0 is returned so the test can finish.
    ADD_FAILURE() << "no row " << id;
    return 0;
  }
  // A cell that holds no number counts as zero, so a customer with no movement compares equal to
  // Decimal().
  static Decimal Figure(const PartyList& list, const std::string& id, const char* column) {
    const CellValue& cell = list.Table().At(RowOf(list, id), column);
    return cell.IsNumber() ? cell.Number() : Decimal();
  }
  // Counts the tables of the current schema, so a scratch table left by Load would show up as a
  // difference.
  int64_t Tables() { return Count("select count(*) from information_schema.tables where table_schema=database()"); }
};

TEST_F(CustomerListTest, ListsEveryCustomerWithItsBalances) {
  AddCustomer("C1", "Busy");
  AddCustomer("C2", "Idle");
  AddDocument("INV-1", "C1", "1", "1000");
  AddDocument("CN-1", "C1", "2", "200");
  // The cash sale (iscash 1) stays out of every balance, and OPEN-1 is an opening document
  // (islastnote 1) with 100 already paid.
  AddDocument("CASH-1", "C1", "1", "700", /*iscash=*/1);
  AddDocument("OPEN-1", "C1", "1", "500", 0, /*islastnote=*/1, /*lastpaid=*/"100");
  AddSettlement(1, "C1", "INV-1", "300");
  AddSettlement(2, "C1", "CN-1", "-50", "K");
  AddDownPayment("C1", Date(2026, 1, 3), "500", "0", "R1");
  AddDownPayment("C1", Date(2026, 1, 9), "0", "120", "R2");
  const int64_t tables_before = Tables();

  PartyList list(CustomerParty(), Docs());
  list.Load();
  EXPECT_EQ(Tables(), tables_before);
  ASSERT_EQ(list.Table().rows.size(), 2u);
  EXPECT_EQ(list.Table().At(RowOf(list, "C1"), "areaname").Text(), "Jakarta");
  EXPECT_EQ(list.Table().At(RowOf(list, "C1"), "salesname").Text(), "Sari");
  // INV-1 1000 - 300 paid, less CN-1 200 - 50 used, plus OPEN-1 500 - 100; the cash sale apart.
  EXPECT_EQ(Figure(list, "C1", "curbal"), D("950"));
  // initbal 400 is OPEN-1's 500 − 100; salebal 1000 is INV-1 alone; paidbal 350 is the 300
  // received plus the 50 of CN-1 used; dpbal 380 is 500 − 120.
  EXPECT_EQ(Figure(list, "C1", "initbal"), D("400"));
  EXPECT_EQ(Figure(list, "C1", "salebal"), D("1000"));
  EXPECT_EQ(Figure(list, "C1", "paidbal"), D("350"));
  EXPECT_EQ(Figure(list, "C1", "dpbal"), D("380"));
  for (const char* column : {"curbal", "initbal", "salebal", "paidbal", "dpbal"}) {
    EXPECT_EQ(Figure(list, "C2", column), Decimal()) << column;
  }
}

TEST_F(CustomerListTest, DeleteAsksThenRefusesACustomerWithAnyBalance) {
  AddCustomer("BUSY", "Busy", 1);
  AddCustomer("OPENING", "Opening only", 2);
  AddCustomer("IDLE", "Idle", 3);
  AddDocument("INV-1", "BUSY", "1", "1000");
  // Documents of the period net to zero, but an opening document is left.
  AddDocument("OPEN-1", "OPENING", "1", "250", 0, 1);
  // The contact belongs to IDLE (becreff 3) and must be removed along with it.
  Db().Execute("insert into custctt(becreff,first) values (3,'Ani')");
  PartyList list(CustomerParty(), Docs());
  ListScreen screen(list, Prompts(), ListRights{true, true, true, false, false, true, false, false});
  screen.Refresh();
  // The refusal keeps its first line and says why on the second.
  const std::pair<const char*, const char*> refused[] = {{"BUSY", customer_message::kHasTransactions},
                                                         {"OPENING", customer_message::kHasOpening}};
  for (const auto& [id, reason] : refused) {
    SCOPED_TRACE(id);
    // The question comes before the balance check: a Yes is needed to reach the refusal.
    Prompts().Answers({Answer::Yes});
    try {
      screen.Delete(RowOf(list, id));
      ADD_FAILURE() << "deleted";
    } catch (const UserError& e) {
      EXPECT_EQ(e.what(), std::string(customer_message::kUnableToDelete) + "\n" + reason);
    }
    EXPECT_EQ(Prompts().Log().back().text, "are you sure deleting current record ?");
    EXPECT_EQ(Count("select count(*) from customer where id=?", {std::string(id)}), 1);
  }
  Prompts().Answers({Answer::No});
  // Answering No makes Delete return false and leaves the customer.
  EXPECT_FALSE(screen.Delete(RowOf(list, "IDLE")));
  EXPECT_EQ(Count("select count(*) from customer where id='IDLE'"), 1);
  Prompts().Answers({Answer::Yes});
  EXPECT_TRUE(screen.Delete(RowOf(list, "IDLE")));
  EXPECT_EQ(Count("select count(*) from customer where id='IDLE'"), 0);
  EXPECT_EQ(Count("select count(*) from custctt"), 0);
  // The deleted row also leaves the loaded list, dropping it from 3 rows to 2.
  EXPECT_EQ(list.Table().rows.size(), 2u);
}

TEST_F(CustomerListTest, DeleteReadsTheBalanceAgain) {
  AddCustomer("C1", "Customer");
  PartyList list(CustomerParty(), Docs());
  list.Load();
  // Another workstation enters an invoice after the list was read.
  AddDocument("INV-9", "C1", "1", "10");
  // The balance is read from the database at delete time, so the invoice added after Load still
  // blocks it.
  EXPECT_THROW(list.DeleteRow(0), UserError);
  EXPECT_EQ(Count("select count(*) from customer"), 1);
}

TEST_F(CustomerListTest, ImportOfferedOnlyWhileNoCustomerExistsAndExportOnlyAfter) {
  PartyList list(CustomerParty(), Docs());
  // Both offers are decided when asked, not when the list was built: adding one customer flips
  // them on the same list object.
  EXPECT_TRUE(list.OffersImport());
  EXPECT_FALSE(list.OffersExport());
  AddCustomer("C1", "Customer");
  EXPECT_FALSE(list.OffersImport());
  EXPECT_TRUE(list.OffersExport());
}

TEST_F(CustomerListTest, ImportedCustomersTakeDefaultsUpperCaseAndRecordNumbers) {
  // The quoted "1,500.50" keeps its comma as a thousands separator and is read as 1500.5. C-2
  // leaves account, sales and limit blank, and its area "bdg" is not in the area table.
  const Sheet sheet = ReadCsvText(
      "code,name,area,sales,account,limit\n"
      "c-1,acme trading,jkt,s1,1390,\"1,500.50\"\n"
      "c-2,o'brien; drop table customer,bdg,,,\n",
      "customers.csv");
  NullProgress progress;
  SpreadsheetImport import(Db(), Prompts(), progress, "customer", kPartyImportKey,
                           PartyList(CustomerParty(), Docs()).ImportColumns("ADMIN"), sheet);
  // Each position is a column of ImportColumns, linked to the sheet heading named there; empty
  // strings leave that column unlinked.
  const std::vector<std::string> links = {"code", "name", "", "", "", "", "", "", "area", "", "sales", "account",
                                          "", "", "", "", "limit"};
  for (size_t i = 0; i < links.size(); ++i) {
    if (!links[i].empty()) import.Link(i, links[i]);
  }
  Prompts().Answers({Answer::Ok});
  // Both rows must import; on failure, the last prompt's text is shown.
  ASSERT_EQ(import.StartImport(), 2u) << Prompts().Log().back().text;
  // FinishImport runs after the rows are in; afterwards becreff equals dummyfld on every row, and
  // the two customers have distinct record numbers.
  PartyList(CustomerParty(), Docs()).FinishImport();
  const Result c1_rows = Db().Query("select * from customer where id='C-1'");
  const Row c1 = c1_rows.First();
  EXPECT_EQ(c1.Text("id"), "C-1");
  EXPECT_EQ(c1.Text("name"), "ACME TRADING");
  EXPECT_EQ(c1.Text("areacode"), "JKT");
  EXPECT_EQ(c1.Text("salesid"), "S1");
  EXPECT_EQ(c1.Text("acccode"), "1390");
  // Blank or missing fields take the new-customer defaults: down-payment account 2201, currency
  // IDR, price type 1, and the user given to ImportColumns.
  EXPECT_EQ(c1.Text("dpacc"), "2201");
  EXPECT_EQ(c1.Text("currency"), "IDR");
  EXPECT_EQ(c1.Text("pricetype"), "1");
  EXPECT_EQ(c1.Dec("plafon"), D("1500.5"));
  EXPECT_EQ(c1.Text("userid"), "ADMIN");
  const Result c2_rows = Db().Query("select * from customer where id='C-2'");
  const Row c2 = c2_rows.First();
  EXPECT_EQ(c2.Text("name"), "O'BRIEN; DROP TABLE CUSTOMER");
  EXPECT_EQ(c2.Text("dpacc"), "2201");
  EXPECT_NE(c1.Int("becreff"), c2.Int("becreff"));
  EXPECT_EQ(Count("select count(*) from customer where becreff<>dummyfld"), 0);
  PartyList list(CustomerParty(), Docs());
  EXPECT_FALSE(list.OffersImport());
}

}  // namespace
}  // namespace tolvek::test
