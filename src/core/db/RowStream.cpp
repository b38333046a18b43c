/*
 * Runs one statement and reads its answer unbuffered through the MariaDB client library, one row
 * at a time. The constructor sends the query and takes the result with mysql_use_result. Next
 * fetches each row together with its cell lengths, and the getters read the current row in place,
 * so a string_view from Text lasts only until the next Next or the destructor.
 */
#include "core/db/RowStream.h"

#include <mysql.h>

#include <charconv>
#include <string>

#include "core/base/Errors.h"

namespace tolvek {

namespace {

[[noreturn]] void Fail(st_mysql* mysql, const std::string& statement) {
  throw DbError(mysql_errno(mysql), mysql_error(mysql), statement);
}

}  // namespace

RowStream::RowStream(Connection& db, std::string_view statement, const std::vector<SqlArg>& args) : db_(db) {
  // Without args the statement goes to the server as written, not through Render.
  const std::string sql = args.empty() ? std::string(statement) : db.Render(statement, args);
  st_mysql* mysql = db.Handle();
  if (mysql == nullptr) throw DbError(0, "not connected", sql);
  if (mysql_real_query(mysql, sql.data(), sql.size()) != 0) Fail(mysql, sql);
  res_ = mysql_use_result(mysql);
  // A null result with no fields means a statement that returns no rows, such as an update, and
  // Next then answers false at once; a null result with fields means a failure.
  if (res_ == nullptr) {
    if (mysql_field_count(mysql) != 0) Fail(mysql, sql);
    return;
  }
  columns_ = mysql_num_fields(res_);
}

RowStream::~RowStream() {
  // Freeing an unfinished result reads and drops the rest, so the connection stays usable.
  if (res_ != nullptr) mysql_free_result(res_);
}

bool RowStream::Next() {
  if (res_ == nullptr) return false;
  row_ = mysql_fetch_row(res_);
  if (row_ == nullptr) {
    // A null row means either the end or a broken read, and only the connection's error number
    // tells them apart.
    if (mysql_errno(db_.Handle()) != 0) Fail(db_.Handle(), "reading rows");
    return false;
  }
  lengths_ = mysql_fetch_lengths(res_);
  return true;
}

bool RowStream::IsNull(size_t column) const {
  if (row_ == nullptr || column >= columns_) throw DbError(0, "column " + std::to_string(column) + " out of range");
  return row_[column] == nullptr;
}

std::string_view RowStream::Text(size_t column) const {
  if (IsNull(column)) return {};
  return {row_[column], lengths_[column]};
}

Decimal RowStream::Dec(size_t column) const {
  const std::string_view text = Text(column);
  if (text.empty()) return Decimal();
  const auto d = Decimal::TryParse(text);
  if (!d) throw DbError(0, "not a decimal number: " + std::string(text.substr(0, 40)));
  return *d;
}

int64_t RowStream::Int(size_t column) const {
  const std::string_view text = Text(column);
  int64_t v = 0;
  if (text.empty()) return 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // This check is strict: "12.5" throws here, while Row::Int in Result truncates it to 12.
  if (ec != std::errc() || p != text.data() + text.size())
    throw DbError(0, "not a whole number: " + std::string(text.substr(0, 40)));
  return v;
}

Date RowStream::DateValue(size_t column) const {
  const std::string_view text = Text(column);
  return text.empty() ? Date() : Date::Parse(text);
}

}  // namespace tolvek
