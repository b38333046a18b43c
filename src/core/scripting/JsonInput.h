#pragma once
// The documents a script hands in: one JSON object, an array of objects, or JSON lines (one
// object a line). Each comes with its position in the input (1-based) so that what refuses
// it can be named; a piece that is no JSON object is kept as its refusal.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tolvek {

using Json = nlohmann::ordered_json;

struct ScriptDocument {
  size_t position = 0;
  Json value;                          // an object when `error` is empty
  std::optional<std::string> error;   // why this piece is no document
};

// Input larger than this is refused whole.
inline constexpr size_t kMaxScriptInput = 256u * 1024u * 1024u;
// Objects and lists nested deeper than this are refused before they are read.
inline constexpr size_t kMaxScriptNesting = 64;
// A single text value longer than this is refused (no column holds more).
inline constexpr size_t kMaxScriptText = 65535;

// Splits `text` into its documents. An empty input answers none; malformed JSON answers one
// refused piece saying where the input broke (each line on its own for JSON lines).
std::vector<ScriptDocument> ReadJsonDocuments(std::string_view text);

}  // namespace tolvek
