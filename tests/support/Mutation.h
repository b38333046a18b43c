#pragma once
// The seeded mutation step of the fuzz loops: 1 to 4 random edits of a text (a byte changed,
// a piece erased, a token inserted, a piece repeated, the text cut short, or the format's own
// edit), steered by the tokens of the format worth breaking.
#include <algorithm>
#include <functional>
#include <random>
#include <span>
#include <string>

namespace tolvek::test {

struct MutationRules {
  std::span<const char* const> tokens;
  size_t max_erase;  // longest piece erased
  size_t max_piece;  // longest piece repeated
  // The format's own edit at a position (e.g. a number made extreme, a value swapped).
  std::function<void(std::string& s, size_t at, std::mt19937& rng)> format_edit;
};

inline std::string Mutate(std::string s, std::mt19937& rng, const MutationRules& rules) {
  const int steps = 1 + static_cast<int>(rng() % 4);
  for (int i = 0; i < steps; ++i) {
    const size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
    switch (rng() % 6) {
      case 0:
        if (!s.empty()) s[at % s.size()] = static_cast<char>(rng());
        break;
      case 1: s.erase(at, rng() % rules.max_erase); break;
      case 2: s.insert(at, rules.tokens[rng() % rules.tokens.size()]); break;
      case 3: {  // repeat a piece
        const size_t length = std::min<size_t>(rng() % rules.max_piece, s.size() - std::min(at, s.size()));
        const std::string piece = s.substr(at, length);
        for (int r = static_cast<int>(rng() % 8); r >= 0; --r) s.insert(at, piece);
        break;
      }
      case 4: s.resize(at); break;
      default: rules.format_edit(s, at, rng);
    }
  }
  return s;
}

}  // namespace tolvek::test
