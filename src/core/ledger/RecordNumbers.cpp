#include "core/ledger/RecordNumbers.h"

#include "core/base/Errors.h"

namespace tolvek {

// The counter becomes LAST_INSERT_ID(greatest(counter or 1 after the wrap, max+1 of each
// table) + 1); the number handed out is that value minus one. The update holds the table
// lock of `nextrec` for the whole statement, which makes read-and-increment one step.
std::string RecordNumberStatement(Connection& db, const std::string& first_table,
                                  const std::string& second_table, const std::string& counter_column) {
  std::string above = db.Render("coalesce((select max(becreff) from ?),0)+1", {Ident{first_table}});
  if (!second_table.empty())
    above += db.Render(", coalesce((select max(becreff) from ?),0)+1", {Ident{second_table}});
  return db.Render("update nextrec set ?=last_insert_id(greatest(if(?>=2099999999,1,?), ?)+1)",
                   {Ident{counter_column}, Ident{counter_column}, Ident{counter_column},
                    SqlFragment{above}});
}

int64_t NextRecordNumber(Connection& db, const std::string& first_table,
                         const std::string& second_table, const std::string& counter_column) {
  const std::string statement = RecordNumberStatement(db, first_table, second_table, counter_column);
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (db.Execute(statement) > 0) return static_cast<int64_t>(db.LastInsertId()) - 1;
    // A company whose counter row is missing gets it (every counter starts at 1).
    db.Execute("insert ignore into nextrec(id) values (1)");
  }
  throw DbError(0, "table nextrec has no counter row");
}

}  // namespace tolvek
