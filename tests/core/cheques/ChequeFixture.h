#pragma once
// The cash company of the cash tests with the cheque accounts set: 1290 receives cheques
// (property 7513), 2290 holds issued ones (property 7514), a USD bank 1202 and a USD cheque
// account 1291; helpers that put cheques in place as the receipt and payment screens do.
#include <string>
#include <vector>

#include "../cash/CashFixture.h"
#include "core/base/Errors.h"
#include "core/cheques/ChequeJournals.h"

namespace tolvek::test {

using Lines = std::vector<std::string>;

class ChequeFixture : public CashFixture {
 protected:
  static void SetUpTestSuite() {
    company_ = new CompanyDatabase("cheques");
    prepared_ = false;
  }

  void SetUp() override {
    CashFixture::SetUp();
    Db().Execute(
        "insert into glacc(acccode,accname,subtipeacc,currency,isgeneral,ischeque) values "
        "('1202','Bank USD',20,'USD',0,0),('1291','Cheques USD',20,'USD',0,1),('2290','Cheques issued',20,'IDR',0,1)");
    SetPropertyValue(Db(), property::kChequeReceiptAccount, "1290");
    SetPropertyValue(Db(), property::kChequeIssuedAccount, "2290");
    Db().Execute("update glacc set initbal=0");
    Prompts().Clear();
    cash_->ConnectCash();
  }

  ScriptedPrompter& Prompts() { return company_->Prompts(); }

  // An outstanding cheque received on voucher KM-<number>, dated 10 January, due 20 January.
  void Received(const std::string& nogiro, const char* amount, const char* currency = "IDR", const char* rate = "1",
                const char* account = "1290", const char* keterangan = "cheque") {
    Db().Execute(
        "insert into giroin(nogiro,nobukti,bankgiro,becreff,currency,rate,custid,nilaigiro,tglgiro,jatuhtmp,"
        "keterangan,pemilik,giroacccode,status,islastprd,inkaso) "
        "values (?,?,'Bank Mandiri',7,?,?,'C1',?,'2026/01/10','2026/01/20',?,'Owner A',?,'N',0,1)",
        {nogiro, "KM-" + nogiro, currency, D(rate), D(amount), keterangan, account});
  }
  // An outstanding cheque issued on voucher KK-<number>, dated 10 January.
  void Issued(const std::string& nogiro, const char* amount, const char* keterangan = "issued") {
    Db().Execute(
        "insert into giroout(nogiro,nobukti,becreff,currency,rate,suppid,nilaigiro,tglgiro,jatuhtmp,keterangan,"
        "giroacccode,status,lastprd) values (?,?,8,'IDR',1,'V1',?,'2026/01/10','2026/01/20',?,'2290','N',0)",
        {nogiro, "KK-" + nogiro, D(amount), keterangan});
  }

  std::string Status(const char* table, const std::string& nogiro) {
    return Db().Query("select status from ? where nogiro=?", {Ident{table}, nogiro}).First().Text("status");
  }
  Decimal OpeningBalance(const char* account) {
    return Db().Query("select initbal from glacc where acccode=?", {account}).First().Dec("initbal");
  }
  int64_t Journals(const std::string& number) {
    return Db().Query("select count(*) as n from gljrl where nojurnal=?", {number}).First().Int("n");
  }
  // Every row of the cheque and cash tables, to show that a refusal changed nothing.
  std::string Snapshot() {
    std::string out;
    for (const char* table : {"giroin", "giroout", "kasbank", "avncost", "gljrl", "gltrn"}) {
      Result r = Db().Query("select * from ?", {Ident{table}});
      out += std::string(table) + ":";
      for (Row row : r) {
        for (size_t c = 0; c < r.ColumnCount(); ++c) out += row.Text(c) + "|";
        out += "\n";
      }
    }
    out += Db().Query("select group_concat(concat(acccode,'=',initbal) order by acccode) as b from glacc")
               .First().Text("b");
    return out;
  }
};

}  // namespace tolvek::test
