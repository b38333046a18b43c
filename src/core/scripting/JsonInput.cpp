#include "core/scripting/JsonInput.h"

#include <stdexcept>
#include <string>

namespace tolvek {
namespace {

std::string_view TrimView(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

ScriptDocument Piece(size_t position, Json value) {
  ScriptDocument doc;
  doc.position = position;
  if (!value.is_object()) {
    doc.error = "document is not a JSON object";
  }
  doc.value = std::move(value);
  return doc;
}

ScriptDocument Broken(size_t position, const std::string& why) {
  ScriptDocument doc;
  doc.position = position;
  doc.error = "malformed JSON: " + why;
  return doc;
}

// The parser's own message (a syntax error, or a number beyond a double) names the line and column; only its last part is kept, and the
// text it quotes is cut so that a broken 10 MB string does not come back whole.
std::string ParseMessage(const nlohmann::json::exception& e) {
  constexpr size_t kMaxMessage = 200;
  std::string what = e.what();
  const size_t colon = what.find("] ");
  if (colon != std::string::npos) what = what.substr(colon + 2);
  if (what.size() > kMaxMessage) what = what.substr(0, kMaxMessage) + "...";
  return what;
}

// Whether objects and lists nest deeper than kMaxScriptNesting (brackets inside strings not
// counted). Nothing downstream needs deeper values, and copying or printing them recurses.
bool NestsTooDeep(std::string_view text) {
  size_t depth = 0;
  bool in_string = false, escaped = false;
  for (const char c : text) {
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxScriptNesting) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

const std::string kTooDeep = "objects and lists nested deeper than " + std::to_string(kMaxScriptNesting) + " levels";

Json ParseChecked(std::string_view text) {
  if (NestsTooDeep(text)) throw std::length_error(kTooDeep);
  return Json::parse(text);
}

std::vector<ScriptDocument> ReadLines(std::string_view text) {
  std::vector<ScriptDocument> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = TrimView(text.substr(start, end - start));
    if (!line.empty()) {
      const size_t position = out.size() + 1;
      try {
        out.push_back(Piece(position, ParseChecked(line)));
      } catch (const nlohmann::json::exception& e) {
        out.push_back(Broken(position, ParseMessage(e)));
      } catch (const std::length_error& e) {
        out.push_back(Broken(position, e.what()));
      }
    }
    start = end + 1;
  }
  return out;
}

}  // namespace

std::vector<ScriptDocument> ReadJsonDocuments(std::string_view text) {
  text = TrimView(text);
  if (text.empty()) return {};
  if (text.size() > kMaxScriptInput) return {Broken(1, "input larger than 256 MB")};
  Json whole;
  try {
    if (NestsTooDeep(text)) {
      // One deep line of JSON lines is refused on its own; a deep array or object whole.
      if (text.front() == '[' || text.find('\n') == std::string_view::npos) return {Broken(1, kTooDeep)};
      return ReadLines(text);
    }
    whole = Json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // Not one JSON value: JSON lines, unless it opened as an array (then it is broken).
    if (text.front() == '[') return {Broken(1, ParseMessage(e))};
    return ReadLines(text);
  }
  std::vector<ScriptDocument> out;
  if (whole.is_array()) {
    for (Json& item : whole) out.push_back(Piece(out.size() + 1, std::move(item)));
    return out;
  }
  out.push_back(Piece(1, std::move(whole)));
  return out;
}

}  // namespace tolvek
