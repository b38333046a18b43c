#pragma once
// The two kinds of failure the system reports to the user.
#include <stdexcept>
#include <string>

namespace tolvek {

// A validation failure: carries the exact message the user sees; nothing was written.
class UserError : public std::runtime_error {
 public:
  explicit UserError(const std::string& message) : std::runtime_error(message) {}
};

// A failure reported by the database server (or the client library), with its own number and text.
class DbError : public std::runtime_error {
 public:
  DbError(unsigned int number, const std::string& text, std::string statement = {})
      : std::runtime_error(text), number_(number), statement_(std::move(statement)) {}
  unsigned int Number() const { return number_; }
  // The statement that failed, when known (for diagnostics; never shown with secrets).
  const std::string& Statement() const { return statement_; }

 private:
  unsigned int number_;
  std::string statement_;
};

}  // namespace tolvek
