/*
 * Gives the receivable tests one company created once per suite, emptied and reseeded before each
 * test, with period, user and clock fixed. It adds helpers that build entries, type a document,
 * record a settlement, and read counts and journals back. SetUp clears every table the tests
 * touch, fills the application state and seeds the rows, and only then builds and connects
 * DocumentData on that state; TearDown disconnects it. Tests then share docs_ through Docs() and
 * Entry.
 */
#pragma once
// A company in its first year (2026) with a receivable, a down-payment, sales, sales return,
// discount and tax account, customers C1 (IDR, terms N30, limit 1000, 5 days grace) and C2
// (USD), salesman S1, terms C.O.D and N30, tax PPN 10 %, currencies IDR (home), USD and EUR
// (rate 0), the document model connected to it, and the clock on 10 March 2026.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base/Clock.h"
#include "core/database/Properties.h"
#include "core/documents/DocumentData.h"
#include "core/documents/DocumentEntry.h"
#include "core/documents/DocumentList.h"
#include "core/receivables/ReceivableDocumentKind.h"
#include "support/SuiteCompany.h"

namespace tolvek::test {

class ReceivableFixture : public SuiteCompanyTest {
 protected:
  static void SetUpTestSuite() { CreateCompany("receivables"); }

  void SetUp() override {
    Connection& db = OpenSuiteCompany("Receivable Co").Db();
    // myproperties is emptied too, so properties one test sets do not carry into the next.
    db.ExecuteBatch(
        "delete from kasbank; delete from invoice; delete from dptrans; delete from gljrl; delete from gltrn; "
        "delete from icslm; delete from glacc; delete from customer; delete from vendor; delete from currency; "
        "delete from sales; delete from deftop; delete from tax; delete from area; delete from giroin; "
        "delete from myproperties");
    AppState& state = company_->Main().State();
    // Viewed and open period are both 1, spanning 2026, against which a date in 2025 is refused.
    state.viewed_period = state.open_period = 1;
    state.period_start = Date(2026, 1, 1);
    state.period_end = Date(2026, 12, 31);
    state.user_id = "ADMIN";
    Prepare(db);
    docs_ = std::make_unique<DocumentData>(state);
    docs_->ConnectCompany();
  }
  void TearDown() override {
    if (docs_) docs_->DisconnectCompany();
    docs_.reset();
  }

  // Runs the view script and seeds the default properties before setting the home currency and
  // three properties to account codes inserted just below.
  static void Prepare(Connection& db) {
    RunViewScript(db);
    SeedProperties(db);
    SetPropertyValue(db, property::kLocalCurrency, "IDR");
    SetPropertyValue(db, 7502, "4101");
    SetPropertyValue(db, 7503, "4201");
    SetPropertyValue(db, 7504, "4301");
    db.Execute(
        "insert into glacc(acccode,accname,subtipeacc,currency,isgeneral) values "
        "('1101','Cash',10,'IDR',0),('1301','Receivable IDR',0,'IDR',0),('1302','Receivable USD',0,'USD',0),"
        "('2201','Customer DP',0,'IDR',0),('2101','Payable',0,'IDR',0),('2301','Tax out',0,'IDR',0),"
        "('4101','Sales',0,'IDR',0),('4201','Sales return',0,'IDR',0),('4301','Sales discount',0,'IDR',0)");
    db.Execute(
        "insert into currency(currency,description,currrate) values ('IDR','rupiah',1),('USD','dollar',15000),"
        "('EUR','euro',0)");
    db.Execute("insert into sales(id,name) values ('S1','Sally'),('S2','Sam')");
    // BACK's negative netdue gives a due date 5 days before the document date.
    db.Execute("insert into deftop(termsid,netdue) values ('C.O.D',0),('N30',30),('BACK',-5)");
    db.Execute("insert into tax(id,salesacc,pcttax) values ('PPN','2301',10)");
    db.Execute("insert into area(areacode,areaname) values ('A1','North')");
    // C1 has limit 1000 and 5 days' grace; C2 has 0 for both and an empty tax and area code.
    db.Execute(
        "insert into customer(id,name,address,city,currency,acccode,dpacc,salesid,termsid,taxcode,plafon,overdue,"
        "areacode) values ('C1','Customer One','Main St 1','Town','IDR','1301','2201','S1','N30','PPN',1000,5,'A1'),"
        "('C2','Customer Two','','','USD','1302','2201','S2','C.O.D','',0,0,'')");
    db.Execute("insert into vendor(id,name,acccode,dpacc) values ('V1','Vendor','2101','2201')");
  }

  Connection& Db() { return company_->Db(); }
  DocumentData& Docs() { return *docs_; }

  // The fourth flag stays false; the editability test shows that setting it blocks editing.
  static EntryRights AllRights() { return EntryRights{true, true, true, false}; }
  std::unique_ptr<DocumentEntry> Entry(const DocumentKind& kind, EntryRights rights = AllRights()) {
    return std::make_unique<DocumentEntry>(kind, Docs(), company_->Main().State(), formats_, rights);
  }

  // A document typed on the screen: number, customer, amount; the rest from the defaults.
  static void Fill(DocumentEntry& doc, const std::string& number, const std::string& customer,
                   const char* amount) {
    using namespace document_field;
    doc.SetValue(kNumber, number);
    doc.SetValue(kCustomer, customer);
    doc.SetValue(kAmount, D(amount));
  }

  // A receipt voucher settling `paid` of a document (type "F" invoice, "K" credit note).
  void Settle(int64_t voucher, const std::string& nofaktur, const char* paid, const char* type,
              const std::string& nobukti = "R-1") {
    // The voucher header carries amount 0; the settled amount sits on the invoice line as both
    // amount and paid.
    Db().Execute("insert into kasbank(nobukti,becreff,transtype,type,tglbukti,custid,currency,rate,jumlah) values "
                 "(?,?,'1','0','2026/03/01','C1','IDR',1,0)",
                 {nobukti, voucher});
    Db().Execute("insert into invoice(becreff,nofaktur,amount,paid,type) values (?,?,?,?,?)",
                 {voucher, nofaktur, D(paid), D(paid), std::string(type)});
  }

  int64_t Count(const char* table) {
    // The table name is bound as an identifier, not as a value.
    return Db().Query("select count(*) as n from ?", {Ident{table}}).First().Int("n");
  }
  // The journals of a document number as "account:debit/credit" lines in order, per journal.
  std::vector<std::string> Journal(const std::string& number, std::string* source = nullptr) {
    // Returns empty when no journal carries the number. More than one journal for a number fails
    // the test, and the first is still read.
    Result h = Db().Query("select becreff, sourceid from gljrl where nojurnal=?", {number});
    std::vector<std::string> out;
    if (h.Empty()) return out;
    EXPECT_EQ(h.RowCount(), 1u) << number;
    if (source) *source = h.First().Text("sourceid");
    for (Row l : Db().Query("select * from gltrn where becreff=? order by nourut", {h.First().Int("becreff")})) {
      // Decimal ToString gives 1100 rather than 1100.00, the form the expected lines use.
      out.push_back(l.Text("acccode") + ":" + l.Dec("amtdb").ToString() + "/" + l.Dec("amtcr").ToString());
    }
    return out;
  }

  // Holds the clock at 10 March 2026 for each test, which the default dates and overdue days
  // depend on.
  ScopedClock clock_{std::make_shared<FixedClock>(Date(2026, 3, 10))};
  NumberFormats formats_;
  std::unique_ptr<DocumentData> docs_;
};

}  // namespace tolvek::test
