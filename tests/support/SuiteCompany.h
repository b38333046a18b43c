#pragma once
// One company in its first year (2026) serves a whole test suite: the suite's SetUpTestSuite
// names its database, the first test opens it and runs the view script, the suite's end drops
// it. Each fixture empties and seeds what its tests write in its own SetUp, after
// OpenSuiteCompany. Each test program works in a database of its own.
#include <gtest/gtest.h>

#include <string>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/ledger/ViewScript.h"
#include "support/CompanyDatabase.h"

namespace tolvek::test {

inline Decimal D(const char* text) { return Decimal::Parse(text); }

class SuiteCompanyTest : public ::testing::Test {
 protected:
  static void CreateCompany(const std::string& database) {
    company_ = new CompanyDatabase(database);
    prepared_ = false;
  }
  static void TearDownTestSuite() {
    delete company_;
    company_ = nullptr;
  }
  // The suite's company, opened as `title` at the suite's first test.
  static CompanyDatabase& OpenSuiteCompany(const char* title) {
    if (!prepared_) {
      company_->OpenFirstYear(title, Date(2026, 1, 1), Date(2026, 12, 31));
      RunViewScript(company_->Db());
      prepared_ = true;
    }
    return *company_;
  }

  static inline CompanyDatabase* company_ = nullptr;
  static inline bool prepared_ = false;
};

}  // namespace tolvek::test
