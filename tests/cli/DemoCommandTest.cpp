// tolvek-cli demo: the sample company's year saves without a refusal, balances, passes the
// integrity check and holds every kind of activity it promises.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cli/Commands.h"
#include "core/base/Clock.h"
#include "core/checking/IntegrityCheck.h"
#include "core/db/Connection.h"
#include "core/ledger/LockDate.h"
#include "core/ledger/TrialBalance.h"
#include "support/CompanyDatabase.h"
#include "support/TestServer.h"

namespace tolvek {
namespace {

class DemoCommandTest : public ::testing::Test {
 protected:
  // The demo command runs once for the whole suite; every test only reads the company it built.
  // The fixtures are static pointers so they outlive single tests.
  static void SetUpTestSuite() {
    app_ = new test::AppFolder(true);
    server_ = new test::AppFolder(false);
    const test::ServerEndpoint& e = test::TestServerEndpoint();
    server_->Write("server.port", std::to_string(e.port) + "\n");
    server_->Write("root.secret", e.password + "\n");
    // The demo reads its password from this file through --password-file.
    server_->Write("pw", "demo-pw1\n");
    // Connects with no database chosen, so the old company can be dropped first.
    db_ = new Connection(test::TestParams(""));
    db_->Execute("drop database if exists clidemo");
    // Today is fixed at 2026-03-10 for the run and restored when the scope ends, after the command
    // has finished.
    ScopedClock clock{std::make_shared<FixedClock>(Date(2026, 3, 10))};
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    status_ = cli::RunDemoCommand({"clidemo", "--year", "2025", "--password-file", server_->File("pw"), "--app",
                                   app_->Path(), "--server-dir", server_->Path()});
    output_ = testing::internal::GetCapturedStdout();
    errors_ = testing::internal::GetCapturedStderr();
    // Switched into the new company so every Count reads it.
    db_->Execute("use clidemo");
  }
  // Drops the company first, while the connection still exists, then frees the fixtures.
  static void TearDownTestSuite() {
    db_->Execute("drop database if exists clidemo");
    delete db_;
    delete server_;
    delete app_;
  }
  // The first column of the first row, as a count.
  static int64_t Count(const std::string& sql) { return db_->Query(sql).First().Int(size_t{0}); }

  static inline test::AppFolder* app_ = nullptr;
  static inline test::AppFolder* server_ = nullptr;
  static inline Connection* db_ = nullptr;
  static inline int status_ = -1;
  static inline std::string output_, errors_;
};

TEST_F(DemoCommandTest, EveryDocumentIsSavedAndTheBooksBalance) {
  ASSERT_EQ(status_, 0) << output_ << errors_;
  EXPECT_NE(output_.find("company clidemo created with "), std::string::npos) << output_;
  EXPECT_EQ(errors_.find("refused"), std::string::npos) << errors_;
  // Debits equal credits over calendar 2025, both for the period and for the ending balances.
  const TrialBalance tb = ComputeTrialBalance(*db_, {"", "", Date(2025, 1, 1), Date(2025, 12, 31)});
  EXPECT_FALSE(tb.rows.empty());
  EXPECT_EQ(tb.totals.debit, tb.totals.credit);
  EXPECT_EQ(tb.totals.end_debit, tb.totals.end_credit);
  // Each journal's lines balance on their own, not only the totals.
  EXPECT_EQ(Count("select count(*) from (select becreff from gltrn group by becreff "
                  "having sum(amtdb)<>sum(amtcr)) unbalanced"),
            0);
  const std::vector<IntegrityFinding> findings = RunIntegrityCheck(*db_, AllIntegrityChecks());
  // Each integrity finding is reported as a separate failure with its table, record and problem.
  for (const IntegrityFinding& f : findings) ADD_FAILURE() << f.table << " " << f.record << " " << f.problem;
}

TEST_F(DemoCommandTest, TheYearHoldsEveryKindOfActivity) {
  ASSERT_EQ(status_, 0) << errors_;
  // Sales and purchase documents, cash and bank entries, and general journals of source GJ
  // together must fall strictly between 200 and 1000.
  const int64_t documents = Count("select (select count(*) from icslm) + (select count(*) from icbym) + "
                                  "(select count(*) from kasbank) + (select count(*) from gljrl where sourceid='GJ')");
  EXPECT_GT(documents, 200);
  EXPECT_LT(documents, 1000);
  struct Case {
    const char* what;
    const char* sql;
  } cases[] = {
      {"customers", "select count(*) from customer"},
      {"credit notes", "select count(*) from icslm where tipe<>'1'"},
      {"debit notes", "select count(*) from icbym where tipe<>'1'"},
      {"discounts", "select count(*) from invoice where cashdiscount<>0"},
      {"deposited cheques", "select count(*) from giroin where status='C'"},
      {"replaced cheque", "select count(*) from giroin where status='T' and isreplaced=1"},
      {"replacement cheque", "select count(*) from giroin where nogirolama<>''"},
      {"cash replacement", "select count(*) from kasbank where transtype='7'"},
      {"drawn cheques", "select count(*) from giroout where status='C'"},
      {"transfers into euros", "select count(*) from kasbank where transtype='2' and jenis2='11230'"},
      {"euros home", "select count(*) from kasbank where transtype='2' and jenis='11230'"},
  };
  // Each listed kind needs at least one row; `what` names the kind that is missing.
  for (const Case& c : cases) EXPECT_GT(Count(c.sql), 0) << c.what;
  // After the demo run, the lock date stands at 2025-01-31.
  EXPECT_EQ(ReadLockDate(*db_), Date(2025, 1, 31));
}

}  // namespace
}  // namespace tolvek
