// tolvek-cli check: the exit status, the text report and its JSON form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cli/Commands.h"
#include "support/CompanyDatabase.h"
#include "support/TestServer.h"

namespace tolvek {
namespace {

class CheckCommandTest : public ::testing::Test {
 protected:
  CheckCommandTest() : company_("clichk") {
    company_.OpenFirstYear("PT CHECK", Date(2026, 1, 1), Date(2026, 12, 31));
    // One balanced journal of two lines.
    company_.Db().ExecuteBatch(
        "insert into gljrl(becreff,nojurnal,tgljurnal,sourceid,totaldb,totalcr,posted) "
        "values (10,'JV-1','2026/01/05','GENERAL',50,50,1);"
        "insert into gltrn(becreff,nourut,acccode,amtdb,amtcr) values (10,1,'1101',50,0),(10,2,'4101',0,50)");
    // The server folder gets the test server's port and root secret, as the commands expect under
    // --server-dir.
    const test::ServerEndpoint& e = test::TestServerEndpoint();
    server_.Write("server.port", std::to_string(e.port) + "\n");
    server_.Write("root.secret", e.password + "\n");
  }
  // Appends the folders, captures both streams around the call and returns its exit status.
  int Run(std::vector<std::string> args) {
    args.insert(args.end(), {"--app", company_.Folder().Path(), "--server-dir", server_.Path()});
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int status = cli::RunCheckCommand(args);
    output = testing::internal::GetCapturedStdout();
    errors = testing::internal::GetCapturedStderr();
    return status;
  }

  test::CompanyDatabase company_;
  test::AppFolder server_{false};
  std::string output, errors;
};

// Without damage the text form prints one line and the JSON form names the company, lists the
// check that ran and carries an empty findings array.
TEST_F(CheckCommandTest, CleanCompanyExitsZero) {
  EXPECT_EQ(Run({company_.Name()}), 0) << errors;
  EXPECT_EQ(output, "no findings\n");
  EXPECT_EQ(Run({company_.Name(), "--format", "json"}), 0) << errors;
  EXPECT_NE(output.find("\"company\":\"" + company_.Name() + "\""), std::string::npos) << output;
  EXPECT_NE(output.find("{\"name\":\"voucher-journal\","), std::string::npos) << output;
  EXPECT_NE(output.find("\"findings\":[]}"), std::string::npos) << output;
}

TEST_F(CheckCommandTest, FindingsArePrintedWithTheirRecordAndExitOne) {
  // The second line's credit drops to 40 while the header still says 50/50, and a line under
  // record 77, which has no journal, is added.
  company_.Db().ExecuteBatch(
      "update gltrn set amtcr=40 where becreff=10 and nourut=2;"
      "insert into gltrn(becreff,nourut,acccode,amtdb,amtcr) values (77,1,'1101',5,0)");
  // Three findings, each tagged with its check, table, record and number, then a count line;
  // amounts are printed with four decimals.
  EXPECT_EQ(Run({company_.Name()}), 1) << errors;
  EXPECT_EQ(output,
            "[journal-balance] gljrl record 10 (JV-1): journal does not balance: debit 50.0000, credit 40.0000\n"
            "[journal-totals] gljrl record 10 (JV-1): journal totals debit 50.0000, credit 50.0000 differ from "
            "its lines: debit 50.0000, credit 40.0000\n"
            "[journal-line-orphan] gltrn record 77: 1 journal line(s) without their journal\n"
            "3 findings\n");
  EXPECT_EQ(Run({company_.Name(), "--format", "json"}), 1) << errors;
  // In JSON each finding carries check, table, record, number and problem in that order.
  EXPECT_NE(output.find("\"findings\":[{\"check\":\"journal-balance\",\"table\":\"gljrl\",\"record\":10,"
                        "\"number\":\"JV-1\",\"problem\":\"journal does not balance: debit 50.0000, credit "
                        "40.0000\"},"),
            std::string::npos)
      << output;
  // The orphan line has no journal, so its number is the empty string.
  EXPECT_NE(output.find("{\"check\":\"journal-line-orphan\",\"table\":\"gltrn\",\"record\":77,\"number\":\"\","
                        "\"problem\":\"1 journal line(s) without their journal\"}]}\n"),
            std::string::npos)
      << output;
  // Read only: the damage is still there.
  EXPECT_EQ(company_.Db().Query("select count(*) from gltrn").First().Int(size_t{0}), 3);
}

TEST_F(CheckCommandTest, WrongUsageAndUnknownCompany) {
  // Usage errors, such as a missing company, an unknown format or --format without a value, exit
  // with 2.
  EXPECT_EQ(Run({}), 2);
  EXPECT_NE(errors.find("usage: tolvek-cli check COMPANY"), std::string::npos);
  EXPECT_EQ(Run({company_.Name(), "--format", "xml"}), 2);
  EXPECT_EQ(Run({company_.Name(), "--format"}), 2);
  // A company that cannot be found exits with 1 and names it on standard error.
  EXPECT_EQ(Run({"tstnosuchcompany"}), 1);
  EXPECT_NE(errors.find("company tstnosuchcompany not found !"), std::string::npos) << errors;
  // A name with a semicolon is refused with 1 before any report is printed.
  EXPECT_EQ(Run({"bad;name"}), 1);
  EXPECT_TRUE(output.empty());
}

}  // namespace
}  // namespace tolvek
