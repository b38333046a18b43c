#pragma once
// The rows of one query read as the server sends them, one at a time: nothing is held but the
// current row, so a pass over a million rows costs no more memory than one. The connection
// runs nothing else until the stream is read to its end or destroyed.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/db/Connection.h"

struct st_mysql_res;

namespace tolvek {

class RowStream {
 public:
  // Runs the statement (rendered with args); throws DbError.
  RowStream(Connection& db, std::string_view statement, const std::vector<SqlArg>& args = {});
  ~RowStream();
  RowStream(const RowStream&) = delete;
  RowStream& operator=(const RowStream&) = delete;

  // Moves to the next row; false after the last. Throws DbError when the server fails midway.
  bool Next();

  // The cells of the current row by position; NULL reads as empty, zero or the null date.
  bool IsNull(size_t column) const;
  std::string_view Text(size_t column) const;
  Decimal Dec(size_t column) const;
  int64_t Int(size_t column) const;
  Date DateValue(size_t column) const;

 private:
  Connection& db_;
  st_mysql_res* res_ = nullptr;
  char** row_ = nullptr;
  unsigned long* lengths_ = nullptr;
  unsigned int columns_ = 0;
};

}  // namespace tolvek
