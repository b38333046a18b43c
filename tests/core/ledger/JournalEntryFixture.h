/*
 * Builds a first-year company for the journal screen tests, and each test gets its own fresh copy.
 * The constructor fills the company database with a setup row, the 2026 periods, the chart, a
 * customer and a vendor. It then fixes the clock and the app state before it builds and connects
 * the ledger from that state. Entry() and List() build the two screens on that ledger, and both
 * use the same rights callback that reads denied_. Tests either drive lines through AddLine, which
 * keeps the screen's call order, or write rows straight into gljrl and gltrn with StoreJournal.
 */
#pragma once
// The company of the journal screen tests: a first-year company (2026, two decimals, local
// currency USD) with a small chart, a customer and a vendor, the ledger connected, and a
// table of the journal rights the test denies.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/base/Clock.h"
#include "core/database/Periods.h"
#include "core/db/Script.h"
#include "core/ledger/JournalEntry.h"
#include "core/ledger/JournalList.h"
#include "support/CompanyDatabase.h"

namespace tolvek {

// It is inline because this header may be included by several test files.
inline Decimal D(const char* text) { return Decimal::Parse(text); }

class JournalEntryTest : public ::testing::Test {
 protected:
  // The fixed date of 2026-03-15 lies inside the open 2026 period.
  JournalEntryTest()
      : company_("journalentry"), clock_(std::make_shared<FixedClock>(Date(2026, 3, 15))) {
    Connection& db = company_.Db();
    db.Execute("insert into setup(company,curgen,decdigit) values ('PT J',1,2)");
    StatementBatch periods;
    GeneratePeriods(db, periods, Date(2026, 1, 1), Date(2026, 12, 31), kDefaultDateFormat);
    periods.Run(db);
    db.Execute("insert into nextrec(id) values (1)");
    db.Execute(
        "insert into glacc(acccode,accname,isgeneral,acctype,tipeacc,subtipeacc,currency) values "
        "('1000','ASSETS',1,'Balance Sheet',1,0,'USD'),"
        "('1101','CASH',0,'Balance Sheet',1,10,'USD'),"
        "('1201','BANK EUR',0,'Balance Sheet',1,20,'EUR'),"
        "('1202','BANK USD',0,'Balance Sheet',1,20,'USD'),"
        "('1300','RECEIVABLE',0,'Balance Sheet',2,0,'USD'),"
        "('2100','PAYABLE',0,'Balance Sheet',4,0,'USD'),"
        "('2200','VENDOR DP',0,'Balance Sheet',4,0,'USD'),"
        "('3100','CURRENT EARNINGS',0,'Balance Sheet',9,0,'USD'),"
        "('3300','RETAINED',0,'Balance Sheet',10,0,'USD'),"
        "('3400','NET EARNINGS',0,'Balance Sheet',8,0,'USD'),"
        "('4100','SALES',0,'Income Statement',11,0,'USD'),"
        "('6100','EXPENSE',0,'Income Statement',13,0,'USD')");
    db.Execute("insert into customer(id,name,acccode,dpacc) values ('C1','CUSTOMER','1300','')");
    db.Execute("insert into vendor(id,name,acccode,dpacc) values ('V1','VENDOR','2100','2200')");
    AppState& s = company_.Main().State();
    s.open_period = s.viewed_period = 1;
    s.period_start = Date(2026, 1, 1);
    s.period_end = Date(2026, 12, 31);
    s.user_id = "ADMIN";
    gl_ = std::make_unique<LedgerData>(s);
    gl_->Connect();
  }

  // The lambda captures this and reads denied_ on every call, so rights denied after a screen is
  // built still apply. Any module other than kJournalModule is always refused.
  RightCheck Rights() {
    return [this](const std::string& module, const std::string& right) {
      return module == kJournalModule && !denied_.count(right);
    };
  }
  JournalEntry Entry() {
    return JournalEntry(*gl_, company_.Main().State(), company_.Prompts(), Rights());
  }
  JournalList List() {
    return JournalList(*gl_, company_.Main().State(), company_.Prompts(), Rights());
  }

  // The calls follow the screen's order of append, account, debit, credit, then post.
  void AddLine(JournalEntry& e, const std::string& account, const char* debit, const char* credit) {
    e.AppendLine();
    e.SetLineAccount(account);
    e.SetLineDebit(D(debit));
    e.SetLineCredit(D(credit));
    e.PostLine();
  }
  // A journal written directly, as another module or an earlier version would have left it.
  void StoreJournal(int64_t becreff, const std::string& number, const std::string& source,
                    const Date& date, const std::string& owner = "ADMIN", int locked = 0) {
    company_.Db().Execute(
        "insert into gljrl(becreff,nojurnal,tgljurnal,sourceid,uraian,totaldb,totalcr,userid,"
        "dbowner,islocked) values (?,?,?,?,'stored',100,100,?,?,?)",
        {becreff, number, date, source, owner, owner, locked});
    company_.Db().Execute(
        "insert into gltrn(becreff,nourut,acccode,amtdb,amtcr,uraian) values "
        "(?,1,'1101',100,0,'a'),(?,2,'6100',40,0,'b'),(?,5,'4100',0,140,'c')",
        {becreff, becreff, becreff});
  }

  test::CompanyDatabase company_;
  ScopedClock clock_;
  // gl_ is destroyed first, before the clock and the company it depends on.
  std::unique_ptr<LedgerData> gl_;
  // Names of journal rights the callback refuses.
  std::set<std::string> denied_;
};

}  // namespace tolvek
