#pragma once
// A company in its first year (local currency IDR) with a small chart: payable accounts of
// type 4, 5 and 6 (liabilities), an other asset (3) and equity (7), the down-payment account;
// two currencies, terms and a tax code; the documents' data module connected to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/database/Properties.h"
#include "core/documents/DocumentData.h"
#include "support/SuiteCompany.h"

namespace tolvek::test {

class VendorFixture : public SuiteCompanyTest {
 protected:
  static void SetUpTestSuite() { CreateCompany("vend"); }

  void SetUp() override {
    Connection& db = OpenSuiteCompany("Vendor Co").Db();
    db.ExecuteBatch(
        "delete from vendor; delete from vdrctt; delete from icbym; delete from invoice; delete "
        "from kasbank; "
        "delete from dptrans; delete from glacc; delete from currency; delete from deftop; delete "
        "from tax; "
        "delete from myproperties");
    company_->Main().State().viewed_period = company_->Main().State().open_period;
    SeedProperties(db);
    SetPropertyValue(db, property::kLocalCurrency, "IDR");
    SetPropertyValue(db, 7505, "2101");
    SetPropertyValue(db, 7506, "1401");
    db.Execute(
        "insert into glacc(acccode,accname,tipeacc,isgeneral) values ('2101','Payable',4,0),"
        "('2501','Long-term loan',5,0),('2901','Other liability',6,0),('1390','Other asset',3,0),"
        "('3101','Capital',7,0),('1401','Vendor DP',1,0)");
    db.Execute(
        "insert into currency(currency,description,currrate) values "
        "('IDR','Rupiah',1),('USD','Dollar',15000)");
    db.Execute("insert into deftop(termsid,netdue) values ('NET30',30),('C.O.D',0)");
    db.Execute("insert into tax(id,uraian) values ('PPN','Value added tax')");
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

  // A stored vendor (record number `becreff`).
  void AddVendor(const std::string& id, const std::string& name, int64_t becreff = 0) {
    Db().Execute(
        "insert into vendor(id,name,currency,acccode,dpacc,becreff,termsid,phone,address) "
        "values (?,?,'IDR','2101','1401',?,'C.O.D','555','Jl. Satu')",
        {id, name, becreff});
  }
  // A payable document: tipe "1" bill, "2" debit note; `islastnote` 1 = an opening bill.
  void AddBill(const std::string& number, const std::string& vendor, const char* tipe,
               const char* total, int islastnote = 0) {
    Db().Execute(
        "insert into "
        "icbym(nofaktur,tipe,suppid,tglfaktur,duedate,jlhfaktur,jlhtotal,lastpaid,iscash,"
        "islastnote,"
        "lastprd) values (?,?,?,'2026/01/05','2026/02/04',?,?,0,0,?,0)",
        {number, tipe, vendor, D(total), D(total), islastnote});
  }
  // A bill payment (voucher kind "2") settling `paid` of a document; type "F" bill, "D" debit note.
  void AddPayment(int64_t voucher, const std::string& vendor, const std::string& number,
                  const char* paid, const char* type = "F") {
    Db().Execute(
        "insert into kasbank(becreff,nobukti,transtype,custid,tglbukti) values "
        "(?,?,'2',?,'2026/01/20')",
        {voucher, "P" + std::to_string(voucher), vendor});
    Db().Execute("insert into invoice(becreff,nofaktur,amount,paid,type) values (?,?,?,?,?)",
                 {voucher, number, D(paid), D(paid), type});
  }
  // A down-payment row of a vendor: `debet` adds to the balance, `credit` takes from it.
  void AddDownPayment(const std::string& vendor, const Date& date, const char* debet,
                      const char* credit, const std::string& reff) {
    Db().Execute(
        "insert into dptrans(tanggal,tipe,reffid,debet,credit,sourceid,noorder) values "
        "(?,'1',?,?,?,?,'PO-1')",
        {date, reff, D(debet), D(credit), vendor});
  }

  std::unique_ptr<DocumentData> docs_;
};

}  // namespace tolvek::test
