// The JSON reader of `doc save` under bad input: a seeded mutation loop over good documents
// of several kinds (bytes flipped, cut, repeated, values swapped for ones of the wrong type)
// checked as a dry run must end, for every document, in either a pass or a short refusal of
// our own wording, never a crash or a library's message, and write nothing. Runs for a
// bounded time (TOLVEK_FUZZ_SECONDS, default 3); a failure prints the seed and the input.
// Next to it the inputs a loop rarely builds: deep nesting, 10 MB strings, wrong types in rows.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "DocTestChart.h"
#include "core/base/Clock.h"
#include "core/scripting/DocumentBatch.h"
#include "core/scripting/DocumentScript.h"
#include "support/CompanyDatabase.h"
#include "support/TestServer.h"
#include "support/Mutation.h"

namespace tolvek {
namespace {

// One starting document: `kind` is the script name handed to MakeDocumentScript and `json` is the
// text the mutation loop starts from.
struct Seed {
  const char* kind;
  const char* json;
};

// An entry's json is either one object or a list of objects, as in the second invoice entry.
// Invoice appears twice in seven entries, so a random pick chooses an invoice seed two times in
// seven.
const Seed kSeeds[] = {
    {"invoice", R"({"nofaktur":"INV-9","custid":"C1","tglfaktur":"2026-03-02","jlhfaktur":5,"uraian":"a"})"},
    {"invoice", R"([{"custid":"C1","tglfaktur":"2026-03-02","jlhfaktur":"250.50","pctdisc":10},)"
                R"({"custid":"C1","tglfaktur":"2026-03-03","jlhfaktur":1})"},
    {"journal", R"({"nojurnal":"JV-1","tgljurnal":"2026-03-04","uraian":"capital","lines":[)"
                R"({"acccode":"1101","amtdb":500,"uraian":"in"},{"acccode":"3101","amtcr":500,"uraian":"in"}]})"},
    {"customer-payment",
     R"({"radCash":true,"mJenis":"1101","mNoBukti":"R-1","mTglBukti":"2026-03-05","mKeterangan":"pay",)"
     R"("mJumlah":"110","documents":[{"nofaktur":"INV-1","nettpaid":"110"}]})"},
    {"other-payment", R"({"radCash":true,"mJenis":"1101","mNoBukti":"OP-1","mTglBukti":"2026-03-08",)"
                      R"("mKeterangan":"rent","mJumlah":"75","lines":[{"acccode":"6101","jumlah":"75"}]})"},
    {"customer", R"({"mId":"C2","mName":"Two","mCurrency":"IDR","mAccCode":"1301","mDpAcc":"2201","mSalesId":"S1"})"},
    {"fund-transfer", R"({"mNoBukti":"FT-9","mTanggal":"2026-03-09","mDari":"1101","mJumlah":"10",)"
                      R"("mJenis":"1201","mDescription":"x"})"},
};

// Pieces that steer mutations to values of the wrong type and to the reader's edges.
const char* const kTokens[] = {"[", "]", "{", "}", "{}", "[]", "null", "true", "-0", "1e999", "-1e-999",
                               "18446744073709551616", "\"1,000.00\"", "\"03/01/2026\"", "\"2026-02-30\"",
                               "\"\\ud800\"", "\\u0000", "\xFF\xFE", ",", ":", "\"", "\n", "\"lines\":[1]",
                               "\"documents\":\"x\"", "\"colour\":1", "[[[[[[[[", "{\"a\":{\"a\":"};

// Wraps test::Mutate with one rule set, built on the first call and kept for every later call. The
// rule set adds a mutation of its own on top of the tokens.
std::string Mutate(std::string s, std::mt19937& rng) {
  static const test::MutationRules rules{kTokens, 16, 64, [](std::string& text, size_t at, std::mt19937& r) {
    // the value after a key swapped for a token
    const size_t colon = text.find("\":", at);
    if (colon == std::string::npos) return;
    // The value ends at the next comma or closing brace. For `{"a":1,"b":2}` at 0, the colon sits
    // at 3, the value starts at 5 and the comma at 6 gives length 6-3-2 = 1, so only `1` is
    // replaced.
    const size_t end = text.find_first_of(",}", colon + 2);
    // With no comma or brace after the key the length is 0, so the token is inserted after the
    // colon rather than replacing anything. A list value such as `[1,2]` loses only the part
    // before its first comma.
    text.replace(colon + 2, end == std::string::npos ? 0 : end - colon - 2, kTokens[r() % std::size(kTokens)]);
  }};
  return test::Mutate(std::move(s), rng, rules);
}

// One company database is shared by the whole suite: it is created in SetUpTestSuite and deleted
// in TearDownTestSuite. Each test gets a fresh session and a fixed clock.
class DocFuzzTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    company_ = new test::CompanyDatabase("clidocfz");
    company_->OpenFirstYear("PT FUZZ", Date(2026, 1, 1), Date(2026, 12, 31));
    test::PrepareDocChart(company_->Db());
  }
  static void TearDownTestSuite() { delete company_; }

  // Opens the session as CLERK with password "pw". That user, and the right to every module, come
  // from PrepareDocChart.
  void SetUp() override {
    const test::ServerEndpoint& e = test::TestServerEndpoint();
    AppState server;
    server.app_folder = company_->Folder().Path();
    server.host = e.host;
    server.port = std::to_string(e.port);
    server.db_user = e.user;
    server.db_password = e.password;
    session_ = std::make_unique<ScriptSession>(server);
    session_->Open(company_->Name(), "CLERK", "pw");
    // SetUp runs before every test, but customer C1 and invoice INV-1 are saved only while the
    // customer table is empty, so they exist exactly once. The customer-payment seed names INV-1.
    if (company_->Db().Query("select id from customer").Empty()) {
      MakeDocumentScript("customer", *session_)
          ->Save(Json::parse(R"({"mId":"C1","mName":"One","mCurrency":"IDR","mAccCode":"1301","mDpAcc":"2201","mSalesId":"S1"})"),
                 false);
      MakeDocumentScript("invoice", *session_)
          ->Save(Json::parse(R"({"nofaktur":"INV-1","custid":"C1","tglfaktur":"2026-03-01","jlhfaktur":100})"),
                 false);
    }
  }

  // Row counts of every table a document save writes.
  static std::string Snapshot() {
    // Yields text such as "customer=1 icslm=1 ...". Two equal snapshots mean equal row counts in
    // these seven tables, not equal contents.
    std::string out;
    for (const char* table : {"customer", "icslm", "kasbank", "gljrl", "gltrn", "giroin", "giroout"})
      out += std::string(table) + "=" +
             std::to_string(company_->Db().Query("select count(*) as n from ?", {Ident{table}}).First().Int("n")) + " ";
    return out;
  }

  // Checks `input` as KIND; answers what is wrong with the outcomes, empty when nothing.
  std::string Faults(const std::string& kind, const std::string& input) {
    // Expects positions 1, 2, 3, ... in order, and the pre-increment makes the first expected
    // value 1. The first problem found is returned, so later outcomes are not looked at.
    std::unique_ptr<DocumentScript> script = MakeDocumentScript(kind, *session_);
    size_t position = 0;
    // The true argument runs the documents as a dry run, which the snapshot comparison after the
    // loop depends on.
    for (const DocumentOutcome& o : SaveDocuments(*script, input, true)) {
      if (o.position != ++position) return "position " + std::to_string(o.position) + " out of order";
      if (o.saved) continue;
      if (o.message.empty()) return "a refusal without a message";
      if (o.message.size() > 310) return "a refusal of " + std::to_string(o.message.size()) + " characters";
      if (o.message.find("json.exception") != std::string::npos || o.message.find("type must be") != std::string::npos)
        return "the JSON library's own message: " + o.message;
    }
    return {};
  }

  // Static and inline, so SetUpTestSuite and TearDownTestSuite can reach the one shared company
  // without a definition outside the class.
  static inline test::CompanyDatabase* company_ = nullptr;
  std::unique_ptr<ScriptSession> session_;
  // Pins today to 2026-03-10 for each test. That date lies inside the open 2026 year and after
  // every seed date, the latest being 2026-03-09.
  ScopedClock clock_{std::make_shared<FixedClock>(Date(2026, 3, 10))};
};

TEST_F(DocFuzzTest, MutatedDocumentsPassOrAreRefusedClearlyAndNothingIsWritten) {
  const char* env = std::getenv("TOLVEK_FUZZ_SECONDS");
  // An unreadable value makes atof return 0. That gives the loop no time, no input runs, and the
  // runs check at the end fails.
  const double seconds = env != nullptr ? std::atof(env) : 3.0;
  // A fresh seed each run, so the inputs differ from run to run. It is reported with any failure
  // and in the closing line.
  const unsigned seed = std::random_device{}();
  std::mt19937 rng(seed);
  const std::string before = Snapshot();
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  size_t runs = 0;
  while (std::chrono::steady_clock::now() < end) {
    const Seed& start = kSeeds[rng() % std::size(kSeeds)];
    std::string input = start.json;
    // rng() % 3 gives 0, 1 or 2, and the loop runs one more time than that. When it gives 2, the
    // generations are 2, 1 and 0, so the document is mutated three times.
    for (int generation = static_cast<int>(rng() % 3); generation >= 0; --generation) input = Mutate(input, rng);
    ++runs;
    std::string fault;
    // An exception that leaves the reader is turned into a fault, so it stops the loop the same
    // way a bad refusal does.
    try {
      fault = Faults(start.kind, input);
    } catch (const std::exception& e) {
      fault = std::string("escaped: ") + e.what();
    }
    if (!fault.empty()) {
      ADD_FAILURE() << "seed " << seed << ", " << start.kind << ": " << fault << "\ninput:\n" << input;
      // Stops at the first bad input. The snapshot comparison is skipped in that case.
      return;
    }
  }
  // Row counts are compared once, after all inputs, so a write and a matching delete within the
  // loop would go unseen.
  EXPECT_EQ(Snapshot(), before) << "seed " << seed;
  EXPECT_GT(runs, 0u);
  std::printf("fuzz: seed %u, %zu inputs\n", seed, runs);
}

// Each refused whole as the first document, with a message that starts as given.
TEST_F(DocFuzzTest, DeepNestingHugeStringsAndWrongTypesInRowsAreRefusedByName) {
  // deep_list is 1,000,000 opening brackets. huge is 10 * 1024 * 1024 = 10,485,760 copies of 'x'.
  const std::string deep_list(1'000'000, '['), huge(10 * 1024 * 1024, 'x');
  std::string deep_object;
  // Repeats `{"a":` 100,000 times and never closes it, giving 100,000 levels of objects.
  for (int i = 0; i < 100'000; ++i) deep_object += R"({"a":)";
  const std::string before = Snapshot();
  struct Case {
    const char* kind;
    std::string json, expected;
  } cases[] = {
      {"invoice", deep_list, "1 refused: malformed JSON: objects and lists nested deeper than 64 levels"},
      {"invoice", deep_object, "1 refused: malformed JSON: objects and lists nested deeper than 64 levels"},
      {"invoice", R"({"custid":"C1","uraian":)" + deep_list.substr(0, 100'000) + "}",
       "1 refused: malformed JSON: objects and lists nested deeper than 64 levels"},
      {"invoice", R"({"custid":"C1","uraian":[[["x"]]]})", "1 refused: field uraian: text expected"},
      // A number beyond a double broke the reader with the parser's own exception.
      {"invoice", R"({"custid":"C1","jlhfaktur":1e999})", "1 refused: malformed JSON: number overflow parsing '1e999'"},
      {"invoice", "{\"custid\":\"C1\",\"jlhfaktur\":1e999}\n{\"custid\":1}",
       "1 refused: malformed JSON: number overflow parsing '1e999'"},
      {"invoice", R"({"custid":"C1","uraian":")" + huge, "1 refused: malformed JSON: "},
      {"invoice", R"({"custid":"C1",")" + huge + R"(":1})", "1 refused: unknown field xxxx"},
      {"invoice", R"({"custid":"C1","jlhfaktur":")" + huge + R"("})", "1 refused: field jlhfaktur: number expected"},
      {"journal", R"({"nojurnal":"J","tgljurnal":"2026-03-04","uraian":"u","lines":[1]})", "1 refused: field lines"},
      {"journal", R"({"nojurnal":"J","tgljurnal":"2026-03-04","uraian":"u","lines":{"a":1}})",
       "1 refused: field lines: a list of objects expected"},
      {"journal", R"({"nojurnal":"J","tgljurnal":"2026-03-04","uraian":"u","lines":[{"acccode":1101}]})",
       "1 refused: field lines.acccode: text expected"},
      {"customer-payment",
       R"({"radCash":true,"mJenis":"1101","mNoBukti":"R-2","mKeterangan":"x","mTglBukti":"2026-03-05","mJumlah":"1","documents":"INV-1"})",
       "1 refused: field documents: a list of objects expected"},
      {"customer-payment",
       R"({"radCash":true,"mJenis":"1101","mNoBukti":"R-2","mKeterangan":"x","mTglBukti":"2026-03-05","mJumlah":"1","documents":[{"nofaktur":[]}]})",
       "1 refused: field documents.nofaktur: text expected"},
  };
  // Each case must give at least one outcome. The first outcome's line must begin with `expected`:
  // rfind with position 0 can only match at the start, so a result of 0 means a prefix match.
  for (const Case& c : cases) {
    const std::vector<DocumentOutcome> outcomes = SaveDocuments(*MakeDocumentScript(c.kind, *session_), c.json, true);
    ASSERT_FALSE(outcomes.empty()) << c.expected;
    const std::string line = OutcomeLine(outcomes.front(), true);
    // Only the first 400 characters go to the failure output, because some inputs are megabytes
    // long.
    EXPECT_EQ(line.rfind(c.expected, 0), 0u) << line.substr(0, 400);
    // Holds even for the 10,485,760-character key. Its "unknown field" line may not pass 320
    // characters, so the expected text checks only the first four x's of the name.
    EXPECT_LE(line.size(), 320u) << c.expected;
  }
  // One deep line among JSON lines refuses that line alone.
  const std::string lines = std::string(kSeeds[0].json) + "\n" + deep_list.substr(0, 1000) + "\n" + kSeeds[0].json;
  const std::vector<DocumentOutcome> outcomes = SaveDocuments(*MakeDocumentScript("invoice", *session_), lines, true);
  ASSERT_EQ(outcomes.size(), 3u);
  EXPECT_TRUE(outcomes[0].saved) << outcomes[0].message;
  // The bare message is compared here, without the "2 refused: " prefix that OutcomeLine adds.
  EXPECT_EQ(outcomes[1].message, "malformed JSON: objects and lists nested deeper than 64 levels");
  EXPECT_TRUE(outcomes[2].saved) << outcomes[2].message;
  // Two documents pass, yet no row count changes, because the save is a dry run.
  EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace tolvek
