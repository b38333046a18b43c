// The integrity check over the generated ledger company.
//   bench_check [journals]   (default 250000 journals of 4 lines = 1,000,000 lines)
// Every journal whose first line is a debit becomes the journal of a posted receipt on that
// line's account, so the voucher checks have vouchers to match. Prints the time of the whole
// check and of each of its checks, and the number of findings (0: the data is consistent).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchSupport.h"
#include "LedgerGenerator.h"
#include "core/checking/IntegrityCheck.h"

using namespace tolvek;

int main(int argc, char** argv) {
  bench::LedgerGeneratorOptions options;
  if (argc > 1) options.journals = std::atoll(argv[1]);
  const std::string company = "benchcheck";
  bench::BenchServer server;
  server.CreateCompany(company);
  Connection db(server.Params(company));
  const bench::GeneratedLedger ledger = bench::LedgerGenerator(options).Generate(db);
  db.Execute(
      "insert into kasbank(nobukti,becreff,transtype,type,jenis,jumlah,tglbukti,posted,keterangan) "
      "select j.nojurnal, j.becreff, '1', '4', t.acccode, t.amtdb, j.tgljurnal, 1, 'bench' "
      "from gljrl j join gltrn t on t.becreff=j.becreff and t.nourut=1 where t.amtdb>0");
  db.Execute("update gljrl j join kasbank k on k.nobukti=j.nojurnal set j.sourceid='CASH RECEIPTS'");
  // The register line carries the voucher's amount as its real value, as posting writes it.
  db.Execute("update gltrn t join kasbank k on k.becreff=t.becreff set t.dbrealvalue=t.amtdb, "
             "t.crrealvalue=t.amtcr where t.acccode=k.jenis");
  const int64_t vouchers = db.Query("select count(*) from kasbank").First().Int(size_t{0});
  std::printf("generated %lld journals, %lld lines, %lld vouchers\n", static_cast<long long>(ledger.journals),
              static_cast<long long>(ledger.lines), static_cast<long long>(vouchers));
  size_t findings = 0;
  for (const IntegrityCheckDef& check : AllIntegrityChecks()) {
    const double t = bench::Seconds([&] { findings += RunIntegrityCheck(db, {check}).size(); });
    std::printf("%-24s %.2f s\n", check.name, t);
  }
  size_t total = 0;
  const double t = bench::Seconds([&] { total = RunIntegrityCheck(db).size(); });
  std::printf("findings: %zu\nseconds: %.2f\n", total, t);
  server.DropCompany(company);
  return findings == 0 && total == 0 ? 0 : 1;
}
