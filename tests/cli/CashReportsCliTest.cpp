// tolvek-cli report over the cash and cheque reports: the figures of the dialogs in the
// written file, and the options a report does not take.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/cli/Commands.h"
#include "core/ledger/LedgerData.h"
#include "ReportCliFixture.h"

namespace tolvek {
namespace {

class CashReportsCliTest : public test::ReportCliFixture {
 protected:
  CashReportsCliTest() : ReportCliFixture("clicash") {
    Connection& db = company_.Db();
    db.Execute(
        "insert into glacc(acccode,accname,acctype,accdb,isgeneral,subtipeacc,currency,initbal,initrealvalue) values "
        "('1102','Cash USD','Balance Sheet',1,0,10,'USD',150000,10),"
        "('4101','Income','Income Statement',0,0,0,'IDR',0,0)");
    db.Execute(
        "insert into giroin(nogiro,pemilik,status,currency,nilaigiro,tglgiro,jatuhtmp) values "
        "('G1','C1','N','USD',5,'2026/01/05','2026/02/01'),('G2','C2','N','IDR',700,'2026/01/06','2026/02/01')");
    LedgerData gl(company_.Main().State());
    gl.Connect();
    const int64_t j = gl.Posting().CreateJournal("KM-1", "CASH RECEIPTS", "receipt", Date(2026, 3, 2));
    gl.Posting().AddJournalLine(j, "1102", "in", Decimal::Parse("300000"), Decimal(), "", Decimal::Parse("20"),
                                Decimal());
    gl.Posting().AddJournalLine(j, "4101", "in", Decimal(), Decimal::Parse("300000"), "", Decimal(),
                                Decimal::Parse("300000"));
    gl.Posting().PostJournal(j);
    // 20 dollars at 15,000 (this company names no local currency, so the posting kept the
    // amount as the real value).
    db.Execute("update gltrn set dbrealvalue=20 where acccode='1102'");
  }

  // The report written as CSV into Out().
  int Run(std::vector<std::string> args) {
    args.insert(args.end(), {"--format", "csv", "--out", Out()});
    return ReportCliFixture::Run(std::move(args));
  }

};

TEST_F(CashReportsCliTest, ReportsCarryTheDialogsFigures) {
  // The cash book in the register's currency: 10 dollars before, 20 received, 30 after.
  ASSERT_EQ(Run({"cash-book", "--date-from", "2026-03-01", "--date-to", "2026-03-31"}), 0) << errors;
  ASSERT_EQ(LinesWith("KM-1").size(), 1u);
  EXPECT_NE(LinesWith("KM-1")[0].find(",20,"), std::string::npos) << LinesWith("KM-1")[0];
  EXPECT_NE(LinesWith("KM-1")[0].find(",30"), std::string::npos) << LinesWith("KM-1")[0];
  // The journal in the home currency.
  ASSERT_EQ(Run({"cash-receipts-journal"}), 0) << errors;
  ASSERT_EQ(LinesWith("1102").size(), 1u);
  EXPECT_NE(LinesWith("1102")[0].find("300000"), std::string::npos) << LinesWith("1102")[0];
  // Received cheques with their totals per currency; only the outstanding ones of owner C2.
  ASSERT_EQ(Run({"received-cheques", "--types", "outstanding", "--party-from", "C2"}), 0) << errors;
  EXPECT_EQ(LinesWith("g G1").size(), 0u);
  ASSERT_EQ(LinesWith("grand total IDR").size(), 1u);
  EXPECT_NE(LinesWith("grand total IDR")[0].find("700"), std::string::npos);
}

TEST_F(CashReportsCliTest, RefusedOptionsAndInput) {
  EXPECT_EQ(Run({"cash-book", "--month", "2"}), 2);
  EXPECT_NE(errors.find("--month is not for cash-book"), std::string::npos) << errors;
  EXPECT_EQ(Run({"issued-cheques", "--sort", "number"}), 2);
  EXPECT_EQ(Run({"cash-receipts", "--date-from", "2026-03-31", "--date-to", "2026-03-01"}), 1);
  EXPECT_NE(errors.find("the end date is before the start date !"), std::string::npos) << errors;
}

}  // namespace
}  // namespace tolvek
