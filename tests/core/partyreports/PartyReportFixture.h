#pragma once
// A company in its first year (2026, two decimals) with customers, vendors, a salesman and an
// area; documents and settling vouchers are written directly, as the screens store them, and
// the reports are read back by their cells and their group footers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/Errors.h"
#include "core/formats/NumberFormats.h"
#include "core/report/ReportFlow.h"
#include "support/SuiteCompany.h"

namespace tolvek::test {

// The message of the UserError that `body` throws ("" when it throws none).
template <typename F>
std::string UserMessage(F&& body) {
  try {
    body();
  } catch (const UserError& e) {
    return e.what();
  }
  return "";
}
#define EXPECT_THROW_MESSAGE(statement, text) EXPECT_EQ(UserMessage([&] { statement; }), text)

struct PartyDoc {
  std::string nofaktur;
  std::string party;
  const char* tipe = "1";
  const char* jlhtotal = "0";
  Date duedate = Date(2026, 6, 30);
  Date tglfaktur = Date(2026, 6, 1);
  const char* currency = "IDR";
  const char* lastpaid = "0";
  const char* salesid = "S1";
  int islastnote = 0;
};

class PartyReportFixture : public SuiteCompanyTest {
 protected:
  static void SetUpTestSuite() { CreateCompany("partyrep"); }

  void SetUp() override {
    Connection& db = OpenSuiteCompany("Party Reports Co").Db();
    db.ExecuteBatch(
        "delete from kasbank; delete from invoice; delete from icslm; delete from icbym; delete from customer; "
        "delete from vendor; delete from area; delete from sales");
    db.Execute("update setup set datefmt='dd/mm/yyyy', decdigit=2");
    db.Execute(
        "insert into customer(id,name,address,city,phone,currency,acccode,areacode,salesid) values "
        "('C1','Bintang Jaya','Jl. Merdeka 1','Medan','061-1','IDR','1301','A1','S1'),"
        "('C2','Atlas Trading','Jl. Sudirman 2','Jakarta','021-2','USD','1302','A2','S2'),"
        "('C3','Cahaya Abadi','Jl. Gatot 3','Bandung','022-3','IDR','1301','A1','S2')");
    db.Execute(
        "insert into vendor(id,name,address,city,phone,currency,acccode) values "
        "('V1','Sumber Makmur','Jl. Pemuda 4','Surabaya','031-4','IDR','2101'),"
        "('V2','Anugerah Tani','Jl. Diponegoro 5','Semarang','024-5','IDR','2101')");
    db.Execute("insert into area(areacode,areaname) values ('A1','North'),('A2','South')");
    db.Execute("insert into sales(id,name) values ('S1','Sam'),('S2','Rina')");
  }

  Connection& Db() { return company_->Db(); }
  AppState& State() { return company_->Main().State(); }
  NumberFormats Formats() { return LoadNumberFormats(Db()); }

  void AddSale(const PartyDoc& d) { AddDoc("icslm", "custid", d); }
  void AddBuy(const PartyDoc& d) { AddDoc("icbym", "suppid", d); }

  struct Settled {
    std::string nofaktur;
    const char* paid;
    const char* type;
  };
  // A settling voucher of a transtype ("1" customer receipt, "2" bill payment) with its rows.
  void AddVoucher(const char* transtype, const Date& date, const std::vector<Settled>& rows) {
    const int64_t becreff = ++next_becreff_;
    Db().Execute("insert into kasbank(nobukti,becreff,transtype,tglbukti) values (?,?,?,?)",
                 {"V" + std::to_string(becreff), becreff, transtype, date});
    for (const Settled& s : rows)
      Db().Execute("insert into invoice(becreff,nofaktur,amount,paid,type) values (?,?,?,?,?)",
                   {becreff, s.nofaktur, D(s.paid), D(s.paid), s.type});
  }

  // The row of a report whose column `key` shows `value`; fails the test when there is none.
  static size_t RowOf(const Report& report, const std::string& key, const std::string& value) {
    const size_t column = report.RequireColumn(key);
    for (size_t r = 0; r < report.rows.size(); ++r)
      if (report.rows[r][column].PlainText() == value) return r;
    ADD_FAILURE() << "no row with " << key << " " << value;
    return 0;
  }
  static std::string Cell(const Report& report, size_t row, const std::string& column) {
    return report.At(row, column).PlainText();
  }
  // The footers of a group level in reading order: label and the totals of the named columns.
  static std::vector<std::string> Footers(const Report& report, size_t level, const std::vector<std::string>& columns) {
    std::vector<std::string> out;
    for (const FlowBand& band : BuildReportFlow(report)) {
      if (band.kind != FlowKind::GroupFooter || band.level != level) continue;
      std::string line = band.text;
      for (const std::string& name : columns) {
        const size_t index = report.RequireColumn(name);
        std::string value = "-";
        for (const auto& [column, total] : band.totals)
          if (column == index) value = total.ToString();
        line += " " + value;
      }
      out.push_back(line);
    }
    return out;
  }

 private:
  void AddDoc(const char* table, const char* party_column, const PartyDoc& d) {
    const bool receivable = std::string(table) == "icslm";
    Db().Execute(
        "insert into ?(nofaktur,becreff,tipe,?,tglfaktur,duedate,terms,currency,jlhfaktur,jlhtotal,lastpaid,"
        "islastnote,lastprd,iscash) values (?,?,?,?,?,?,30,?,?,?,?,?,0,0)",
        {Ident{table}, Ident{party_column}, d.nofaktur, ++next_becreff_, d.tipe, d.party, d.tglfaktur, d.duedate,
         d.currency, D(d.jlhtotal), D(d.jlhtotal), D(d.lastpaid), d.islastnote});
    if (receivable) Db().Execute("update icslm set salesid=? where nofaktur=?", {d.salesid, d.nofaktur});
  }

  int64_t next_becreff_ = 1000;
};

}  // namespace tolvek::test
