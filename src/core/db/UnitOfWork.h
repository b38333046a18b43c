#pragma once
// One unit of work on a connection: every write of one document runs inside one, so that on
// a transactional engine the save is atomic. On the non-transactional tables a statement
// takes effect at once; callers therefore run every check before their first write.
#include "core/db/Connection.h"

namespace tolvek {

class UnitOfWork {
 public:
  // Begins a transaction; inside a unit of work already open on the connection it joins
  // that one (the outer unit commits or rolls back).
  explicit UnitOfWork(Connection& db);
  // Rolls back when the scope ends before Commit (an exception); never throws.
  ~UnitOfWork();
  UnitOfWork(const UnitOfWork&) = delete;
  UnitOfWork& operator=(const UnitOfWork&) = delete;

  void Commit();

 private:
  Connection& db_;
  bool owner_ = false;
  bool done_ = false;
};

}  // namespace tolvek
