/*
 * Sets up a 2026 company whose dates print as dd/mm/yyyy, with a ledger connection and a small
 * chart in which each statement class has at least one account, plus a closing setup that sends
 * the result to 3300 and earlier months' results to 3200. Post builds, fills and posts one
 * journal. TwoMonths lays down the shared January/February example on top of the chart. Find picks
 * a statement line by its text. Tests call Post only after the constructor has loaded the chart,
 * because the chart is written through the same ledger connection.
 */
#pragma once
// A company in 2026 with a small chart covering every statement class, and helpers to post
// journals and to find statement lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ledger/LedgerData.h"
#include "core/statements/StatementLayout.h"
#include "support/CompanyDatabase.h"

namespace tolvek {

// Parses a decimal from text, so expected amounts read as plain literals such as D("1600").
inline Decimal D(const char* text) { return Decimal::Parse(text); }

// One journal line with its amounts kept as text; Post parses them with D when it adds the line.
struct Line {
  std::string account;
  std::string debit;
  std::string credit;
};

class StatementFixture : public ::testing::Test {
 protected:
  // Opens the year first, then connects the ledger, then loads the chart, because Chart writes
  // through gl_. The name selects the company database, so each fixture subclass uses its own.
  explicit StatementFixture(const std::string& name = "stmt") : company_(name) {
    company_.OpenFirstYear("PT S", Date(2026, 1, 1), Date(2026, 12, 31));
    // Period lines in reports print in this format, for example "at 30/04/2026".
    Company().Db().Execute("update setup set datefmt='dd/mm/yyyy'");
    gl_ = std::make_unique<LedgerData>(State());
    gl_->Connect();
    Chart();
  }

  // The ledger's connection, not the company object's own connection; every helper posts and reads
  // through it.
  Connection& Db() { return gl_->Db(); }
  AppState& State() { return company_.Main().State(); }
  test::CompanyDatabase& Company() { return company_; }

  // Cash 1000 and capital 1000 at the start; one account of each statement class.
  void Chart() {
    // accdb 1 marks the debit-normal accounts and isgeneral 1 the two headings (1000, 1300).
    // Capital's initbal of -1000 is the credit side that balances Cash's opening 1000.
    Db().Execute(
        "insert into glacc(acccode,accname,acctype,accdb,isgeneral,initbal,tipeacc,poslevel) values "
        "('1000','CURRENT ASSETS','Balance Sheet',1,1,0,1,1),"
        "('1101','Cash','Balance Sheet',1,0,1000,1,2),"
        "('1201','Bank','Balance Sheet',1,0,0,1,2),"
        "('1300','RECEIVABLES','Balance Sheet',1,1,0,1,1),"
        "('1301','Receivable','Balance Sheet',1,0,0,1,2),"
        "('1501','Equipment','Balance Sheet',1,0,0,2,1),"
        "('2101','Payable','Balance Sheet',0,0,0,4,1),"
        "('2501','Bank loan','Balance Sheet',0,0,0,5,1),"
        "('3100','Capital','Balance Sheet',0,0,-1000,7,1),"
        "('3200','Current year earnings','Balance Sheet',0,0,0,9,1),"
        "('3300','Net earnings','Balance Sheet',0,0,0,8,1),"
        "('4101','Sales','Income Statement',0,0,0,50,1),"
        "('4102','Sales return','Income Statement',1,0,0,50,1),"
        "('5101','Cost of goods','Income Statement',1,0,0,55,1),"
        "('6101','Salaries','Income Statement',1,0,0,51,1),"
        "('7101','Interest income','Income Statement',0,0,0,54,1),"
        "('8101','Bank charges','Income Statement',1,0,0,53,1)");
    // Clearing the table first leaves exactly one setup row: the result goes to 3300 (lracc),
    // earlier months to 3200 (lrthn), and lrthnglb is empty.
    Db().Execute("delete from glsetup");
    Db().Execute("insert into glsetup(lracc,lrthn,lrthnglb) values ('3300','3200','')");
  }

  void Post(const std::string& number, const Date& date, const std::vector<Line>& lines,
            const char* source = source::kGeneral) {
    JournalPosting& posting = gl_->Posting();
    const int64_t j = posting.CreateJournal(number, source, "test " + number, date);
    for (const Line& l : lines)
      posting.AddJournalLine(j, l.account, "line " + number, D(l.debit.c_str()), D(l.credit.c_str()), "",
                             D(l.debit.c_str()), D(l.credit.c_str()));
    // The lines are added before the journal is posted, so the posted journal holds all of them.
    posting.PostJournal(j);
  }

  // The month-2 example: January sales 300 and salaries 100; February sales 1000 and
  // salaries 600.
  void TwoMonths() {
    // Worked: Cash 1000 + 300 - 100 + 1000 - 600 = 1600. January's result is 300 - 100 = 200,
    // February's is 1000 - 600 = 400.
    Post("J01", Date(2026, 1, 10), {{"1101", "300", "0"}, {"4101", "0", "300"}});
    Post("J02", Date(2026, 1, 20), {{"6101", "100", "0"}, {"1101", "0", "100"}});
    Post("J03", Date(2026, 2, 10), {{"1101", "1000", "0"}, {"4101", "0", "1000"}});
    Post("J04", Date(2026, 2, 20), {{"6101", "600", "0"}, {"1101", "0", "600"}});
  }

  // Returns the first line whose uraian equals the text, or nullptr. The pointer points into the
  // vector it was given, so it is valid only while that vector lives.
  static const StatementLine* Find(const std::vector<StatementLine>& lines, const std::string& text) {
    for (const StatementLine& l : lines)
      if (l.uraian == text) return &l;
    return nullptr;
  }

  // company_ is built in the initializer list and gl_ in the constructor body. Destruction runs in
  // reverse declaration order, so gl_ is released before company_.
  test::CompanyDatabase company_;
  std::unique_ptr<LedgerData> gl_;
};

}  // namespace tolvek
