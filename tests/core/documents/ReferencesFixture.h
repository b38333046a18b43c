#pragma once
// A first-year company with a few accounts, two currencies (home currency IDR), a customer and
// a vendor, and the reference model over it; the rights are a set the test fills.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/database/Properties.h"
#include "core/documents/References.h"
#include "support/CompanyDatabase.h"

namespace tolvek::test {

class ReferencesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { company_ = new CompanyDatabase("refs"); }
  static void TearDownTestSuite() {
    delete company_;
    company_ = nullptr;
  }

  void SetUp() override {
    Connection& db = Db();
    db.ExecuteBatch(
        "delete from sales; delete from area; delete from bstype; delete from currency; delete "
        "from tax; "
        "delete from deftop; delete from jenistrans; delete from customer; delete from vendor; "
        "delete from glacc; "
        "delete from giroin; delete from giroout; delete from icbym; delete from icslm; delete "
        "from kasbank; "
        "delete from sthist; delete from myproperties");
    SeedProperties(db);
    SetPropertyValue(db, property::kLocalCurrency, "IDR");
    db.Execute(
        "insert into glacc(acccode,accname,currency) values ('2301','VAT out','IDR'),('1501','VAT "
        "in','IDR'),"
        "('2302','Lux out','IDR'),('1502','Lux "
        "in','IDR'),('4101','Sales','IDR'),('4102','Returns','IDR')");
    db.Execute(
        "insert into currency(currency,description,currrate) values "
        "('IDR','Rupiah',1),('USD','Dollar',15000)");
    AppState& s = State();
    s.open_period = s.viewed_period = 1;
    s.user_id = "ADMIN";
    granted_ = {"area:ins",     "area:edit",  "area:del",  "currency:ins", "currency:edit",
                "currency:del", "tax:ins",    "tax:edit",  "tax:del",      "bstype:ins",
                "bstype:edit",  "bstype:del", "sales:ins", "sales:edit",   "sales:del"};
    company_->Prompts().Clear();
    refs_ = std::make_unique<References>(db, s, Rights(), company_->Prompts());
  }
  void TearDown() override { refs_.reset(); }

  RightCheck Rights() {
    return [this](const std::string& module, const std::string& right) {
      return granted_.count(module + ":" + right) > 0;
    };
  }

  Connection& Db() { return company_->Db(); }
  AppState& State() { return company_->Main().State(); }
  References& Refs() { return *refs_; }
  ScriptedPrompter& Prompts() { return company_->Prompts(); }

  // The row of a table whose first key column holds `code`; empty when there is none.
  RefRow Stored(RefTable table, const std::string& code) {
    for (RefRow& row : Refs().Load(table))
      if (row[RefInfo(table).key[0]] == code) return row;
    return {};
  }
  // A new row with the given fields written through the field events.
  RefRow Fill(RefTable table, std::initializer_list<std::pair<const char*, const char*>> fields) {
    RefRow row = Refs().NewRow(table);
    for (const auto& [column, value] : fields) Refs().SetField(table, row, column, value);
    return row;
  }
  std::string One(const std::string& sql, const std::vector<SqlArg>& args = {}) {
    Result r = Db().Query(sql, args);
    return r.Empty() ? std::string("<none>") : r.First().Text(0);
  }

  static inline CompanyDatabase* company_ = nullptr;
  std::set<std::string> granted_;
  std::unique_ptr<References> refs_;
};

}  // namespace tolvek::test
