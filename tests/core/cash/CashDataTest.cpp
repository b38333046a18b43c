// The cash data module: connection, lookups, account kinds, read-only rule.
#include "CashFixture.h"

#include "core/base/Errors.h"

namespace tolvek::test {
namespace {

// Adds nothing to the fixture, so each test gets the chart, the viewed period 1 and the connected
// CashData that CashFixture::SetUp prepares.
class CashDataTest : public CashFixture {};

TEST_F(CashDataTest, LookupsListRegistersAndPaymentMethods) {
  // The two fixed entries come first, then the register accounts. Of the five registers in the
  // chart, 1100 is general and 1290 is a cheque account, which leaves 1101, 1102 and 1201, with
  // 1201 at index 4. That gives 2 + 3 = 5 entries.
  const auto& methods = Cash().JenisLookUp();
  ASSERT_EQ(methods.size(), 5u);  // the cheque account and the general account are not offered
  EXPECT_EQ(methods[0].id, kPayLater);
  EXPECT_EQ(methods[1].id, kDownPayment);
  EXPECT_EQ(methods[1].name, "");
  EXPECT_EQ(methods[2].id, "1101");
  EXPECT_EQ(methods[2].name, "Cash IDR");
  EXPECT_EQ(methods[4].id, "1201");

  // This list keeps the cheque account 1290 but still drops the general 1100. That leaves 4 rows,
  // with 1102 (USD) second. The currency list has one row for each of the two seeded currencies.
  const Result& registers = Cash().CashLookUp();
  ASSERT_EQ(registers.RowCount(), 4u);  // cheque account included
  EXPECT_EQ(registers[1].Text("id"), "1102");
  EXPECT_EQ(registers[1].Text("currency"), "USD");
  EXPECT_EQ(Cash().CurrencyList().RowCount(), 2u);

  // The new row is not seen until RebuildRegisterLookup runs. After that the payment methods grow
  // from 5 to 6.
  Db().Execute("insert into glacc(acccode,accname,subtipeacc,currency,isgeneral) values ('1103','Petty',10,'IDR',0)");
  Cash().RebuildRegisterLookup();
  EXPECT_EQ(Cash().JenisLookUp().size(), 6u);

  // Passing false empties both lookups. The test then disconnects and expects Connected to report
  // false.
  Cash().OpenCashLookups(false);
  EXPECT_TRUE(Cash().JenisLookUp().empty());
  EXPECT_EQ(Cash().CashLookUp().RowCount(), 0u);
  Cash().DisconnectCash();
  EXPECT_FALSE(Cash().Connected());
}

// The cheque account 1290 still counts as a register. A code carrying a quoted condition must
// match no account and be refused like any unknown code.
TEST_F(CashDataTest, AccountKinds) {
  EXPECT_TRUE(Cash().IsCashBankAccount("1101"));
  EXPECT_TRUE(Cash().IsCashBankAccount("1290"));
  EXPECT_FALSE(Cash().IsCashBankAccount("1100"));  // a general (parent) account
  EXPECT_FALSE(Cash().IsCashBankAccount("4101"));
  EXPECT_FALSE(Cash().IsCashBankAccount("1101' or '1'='1"));
  // The customer accounts are the ones named in the seeded customer rows (1301, 1302), and the
  // vendor accounts are the ones in the vendor rows (2101, 2102). So another party's account is
  // refused.
  EXPECT_TRUE(Cash().IsCustomerAccount("1301"));
  EXPECT_FALSE(Cash().IsCustomerAccount("2101"));
  EXPECT_TRUE(Cash().IsVendorAccount("2102"));
  EXPECT_FALSE(Cash().IsVendorAccount("1302"));
}

TEST_F(CashDataTest, ReadOnlyOutsideTheOpenPeriod) {
  EXPECT_FALSE(Cash().ReadOnly());
  EXPECT_NO_THROW(Cash().CheckWritable());
  // SetUp sets the viewed period to 1. Here it is set to 0, and ConnectCash runs again before
  // ReadOnly is checked.
  company_->Main().State().viewed_period = 0;
  Cash().ConnectCash();
  EXPECT_TRUE(Cash().ReadOnly());
  try {
    Cash().CheckWritable();
    // FAIL is reached only if CheckWritable returns normally. The catch then requires the exact
    // read-only message.
    FAIL();
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), CashData::kReadOnlyMessage);
  }
}

}  // namespace
}  // namespace tolvek::test
