#pragma once
// A connection to the MariaDB/MySQL server over Connector/C, with the session set up the
// way the system's statements expect, and the one place where values become SQL text.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/Result.h"
#include "core/db/SqlArg.h"

struct st_mysql;
struct st_mysql_res;

namespace tolvek {

struct ConnectionParams {
  std::string host;      // empty or "localhost" with a socket path uses the socket
  unsigned int port = 3306;
  std::string user = "root";
  std::string password;
  std::string database;  // may be empty
  std::string socket;    // optional unix socket path
  unsigned int connect_timeout_seconds = 10;
  // An encrypted link: the server's certificate must verify against the system's authorities
  // or tls_ca_file (a PEM file, e.g. the certificate of a self-signed server) and name the
  // host; otherwise the connection fails instead of going on in clear.
  bool tls = false;
  std::string tls_ca_file;
};

// Whether the host is this computer (no network between client and server).
bool IsLoopbackHost(const std::string& host);
// The TLS rule of the settings: "Y" on, "N" off, anything else (empty) on exactly when the
// host is not this computer.
bool TlsWanted(const std::string& setting, const std::string& host);
// The authentication methods the client agrees to: none of them sends the password itself,
// so a program answering on the server's port never learns it.
inline constexpr const char* kAllowedAuthMethods = "mysql_native_password,client_ed25519";

// Every connection is opened this way: no password in clear (kAllowedAuthMethods), no
// LOAD DATA LOCAL (the server can never ask for a file of this computer), the connect timeout
// and, when asked for, TLS with verification. Answers the handle to connect with.
st_mysql* NewClientHandle(const ConnectionParams& params);

class Connection {
 public:
  Connection();
  explicit Connection(const ConnectionParams& params);  // connects; throws DbError
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Connection(Connection&& other) noexcept;
  Connection& operator=(Connection&& other) noexcept;

  // Connects (closing any open link first) and prepares the session; throws DbError.
  void Open(const ConnectionParams& params);
  void Close() noexcept;
  bool IsOpen() const { return mysql_ != nullptr; }
  const ConnectionParams& Params() const { return params_; }
  // Reconnects with the same parameters but another database ("use" by reconnection).
  void Reopen(const std::string& database);
  // Switches the default database of the open session ("use name"); the name is validated.
  void Use(const std::string& database);
  std::string CurrentDatabase();

  // Renders a statement: each '?' outside quoted text takes the next argument.
  std::string Render(std::string_view statement, const std::vector<SqlArg>& args = {});
  // Runs one statement (rendered with args) that returns no rows; answers affected rows.
  uint64_t Execute(std::string_view statement, const std::vector<SqlArg>& args = {});
  // Runs one statement that returns rows.
  Result Query(std::string_view statement, const std::vector<SqlArg>& args = {});
  // Runs several ';'-separated statements (already rendered) in one round trip,
  // discarding any rows; stops at and throws the first failure.
  void ExecuteBatch(std::string_view statements);
  // Like ExecuteBatch, answering the rows of the last statement that returned rows.
  Result QueryBatch(std::string_view statements);
  uint64_t LastInsertId();
  // Escapes text for use inside single quotes (the connection's character set).
  std::string Escape(std::string_view text);

  st_mysql* Handle() { return mysql_; }

 private:
  [[noreturn]] void ThrowError(std::string_view statement = {});
  void RunRaw(std::string_view sql);
  void PrepareSession();
  Result StoreResult(st_mysql_res* res);

  st_mysql* mysql_ = nullptr;
  ConnectionParams params_;
};

}  // namespace tolvek
