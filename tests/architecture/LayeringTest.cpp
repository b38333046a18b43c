// The architecture, checked: core never includes a Qt header, and each folder of core includes
// only folders below it in the order that docs/ARCHITECTURE.md draws between its layer markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Comes from the build as the TOLVEK_SOURCE_DIR definition; every path below is joined onto it.
const std::string kSourceDir = TOLVEK_SOURCE_DIR;

// The folders of core from the bottom up, read from the block between "<!-- layers -->" and
// "<!-- /layers -->" in docs/ARCHITECTURE.md: one "name/  what it holds" line per layer, drawn
// top first.
std::vector<std::string> CoreLayersBottomUp() {
  // If the page cannot be opened, getline fails at once and the result is empty, which the first
  // test reports as a missing layer block.
  std::ifstream in(kSourceDir + "/docs/ARCHITECTURE.md");
  // Takes the lowercase word before a slash that is followed by whitespace, so "  ledger/
  // postings" gives "ledger".
  const std::regex layer_line(R"(^\s*([a-z]+)/\s)");
  std::vector<std::string> top_down;
  bool inside = false;
  std::string line;
  while (std::getline(in, line)) {
    // Lines after the closing marker are never read, so a second block further down is ignored.
    if (line.find("<!-- layers -->") != std::string::npos) inside = true;
    else if (line.find("<!-- /layers -->") != std::string::npos) break;
    std::smatch m;
    if (inside && std::regex_search(line, m, layer_line)) top_down.push_back(m[1]);
  }
  // Reversed because the page draws the top layer first: lines drawn as a/, b/, c/ give {c, b, a}.
  return {top_down.rbegin(), top_down.rend()};
}

struct Include {
  std::string file;
  int line;
  std::string text;
  std::string library;  // "core", "ui" or a Qt header
  std::string folder;
};

std::vector<Include> IncludesUnder(const std::string& dir) {
  // Captures the library and the first folder, so #include "core/ledger/X.h" is recorded as
  // library "core", folder "ledger". Other project paths are not recorded.
  const std::regex project_include(R"(^\s*#\s*include\s*"(core|ui)/([a-z]+)/)");
  // Matches headers such as <QWidget> or <QtCore/...>, in angle brackets or quotes.
  const std::regex qt_include(R"(^\s*#\s*include\s*[<"](Q[A-Za-z]+|Qt[A-Za-z]*/)[^>"]*[>"])");
  std::vector<Include> found;
  for (const auto& entry : fs::recursive_directory_iterator(kSourceDir + "/" + dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      std::smatch m;
      // Stored relative to the source root, so FolderOf can count path parts from "src".
      const std::string file = fs::relative(entry.path(), kSourceDir).string();
      if (std::regex_search(line, m, project_include))
        found.push_back({file, n, line, m[1], m[2]});
      else if (std::regex_search(line, qt_include))
        found.push_back({file, n, line, "Qt", ""});
    }
  }
  return found;
}

// The layer folder of a file below src/core or src/ui ("src/core/ledger/X.cpp" -> "ledger").
std::string FolderOf(const std::string& file) {
  const fs::path p(file);
  auto it = p.begin();
  std::advance(it, 2);
  return it == p.end() ? "" : it->string();
}

// A usable order has at least five layers, "base" at the bottom and no name twice; the set's size
// drops below the list's size on a duplicate.
TEST(Layering, OrderIsDrawnInTheArchitecturePage) {
  const auto layers = CoreLayersBottomUp();
  ASSERT_GE(layers.size(), 5u) << "no layer block in docs/ARCHITECTURE.md";
  EXPECT_EQ(layers.front(), "base");
  EXPECT_EQ(std::set<std::string>(layers.begin(), layers.end()).size(), layers.size())
      << "a layer is drawn twice";
}

TEST(Layering, EveryFolderOfCoreAndUiIsALayer) {
  const auto layers = CoreLayersBottomUp();
  std::vector<std::string> unknown;
  // Folders of src/ui and tests/core are checked against core's layer names too.
  for (const std::string root : {"src/core", "src/ui", "tests/core"})
    for (const auto& entry : fs::directory_iterator(kSourceDir + "/" + root))
      if (entry.is_directory() &&
          std::find(layers.begin(), layers.end(), entry.path().filename()) == layers.end())
        unknown.push_back(root + "/" + entry.path().filename().string());
  // gtest builds this message only when the expectation fails, so front() is reached only on a
  // non-empty list.
  EXPECT_TRUE(unknown.empty()) << unknown.front()
                               << " is not in the layer order of docs/ARCHITECTURE.md";
}

TEST(Layering, CoreIncludesNoQtHeaderAndNoUi) {
  std::vector<std::string> offenders;
  for (const auto& inc : IncludesUnder("src/core"))
    if (inc.library != "core")
      offenders.push_back(inc.file + ":" + std::to_string(inc.line) + ": " + inc.text);
  EXPECT_TRUE(offenders.empty()) << offenders.front();
}

TEST(Layering, CoreFoldersIncludeOnlyFoldersBelowThem) {
  const auto layers = CoreLayersBottomUp();
  std::map<std::string, size_t> rank;
  // A rank is the position from the bottom, so "base" has rank 0.
  for (size_t i = 0; i < layers.size(); ++i) rank[layers[i]] = i;
  std::vector<std::string> offenders;
  for (const auto& inc : IncludesUnder("src/core")) {
    if (inc.library != "core") continue;
    const std::string from = FolderOf(inc.file);
    // An include passes only if its folder ranks at or below the includer's. With {base, db,
    // ledger}, ledger including db passes, db including ledger fails, and any folder missing from
    // the order fails too.
    if (!rank.count(from) || !rank.count(inc.folder) || rank[inc.folder] > rank[from])
      offenders.push_back(inc.file + ":" + std::to_string(inc.line) + ": " + from +
                          " includes " + inc.folder + ": " + inc.text);
  }
  EXPECT_TRUE(offenders.empty()) << offenders.size() << " upward includes, first "
                                 << offenders.front();
}

}  // namespace
