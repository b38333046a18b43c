#pragma once
// Scripts of several statements: the structure files and multi-statement batches.
#include <string>
#include <string_view>
#include <vector>

namespace tolvek {

class Connection;

// Splits a script on ';' outside quoted text and comments ("-- ", "#", "/* */").
// Comments are dropped; empty statements are left out.
std::vector<std::string> SplitScript(std::string_view script);

// Runs every statement of the script in order; the first failure stops the script and
// throws DbError (statements before it stay done).
void RunScript(Connection& connection, std::string_view script);

// Reads a script file and runs it; throws std::runtime_error when the file cannot be read.
void RunScriptFile(Connection& connection, const std::string& path);

// Collects statements that belong together and sends them in one round trip.
class StatementBatch {
 public:
  void Add(std::string statement);
  bool Empty() const { return statements_.empty(); }
  size_t Size() const { return statements_.size(); }
  std::string Text() const;
  // Sends the collected statements (one round trip) and clears the batch.
  void Run(Connection& connection);

 private:
  std::vector<std::string> statements_;
};

}  // namespace tolvek
