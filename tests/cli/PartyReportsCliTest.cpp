// tolvek-cli report over the receivable and payable reports: the dialogs' figures in the
// file, refused options and the dialogs' messages.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/cli/Commands.h"
#include "core/base/Clock.h"
#include "ReportCliFixture.h"

namespace tolvek {
namespace {

// Invoice INV1 is 1000 IDR for C1 and INV2 is 75 USD for C2. Bill B1 is 600 for V1. Receipt R1
// pays 400 of INV1.
class PartyReportsCliTest : public test::ReportCliFixture {
 protected:
  PartyReportsCliTest() : ReportCliFixture("cliparty") {
    Connection& db = company_.Db();
    db.Execute("insert into customer(id,name,currency) values ('C1','Bintang Jaya','IDR'),('C2','Atlas','USD')");
    db.Execute("insert into vendor(id,name,currency) values ('V1','Sumber Makmur','IDR')");
    db.Execute(
        "insert into icslm(nofaktur,becreff,tipe,custid,tglfaktur,duedate,currency,jlhtotal,lastpaid,salesid,iscash) "
        "values ('INV1',1,'1','C1','2026/03/01','2026/05/01','IDR',1000,0,'',0),"
        "('INV2',2,'1','C2','2026/03/01','2026/08/15','USD',75,0,'',0)");
    db.Execute(
        "insert into icbym(nofaktur,becreff,tipe,suppid,tglfaktur,duedate,currency,jlhtotal,lastpaid,iscash) "
        "values ('B1',3,'1','V1','2026/03/01','2026/04/01','IDR',600,0,0)");
    // Receipt R1 (becreff 10) is dated 2026-04-01, and the invoice row below links it to INV1 for
    // 400. So INV1 stands at 1000 before April and 600 after.
    db.Execute("insert into kasbank(nobukti,becreff,transtype,tglbukti) values ('R1',10,'1','2026/04/01')");
    db.Execute("insert into invoice(becreff,nofaktur,amount,paid,type) values (10,'INV1',400,400,'F')");
  }


  // Today is fixed at 2026-06-30. That is after INV1 fell due on 2026-05-01 and before INV2 falls
  // due on 2026-08-15.
  ScopedClock clock_{std::make_shared<FixedClock>(Date(2026, 6, 30))};
};

TEST_F(PartyReportsCliTest, ReportsCarryTheDialogsFigures) {
  // INV1 shows 1000 - 400 = 600, since the June date comes after the April receipt.
  ASSERT_EQ(Run({"receivable-ageing", "--already-dued", "--format", "csv", "--out", Out()}), 0) << errors;
  ASSERT_EQ(LinesWith("INV1").size(), 1u);
  EXPECT_NE(LinesWith("INV1")[0].find("600"), std::string::npos) << LinesWith("INV1")[0];
  ASSERT_EQ(LinesWith("Grand Total").size(), 2u);  // IDR and USD
  ASSERT_EQ(Run({"receivable-list", "--status", "all", "--as-of", "2026-03-31", "--format", "csv", "--out", Out()}), 0)
      << errors;
  ASSERT_EQ(LinesWith("INV1").size(), 1u);
  EXPECT_NE(LinesWith("INV1")[0].find("1000"), std::string::npos);  // the payment came after the date
  ASSERT_EQ(Run({"payable-balance", "--summary", "--format", "csv", "--out", Out()}), 0) << errors;
  ASSERT_EQ(LinesWith("V1").size(), 1u);
  EXPECT_NE(LinesWith("V1")[0].find("600"), std::string::npos);
  // "Bintang Jaya" sorts at or after "B" and "Atlas" before it. Both ids, C1 and C2, sort after
  // "B", so the filter works on names.
  ASSERT_EQ(Run({"customer-list", "--from", "B", "--format", "csv", "--out", Out()}), 0) << errors;
  EXPECT_EQ(LinesWith("Bintang Jaya").size(), 1u);
  EXPECT_TRUE(LinesWith("Atlas").empty());
}

TEST_F(PartyReportsCliTest, BadOptionsAreRefused) {
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  // Status 2 goes to an option the report does not take or a value it does not know. Status 1 goes
  // to a range whose start follows its end.
  const Case cases[] = {
      {{"receivable-list", "--status", "half"}, 2},
      {{"payable-ageing", "--summary"}, 2},
      {{"trial-balance", "--as-of", "2026-01-01"}, 2},
      {{"vendor-list", "--book", "cash"}, 2},
      {{"receivable-ageing", "--due-from", "2026-05-01", "--due-to", "2026-04-01"}, 1},
      {{"payable-list", "--from", "V9", "--to", "V1"}, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    // Format and output are added to every case, so only the option under test differs from an
    // accepted command line.
    args.insert(args.end(), {"--format", "csv", "--out", Out()});
    EXPECT_EQ(Run(args), c.status) << c.args[0] << " " << c.args[1] << ": " << errors;
  }
}

}  // namespace
}  // namespace tolvek
