#pragma once
// The company of the cash screen tests: a first-year company (2026, two decimals, local
// currency IDR) with a cash register and a bank in IDR, a cash register and a bank in USD, a
// customer and a vendor, the ledger connected and the company's views in place.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/base/Clock.h"
#include "core/database/Periods.h"
#include "core/db/Script.h"
#include "core/ledger/LedgerData.h"
#include "core/ledger/ViewScript.h"
#include "support/CompanyDatabase.h"

namespace tolvek {

inline Decimal D(const char* text) { return Decimal::Parse(text); }

class CashTest : public ::testing::Test {
 protected:
  explicit CashTest(const char* name = "cashscreens")
      : company_(name), clock_(std::make_shared<FixedClock>(Date(2026, 3, 15))) {
    Connection& db = company_.Db();
    db.Execute("insert into setup(company,curgen,decdigit) values ('PT K',1,2)");
    StatementBatch periods;
    GeneratePeriods(db, periods, Date(2026, 1, 1), Date(2026, 12, 31), kDefaultDateFormat);
    periods.Run(db);
    db.Execute("insert into nextrec(id) values (1)");
    db.Execute("insert into myproperties(id,strdesc) values (8105,'IDR')");
    db.Execute("insert into currency(currency,description,currrate) values ('USD','US Dollar',15000)");
    db.Execute(
        "insert into glacc(acccode,accname,isgeneral,acctype,tipeacc,subtipeacc,currency,accdb) values "
        "('1000','ASSETS',1,'Balance Sheet',1,0,'IDR',1),"
        "('1101','CASH IDR',0,'Balance Sheet',1,10,'IDR',1),"
        "('1102','CASH USD',0,'Balance Sheet',1,10,'USD',1),"
        "('1201','BANK IDR',0,'Balance Sheet',1,20,'IDR',1),"
        "('1202','BANK USD',0,'Balance Sheet',1,20,'USD',1),"
        "('1300','RECEIVABLE',0,'Balance Sheet',2,0,'IDR',1),"
        "('2100','PAYABLE',0,'Balance Sheet',4,0,'IDR',0),"
        "('4100','SALES',0,'Income Statement',11,0,'IDR',0)");
    db.Execute("insert into customer(id,name,acccode,dpacc) values ('C1','CUSTOMER','1300','')");
    db.Execute("insert into vendor(id,name,acccode,dpacc) values ('V1','VENDOR','2100','')");
    AppState& s = company_.Main().State();
    s.open_period = s.viewed_period = 1;
    s.period_start = Date(2026, 1, 1);
    s.period_end = Date(2026, 12, 31);
    s.user_id = "ADMIN";
    gl_ = std::make_unique<LedgerData>(s);
    gl_->Connect();
    RunViewScript(db);  // cb_jenis and cb_balance, as the company's opening builds them
  }

  Connection& db() { return company_.Db(); }
  AppState& State() { return company_.Main().State(); }

  // A journal of one register line against the sales account, in home currency with the
  // register's real value.
  void Post(const std::string& number, const Date& date, const std::string& account, const char* debit_real,
            const char* credit_real, const char* home = nullptr) {
    JournalPosting& posting = gl_->Posting();
    const int64_t j = posting.CreateJournal(number, "GENERAL", "line " + number, date);
    const Decimal dr = D(debit_real), cr = D(credit_real);
    const Decimal value = home ? D(home) : (dr.IsZero() ? cr : dr);
    posting.AddJournalLine(j, account, "line " + number, dr.IsZero() ? Decimal() : value,
                           cr.IsZero() ? Decimal() : value, "", dr, cr);
    posting.AddJournalLine(j, "4100", "line " + number, cr.IsZero() ? Decimal() : value,
                           dr.IsZero() ? Decimal() : value, "", Decimal(), Decimal());
    posting.PostJournal(j);
  }

  test::CompanyDatabase company_;
  ScopedClock clock_;
  std::unique_ptr<LedgerData> gl_;
};

}  // namespace tolvek
