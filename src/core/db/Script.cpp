/*
 * Splits SQL scripts into statements in one left-to-right scan and runs them one by one, and also
 * joins statements into one batch text for a single round trip. SplitScript copies quoted text
 * whole through SkipQuoted, so a ';' inside quotes never ends a statement, and it drops comments;
 * Flush ends each statement.
 */
#include "core/db/Script.h"

#include "core/base/Text.h"
#include "core/db/Connection.h"

namespace tolvek {

namespace {

// Skips a quoted literal starting at i (the opening quote); answers the index after it.
size_t SkipQuoted(std::string_view s, size_t i, std::string& out) {
  char quote = s[i];
  out += s[i++];
  while (i < s.size()) {
    char c = s[i];
    out += c;
    ++i;
    // A backslash escapes the next character in string literals, but not inside backtick
    // identifiers.
    if (c == '\\' && quote != '`' && i < s.size()) {
      out += s[i++];
    } else if (c == quote) {
      // 'it''s' stays one literal: the doubled quote is copied and the scan goes on.
      if (i < s.size() && s[i] == quote) {  // doubled quote inside the literal
        out += s[i++];
        continue;
      }
      break;
    }
  }
  return i;
}

bool IsLineCommentStart(std::string_view s, size_t i) {
  if (s[i] == '#') return true;
  // "--" opens a comment only before whitespace or the end of the text, so "5--3" stays an
  // expression.
  return s[i] == '-' && i + 1 < s.size() && s[i + 1] == '-' &&
         (i + 2 >= s.size() || s[i + 2] == ' ' || s[i + 2] == '\t' || s[i + 2] == '\r' ||
          s[i + 2] == '\n');
}

void Flush(std::string& current, std::vector<std::string>& out) {
  std::string t = Trim(current);
  if (!t.empty()) out.push_back(std::move(t));
  current.clear();
}

}  // namespace

std::vector<std::string> SplitScript(std::string_view s) {
  std::vector<std::string> out;
  std::string current;
  size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c == '\'' || c == '"' || c == '`') {
      i = SkipQuoted(s, i, current);
    } else if (IsLineCommentStart(s, i)) {
      while (i < s.size() && s[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      size_t end = s.find("*/", i + 2);
      i = end == std::string_view::npos ? s.size() : end + 2;
      current += ' ';
    } else if (c == ';') {
      Flush(current, out);
      ++i;
    } else {
      current += c;
      ++i;
    }
  }
  Flush(current, out);
  return out;
}

void RunScript(Connection& connection, std::string_view script) {
  for (const std::string& statement : SplitScript(script)) connection.Execute(statement);
}

void RunScriptFile(Connection& connection, const std::string& path) {
  RunScript(connection, ReadFileText(path));
}

void StatementBatch::Add(std::string statement) { statements_.push_back(std::move(statement)); }

std::string StatementBatch::Text() const {
  std::string text;
  for (const auto& s : statements_) {
    text += s;
    text += ";\n";
  }
  return text;
}

void StatementBatch::Run(Connection& connection) {
  if (statements_.empty()) return;
  connection.ExecuteBatch(Text());
  // The batch is cleared only after ExecuteBatch returns, so a failed batch keeps its statements.
  statements_.clear();
}

}  // namespace tolvek
