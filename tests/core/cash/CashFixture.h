/*
 * Gives every cash test in a suite one shared company database, emptied and seeded again before
 * each test, with a fresh CashData bound to the company's main state. SetUpTestSuite creates the
 * company once. SetUp reopens it, deletes the voucher, document, journal, giro and master rows and
 * drops a trigger that a test may have added. It then sets the viewed period to 1, seeds the chart
 * through PrepareCompany and connects a new CashData, which TearDown destroys. The helpers insert
 * sale and purchase documents, build voucher documents, lines and settlements, count rows and turn
 * a voucher's journal into text that is easy to compare.
 */
#pragma once
// A company in its first year with a small chart (an IDR and a USD cash register, a bank and
// a cheque account, customer, vendor, income and expense accounts, the exchange accounts),
// local currency IDR, and the cash data module connected to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/cash/CashData.h"
#include "core/cash/VoucherSave.h"
#include "core/database/Properties.h"
#include "support/SuiteCompany.h"

namespace tolvek::test {

class CashFixture : public SuiteCompanyTest {
 protected:
  // One company serves a whole suite; every test starts from the same chart and no vouchers.
  static void SetUpTestSuite() { CreateCompany("cash"); }

  void SetUp() override {
    Connection& db = OpenSuiteCompany("Cash Co").Db();
    // Emptying comes before PrepareCompany, so each test sees only the seeded rows and no vouchers
    // or journals from an earlier test. The dropped trigger cannot carry over either.
    db.ExecuteBatch(
        "delete from kasbank; delete from avncost; delete from invoice; delete from dptrans; delete from gljrl; "
        "delete from gltrn; delete from icslm; delete from icbym; delete from giroin; delete from giroout; "
        "delete from glacc; delete from customer; delete from vendor; delete from currency; "
        "delete from myproperties; drop trigger if exists tolvek_fail_journal");
    // The period is reset before CashData is built, because a test such as the read-only one sets
    // it to 0.
    company_->Main().State().viewed_period = 1;
    PrepareCompany(db);
    cash_ = std::make_unique<CashData>(company_->Main().State());
    cash_->ConnectCash();
  }
  void TearDown() override { cash_.reset(); }

  // The view script runs first and the default properties are seeded next. Then the local currency
  // and the two exchange accounts are set. 7511 and 7512 are the loss and gain accounts inserted
  // below.
  static void PrepareCompany(Connection& db) {
    RunViewScript(db);
    SeedProperties(db);
    SetPropertyValue(db, property::kLocalCurrency, "IDR");
    SetPropertyValue(db, property::kRateExchangeExpense, "7511");
    SetPropertyValue(db, property::kRateExchangeIncome, "7512");
    // 1100 is the only general account and 1290 the only cheque account. These are the two rows
    // that the register lookups treat differently.
    db.Execute(
        "insert into glacc(acccode,accname,subtipeacc,currency,isgeneral,ischeque) values "
        "('1101','Cash IDR',10,'IDR',0,0),('1102','Cash USD',10,'USD',0,0),('1201','Bank IDR',20,'IDR',0,0),"
        "('1290','Cheques',20,'IDR',0,1),('1100','Cash and bank',10,'IDR',1,0),"
        "('1301','Receivable IDR',0,'IDR',0,0),('1302','Receivable USD',0,'USD',0,0),"
        "('2101','Payable IDR',0,'IDR',0,0),('2102','Payable USD',0,'USD',0,0),"
        "('2201','Customer DP',0,'IDR',0,0),('1401','Vendor DP',0,'IDR',0,0),"
        "('4101','Income',0,'IDR',0,0),('5101','Expense',0,'IDR',0,0),"
        "('7511','Exchange loss',0,'IDR',0,0),('7512','Exchange gain',0,'IDR',0,0)");
    // IDR has rate 1 and USD 15000, so 100 USD is worth 1,500,000 IDR.
    db.Execute("insert into currency(currency,description,currrate) values ('IDR','Rupiah',1),('USD','Dollar',15000)");
    // Each customer and vendor uses the receivable or payable account of its own currency. Both
    // customers share down-payment account 2201, and both vendors share 1401.
    db.Execute("insert into customer(id,name,currency,acccode,dpacc) values "
               "('C1','Customer IDR','IDR','1301','2201'),('C2','Customer USD','USD','1302','2201')");
    db.Execute("insert into vendor(id,name,currency,acccode,dpacc) values "
               "('V1','Vendor IDR','IDR','2101','1401'),('V2','Vendor USD','USD','2102','1401')");
  }

  Connection& Db() { return company_->Db(); }
  CashData& Cash() { return *cash_; }

  // A receivable document (tipe "1" invoice, "2" credit note) or a payable one.
  void AddSale(const std::string& number, const std::string& customer, const char* rate, const char* tipe = "1") {
    // The receivable account follows the customer: C1 gets 1301, and any other id gets 1302. The
    // document date is always 2026/01/02.
    Db().Execute("insert into icslm(nofaktur,tipe,custid,rate,aracc,tglfaktur) values (?,?,?,?,?,'2026/01/02')",
                 {number, tipe, customer, D(rate), customer == "C1" ? "1301" : "1302"});
  }
  void AddBill(const std::string& number, const std::string& vendor, const char* rate, const char* tipe = "1") {
    // As with sales, V1 gets 2101 and any other vendor gets 2102.
    Db().Execute("insert into icbym(nofaktur,tipe,suppid,rate,apacc,tglfaktur) values (?,?,?,?,?,'2026/01/02')",
                 {number, tipe, vendor, D(rate), vendor == "V1" ? "2101" : "2102"});
  }

  // A voucher of the kind on a register, dated in January.
  static VoucherDocument Voucher(const char* transtype, const char* type, const std::string& number,
                                 const std::string& register_account, const char* amount, const char* rate = "1") {
    // jenis holds the register account. Every voucher is dated 15 January 2026 and described as
    // "voucher" plus its number.
    VoucherDocument v;
    v.transtype = transtype;
    v.type = type;
    v.nobukti = number;
    v.jenis = register_account;
    v.jumlah = D(amount);
    v.rate = D(rate);
    v.tglbukti = Date(2026, 1, 15);
    v.keterangan = "voucher " + number;
    return v;
  }
  static VoucherLine Line(const std::string& account, const char* amount, const char* status) {
    VoucherLine l;
    l.acccode = account;
    l.jumlah = D(amount);
    l.status = status;
    l.keterangan = "line " + account;
    return l;
  }
  // Amount and paid both take the paid text. The type depends on the sign: "-50" gives K, while
  // "50" and "0" give F, because zero has no negative sign.
  static VoucherSettlement Settle(const std::string& number, const char* paid) {
    VoucherSettlement s;
    s.nofaktur = number;
    s.amount = D(paid);
    s.paid = D(paid);
    s.type = D(paid).Sign() < 0 ? "K" : "F";
    return s;
  }
  int64_t Count(const char* table) {
    // The table name goes in as an Ident placeholder, not as a text value.
    return Db().Query("select count(*) as n from ?", {Ident{table}}).First().Int("n");
  }

  // The journal of a voucher number as "account:debit/credit:realdebit/realcredit" lines in order.
  std::vector<std::string> Journal(const std::string& number, std::string* source = nullptr) {
    // No journal header gives an empty vector. Otherwise the test expects exactly one header.
    // sourceid is written out only when a pointer is passed, and lines come in nourut order, each
    // joining account, debit/credit and real debit/real credit.
    Result h = Db().Query("select becreff, sourceid from gljrl where nojurnal=?", {number});
    std::vector<std::string> out;
    if (h.Empty()) return out;
    EXPECT_EQ(h.RowCount(), 1u) << number;
    if (source) *source = h.First().Text("sourceid");
    for (Row l : Db().Query("select * from gltrn where becreff=? order by nourut", {h.First().Int("becreff")})) {
      out.push_back(l.Text("acccode") + ":" + l.Dec("amtdb").ToString() + "/" + l.Dec("amtcr").ToString() + ":" +
                    l.Dec("dbrealvalue").ToString() + "/" + l.Dec("crrealvalue").ToString());
    }
    return out;
  }

  // Built anew in each SetUp and released in TearDown.
  std::unique_ptr<CashData> cash_;
};

}  // namespace tolvek::test
