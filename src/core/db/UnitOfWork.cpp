#include "core/db/UnitOfWork.h"

#include <mysql.h>

namespace tolvek {

namespace {
// The server reports an open transaction with every answer: no round trip is needed.
bool InTransaction(Connection& db) {
  return db.Handle() != nullptr && (db.Handle()->server_status & SERVER_STATUS_IN_TRANS) != 0;
}
}  // namespace

UnitOfWork::UnitOfWork(Connection& db) : db_(db) {
  if (InTransaction(db_)) return;
  db_.Execute("start transaction");
  owner_ = true;
}

UnitOfWork::~UnitOfWork() {
  if (!owner_ || done_) return;
  try {
    db_.Execute("rollback");
  } catch (...) {  // NOLINT(bugprone-empty-catch): the error that ended the scope is the one to report
  }
}

void UnitOfWork::Commit() {
  if (done_) return;
  done_ = true;
  if (owner_) db_.Execute("commit");
}

}  // namespace tolvek
