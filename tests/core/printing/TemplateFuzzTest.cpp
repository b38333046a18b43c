// A seeded mutation loop over the template loader: bytes of good template files flipped,
// cut, repeated and spliced must either load or be refused with the loader's message, and a
// template that loads must lay out. Runs for a bounded time (TOLVEK_FUZZ_SECONDS, default 3);
// a failure prints the seed and the input so that it can be replayed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>

#include "PrintTestTemplates.h"
#include "core/base/Errors.h"
#include "core/printing/PrintKinds.h"
#include "core/printing/TemplateFile.h"
#include "core/printing/TemplateRenderer.h"
#include "support/Mutation.h"

namespace tolvek {
namespace {

// Pieces that steer mutations towards the parts of the format worth breaking.
const char* const kTokens[] = {"<band kind=\"detail\">", "</band>", "<field>", "</field>", "<image>", "iVBORw0KGgo",
                               "x=\"-1\"", "height=\"1e308\"", "SUM(", "PAGES()", "'", "&amp;", "<![CDATA[", "<!--",
                               "<!DOCTYPE a [<!ENTITY x \"y\">]>", "&x;", "\xFF\xFE", "\0", "Print_Cash_Detail.",
                               "version=\"9\"", "<text>", "(((((((", "dataset=\"\""};

std::string Mutate(std::string s, std::mt19937& rng) {
  static const test::MutationRules rules{kTokens, 64, 256, [](std::string& text, size_t at, std::mt19937& r) {
    // a number in an attribute made extreme
    const size_t quote = text.find("=\"", at);
    if (quote != std::string::npos) text.insert(quote + 2, r() % 2 ? "-" : "99999999");
  }};
  return test::Mutate(std::move(s), rng, rules);
}

TEST(TemplateFuzzTest, MutatedFilesLoadOrAreRefusedNeverCrash) {
  const char* env = std::getenv("TOLVEK_FUZZ_SECONDS");
  const double seconds = env != nullptr ? std::atof(env) : 3.0;
  const unsigned seed = std::random_device{}();
  std::mt19937 rng(seed);
  const std::string seeds[] = {TemplateToText(test::VoucherTemplate()),
                               "<printTemplate version=\"1\"><band kind=\"detail\" dataset=\"d\"><text>a</text>"
                               "</band></printTemplate>"};
  const PrintDataSource data = SamplePrintData(*FindPrintKind("cashin_"), 40);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  size_t runs = 0, loaded = 0;
  while (std::chrono::steady_clock::now() < end) {
    std::string input = seeds[rng() % std::size(seeds)];
    for (int generation = static_cast<int>(rng() % 3); generation >= 0; --generation) input = Mutate(input, rng);
    ++runs;
    try {
      const PrintTemplate t = LoadTemplateText(input, "fuzz.qr2");
      ++loaded;
      RenderTemplate(t, data, "fuzz.qr2");
      EXPECT_EQ(LoadTemplateText(TemplateToText(t), "fuzz.qr2"), t) << "seed " << seed;
    } catch (const UserError& e) {
      const std::string message = e.what();
      if (message.rfind("template file fuzz.qr2 cannot be read: ", 0) != 0) {
        ADD_FAILURE() << "seed " << seed << ": " << message << "\ninput:\n" << input;
        return;
      }
    } catch (const std::exception& e) {
      ADD_FAILURE() << "seed " << seed << ": " << e.what() << "\ninput:\n" << input;
      return;
    }
  }
  RecordProperty("runs", static_cast<int>(runs));
  EXPECT_GT(runs, 0u);
  std::printf("fuzz: seed %u, %zu inputs, %zu loaded\n", seed, runs, loaded);
}

}  // namespace
}  // namespace tolvek
