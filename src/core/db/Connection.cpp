/*
 * Owns one MySQL client handle and runs the program's statements on it. Open builds the handle
 * with fixed client options, connects with multi-statement support and runs the session setup.
 * Execute and Query fill "?" placeholders through Render, send the text through RunRaw and then
 * drain or copy the result; the batch calls walk every result of a multi-statement text. Failures
 * throw DbError with the server's code, message and statement. params_ keeps the last parameters
 * so Reopen and Use can switch databases.
 */
#include "core/db/Connection.h"

#include <mysql.h>

#include <cctype>
#include <mutex>
#include <stdexcept>

#include "core/base/Errors.h"
#include "core/db/Identifier.h"

namespace tolvek {

namespace {

// The session the system's statements are written for: the MySQL 5.0 dialect, where a
// statement that leaves out a column or gives '' for a number stores the column's implicit
// default instead of failing, and MyISAM tables by default.
constexpr const char* kSessionSetup =
    "set session sql_mode='NO_ENGINE_SUBSTITUTION', default_storage_engine=MyISAM, "
    "collation_connection=utf8mb4_general_ci";

void InitLibraryOnce() {
  static std::once_flag once;
  // call_once ensures that concurrent first connections initialise the client library only once.
  std::call_once(once, [] { mysql_library_init(0, nullptr, nullptr); });
}

std::string QuoteIdent(const std::string& name) {
  // Only the first dot splits the name: "db.table" becomes "`db`.`table`", and each half is
  // checked on its own.
  size_t dot = name.find('.');
  if (dot != std::string::npos) {
    std::string db = name.substr(0, dot), table = name.substr(dot + 1);
    return "`" + CheckIdentifier(db) + "`.`" + CheckIdentifier(table) + "`";
  }
  return "`" + CheckIdentifier(name) + "`";
}

// The server's own schema is never the default database: a workstation account has no rights
// on it, and what the program runs while "connected to mysql" (show databases, create database)
// needs no default database at all.
const char* DefaultDatabase(const std::string& database) {
  return database.empty() || database == "mysql" ? nullptr : database.c_str();
}

}  // namespace

bool IsLoopbackHost(const std::string& host) {
  std::string h;
  for (char c : host) h += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // An empty host counts as loopback because Open connects to "localhost" in its place; the "127."
  // prefix covers every 127.x.x.x address.
  return h.empty() || h == "localhost" || h == "::1" || h.rfind("127.", 0) == 0;
}

bool TlsWanted(const std::string& setting, const std::string& host) {
  // Any other setting, empty included, turns TLS on for every host that is not loopback.
  if (setting == "Y" || setting == "y") return true;
  if (setting == "N" || setting == "n") return false;
  return !IsLoopbackHost(host);
}

st_mysql* NewClientHandle(const ConnectionParams& params) {
  InitLibraryOnce();
  MYSQL* m = mysql_init(nullptr);
  if (!m) throw DbError(2008, "MySQL client ran out of memory");
  unsigned int timeout = params.connect_timeout_seconds;
  mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
  mysql_options(m, MARIADB_OPT_RESTRICTED_AUTH, kAllowedAuthMethods);
  unsigned int no_local_files = 0;
  // Zero turns off "load data local infile" for this handle.
  mysql_options(m, MYSQL_OPT_LOCAL_INFILE, &no_local_files);
  if (params.tls) {
    my_bool on = 1;
    // With TLS wanted, the client refuses a plain-text connection and verifies the server
    // certificate; the CA file is optional.
    mysql_options(m, MYSQL_OPT_SSL_ENFORCE, &on);
    mysql_options(m, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on);
    if (!params.tls_ca_file.empty()) mysql_options(m, MYSQL_OPT_SSL_CA, params.tls_ca_file.c_str());
  }
  // The caller owns the handle and must release it with mysql_close.
  return m;
}

Connection::Connection() = default;

Connection::Connection(const ConnectionParams& params) { Open(params); }

Connection::~Connection() { Close(); }

Connection::Connection(Connection&& other) noexcept
    : mysql_(other.mysql_), params_(std::move(other.params_)) {
  // The moved-from object holds no handle, so its destructor closes nothing.
  other.mysql_ = nullptr;
}

Connection& Connection::operator=(Connection&& other) noexcept {
  if (this != &other) {
    Close();
    mysql_ = other.mysql_;
    params_ = std::move(other.params_);
    other.mysql_ = nullptr;
  }
  return *this;
}

void Connection::Open(const ConnectionParams& params) {
  // The parameters are stored before connecting, so after a failed Open the object is closed but
  // keeps the new parameters.
  Close();
  params_ = params;
  // The name is checked before any network traffic, and the echoed name is cut to 80 characters.
  if (!params.database.empty() && !IsValidIdentifier(params.database))
    throw DbError(1102, "Incorrect database name '" + params.database.substr(0, 80) + "'");
  MYSQL* m = NewClientHandle(params);
  mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
  // A socket path selects the socket protocol. Otherwise TCP is forced, even for "localhost",
  // which the client library would reach by socket.
  unsigned int protocol = params.socket.empty() ? MYSQL_PROTOCOL_TCP : MYSQL_PROTOCOL_SOCKET;
  mysql_options(m, MYSQL_OPT_PROTOCOL, &protocol);
  const char* host = params.host.empty() ? "localhost" : params.host.c_str();
  // QueryBatch and ExecuteBatch need multi-statements. Found-rows makes affected-row counts
  // include rows that matched but were left unchanged.
  if (!mysql_real_connect(m, host, params.user.c_str(), params.password.c_str(),
                          DefaultDatabase(params.database), params.port,
                          params.socket.empty() ? nullptr : params.socket.c_str(),
                          CLIENT_MULTI_STATEMENTS | CLIENT_FOUND_ROWS)) {
    // The code and message are copied before mysql_close frees the handle that holds them.
    DbError error(mysql_errno(m), mysql_error(m));
    mysql_close(m);
    throw error;
  }
  mysql_ = m;
  // mysql_ is set first because RunRaw refuses to run without it.
  PrepareSession();
}

void Connection::PrepareSession() { RunRaw(kSessionSetup); }

void Connection::Close() noexcept {
  if (mysql_) {
    mysql_close(mysql_);
    mysql_ = nullptr;
  }
}

void Connection::Reopen(const std::string& database) {
  // This is a full reconnect with the same credentials, so the session setup is applied again.
  ConnectionParams p = params_;
  p.database = database;
  Open(p);
}

void Connection::Use(const std::string& database) {
  Execute("use ?", {Ident{database}});
  // The database is recorded only after "use" succeeds, so a later Reopen returns to it.
  params_.database = database;
}

std::string Connection::CurrentDatabase() {
  Result r = Query("select database()");
  return r.Empty() ? std::string() : r.First().Text(size_t{0});
}

void Connection::ThrowError(std::string_view statement) {
  if (!mysql_) throw DbError(2006, "MySQL server has gone away", std::string(statement));
  throw DbError(mysql_errno(mysql_), mysql_error(mysql_), std::string(statement));
}

std::string Connection::Escape(std::string_view text) {
  if (!mysql_) throw DbError(2006, "not connected");
  // The client library needs up to two output bytes per input byte plus a terminator, and the
  // buffer is then cut to the length it returns. Escaping follows the connection's character set.
  std::string out(text.size() * 2 + 1, '\0');
  unsigned long n = mysql_real_escape_string(mysql_, out.data(), text.data(), text.size());
  out.resize(n);
  return out;
}

std::string Connection::Render(std::string_view statement, const std::vector<SqlArg>& args) {
  std::string out;
  out.reserve(statement.size() + args.size() * 8);
  size_t next = 0;
  char quote = 0;
  // Quotes are tracked so that a "?" inside '...', "..." or `...` is copied as text. Inside single
  // or double quotes, a backslash copies the next character unread, so an escaped quote does not
  // end the literal.
  for (size_t i = 0; i < statement.size(); ++i) {
    char c = statement[i];
    if (quote) {
      out += c;
      if (c == '\\' && quote != '`' && i + 1 < statement.size()) {
        out += statement[++i];
      } else if (c == quote) {
        quote = 0;
      }
      continue;
    }
    if (c == '\'' || c == '"' || c == '`') {
      quote = c;
      out += c;
      continue;
    }
    if (c != '?') {
      out += c;
      continue;
    }
    // Each "?" takes the next argument in order. A count mismatch either way throws logic_error
    // before anything is sent.
    if (next >= args.size()) throw std::logic_error("too few arguments for statement");
    const SqlArg::Value& v = args[next++].Get();
    if (std::holds_alternative<SqlNull>(v)) {
      out += "NULL";
    } else if (auto s = std::get_if<std::string>(&v)) {
      out += '\'';
      out += Escape(*s);
      out += '\'';
    } else if (auto i64 = std::get_if<int64_t>(&v)) {
      out += std::to_string(*i64);
    } else if (auto u64 = std::get_if<uint64_t>(&v)) {
      out += std::to_string(*u64);
    } else if (auto d = std::get_if<Decimal>(&v)) {
      out += d->ToString();
    } else if (auto dt = std::get_if<Date>(&v)) {
      if (dt->IsNull()) {
        out += "NULL";
      } else {
        out += '\'';
        out += dt->ToSqlText();
        out += '\'';
      }
    } else if (auto id = std::get_if<Ident>(&v)) {
      out += QuoteIdent(id->name);
    } else if (auto f = std::get_if<SqlFragment>(&v)) {
      // Fragments are pasted in without escaping.
      out += f->text;
    }
  }
  if (next != args.size()) throw std::logic_error("too many arguments for statement");
  return out;
}

void Connection::RunRaw(std::string_view sql) {
  if (!mysql_) ThrowError(sql);
  if (mysql_real_query(mysql_, sql.data(), sql.size()) != 0) ThrowError(sql);
}

uint64_t Connection::Execute(std::string_view statement, const std::vector<SqlArg>& args) {
  // Without arguments the statement is sent exactly as written, so any "?" in it stays literal.
  std::string sql = args.empty() ? std::string(statement) : Render(statement, args);
  RunRaw(sql);
  // A statement that happens to return rows (e.g. "optimize table") still runs here.
  if (MYSQL_RES* res = mysql_store_result(mysql_)) {
    mysql_free_result(res);
    return 0;
  }
  // No result together with a non-zero field count means the rows could not be fetched.
  if (mysql_field_count(mysql_) != 0) ThrowError(sql);
  return mysql_affected_rows(mysql_);
}

Result Connection::Query(std::string_view statement, const std::vector<SqlArg>& args) {
  std::string sql = args.empty() ? std::string(statement) : Render(statement, args);
  RunRaw(sql);
  MYSQL_RES* res = mysql_store_result(mysql_);
  if (!res) {
    // A statement without a result set, such as an update, gives an empty Result.
    if (mysql_field_count(mysql_) != 0) ThrowError(sql);
    return Result();
  }
  return StoreResult(res);
}

Result Connection::StoreResult(MYSQL_RES* res) {
  unsigned int n = mysql_num_fields(res);
  MYSQL_FIELD* fields = mysql_fetch_fields(res);
  std::vector<std::string> columns;
  columns.reserve(n);
  for (unsigned int i = 0; i < n; ++i) columns.emplace_back(fields[i].name);
  std::vector<std::vector<std::optional<std::string>>> rows;
  rows.reserve(mysql_num_rows(res));
  while (MYSQL_ROW row = mysql_fetch_row(res)) {
    unsigned long* lengths = mysql_fetch_lengths(res);
    std::vector<std::optional<std::string>> cells(n);
    for (unsigned int i = 0; i < n; ++i)
      if (row[i]) cells[i].emplace(row[i], lengths[i]);
    rows.push_back(std::move(cells));
  }
  mysql_free_result(res);
  return Result(std::move(columns), std::move(rows));
}

Result Connection::QueryBatch(std::string_view statements) {
  RunRaw(statements);
  Result last;
  while (true) {
    // Each result set replaces the one before, so only the last is returned.
    if (MYSQL_RES* res = mysql_store_result(mysql_)) last = StoreResult(res);
    // -1 means no more results and 0 means another result follows. A positive value is an error in
    // a later statement, reported with the whole batch text.
    int status = mysql_next_result(mysql_);
    if (status == -1) break;
    if (status > 0) ThrowError(statements);
  }
  return last;
}

void Connection::ExecuteBatch(std::string_view statements) {
  RunRaw(statements);
  while (true) {
    if (MYSQL_RES* res = mysql_store_result(mysql_)) mysql_free_result(res);
    int status = mysql_next_result(mysql_);
    if (status == -1) break;
    if (status > 0) ThrowError(statements);
  }
}

// Returns 0 instead of throwing when not connected.
uint64_t Connection::LastInsertId() { return mysql_ ? mysql_insert_id(mysql_) : 0; }

}  // namespace tolvek
