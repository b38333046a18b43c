// tolvek-cli report over the statements and ledger reports: the same figures as the dialogs,
// and refused options.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/Commands.h"
#include "core/base/Text.h"
#include "core/formats/NumberFormats.h"
#include "core/ledger/LedgerData.h"
#include "core/report/ReportText.h"
#include "core/statements/GeneralLedger.h"
#include "core/statements/JournalReport.h"
#include "ReportCliFixture.h"

namespace tolvek {
namespace {

// Cash opens at 1000 against capital at -1000. Four posted journals give January sales 300 and
// salaries 100, and February sales 1000 and salaries 600.
class StatementReportsCliTest : public test::ReportCliFixture {
 protected:
  StatementReportsCliTest() : ReportCliFixture("clistmt") {
    Connection& db = company_.Db();
    db.Execute(
        "insert into glacc(acccode,accname,acctype,accdb,isgeneral,initbal,tipeacc) values "
        "('1101','Cash','Balance Sheet',1,0,1000,1),('3100','Capital','Balance Sheet',0,0,-1000,7),"
        "('3200','Current year','Balance Sheet',0,0,0,9),('3300','Net earnings','Balance Sheet',0,0,0,8),"
        "('4101','Sales','Income Statement',0,0,0,50),('6101','Salaries','Income Statement',1,0,0,51)");
    // Links 3300 (lracc) and 3200 (lrthn), the two earnings accounts the balance sheet test reads.
    db.Execute("insert into glsetup(lracc,lrthn) values ('3300','3200')");
    LedgerData gl(company_.Main().State());
    gl.Connect();
    // Posts one balanced journal: a debit line on `debit` and a credit line on `credit`, both of
    // `amount`, parsed as a Decimal.
    const auto post = [&gl](const char* number, const Date& date, const char* debit, const char* credit,
                            const char* amount) {
      const int64_t j = gl.Posting().CreateJournal(number, source::kGeneral, number, date);
      const Decimal value = Decimal::Parse(amount);
      gl.Posting().AddJournalLine(j, debit, "", value, Decimal(), "", value, Decimal());
      gl.Posting().AddJournalLine(j, credit, "", Decimal(), value, "", Decimal(), value);
      gl.Posting().PostJournal(j);
    };
    post("J01", Date(2026, 1, 10), "1101", "4101", "300");
    post("J02", Date(2026, 1, 20), "6101", "1101", "100");
    post("J03", Date(2026, 2, 10), "1101", "4101", "1000");
    post("J04", Date(2026, 2, 20), "6101", "1101", "600");
  }


};

TEST_F(StatementReportsCliTest, StatementsCarryTheDialogsFigures) {
  // February's profit is 1000 - 600 = 400, and January's is 300 - 100 = 200. Month 2 puts 400 on
  // the Net earnings line and 200 on Current year.
  ASSERT_EQ(Run({"balance-sheet", "--month", "2", "--format", "csv", "--out", Out()}), 0) << errors;
  ASSERT_EQ(LinesWith("Net earnings").size(), 1u);
  EXPECT_NE(LinesWith("Net earnings")[0].find("400"), std::string::npos) << LinesWith("Net earnings")[0];
  EXPECT_NE(LinesWith("Current year")[0].find("200"), std::string::npos);
  ASSERT_EQ(Run({"profit-loss", "--month", "2", "--form", "last-month", "--format", "csv", "--out", Out()}), 0)
      << errors;
  // The last-month form shows February beside January, so the one NETT PROFIT line carries both
  // 400 and 200.
  ASSERT_EQ(LinesWith("NETT PROFIT").size(), 1u);
  EXPECT_NE(LinesWith("NETT PROFIT")[0].find("400"), std::string::npos);
  EXPECT_NE(LinesWith("NETT PROFIT")[0].find("200"), std::string::npos);
}

TEST_F(StatementReportsCliTest, LedgerReportsWriteEveryLine) {
  ASSERT_EQ(Run({"general-ledger", "--date-from", "2026-02-01", "--date-to", "2026-02-28", "--format", "csv",
                 "--out", Out()}),
            0)
      << errors;
  // J01 is dated 2026-01-10, outside the February range, so none of its lines appear.
  EXPECT_EQ(LinesWith("J03").size(), 2u);  // cash and sales
  EXPECT_TRUE(LinesWith("J01").empty());
  ASSERT_EQ(Run({"journal", "--book", "general", "--format", "csv", "--out", Out()}), 0) << errors;
  EXPECT_FALSE(LinesWith("Grand Total").empty());
  ASSERT_EQ(Run({"worksheet", "--month", "2", "--format", "csv", "--out", Out()}), 0) << errors;
  EXPECT_FALSE(LinesWith("Salaries").empty());
}

// The ledger and the journal are streamed to their files: the CSV is the whole report's, and
// every other format is written.
TEST_F(StatementReportsCliTest, StreamedLedgerFilesHoldTheWholeReport) {
  // The dialogs are built directly on the same company, and their CSV is the figure the streamed
  // file must match byte for byte.
  GeneralLedgerDialog ledger(company_.Db(), company_.Main().State(), LoadNumberFormats(company_.Db()));
  ledger.range = {"", "", Date(2026, 2, 1), Date(2026, 2, 28)};
  JournalReportDialog journal(company_.Db(), company_.Main().State(), LoadNumberFormats(company_.Db()));
  journal.from = Date(2026, 1, 1);
  journal.to = Date(2026, 12, 31);
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"general-ledger", "--date-from", "2026-02-01", "--date-to", "2026-02-28"}, ReportToCsv(ledger.BuildReport())},
      {{"journal", "--date-from", "2026-01-01", "--date-to", "2026-12-31"}, ReportToCsv(journal.BuildReport())},
  };
  for (const auto& [args, csv] : cases) {
    SCOPED_TRACE(args[0]);
    std::vector<std::string> with_format = args;
    with_format.insert(with_format.end(), {"--format", "csv", "--out", Out()});
    ASSERT_EQ(Run(with_format), 0) << errors;
    EXPECT_EQ(ReadFileText(Out()), csv);
    // The JSON and xlsx files are checked only for size, over 100 bytes, not for content.
    for (const char* format : {"json", "xlsx"}) {
      const std::string out = app_.File(std::string("out.") + format);
      with_format = args;
      with_format.insert(with_format.end(), {"--format", format, "--out", out});
      ASSERT_EQ(Run(with_format), 0) << errors;
      EXPECT_GT(ReadFileText(out).size(), 100u) << format;
    }
  }
}

TEST_F(StatementReportsCliTest, BadOptionsAreRefused) {
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  // The first four cases refuse an option or value (status 2 for the first two, status 1 for the
  // next two). The last two refuse a book with status 2.
  const Case cases[] = {
      {{"profit-loss", "--form", "year-to-date"}, 2},  // not offered for the whole period
      {{"balance-sheet", "--month", "13"}, 2},
      {{"general-ledger", "--date-from", "2026-03-01", "--date-to", "2026-02-01"}, 1},
      {{"general-ledger", "--from", "9", "--to", "1"}, 1},
      {{"journal", "--book", "nothing"}, 2},
      {{"trial-balance", "--book", "cash"}, 2},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--format", "csv", "--out", Out()});
    EXPECT_EQ(Run(args), c.status) << c.args[0] << " " << c.args[1] << ": " << errors;
  }
}

}  // namespace
}  // namespace tolvek
