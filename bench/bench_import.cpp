// Customer payments imported from one JSON-lines file through the document command's path
// (`tolvek-cli doc save customer-payment FILE`: the file read, each payment through the
// receipt screen's model as a logged-in user), against one INSERT per row of exactly the rows
// those saves wrote.
//   bench_import [payments]   (default 20000, each settling two invoices, paid in cash)
// Prints the times; the last line is "ratio: X", the import's time over the inserts'.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "BenchSupport.h"
#include "ReceiptBench.h"
#include "core/database/Periods.h"
#include "core/db/Script.h"
#include "core/scripting/DocumentBatch.h"
#include "core/scripting/DocumentScript.h"
#include "core/users/PasswordHash.h"

using namespace tolvek;

namespace {

constexpr const char* kUser = "BENCH";

Decimal InvoiceAmount(int i) { return RoundAmount(bench::ReceiptInvoiceAmount(i), 2); }

// The receipt company of the other benchmarks with a cash register, its 2n invoices in whole
// cents, an open year, and a user holding every right.
void PrepareImportCompany(Connection& db, int n, const std::string& password) {
  bench::PrepareReceiptCompany(db, n);
  db.Execute("update icslm set jlhtotal=round(jlhtotal,2)");
  db.Execute("insert into glacc(acccode,accname,subtipeacc,currency,isgeneral,ischeque) values "
             "('1101','Cash',10,'IDR',0,0),('4301','Sales discount',0,'IDR',0,0)");
  db.Execute("update glacc set tipeacc=1 where acccode='1301'");
  db.Execute("insert into setup(company,curgen,decdigit) values ('PT IMPORT',1,2)");
  StatementBatch periods;
  GeneratePeriods(db, periods, Date(2026, 1, 1), Date(2026, 12, 31), kDefaultDateFormat);
  periods.Run(db);
  db.Execute("insert into nextrec(id) values (1)");
  db.Execute("insert into users(nouser,becreff,usrpwd,pwdcheck) values (?,7,?,?)",
             {kUser, HashPassword(password), HashPassword(password)});
  db.Execute("insert into userright(becreff,nourut,moduleid,rightid) select 7,nourut,moduleid,rightid from module");
}

// Payment i as a script hands it in: cash, its number and date, the two invoices paid in full.
std::string PaymentLine(int i) {
  const Decimal a = InvoiceAmount(2 * i), b = InvoiceAmount(2 * i + 1);
  Json doc{{"radCash", true},
           {"mJenis", "1101"},
           {"mNoBukti", "KS" + std::to_string(i)},
           {"mTglBukti", Date(2026, 1, 1 + i % 28).ToIso()},
           {"mKeterangan", "bench"},
           {"mJumlah", (a + b).ToFixed(2)},
           {"documents", Json::array({{{"nofaktur", "INV" + std::to_string(2 * i)}, {"nettpaid", a.ToFixed(2)}},
                                      {{"nofaktur", "INV" + std::to_string(2 * i + 1)}, {"nettpaid", b.ToFixed(2)}}})}};
  return doc.dump();
}

AppState ServerOf(const bench::BenchServer& server) {
  AppState s;
  const ConnectionParams p = server.Params("mysql");
  s.app_folder = std::string(TOLVEK_SOURCE_DIR) + "/data";
  s.host = p.host;
  s.port = std::to_string(p.port);
  s.db_user = p.user;
  s.db_password = p.password;
  return s;
}

void PrintBooks(const bench::BenchServer& server, const char* name) {
  Connection db(server.Params(name));
  Result r = db.Query("select count(*) as v, (select count(*) from invoice) as s, (select sum(amtdb)-sum(amtcr) "
                      "from gltrn) as d from kasbank");
  std::printf("%-15s payments %lld settlements %lld debits-credits %s\n", name,
              static_cast<long long>(r.First().Int("v")), static_cast<long long>(r.First().Int("s")),
              r.First().Dec("d").ToFixed(2).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 20000;
  if (n <= 0) {
    std::fprintf(stderr, "usage: bench_import [payments]\n");
    return 2;
  }
  bench::BenchServer server;
  const std::string password = NewServerPassword();
  const char* names[2] = {"benchimport", "benchimportrow"};
  for (const char* name : names) {
    server.CreateCompany(name);
    Connection db(server.Params(name));
    PrepareImportCompany(db, n, password);
  }
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("tolvek-bench-import-" + std::to_string(::getpid()) + ".jsonl");
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < n; ++i) out << PaymentLine(i) << '\n';
  }

  ScriptSession session(ServerOf(server));
  session.Open(names[0], kUser, password);
  std::vector<int64_t> saved;
  size_t refused = 0;
  const double t_import = bench::Seconds([&] {
    std::ifstream in(file, std::ios::binary);
    const std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::unique_ptr<DocumentScript> script = MakeDocumentScript("customer-payment", session);
    for (const DocumentOutcome& o : SaveDocuments(*script, input, false)) {
      if (o.saved) {
        saved.push_back(o.document.record);
      } else if (refused++ == 0) {
        std::fprintf(stderr, "payment %zu refused: %s\n", o.position, o.message.c_str());
      }
    }
  });
  std::filesystem::remove(file);

  Connection source(server.Params(names[0])), rows(server.Params(names[1]));
  const std::vector<std::string> inserts = bench::RowInserts(source, saved);
  const double t_rows = bench::Seconds([&] {
    for (const std::string& insert : inserts) rows.Execute(insert);
  });
  for (const char* name : names) {
    PrintBooks(server, name);
    server.DropCompany(name);
  }
  std::printf("payments: %d customer payments settling two invoices each, %zu refused\n", n, refused);
  std::printf("doc save:            %.3f s (%.0f payments/s)\n", t_import, n / t_import);
  std::printf("one insert per row:  %.3f s (%zu rows)\n", t_rows, inserts.size());
  std::printf("ratio: %.2f\n", t_import / t_rows);
  return refused == 0 ? 0 : 1;
}
