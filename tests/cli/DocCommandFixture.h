/*
 * Builds two companies once per suite, a source and an empty target, both opened for 2026 with the
 * test chart, and empties their document tables before each test. Run hands arguments to the doc
 * command as a user, with the password file, company folder and server folder appended, and
 * captures stdout and stderr into output and errors. Save writes the JSON to a file first and then
 * calls Run with "save". Count, Snapshot and Balances read the tables back so that tests can
 * compare them. A fixed clock makes "today" 2026-03-10 for every test.
 */
#pragma once
// The fixture of the document command's tests: a source company and an empty one with the
// test chart, a private folder naming the server, and running `tolvek-cli doc` as a user.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "DocTestChart.h"
#include "app/cli/Commands.h"
#include "core/base/Clock.h"
#include "support/CompanyDatabase.h"
#include "support/TestServer.h"

namespace tolvek {

class DocCommandTest : public ::testing::Test {
 protected:
  // The two companies are shared by every test in the suite; the deletes in SetUp keep one test's
  // documents out of the next.
  static void SetUpTestSuite() {
    source_ = new test::CompanyDatabase("clidoc");
    source_->OpenFirstYear("PT SOURCE", Date(2026, 1, 1), Date(2026, 12, 31));
    test::PrepareDocChart(source_->Db());
    empty_ = new test::CompanyDatabase("clidocb");
    empty_->OpenFirstYear("PT TARGET", Date(2026, 1, 1), Date(2026, 12, 31));
    test::PrepareDocChart(empty_->Db());
  }
  static void TearDownTestSuite() {
    delete source_;
    delete empty_;
  }
  void SetUp() override {
    // Only glacc rows with codes starting 62 are removed, so accounts a test makes there (6201,
    // 6202) can be saved again, while chart accounts such as 6101 remain.
    for (test::CompanyDatabase* c : {source_, empty_})
      c->Db().ExecuteBatch(
          "delete from customer; delete from vendor; delete from icslm; delete from icbym; delete from kasbank; "
          "delete from invoice; delete from avncost; delete from dptrans; delete from giroin; delete from giroout; "
          "delete from gljrl; delete from gltrn; delete from glacc where acccode like '62%'");
    const test::ServerEndpoint& e = test::TestServerEndpoint();
    // These files are rewritten before every test, so a test that writes a wrong password to pw
    // does not affect the tests after it.
    server_.Write("server.port", std::to_string(e.port) + "\n");
    server_.Write("root.secret", e.password + "\n");
    server_.Write("pw", "pw\n");
  }

  int Run(std::vector<std::string> args, const std::string& user = "CLERK", test::CompanyDatabase* company = nullptr) {
    company = company ? company : source_;
    // The connection options follow the caller's own arguments. When no company is given, the
    // command works on source_.
    args.insert(args.end(), {"--company", company->Name(), "--user", user, "--password-file", server_.File("pw"),
                             "--app", company->Folder().Path(), "--server-dir", server_.Path()});
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // The exit status is what callers assert: 0 saved or checked, 1 when any document is refused,
    // 2 for an unknown kind or bad option.
    const int status = cli::RunDocCommand(args);
    output = testing::internal::GetCapturedStdout();
    errors = testing::internal::GetCapturedStderr();
    return status;
  }
  // Saves `json` as KIND from a file; answers the exit status.
  int Save(const std::string& kind, const std::string& json, std::vector<std::string> extra = {},
           const std::string& user = "CLERK", test::CompanyDatabase* company = nullptr) {
    // Each call overwrites in.json, so the file always holds only the document of the current
    // call.
    server_.Write("in.json", json);
    std::vector<std::string> args{"save", kind, server_.File("in.json")};
    args.insert(args.end(), extra.begin(), extra.end());
    return Run(args, user, company);
  }
  static int64_t Count(Connection& db, const char* table) {
    // The table name is bound as an Ident, so a quoted identifier replaces the placeholder rather
    // than a string value.
    return db.Query("select count(*) as n from ?", {Ident{table}}).First().Int("n");
  }
  // Row counts of every table a document save writes.
  static std::string Snapshot(Connection& db) {
    std::string out;
    for (const char* table : {"customer", "vendor", "icslm", "icbym", "kasbank", "invoice", "gljrl", "gltrn"})
      out += std::string(table) + "=" + std::to_string(Count(db, table)) + " ";
    return out;
  }
  // Debit and credit per account over every journal line.
  static std::map<std::string, std::string> Balances(Connection& db) {
    std::map<std::string, std::string> out;
    for (const Row& r : db.Query("select acccode, sum(amtdb) as d, sum(amtcr) as c from gltrn group by acccode"))
      out[r.Text("acccode")] = r.Dec("d").ToString() + "/" + r.Dec("c").ToString();
    return out;
  }

  static constexpr const char* kCustomer = R"({"mId":"C1","mName":"Customer One","mCurrency":"IDR",)"
                                           R"("mAccCode":"1301","mDpAcc":"2201","mTaxCode":"PPN","mSalesId":"S1"})";

  static inline test::CompanyDatabase* source_ = nullptr;
  static inline test::CompanyDatabase* empty_ = nullptr;
  test::AppFolder server_{false};
  // Holds "today" at 2026-03-10 for the length of each test; generated dates, such as a
  // replacement cheque's, depend on it.
  ScopedClock clock_{std::make_shared<FixedClock>(Date(2026, 3, 10))};
  std::string output, errors;
};

}  // namespace tolvek
