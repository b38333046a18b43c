// The balance builders of the lists, over a small customer and vendor fixture, and the data
// module's connection.
#include "DocumentFixture.h"

#include <map>

namespace tolvek::test {
namespace {

// Builds scratch balance tables over the fixture's parties and reads them back by id. Each Build
// call returns a table name, which is queried through Ident and later dropped.
class BalanceBuilderTest : public DocumentFixture {
 protected:
  // C1: an opening document (500, 100 paid before, 50 since), a carried credit note (50), two
  // invoices and a credit note of the period, a cash sale, and down payments; C2 nothing.
  void AddCustomerHistory() {
    AddSale({"OP1", "C1", "1", "500", "100", Date(2026, 1, 2), 1});
    AddSale({"CARRY", "C1", "2", "50", "0", Date(2026, 1, 2), 0, 1});
    AddSale({"INV1", "C1", "1", "1000"});
    AddSale({"INV2", "C1", "1", "400"});
    AddSale({"CN1", "C1", "2", "300"});
    AddSale({"CASH1", "C1", "1", "700", "0", Date(2026, 1, 2), 0, 0, 1});
    AddSale({"INV3", "C3", "1", "80"});
    // R1 is a receiving voucher: it settles 600 on INV1, uses 100 of CN1 through a negative line,
    // and pays 50 on OP1.
    AddVoucher("R1", "1", "C1", Date(2026, 1, 10), {{"INV1", "600", "F"}, {"CN1", "-100", "K"}, {"OP1", "50", "F"}});
    AddVoucher("R2", "3", "C1", Date(2026, 1, 18), {{"INV1", "10", "F"}});
    AddVoucher("P1", "2", "C1", Date(2026, 1, 20), {{"INV2", "400", "F"}});  // other side: not a payment
    // The two rows with "2" give a dpbal of 200 - 30 = 170; the 999 row with "1" is left out.
    AddDownPayment("C1", "2", "200", "0");
    AddDownPayment("C1", "2", "0", "30");
    AddDownPayment("C1", "1", "999", "0");
  }
  // Rows point into `r`, which must outlive them.
  std::map<std::string, Row> ById(const Result& r) {
    std::map<std::string, Row> out;
    for (Row row : r) out.emplace(row.Text("id"), row);
    return out;
  }
  // Counts tables in the current database whose names start with the prefix, so it also catches
  // tables created alongside the returned one.
  int64_t ScratchTablesLeft(const std::string& prefix) {
    return Db()
        .Query("select count(*) as n from information_schema.tables where table_schema=database() "
               "and table_name like ?",
               {prefix + "%"})
        .First()
        .Int("n");
  }
};

TEST_F(BalanceBuilderTest, CustomerListBalances) {
  AddCustomerHistory();
  BalanceBuilder builder(Db());
  // An empty customer id builds the list for every customer.
  const std::string base = builder.BuildCustomerBalances("");
  Result r = Db().Query("select * from ? order by id", {Ident{base}});
  // Three rows: C1, C2 with nothing, and C3 with only INV3.
  ASSERT_EQ(r.RowCount(), 3u);
  auto rows = ById(r);
  const Row c1 = rows.at("C1");
  EXPECT_EQ(c1.Dec("initbal"), D("350"));   // 500 - 100 opening, -50 carried credit note
  // 1400 = INV1 1000 + INV2 400; the cash sale and the opening document are not counted.
  EXPECT_EQ(c1.Dec("salebal"), D("1400"));
  EXPECT_EQ(c1.Dec("crbal"), D("300"));
  EXPECT_EQ(c1.Dec("paidbal"), D("710"));   // 610 on INV1, 100 of CN1 used; OP1's payment is opening
  EXPECT_EQ(c1.Dec("curbal"), D("890"));    // 350 - 50 + 390 + 400 - 200
  EXPECT_EQ(c1.Dec("dpbal"), D("170"));
  EXPECT_EQ(c1.Text("areaname"), "North");
  EXPECT_EQ(c1.Text("salesname"), "Sam");
  EXPECT_EQ(c1.Text("acccode"), "1301");
  const Row c2 = rows.at("C2");
  for (const char* column : {"initbal", "salebal", "crbal", "paidbal", "curbal", "dpbal"})
    EXPECT_EQ(c2.Dec(column), D("0")) << column;
  // A customer with no documents gets zero, not NULL. The vendor list below treats buybal
  // differently.
  EXPECT_FALSE(c2.IsNull("curbal"));
  // C3's only invoice is unpaid, so its balance is the full 80.
  EXPECT_EQ(rows.at("C3").Dec("curbal"), D("80"));

  // One customer: the same figures, that customer alone.
  const std::string one = builder.BuildCustomerBalances("C1");
  Result r1 = Db().Query("select * from ?", {Ident{one}});
  ASSERT_EQ(r1.RowCount(), 1u);
  for (const char* column : {"initbal", "salebal", "crbal", "paidbal", "curbal", "dpbal"})
    EXPECT_EQ(r1.First().Dec(column), c1.Dec(column)) << column;

  builder.DropBalanceTables(base);
  builder.DropBalanceTables(one);
  // After dropping, no table with the returned name as prefix remains.
  EXPECT_EQ(ScratchTablesLeft(base), 0);
  EXPECT_EQ(ScratchTablesLeft(one), 0);
}

TEST_F(BalanceBuilderTest, PaidPerDocument) {
  AddCustomerHistory();
  BalanceBuilder builder(Db());
  const std::string all = builder.BuildReceivablePaid("", "");
  Result r = Db().Query("select nofaktur, curpaid, tglbukti from ? order by nofaktur", {Ident{all}});
  ASSERT_EQ(r.RowCount(), 3u);  // CN1, INV1, OP1; the payment voucher's INV2 row is not receivable
  EXPECT_EQ(r[0].Text("nofaktur"), "CN1");
  EXPECT_EQ(r[0].Dec("curpaid"), D("100"));
  // INV1's 610 is 600 from R1 plus 10 from R2.
  EXPECT_EQ(r[1].Dec("curpaid"), D("610"));
  EXPECT_EQ(r[1].DateValue("tglbukti"), Date(2026, 1, 18));  // the latest settling voucher

  // Filtering by document number keeps only INV1's row. C3 has no vouchers, and C1's only payment
  // voucher names a receivable invoice, so the next two tables are empty.
  const std::string one = builder.BuildReceivablePaid("", "INV1");
  EXPECT_EQ(Db().Query("select count(*) as n from ?", {Ident{one}}).First().Int("n"), 1);
  const std::string other = builder.BuildReceivablePaid("C3", "");
  EXPECT_EQ(Db().Query("select count(*) as n from ?", {Ident{other}}).First().Int("n"), 0);
  const std::string payable = builder.BuildPayablePaid("C1", "");
  EXPECT_EQ(Db().Query("select count(*) as n from ?", {Ident{payable}}).First().Int("n"), 0);
  for (const std::string& t : {all, one, other, payable}) {
    builder.DropScratch(t);
    EXPECT_EQ(ScratchTablesLeft(t), 0);
  }
  // Dropping an empty name is expected not to throw.
  builder.DropScratch("");
}

TEST_F(BalanceBuilderTest, VendorListBalances) {
  AddBuy({"OPB", "V1", "1", "300", "0", Date(2026, 1, 2), 1});
  AddBuy({"B1", "V1", "1", "800"});
  AddBuy({"DN1", "V1", "2", "100"});
  // DN1 is settled with a negative 40 line, so paidbal is 500 + 40 = 540.
  AddVoucher("P1", "2", "V1", Date(2026, 1, 12), {{"B1", "500", "F"}, {"DN1", "-40", "D"}});
  AddVoucher("R9", "1", "V1", Date(2026, 1, 12), {{"B1", "7", "F"}});  // receivable side: ignored
  AddDownPayment("V1", "1", "70", "20");
  BalanceBuilder builder(Db());
  const std::string base = builder.BuildVendorBalances();
  Result r = Db().Query("select * from ?", {Ident{base}});
  auto rows = ById(r);
  ASSERT_EQ(rows.size(), 2u);
  const Row v1 = rows.at("V1");
  EXPECT_EQ(v1.Dec("buybal"), D("800"));
  EXPECT_EQ(v1.Dec("paidbal"), D("540"));
  // The opening 300, plus the bill's open 300 (800 - 500), minus the debit note's unused 60 (100 -
  // 40).
  EXPECT_EQ(v1.Dec("curbal"), D("540"));  // 300 + 300 - 60
  EXPECT_EQ(v1.Dec("initbal"), D("300"));
  // The down payment is 70 - 20 = 50.
  EXPECT_EQ(v1.Dec("dpbal"), D("50"));
  const Row v2 = rows.at("V2");
  // V2 has no documents, so buybal is NULL while curbal is still 0.
  EXPECT_TRUE(v2.IsNull("buybal"));  // no documents at all
  EXPECT_EQ(v2.Dec("curbal"), D("0"));
  EXPECT_FALSE(v2.IsNull("curbal"));
  builder.DropBalanceTables(base);
  EXPECT_EQ(ScratchTablesLeft(base), 0);
}

TEST_F(BalanceBuilderTest, ConnectionSettlesHomeCurrencyAndReadOnly) {
  EXPECT_TRUE(Docs().Connected());
  EXPECT_EQ(Docs().HomeCurrency(), "IDR");
  EXPECT_EQ(Docs().Decimals(), 2);
  EXPECT_FALSE(Docs().ReadOnly());
  // ConnectCompany reads setup again: with curgen at 2 the connection becomes read-only.
  Db().Execute("update setup set curgen=2");
  Docs().ConnectCompany();
  EXPECT_TRUE(Docs().ReadOnly());
  Db().Execute("update setup set curgen=1");
  Docs().DisconnectCompany();
  EXPECT_FALSE(Docs().Connected());
}

TEST_F(BalanceBuilderTest, KindsTable) {
  EXPECT_EQ(KindOf(DocSide::Receivable, "1"), DocKind::Invoice);
  EXPECT_EQ(KindOf(DocSide::Receivable, "2"), DocKind::CreditNote);
  EXPECT_EQ(KindOf(DocSide::Payable, "1"), DocKind::Bill);
  // On the payable side, an empty type maps to a debit note, while "1" maps to a bill.
  EXPECT_EQ(KindOf(DocSide::Payable, ""), DocKind::DebitNote);
  EXPECT_STREQ(KindInfo(DocKind::DebitNote).settlement_type, "D");
  EXPECT_STREQ(KindInfo(DocKind::CreditNote).counter, "newsale");
  // The payable voucher kinds come back as an SQL list literal ready to follow "in".
  EXPECT_STREQ(VoucherKindsSql(DocSide::Payable), "('2','4','6')");
}

}  // namespace
}  // namespace tolvek::test
