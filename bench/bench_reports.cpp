// Financial statements and the general ledger over a generated year of journals, and the
// receivable ageing over the receivables benchmark's generated company.
//   bench_reports [journals] [accounts] [documents]
//   (default 250000 journals of 4 lines on 500 accounts; 500000 documents, 300000 settlements)
// First the memory of the general ledger of every account as the desktop program shows it:
// the paged layout after showing its first and its last page, then after writing its PDF to a
// file (page by page), and the process's peak. Then times, best of three interleaved rounds
// after a warm-up: the plain per-account aggregate of the lines, the profit and loss and the
// balance sheet of the whole period through their dialogs (the builder, gltmplayout and the
// report), and the general ledger of every account as the preview reads it (every row read and
// paginated). Each report's ratio is its time over the plain aggregate; the last line is
// "ratio: X", the largest. For comparison, the whole-table report and its full layout once,
// with the memory they hold (measured last: it raises the peak).
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "DocumentGenerator.h"
#include "LedgerGenerator.h"
#include "core/base/Clock.h"
#include "core/partyreports/PartyAgeing.h"
#include "core/report/PagedLayout.h"
#include "core/report/ReportLayout.h"
#include "core/statements/FinancialStatements.h"
#include "core/statements/GeneralLedger.h"
#ifdef TOLVEK_BENCH_PDF
#include "ui/report/ReportPdfWriter.h"
#endif

using namespace tolvek;

namespace {

constexpr int kRounds = 3;

struct Timed {
  Timed(const char* l, std::function<void()> b) : label(l), body(std::move(b)) {}
  const char* label;
  std::function<void()> body;
  double best = 1e9;
};

void RunRounds(std::vector<Timed>& timed) {
  for (Timed& t : timed) {
    std::printf("warming up: %s\n", t.label);
    t.body();
  }
  for (int round = 0; round < kRounds; ++round)
    for (Timed& t : timed) t.best = std::min(t.best, bench::Seconds(t.body));
  for (const Timed& t : timed) std::printf("%-34s best %.3f s\n", t.label, t.best);
}

// The resident set of this process in MB.
double ResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024;
    }
  }
  return 0;
}

AppState BenchState(const bench::BenchServer& server, const std::string& company,
                    const bench::LedgerGeneratorOptions& options) {
  const ConnectionParams p = server.Params(company);
  AppState s;
  s.host = p.host;
  s.port = std::to_string(p.port);
  s.db_user = p.user;
  s.db_password = p.password;
  s.company_db = company;
  s.company_name = "BENCH REPORTS";
  s.user_id = "BENCH";
  s.open_period = s.viewed_period = 1;
  s.period_start = options.period_start;
  s.period_end = options.period_end;
  return s;
}

// The receivable ageing of every open invoice against one plain aggregate scan of the rows it
// reads (the documents, and the settlement rows of receivable vouchers); answers the ratio.
double AgeingRatio(bench::BenchServer& server, int64_t documents) {
  const std::string company = "benchageing";
  server.CreateCompany(company);
  Connection db(server.Params(company));
  bench::DocumentGeneratorOptions options;
  if (documents > 0) {
    options.settlements = options.settlements * documents / options.documents;
    options.documents = documents;
  }
  bench::GeneratedDocuments generated;
  const double t_generate = bench::Seconds([&] { generated = bench::DocumentGenerator(options).Generate(db); });
  std::printf("generated %lld documents, %lld settlement rows in %.1f s\n", static_cast<long long>(generated.documents),
              static_cast<long long>(generated.settlements), t_generate);
  bench::LedgerGeneratorOptions period;
  AppState state = BenchState(server, company, period);
  state.company_name = "BENCH AGEING";
  ScopedClock clock(std::make_shared<FixedClock>(Date(2026, 9, 30)));
  PartyAgeingDialog ageing(db, state, NumberFormats{}, DocSide::Receivable);
  ageing.due = {Date(2000, 1, 1), Date(2099, 1, 1)};
  size_t rows = 0;
  std::vector<Timed> timed = {
      {"plain aggregate of documents",
       [&] {
         db.Query("select count(*), sum(jlhtotal), sum(lastpaid) from icslm");
         db.Query("select count(*), sum(i.paid) from invoice i join kasbank kb on kb.becreff=i.becreff "
                  "where kb.transtype in ('1','3','5','7')");
       }},
      {"receivable ageing, every document", [&] { rows = ageing.BuildReport().rows.size(); }},
  };
  RunRounds(timed);
  std::printf("receivable ageing: %zu open invoices\n", rows);
  db.Close();
  server.DropCompany(company);
  return timed[1].best / timed[0].best;
}

double PeakMb() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

// What the preview of the general ledger holds: the paged layout after its first and last
// page are shown; then the PDF of every page written to a file.
void MeasurePagedMemory(GeneralLedgerDialog& gl) {
  const double before = ResidentMb();
  double t_count = 0;
  std::unique_ptr<PagedLayout> layout;
  t_count = bench::Seconds([&] { layout = std::make_unique<PagedLayout>(gl.BuildPagedReport()); });
  const size_t pages = layout->PageCount();
  double t_pages = bench::Seconds([&] {
    layout->Page(0);
    layout->Page(pages - 1);
  });
  const double shown = ResidentMb() - before;
  std::printf("general ledger preview: %zu pages, %llu rows counted in %.2f s, first and last page built in %.3f s\n",
              pages, static_cast<unsigned long long>(layout->RowCount()), t_count, t_pages);
  std::printf("general ledger preview memory: %.0f MB held after the first and the last page (goal < 300 MB)\n",
              shown);
#ifdef TOLVEK_BENCH_PDF
  const std::string pdf = "/tmp/bench_reports_" + std::to_string(::getpid()) + ".pdf";
  const double t_pdf = bench::Seconds([&] { QtReportPdfWriter().WritePdfPages(*layout, pdf); });
  std::printf("general ledger PDF: %zu pages written in %.1f s, %.0f MB held after it\n", pages, t_pdf,
              ResidentMb() - before);
  std::remove(pdf.c_str());
#else
  std::printf("general ledger PDF: not measured (built without the desktop library)\n");
#endif
  std::printf("peak process memory so far: %.0f MB\n", PeakMb());
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // progress shows while it runs
  bench::LedgerGeneratorOptions options;
  if (argc > 1) options.journals = std::atoll(argv[1]);
  if (argc > 2) options.detail_accounts = std::atoi(argv[2]);
  const int64_t documents = argc > 3 ? std::atoll(argv[3]) : 0;
  const std::string company = "benchreports";
  bench::BenchServer server;
  server.CreateCompany(company);
  Connection db(server.Params(company));
  bench::GeneratedLedger ledger;
  const double t_generate = bench::Seconds([&] { ledger = bench::LedgerGenerator(options).Generate(db); });
  std::printf("generated %lld journals, %lld lines on %zu accounts in %.1f s\n",
              static_cast<long long>(ledger.journals), static_cast<long long>(ledger.lines),
              ledger.detail_accounts.size(), t_generate);

  const AppState state = BenchState(server, company, options);
  ProfitLossDialog pl(db, state, NumberFormats{});
  BalanceSheetDialog bs(db, state, NumberFormats{});
  GeneralLedgerDialog gl(db, state, NumberFormats{});
  MeasurePagedMemory(gl);
  Report pl_report, bs_report;
  uint64_t gl_rows = 0;
  std::vector<Timed> timed = {
      {"plain aggregate",
       [&] { db.Query("select acccode, sum(amtdb) as db, sum(amtcr) as cr from gltrn group by acccode"); }},
      {"profit and loss, whole period", [&] { pl_report = pl.BuildReport(); }},
      {"balance sheet, whole period", [&] { bs_report = bs.BuildReport(); }},
      {"general ledger, every account", [&] { gl_rows = PagedLayout(gl.BuildPagedReport()).RowCount(); }},
  };
  RunRounds(timed);
  const double t_plain = timed[0].best;
  const double r_pl = timed[1].best / t_plain, r_bs = timed[2].best / t_plain, r_gl = timed[3].best / t_plain;
  std::printf("profit and loss: %zu rows, balance sheet: %zu rows, general ledger: %llu rows\n", pl_report.rows.size(),
              bs_report.rows.size(), static_cast<unsigned long long>(gl_rows));
  std::printf("profit and loss / plain:  %.2f (goal <= 2)\n", r_pl);
  std::printf("balance sheet / plain:    %.2f (goal <= 2)\n", r_bs);
  std::printf("general ledger / plain:   %.2f (goal <= 3)\n", r_gl);

  // The whole-table report and its full layout, for comparison.
  const double before = ResidentMb();
  double held = 0;
  size_t pages = 0;
  const double t_whole = bench::Seconds([&] {
    const Report report = gl.BuildReport();
    const ReportLayout layout = LayoutReport(report);
    pages = layout.pages.size();
    held = ResidentMb() - before;
  });
  std::printf("general ledger as a whole table and full layout: %.2f s (%.2f x plain), %.0f MB held for %zu pages\n",
              t_whole, t_whole / t_plain, held, pages);

  db.Close();
  server.DropCompany(company);
  const double r_age = AgeingRatio(server, documents);
  std::printf("receivable ageing / plain: %.2f (goal <= 2)\n", r_age);
  std::printf("ratio: %.2f\n", std::max({r_pl, r_bs, r_gl, r_age}));
  return 0;
}
