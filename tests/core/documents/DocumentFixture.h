/*
 * Gives every test a freshly seeded document company. The suite creates the company once, and each
 * SetUp empties the tables the document tests touch. It then reseeds properties, a small chart,
 * three customers, two vendors, an area and a salesman, and builds and connects a new DocumentData
 * over the company's state. The helpers write documents, settling vouchers and down payments
 * straight into their tables. Each one takes a record number from one shared counter, so the
 * records a test adds never share a becreff.
 */
#pragma once
// A company in its first year (local currency IDR, decimals 2) with a small chart, two
// customers and two vendors, and the document data module connected to it. Documents,
// settling vouchers and down payments are written directly, the way the screens store them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/database/Properties.h"
#include "core/documents/DocumentData.h"
#include "support/SuiteCompany.h"

namespace tolvek::test {

// One stored document; amounts as text, empty = column default.
struct Doc {
  std::string nofaktur;
  std::string party;
  const char* tipe = "1";
  // Also written as the document's jlhfaktur, so a Doc's gross and total are always equal.
  const char* jlhtotal = "0";
  const char* lastpaid = "0";
  Date duedate = Date(2026, 1, 31);
  int islastnote = 0;
  int lastprd = 0;
  int iscash = 0;
};

class DocumentFixture : public SuiteCompanyTest {
 protected:
  // The company is made once per suite and reused by every test, which is why SetUp clears tables
  // rather than creating a new company.
  static void SetUpTestSuite() { CreateCompany("docs"); }

  void SetUp() override {
    Connection& db = OpenSuiteCompany("Documents Co").Db();
    // nextrec and myproperties are emptied too and reseeded right after, so no sequence or
    // property leaks from an earlier test.
    db.ExecuteBatch(
        "delete from kasbank; delete from invoice; delete from dptrans; delete from gljrl; delete from gltrn; "
        "delete from icslm; delete from icbym; delete from giroin; delete from glacc; delete from customer; "
        "delete from vendor; delete from custctt; delete from vdrctt; delete from custprice; delete from deftop; "
        "delete from area; delete from sales; delete from myproperties; delete from nextrec");
    // Set before DocumentData is built from this state, so every test starts in the first period
    // whatever an earlier test left.
    company_->Main().State().viewed_period = 1;
    db.Execute("insert into nextrec(id) values (1)");
    SeedProperties(db);
    SetPropertyValue(db, property::kLocalCurrency, "idr");
    db.Execute(
        "insert into glacc(acccode,accname,subtipeacc,currency,isgeneral) values "
        "('1101','Cash',10,'IDR',0),('1301','Receivable',0,'IDR',0),('1302','Receivable 2',0,'IDR',0),"
        "('2101','Payable',0,'IDR',0),('4101','Sales',0,'IDR',0),('4102','Sales discount',0,'IDR',0),"
        "('2301','Tax out',0,'IDR',0),('1501','Tax in',0,'IDR',0),('5101','Purchases',0,'IDR',0)");
    // C2 deliberately uses USD against the IDR home currency. The becreff values 11 to 13 and 21
    // to 22 stay below the counter's start of 1000, so they never clash with records the helpers
    // add.
    db.Execute("insert into customer(id,name,currency,acccode,dpacc,becreff,overdue,plafon,areacode,salesid) values "
               "('C1','Customer One','IDR','1301','2201',11,0,0,'A1','S1'),"
               "('C2','Customer Two','USD','1302','2201',12,0,0,'',''),"
               "('C3','Customer Three','IDR','1301','2201',13,0,0,'','')");
    db.Execute("insert into vendor(id,name,currency,acccode,dpacc,becreff) values "
               "('V1','Vendor One','IDR','2101','1401',21),('V2','Vendor Two','IDR','2101','1401',22)");
    db.Execute("insert into area(areacode,areaname) values ('A1','North')");
    db.Execute("insert into sales(id,name) values ('S1','Sam')");
    // Built only after seeding, so ConnectCompany sees this test's data rather than the previous
    // test's.
    docs_ = std::make_unique<DocumentData>(company_->Main().State());
    docs_->ConnectCompany();
  }
  // Dropped after each test so the next SetUp connects a new instance to the reseeded tables.
  void TearDown() override { docs_.reset(); }

  Connection& Db() { return company_->Db(); }
  DocumentData& Docs() { return *docs_; }

  void AddSale(const Doc& d) { AddDoc("icslm", "custid", d); }
  void AddBuy(const Doc& d) { AddDoc("icbym", "suppid", d); }

  // A settling voucher of a transtype with its settlement rows (document, paid, type).
  struct Settled {
    std::string nofaktur;
    const char* paid;
    const char* type;
  };
  void AddVoucher(const std::string& nobukti, const char* transtype, const std::string& party, const Date& date,
                  const std::vector<Settled>& rows) {
    const int64_t becreff = ++next_becreff_;
    // Trace: transtype "1" is found in "1357", so the party goes into custid; "2" is not, so it
    // goes into suppid and custid is left empty.
    const bool receiving = std::string("1357").find(transtype) != std::string::npos;
    Db().Execute("insert into kasbank(nobukti,becreff,transtype,tglbukti,custid,suppid) values (?,?,?,?,?,?)",
                 {nobukti, becreff, transtype, date, receiving ? party : "", receiving ? "" : party});
    for (const Settled& s : rows)
      Db().Execute("insert into invoice(becreff,nofaktur,amount,paid,type) values (?,?,?,?,?)",
                   {becreff, s.nofaktur, D(s.paid), D(s.paid), s.type});
  }
  void AddDownPayment(const std::string& party, const char* tipe, const char* debet, const char* credit) {
    // reffid takes the next counter value, for example DP1001 when nothing else was added first.
    Db().Execute("insert into dptrans(sourceid,reffid,tipe,tanggal,debet,credit) values (?,?,?,'2026/01/05',?,?)",
                 {party, "DP" + std::to_string(++next_becreff_), tipe, D(debet), D(credit)});
  }

  std::unique_ptr<DocumentData> docs_;
  // Shared by every Add helper in this fixture and its subclasses, and restarted at 1000 for each
  // test because the fixture object is per test.
  int64_t next_becreff_ = 1000;

 private:
  void AddDoc(const char* table, const char* party_column, const Doc& d) {
    // Ident passes the table and party column as names rather than values.
    Db().Execute("insert into ?(nofaktur,becreff,tipe,?,tglfaktur,duedate,jlhfaktur,jlhtotal,lastpaid,islastnote,"
                 "lastprd,iscash) values (?,?,?,?,'2026/01/02',?,?,?,?,?,?,?)",
                 {Ident{table}, Ident{party_column}, d.nofaktur, ++next_becreff_, d.tipe, d.party, d.duedate,
                  D(d.jlhtotal), D(d.jlhtotal), D(d.lastpaid), d.islastnote, d.lastprd, d.iscash});
  }
};

}  // namespace tolvek::test
