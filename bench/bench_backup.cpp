// Backup and restore of the generated ledger company against the server's own tools.
//   bench_backup [journals]   (default 250000 journals of 4 lines = 1,000,000 lines)
// Times our backup to a ".bak" file and our restore from it into a second database, then the
// server's `mariadb-dump` of the same database piped into `mariadb` loading a third one, in the
// same run. The last line is "ratio: X" = (backup + restore) / (dump + load).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "LedgerGenerator.h"
#include "core/backup/BackupFile.h"

using namespace tolvek;

namespace {

AppState BenchState(const bench::BenchServer& server, const std::string& company) {
  const ConnectionParams p = server.Params(company);
  AppState s;
  s.app_folder = std::string(TOLVEK_SOURCE_DIR) + "/data";
  s.host = p.host;
  s.port = std::to_string(p.port);
  s.db_user = p.user;
  s.db_password = p.password;
  s.company_db = company;
  return s;
}

int64_t Lines(const bench::BenchServer& server, const std::string& database) {
  Connection db(server.Params(database));
  return db.Query("select count(*) from gltrn").First().Int(size_t{0});
}

// The server's dump piped into its client; the password reaches them through the environment.
void DumpAndLoad(const bench::BenchServer& server, const std::string& from, const std::string& to) {
  const ConnectionParams p = server.Params(from);
  setenv("MYSQL_PWD", p.password.c_str(), 1);
  const std::string endpoint = " --protocol=tcp --host=" + p.host + " --port=" + std::to_string(p.port) +
                               " --user=" + p.user + " ";
  const std::string command = "mariadb-dump" + endpoint + CheckIdentifier(from) + " | mariadb" + endpoint +
                              CheckIdentifier(to);
  if (std::system(command.c_str()) != 0) throw std::runtime_error("mariadb-dump | mariadb failed");
  unsetenv("MYSQL_PWD");
}

}  // namespace

int main(int argc, char** argv) {
  bench::LedgerGeneratorOptions options;
  if (argc > 1) options.journals = std::atoll(argv[1]);
  const std::string company = "benchbackup", restored = "benchbackup_0r", loaded = "benchbackup_0d";
  bench::BenchServer server;
  server.CreateCompany(company);
  {
    Connection db(server.Params(company));
    bench::GeneratedLedger ledger;
    const double t = bench::Seconds([&] { ledger = bench::LedgerGenerator(options).Generate(db); });
    std::printf("generated %lld journals, %lld lines in %.1f s\n", static_cast<long long>(ledger.journals),
                static_cast<long long>(ledger.lines), t);
  }
  bench::QuietPrompter prompter;
  MainModule main(prompter);
  main.State() = BenchState(server, company);
  NullProgress progress;
  std::string file;
  const double t_backup = bench::Seconds([&] { file = BackupDatabaseToFile(main.State(), company, "bench_backup", progress); });
  const double t_restore = bench::Seconds([&] { RestoreDatabaseFromFile(main, file, restored, progress); });
  const auto size = std::filesystem::file_size(file);
  {
    Connection db(server.Params("mysql"));
    db.Execute("drop database if exists ?", {Ident{loaded}});
    db.Execute("create database ?", {Ident{loaded}});
  }
  const double t_dump = bench::Seconds([&] { DumpAndLoad(server, company, loaded); });
  std::printf("backup to .bak            %.3f s (%.1f MB)\n", t_backup, static_cast<double>(size) / 1e6);
  std::printf("restore from .bak         %.3f s (%lld lines)\n", t_restore, static_cast<long long>(Lines(server, restored)));
  std::printf("mariadb-dump | mariadb    %.3f s (%lld lines)\n", t_dump, static_cast<long long>(Lines(server, loaded)));
  std::filesystem::remove(file);
  for (const std::string& name : {company, restored, loaded}) server.DropCompany(name);
  std::printf("ratio: %.3f\n", (t_backup + t_restore) / t_dump);
  return 0;
}
