// The customer list and the vendor list with balances, each against a plain aggregate scan of
// the same documents and settlement rows, and the balance of one party, over a generated
// company per side.
//   bench_receivables [parties] [documents] [settlements]   (default 10000 500000 300000)
// Prints the times; the last line is "ratio: X", the larger of the two sides' list (building
// the balances of all parties, reading the base table, dropping the tables) over its plain
// aggregate.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "DocumentGenerator.h"
#include "core/database/Properties.h"
#include "core/documents/DocumentData.h"

using namespace tolvek;

namespace {

AppState Session(const bench::BenchServer& server, const std::string& company) {
  AppState s;
  const ConnectionParams p = server.Params(company);
  s.host = p.host;
  s.port = std::to_string(p.port);
  s.db_user = p.user;
  s.db_password = p.password;
  s.company_db = company;
  s.user_id = "BENCH";
  return s;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// What one side's run measured.
struct SideTimes {
  double list = 0, plain = 0, one = 0;
  size_t list_rows = 0, plain_rows = 0;
};

// Generates one side's company, times its list against the plain scan (warmed once, then
// alternated so that load changes fall on both) and its one-party balance, and drops it.
SideTimes RunSide(bench::BenchServer& server, bench::DocumentGeneratorOptions options, bool receivable) {
  options.receivable = receivable;
  const char* side = receivable ? "customers" : "vendors";
  const std::string company = receivable ? "benchar" : "benchap";
  server.CreateCompany(company);
  bench::GeneratedDocuments generated;
  {
    Connection db(server.Params(company));
    db.Execute("insert into setup(company,curgen,decdigit) values ('BENCH DOCUMENTS',1,2)");
    SeedProperties(db);
    SetPropertyValue(db, property::kLocalCurrency, "IDR");
    const double t = bench::Seconds([&] { generated = bench::DocumentGenerator(options).Generate(db); });
    std::printf("generated: %d %s, %lld documents, %lld settlement rows on %lld vouchers in %.1f s\n",
                generated.parties, side, static_cast<long long>(generated.documents),
                static_cast<long long>(generated.settlements), static_cast<long long>(generated.vouchers), t);
  }
  const AppState session = Session(server, company);
  DocumentData docs(session);
  docs.ConnectCompany();
  Connection& db = docs.Db();
  BalanceBuilder builder(db);
  const std::string plain_documents = receivable ? "select custid, sum(jlhtotal) from icslm group by custid"
                                                 : "select suppid, sum(jlhtotal) from icbym group by suppid";
  constexpr int kRounds = 5;
  std::vector<double> list_times, plain_times;
  SideTimes out;
  for (int round = -1; round < kRounds; ++round) {
    const double list = bench::Seconds([&] {
      const std::string base = receivable ? builder.BuildCustomerBalances("") : builder.BuildVendorBalances();
      out.list_rows = db.Query("select * from ?", {Ident{base}}).RowCount();
      builder.DropBalanceTables(base);
    });
    const double plain = bench::Seconds([&] {
      out.plain_rows = db.Query(plain_documents).RowCount();
      out.plain_rows += db.Query("select nofaktur, sum(paid) from invoice group by nofaktur").RowCount();
    });
    if (round >= 0) {
      list_times.push_back(list);
      plain_times.push_back(plain);
    }
  }
  std::vector<double> one_times;
  Decimal balance;
  for (int i = 0; i < 50; ++i) {
    const std::string id = bench::DocumentGenerator::PartyId(i * 197 % generated.parties);
    one_times.push_back(bench::Seconds(
        [&] { balance = receivable ? docs.GetCustomerBalance(id) : docs.GetVendorBalance(id); }));
  }
  docs.DisconnectCompany();
  server.DropCompany(company);
  out.list = Median(list_times);
  out.plain = Median(plain_times);
  out.one = Median(one_times);
  std::printf("%s list with balances: %.3f s (%zu rows, median of %d)\n", receivable ? "customer" : "vendor",
              out.list, out.list_rows, kRounds);
  std::printf("plain aggregate scan:       %.3f s (%zu groups, median of %d)\n", out.plain, out.plain_rows, kRounds);
  std::printf("%s:         %.2f ms (median of %zu parties)\n",
              receivable ? "GetCustomerBalance" : "GetVendorBalance  ", out.one * 1000, one_times.size());
  std::printf("%s ratio: %.2f\n", side, out.list / out.plain);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  bench::DocumentGeneratorOptions options;
  if (argc > 1) options.parties = std::atoi(argv[1]);
  if (argc > 2) options.documents = std::atoll(argv[2]);
  if (argc > 3) options.settlements = std::atoll(argv[3]);
  bench::BenchServer server;
  const SideTimes customers = RunSide(server, options, true);
  const SideTimes vendors = RunSide(server, options, false);
  std::printf("ratio: %.2f\n", std::max(customers.list / customers.plain, vendors.list / vendors.plain));
  return 0;
}
