// Transaction tracing (documents with their paid amounts, sales returns negated) and
// down-payment tracing (a month or everything, balances as Σ(debet − credit)); the picker's
// rows and its partial-match positioning.
#include "CustomerFixture.h"
#include "core/documents/PartyPicker.h"
#include "core/documents/PartyTracing.h"
#include "core/receivables/CustomerEntry.h"

namespace tolvek::test {
namespace {

using CustomerTracingTest = CustomerFixture;

TEST_F(CustomerTracingTest, TransactionTracingShowsPaidAmountsAndNegatesReturns) {
  AddCustomer("C1", "Busy");
  AddCustomer("C2", "Other");
  // INV-1 already has 100 paid (lastpaid), so with the 300 receipt its paid column reads 400.
  AddDocument("INV-1", "C1", "1", "1000", 0, 0, "100");
  AddDocument("CN-1", "C1", "2", "200");
  AddDocument("CASH-1", "C1", "1", "70", 1);
  AddDocument("INV-2", "C2", "1", "5");
  AddSettlement(1, "C1", "INV-1", "300");
  // The credit note's settlement is entered as -200, matching its negated sales of -200.
  AddSettlement(2, "C1", "CN-1", "-200", "K");
  EXPECT_EQ(PartyHistory::Caption("C1", "BUSY", "IDR"), "history of BUSY [C1] - IDR");
  PartyHistory history(CustomerParty(), Db());
  const CellTable& t = history.Build("C1");
  // C2's invoice stays out, leaving C1's three documents in number order; the cash sale shows 0
  // paid.
  ASSERT_EQ(t.rows.size(), 3u);
  struct Expected {
    const char* number;
    const char* description;
    const char* sales;
    const char* paid;
  };
  const Expected expected[] = {
      {"CASH-1", "sales", "70", "0"}, {"CN-1", "sales return", "-200", "-200"}, {"INV-1", "sales", "1000", "400"}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(expected[i].number);
    EXPECT_EQ(t.At(i, "nofaktur").Text(), expected[i].number);
    EXPECT_EQ(t.At(i, "description").Text(), expected[i].description);
    EXPECT_EQ(t.At(i, "sales").Number(), D(expected[i].sales));
    EXPECT_EQ(t.At(i, "paid").Number(), D(expected[i].paid));
  }
  EXPECT_EQ(t.At(2, "duedate").PlainText().empty(), false);
  // The sales column sums to 70 − 200 + 1000 = 870.
  EXPECT_EQ(t.Sum(t.RequireColumn("sales")), D("870"));
}

TEST_F(CustomerTracingTest, DownPaymentTracingByMonthAndForEverything) {
  AddCustomer("C1", "Busy");
  AddDownPayment("C1", Date(2026, 1, 10), "1000", "0", "R1");
  AddDownPayment("C1", Date(2026, 2, 1), "0", "300", "R2");
  AddDownPayment("C1", Date(2026, 2, 28), "50", "0", "R3");
  AddDownPayment("C1", Date(2026, 3, 5), "0", "100", "R4");
  AddDownPayment("C2", Date(2026, 2, 5), "999", "0", "X");
  // A tipe "1" row dated in February, which the February view must not count.
  Db().Execute("insert into dptrans(tanggal,tipe,reffid,debet,sourceid) values ('2026/02/06','1','V',77,'C1')");

  // A date of 2026-02-14 selects February 2026: only R2 and R3 are listed. The beginning is
  // January's R1 of 1000, and the balance is 1000 − 300 + 50 = 750.
  DownPaymentHistory dp(CustomerParty(), Db(), "C1", Date(2026, 2, 14));
  EXPECT_EQ(dp.Month(), 2);
  EXPECT_EQ(dp.Year(), 2026);
  ASSERT_EQ(dp.Table().rows.size(), 2u);
  EXPECT_EQ(dp.Table().At(0, "reffid").Text(), "R2");
  EXPECT_EQ(dp.Table().At(1, "noorder").Text(), "SO-1");
  EXPECT_TRUE(dp.BeginningShown());
  EXPECT_EQ(dp.BeginningBalance(), D("1000"));
  EXPECT_EQ(dp.Balance(), D("750"));

  // December 2025 comes before every row, so both the table and the balances are empty or zero.
  dp.SetPeriod(12, 2025);
  EXPECT_TRUE(dp.Table().rows.empty());
  EXPECT_EQ(dp.BeginningBalance(), Decimal());
  EXPECT_EQ(dp.Balance(), Decimal());

  // With every month shown, there is no beginning balance; C1's four tipe "2" rows give 1000 − 300
  // + 50 − 100 = 650, with C2's 999 and the tipe "1" row left out.
  dp.SetAllTransactions(true);
  EXPECT_FALSE(dp.BeginningShown());
  EXPECT_EQ(dp.Table().rows.size(), 4u);
  EXPECT_EQ(dp.Balance(), D("650"));
}

TEST_F(CustomerTracingTest, PickerListsAreaAndSalesmanAndPositionsByPartialId) {
  AddCustomer("ALPHA", "Alpha");
  AddCustomer("BETA", "Beta");
  AddCustomer("BETTER", "Better");
  PartyPicker picker(CustomerParty(), Db());
  // Rows come back in id order: ALPHA, BETA, BETTER.
  const CellTable& t = picker.Load();
  ASSERT_EQ(t.rows.size(), 3u);
  EXPECT_EQ(t.At(0, "areaname").Text(), "Jakarta");
  EXPECT_EQ(t.At(0, "salesname").Text(), "Sari");
  // Position matches the start of the id regardless of case: "bet" finds BETA at row 1, "BETT"
  // finds BETTER at row 2, and "Z" matches nothing.
  EXPECT_EQ(picker.Position("bet"), 1u);
  EXPECT_EQ(picker.Position("BETT"), 2u);
  EXPECT_EQ(picker.Position("Z"), std::nullopt);
  EXPECT_EQ(picker.IdAt(2), "BETTER");
}

}  // namespace
}  // namespace tolvek::test
