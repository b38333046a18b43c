// The customer list with balances against a plain aggregate scan of the same documents and
// settlement rows, and the balance of one customer, over a generated company.
//   bench_receivables [customers] [documents] [settlements]   (default 10000 500000 300000)
// Prints the times; the last line is "ratio: X", the customer list (BuildCustomerBalances for
// all customers, reading the base table, dropping the tables) over the plain aggregate.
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

}  // namespace

int main(int argc, char** argv) {
  bench::DocumentGeneratorOptions options;
  if (argc > 1) options.parties = std::atoi(argv[1]);
  if (argc > 2) options.documents = std::atoll(argv[2]);
  if (argc > 3) options.settlements = std::atoll(argv[3]);
  const std::string company = "benchar";
  bench::BenchServer server;
  server.CreateCompany(company);
  bench::GeneratedDocuments generated;
  {
    Connection db(server.Params(company));
    db.Execute("insert into setup(company,curgen,decdigit) values ('BENCH RECEIVABLES',1,2)");
    SeedProperties(db);
    SetPropertyValue(db, property::kLocalCurrency, "IDR");
    const double t = bench::Seconds([&] { generated = bench::DocumentGenerator(options).Generate(db); });
    std::printf("generated: %d customers, %lld documents, %lld settlement rows on %lld vouchers in %.1f s\n",
                generated.parties, static_cast<long long>(generated.documents),
                static_cast<long long>(generated.settlements), static_cast<long long>(generated.vouchers), t);
  }
  const AppState session = Session(server, company);
  DocumentData docs(session);
  docs.ConnectCompany();
  Connection& db = docs.Db();
  BalanceBuilder builder(db);

  // Warm the server's caches once, then alternate the two so that load changes fall on both.
  constexpr int kRounds = 5;
  std::vector<double> list_times, plain_times;
  size_t list_rows = 0, plain_rows = 0;
  for (int round = -1; round < kRounds; ++round) {
    const double list = bench::Seconds([&] {
      const std::string base = builder.BuildCustomerBalances("");
      list_rows = db.Query("select * from ?", {Ident{base}}).RowCount();
      builder.DropBalanceTables(base);
    });
    const double plain = bench::Seconds([&] {
      plain_rows = db.Query("select custid, sum(jlhtotal) from icslm group by custid").RowCount();
      plain_rows += db.Query("select nofaktur, sum(paid) from invoice group by nofaktur").RowCount();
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
    one_times.push_back(bench::Seconds([&] { balance = docs.GetCustomerBalance(id); }));
  }
  docs.DisconnectCompany();
  server.DropCompany(company);

  const double t_list = Median(list_times), t_plain = Median(plain_times), t_one = Median(one_times);
  std::printf("customer list with balances: %.3f s (%zu customers, median of %d)\n", t_list, list_rows, kRounds);
  std::printf("plain aggregate scan:        %.3f s (%zu groups, median of %d)\n", t_plain, plain_rows, kRounds);
  std::printf("GetCustomerBalance:          %.2f ms (median of %zu customers)\n", t_one * 1000, one_times.size());
  std::printf("ratio: %.2f\n", t_list / t_plain);
  return 0;
}
