// Dropping a company and its archives: only databases with a company profile, named by a
// code that keeps the company-code rules, archives matched exactly.
#include <gtest/gtest.h>

#include <functional>

#include "core/base/Errors.h"
#include "core/database/CompanyDrop.h"
#include "support/CompanyDatabase.h"

namespace tolvek {
namespace {

using test::CompanyDatabase;

// Databases made for one test: each with or without a profile table, dropped before and after.
class Databases {
 public:
  explicit Databases(Connection& db) : db_(db) {}
  ~Databases() {
    for (const std::string& name : names_) db_.Execute("drop database if exists ?", {Ident{name}});
  }
  void Add(const std::string& name, bool profile) {
    names_.push_back(name);
    db_.Execute("drop database if exists ?", {Ident{name}});
    db_.Execute("create database ?", {Ident{name}});
    if (profile) db_.Execute("create table ?(company varchar(40))", {Ident{name + ".setup"}});
  }
  bool Exists(const std::string& name) {
    return !db_.Query("show databases like ?", {name}).Empty();
  }

 private:
  Connection& db_;
  std::vector<std::string> names_;
};

std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const UserError& e) {
    return e.what();
  }
  return {};
}

TEST(DropCompany, DropsTheCompanyAndOnlyItsOwnArchives) {
  CompanyDatabase company("drpa", false);
  Databases dbs(company.Db());
  for (const char* name : {"tstdrpa", "tstdrpa_0001", "tstdrpa_0002"}) dbs.Add(name, true);
  dbs.Add("tstdrpa_0003", false);  // no company profile
  dbs.Add("tstdrpa_0004x", true);  // not an archive name
  dbs.Add("tstdrpab_0001", true);  // another company's archive
  EXPECT_EQ(CompanyArchives(company.Db(), "tstdrpa"),
            (std::vector<std::string>{"tstdrpa_0001", "tstdrpa_0002"}));
  EXPECT_EQ(DropCompany(company.Db(), " TstDrpA ", true), "tstdrpa");
  for (const char* gone : {"tstdrpa", "tstdrpa_0001", "tstdrpa_0002"})
    EXPECT_FALSE(dbs.Exists(gone)) << gone;
  for (const char* kept : {"tstdrpa_0003", "tstdrpa_0004x", "tstdrpab_0001"})
    EXPECT_TRUE(dbs.Exists(kept)) << kept;

  dbs.Add("tstdrpa", true);
  dbs.Add("tstdrpa_0001", true);
  DropCompany(company.Db(), "tstdrpa", false);
  EXPECT_FALSE(dbs.Exists("tstdrpa"));
  EXPECT_TRUE(dbs.Exists("tstdrpa_0001")) << "archives stay unless asked for";
}

// "_" was a LIKE wildcard: dropping "a_b" with its archives also dropped "axb_0001"; and any
// database passing the name check was dropped, "mysql" included.
TEST(DropCompany, RefusesWhatIsNoCompanyAndNeverMatchesAPattern) {
  CompanyDatabase company("drpb", false);
  Databases dbs(company.Db());
  dbs.Add("tstdrpb", false);
  dbs.Add("tstdrpxb_0001", true);
  dbs.Add("tstdrpxb", true);
  EXPECT_EQ(MessageOf([&] { DropCompany(company.Db(), "tstdrpb", true); }),
            "company tstdrpb not found !");
  EXPECT_EQ(MessageOf([&] { DropCompany(company.Db(), "tstdrpnone", false); }),
            "company tstdrpnone not found !");
  for (const char* bad : {"tstdrp_b", "tstdrp%"})
    EXPECT_EQ(MessageOf([&] { DropCompany(company.Db(), bad, true); }),
              "kode perusahaan hanya boleh berisi huruf dan angka !")
        << bad;
  // The server's own databases say what they are.
  for (const std::string bad : {"mysql", "information_schema", "test"})
    EXPECT_EQ(MessageOf([&] { DropCompany(company.Db(), bad, true); }),
              "kode perusahaan " + bad + " adalah nama database milik server mySQL, pakai kode lain !")
        << bad;
  for (const char* kept : {"tstdrpb", "tstdrpxb_0001", "tstdrpxb"})
    EXPECT_TRUE(dbs.Exists(kept)) << kept;
  EXPECT_TRUE(dbs.Exists("mysql"));
}

}  // namespace
}  // namespace tolvek
