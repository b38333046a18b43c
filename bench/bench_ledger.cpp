// Trial balance and chart of accounts over a generated year of journals.
//   bench_ledger [journals] [accounts]   (default 250000 journals of 4 lines on 500 accounts)
// Times, best of five interleaved rounds after a warm-up: the server's plain per-account aggregate of the lines,
// the same aggregate joined to the journal headers for the period's dates, the trial balance
// for the whole period and for one month through the report dialog, and opening the chart of
// accounts with its balances. The last line is "ratio: X" = whole-period trial balance / plain
// aggregate.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "LedgerGenerator.h"
#include "core/ledger/ChartOfAccounts.h"
#include "core/ledger/LedgerData.h"
#include "core/ledger/PeriodClosing.h"
#include "core/ledger/TrialBalance.h"

using namespace tolvek;

namespace {

constexpr int kRounds = 5;

struct Timed {
  Timed(const char* l, std::function<void()> b) : label(l), body(std::move(b)) {}
  const char* label;
  std::function<void()> body;
  double best = 1e9;
  std::string runs;
};

// Runs every body once to warm the caches, then in rounds, each round running all of them in
// turn, so that load from elsewhere on the machine falls on all of them alike. Keeps the best.
void RunRounds(std::vector<Timed>& timed) {
  for (Timed& t : timed) t.body();
  for (int round = 0; round < kRounds; ++round) {
    for (Timed& t : timed) {
      const double seconds = bench::Seconds(t.body);
      t.best = std::min(t.best, seconds);
      char text[32];
      std::snprintf(text, sizeof text, " %.3f", seconds);
      t.runs += text;
    }
  }
  for (const Timed& t : timed) std::printf("%-32s%s  -> best %.3f s\n", t.label, t.runs.c_str(), t.best);
}

AppState BenchState(const bench::BenchServer& server, const std::string& company) {
  const ConnectionParams p = server.Params(company);
  AppState s;
  s.host = p.host;
  s.port = std::to_string(p.port);
  s.db_user = p.user;
  s.db_password = p.password;
  s.company_db = company;
  s.company_name = "BENCH LEDGER";
  s.user_id = "BENCH";
  s.open_period = s.viewed_period = 1;
  return s;
}

// Answers every question with its affirmative button and keeps the last error shown.
class YesPrompter : public Prompter {
 public:
  std::string last_error;
  void Inform(const std::string&, const std::string&) override {}
  void Error(const std::string& text, const std::string&) override { last_error = text; }
  Answer Ask(const std::string&, const std::string&, Buttons buttons, Answer) override {
    return buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
  }
};

class ConfirmingHooks : public ClosingHooks {
 public:
  void CloseAllScreens() override {}
  bool ConfirmPeriods(const ClosingDialog&) override { return true; }
  void ReloadDataModules() override {}
  void EndApplication() override {}
};

Decimal Sum(const Result& r, const char* column) {
  Decimal total;
  for (Row row : r) total += row.Dec(column);
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  bench::LedgerGeneratorOptions options;
  if (argc > 1) options.journals = std::atoll(argv[1]);
  if (argc > 2) options.detail_accounts = std::atoi(argv[2]);
  const std::string company = "benchledger";
  bench::BenchServer server;
  server.CreateCompany(company);
  Connection db(server.Params(company));
  bench::GeneratedLedger ledger;
  const double t_generate = bench::Seconds([&] { ledger = bench::LedgerGenerator(options).Generate(db); });
  std::printf("generated %lld journals, %lld lines on %zu accounts in %.1f s\n",
              static_cast<long long>(ledger.journals), static_cast<long long>(ledger.lines),
              ledger.detail_accounts.size(), t_generate);

  const Date start = options.period_start, end = options.period_end;
  Result plain_rows, joined_rows;
  AppState state = BenchState(server, company);
  bench::QuietPrompter prompter;
  TrialBalanceDialog dialog(db, state, NumberFormats{});
  Report whole, month;
  const int month_index = 6;
  LedgerData gl(state);
  gl.Connect();
  ChartOfAccounts chart(gl, state, prompter, [](const std::string&, const std::string&) { return true; });
  std::vector<Timed> timed = {
      {"plain aggregate",
       [&] { plain_rows = db.Query("select acccode, sum(amtdb) as db, sum(amtcr) as cr from gltrn group by acccode"); }},
      {"aggregate with header join",
       [&] {
         joined_rows = db.Query(
             "select n.acccode, sum(amtdb) as db, sum(amtcr) as cr from gltrn n left join gljrl j "
             "on n.becreff=j.becreff where j.tgljurnal between ? and ? group by n.acccode",
             {start, end});
       }},
      {"trial balance, whole period",
       [&] {
         dialog.SetPeriodIndex(0);
         whole = dialog.BuildReport();
       }},
      {"trial balance, one month",
       [&] {
         dialog.SetPeriodIndex(month_index);
         month = dialog.BuildReport();
       }},
      {"chart of accounts with balances", [&] { chart.Open(); }},
  };
  RunRounds(timed);
  const double t_plain = timed[0].best, t_join = timed[1].best, t_tb = timed[2].best, t_month = timed[3].best,
               t_chart = timed[4].best;

  // The figures agree: every journal lies in the period, so the movements are all the lines.
  const Decimal plain_db = Sum(plain_rows, "db"), plain_cr = Sum(plain_rows, "cr");
  const Decimal tb_db = whole.Sum(whole.RequireColumn("postdb")), tb_cr = whole.Sum(whole.RequireColumn("postcr"));
  std::printf("lines: debits %s credits %s; trial balance movements: %s / %s (%zu rows); month %d: %zu rows\n",
              plain_db.ToFixed(2).c_str(), plain_cr.ToFixed(2).c_str(), tb_db.ToFixed(2).c_str(),
              tb_cr.ToFixed(2).c_str(), whole.rows.size(), month_index, month.rows.size());
  std::printf("chart rows: %zu\n", chart.Rows().size());
  const bool agree = plain_db == tb_db && plain_cr == tb_cr && Sum(joined_rows, "db") == plain_db;
  if (!agree) std::printf("FIGURES DIFFER\n");

  // Closing the year: archive copy, pruning and the carry of balances and documents.
  YesPrompter yes;
  MainModule main(yes);
  main.State() = state;
  main.ConnectMain(company);
  ConfirmingHooks hooks;
  NullProgress progress;
  bool closed = false;
  const double t_close = bench::Seconds([&] {
    closed = PeriodClosing(main, hooks, progress, {&db, &gl.Db()}).Run();
  });
  if (!closed) std::printf("CLOSING FAILED: %s\n", yes.last_error.c_str());
  main.Db().Close();
  server.DropCompany(company);
  server.DropCompany(company + "_0001");

  std::printf("plain aggregate:          %.3f s\n", t_plain);
  std::printf("aggregate with join:      %.3f s (%.2f x plain)\n", t_join, t_join / t_plain);
  std::printf("trial balance (period):   %.3f s\n", t_tb);
  std::printf("trial balance (month %d):  %.3f s\n", month_index, t_month);
  std::printf("chart of accounts:        %.3f s\n", t_chart);
  std::printf("closing the year:         %.3f s\n", t_close);
  std::printf("ratio: %.2f\n", t_tb / t_plain);
  return agree ? 0 : 1;
}
