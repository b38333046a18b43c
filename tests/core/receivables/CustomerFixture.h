#pragma once
// A company in its first year (local currency IDR) with a small chart: receivable accounts
// of type 1 (current assets), 3 (other assets) and 2 (fixed assets), the down-payment
// account; two currencies, a term, an area and a salesman; the documents' data module
// connected to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/database/Properties.h"
#include "core/documents/DocumentData.h"
#include "support/SuiteCompany.h"

namespace tolvek::test {

class CustomerFixture : public SuiteCompanyTest {
 protected:
  static void SetUpTestSuite() { CreateCompany("cust"); }

  void SetUp() override {
    Connection& db = OpenSuiteCompany("Customer Co").Db();
    db.ExecuteBatch(
        "delete from customer; delete from custctt; delete from custprice; delete from icslm; delete from invoice; "
        "delete from kasbank; delete from dptrans; delete from glacc; delete from currency; delete from deftop; "
        "delete from area; delete from sales; delete from myproperties; "
        "drop trigger if exists tolvek_fail_contact");
    company_->Main().State().viewed_period = company_->Main().State().open_period;
    SeedProperties(db);
    SetPropertyValue(db, property::kLocalCurrency, "IDR");
    SetPropertyValue(db, 7507, "1301");
    SetPropertyValue(db, 7508, "2201");
    db.Execute(
        "insert into glacc(acccode,accname,tipeacc,isgeneral) values ('1301','Receivable',1,0),"
        "('1390','Other receivable',3,0),('1501','Building',2,0),('2201','Customer DP',4,0)");
    db.Execute("insert into currency(currency,description,currrate) values ('IDR','Rupiah',1),('USD','Dollar',15000)");
    db.Execute("insert into deftop(termsid,netdue) values ('NET30',30),('C.O.D',0)");
    db.Execute("insert into area(areacode,areaname) values ('JKT','Jakarta')");
    db.Execute("insert into sales(id,name) values ('S1','Sari')");
    docs_ = std::make_unique<DocumentData>(company_->Main().State());
    docs_->ConnectCompany();
  }
  void TearDown() override { docs_.reset(); }

  Connection& Db() { return company_->Db(); }
  DocumentData& Docs() { return *docs_; }
  const AppState& State() { return company_->Main().State(); }
  ScriptedPrompter& Prompts() { return company_->Prompts(); }
  int64_t Count(const std::string& statement, std::vector<SqlArg> args = {}) {
    return Db().Query(statement, args).First().Int(size_t{0});
  }

  // A stored customer (record number `becreff`).
  void AddCustomer(const std::string& id, const std::string& name, int64_t becreff = 0) {
    Db().Execute(
        "insert into customer(id,name,currency,acccode,dpacc,areacode,salesid,becreff,termsid,phone) "
        "values (?,?,'IDR','1301','2201','JKT','S1',?,'C.O.D','555')",
        {id, name, becreff});
  }
  // A receivable document: tipe "1" invoice, "2" credit note.
  void AddDocument(const std::string& number, const std::string& customer, const char* tipe, const char* total,
                   int iscash = 0, int islastnote = 0, const char* lastpaid = "0") {
    Db().Execute(
        "insert into icslm(nofaktur,tipe,custid,tglfaktur,duedate,jlhfaktur,jlhtotal,lastpaid,iscash,islastnote,"
        "lastprd,salesid) values (?,?,?,'2026/01/05','2026/02/04',?,?,?,?,?,0,'S1')",
        {number, tipe, customer, D(total), D(total), D(lastpaid), iscash, islastnote});
  }
  // A receipt (voucher kind "1") settling `paid` of a document; type "F" invoice, "K" credit note.
  void AddSettlement(int64_t voucher, const std::string& customer, const std::string& number, const char* paid,
                     const char* type = "F") {
    Db().Execute(
        "insert into kasbank(becreff,nobukti,transtype,custid,tglbukti) values (?,?,'1',?,'2026/01/20')",
        {voucher, "R" + std::to_string(voucher), customer});
    Db().Execute("insert into invoice(becreff,nofaktur,amount,paid,type) values (?,?,?,?,?)",
                 {voucher, number, D(paid), D(paid), type});
  }
  // A down-payment row of a customer: `debet` adds to the balance, `credit` takes from it.
  void AddDownPayment(const std::string& customer, const Date& date, const char* debet, const char* credit,
                      const std::string& reff) {
    Db().Execute(
        "insert into dptrans(tanggal,tipe,reffid,debet,credit,sourceid,noorder) values (?,'2',?,?,?,?,'SO-1')",
        {date, reff, D(debet), D(credit), customer});
  }

  std::unique_ptr<DocumentData> docs_;
};

}  // namespace tolvek::test
