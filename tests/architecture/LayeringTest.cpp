// The library boundary is the architecture: core never includes a Qt header.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace {

TEST(Layering, CoreIncludesNoQtHeader) {
  const std::regex qt_include(R"(^\s*#\s*include\s*[<"](Q[A-Za-z]+|Qt[A-Za-z]*/)[^>"]*[>"])");
  std::vector<std::string> offenders;
  size_t files = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::string(TOLVEK_SOURCE_DIR) + "/src/core")) {
    if (!entry.is_regular_file()) continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      if (std::regex_search(line, qt_include))
        offenders.push_back(entry.path().string() + ":" + std::to_string(n) + ": " + line);
  }
  EXPECT_GT(files, 10u);
  EXPECT_TRUE(offenders.empty()) << offenders.front();
}

}  // namespace
