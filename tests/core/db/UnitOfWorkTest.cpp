// The unit of work: commit, rollback when its scope ends by an exception, and a nested unit
// that joins the outer one (on a transactional table, where the difference shows).
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/db/Connection.h"
#include "core/db/UnitOfWork.h"
#include "support/CompanyDatabase.h"

namespace tolvek {
namespace {

class UnitOfWorkTest : public ::testing::Test {
 protected:
  UnitOfWorkTest() : db_(test::TestParams("mysql")) {
    db_.Execute("drop database if exists tstunitofwork");
    db_.Execute("create database tstunitofwork");
    db_.Use("tstunitofwork");
    db_.Execute("create table t (x int) engine=InnoDB");
  }
  ~UnitOfWorkTest() override { db_.Execute("drop database if exists tstunitofwork"); }
  int64_t Rows() { return db_.Query("select count(*) from t").First().Int(size_t{0}); }

  Connection db_;
};

TEST_F(UnitOfWorkTest, CommitsOrRollsBackAsAWhole) {
  {
    UnitOfWork work(db_);
    db_.Execute("insert into t values (1), (2)");
    work.Commit();
  }
  EXPECT_EQ(Rows(), 2);
  EXPECT_THROW(
      {
        UnitOfWork work(db_);
        db_.Execute("insert into t values (3)");
        throw std::runtime_error("a check failed");
      },
      std::runtime_error);
  EXPECT_EQ(Rows(), 2);
}

TEST_F(UnitOfWorkTest, ANestedUnitJoinsTheOuterOne) {
  EXPECT_THROW(
      {
        UnitOfWork outer(db_);
        {
          UnitOfWork inner(db_);
          db_.Execute("insert into t values (1)");
          inner.Commit();  // the outer unit decides
        }
        db_.Execute("insert into t values (2)");
        throw std::runtime_error("later failure");
      },
      std::runtime_error);
  EXPECT_EQ(Rows(), 0);
  // The connection is out of the transaction: a new unit starts afresh.
  UnitOfWork again(db_);
  db_.Execute("insert into t values (3)");
  again.Commit();
  EXPECT_EQ(Rows(), 1);
}

}  // namespace
}  // namespace tolvek
