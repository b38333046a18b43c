// Posting journals through the service against writing the same rows by hand.
//   bench_posting [journals]   (default 20000 journals of 4 lines)
// Prints the three times; the last line is "ratio: X" = service / one INSERT per row.
#include <cstdio>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "core/db/Script.h"
#include "core/ledger/JournalPosting.h"

using namespace tolvek;

namespace {

constexpr const char* kAccounts[4] = {"1101", "1201", "4101", "5101"};

Decimal Amount(int i) { return Decimal::FromInt(1000 + (i % 977)) / Decimal::FromInt(7); }

void PrepareAccounts(Connection& db) {
  db.Execute("insert into nextrec(id) values (1)");
  db.Execute("insert into glacc(acccode,accname,subtipeacc,currency) values "
             "('1101','Cash',10,'IDR'),('1201','Bank',20,'IDR'),('4101','Sales',0,'IDR'),('5101','Cost',0,'IDR')");
}

double ThroughService(Connection& db, int first, int n) {
  JournalPosting gl(db, {2, "IDR", "BENCH"});
  return bench::Seconds([&] {
    for (int i = first; i < first + n; ++i) {
      int64_t j = gl.CreateJournal("JV" + std::to_string(i), source::kGeneral, "bench", Date(2026, 1, 1 + i % 28));
      Decimal a = RoundAmount(Amount(i), 2);
      gl.AddJournalLine(j, kAccounts[0], "", a, Decimal(), "", Decimal(), Decimal());
      gl.AddJournalLine(j, kAccounts[1], "", a, Decimal(), "", Decimal(), Decimal());
      gl.AddJournalLine(j, kAccounts[2], "", Decimal(), a, "", Decimal(), Decimal());
      gl.AddJournalLine(j, kAccounts[3], "", Decimal(), a, "", Decimal(), Decimal());
      gl.PostJournal(j);
    }
  });
}

std::string HeaderValues(Connection& db, int i) {
  Decimal a = RoundAmount(Amount(i), 2) * Decimal::FromInt(2);
  return db.Render("(?,?,?,?,?,?,?,1,?,?)", {i + 1, "JV" + std::to_string(i), Date(2026, 1, 1 + i % 28),
                                             source::kGeneral, "bench", a, a, "BENCH", "BENCH"});
}

std::string LineValues(Connection& db, int i, int line) {
  Decimal a = RoundAmount(Amount(i), 2);
  bool debit = line < 2;
  return db.Render("(?,?,?,?,?,?,1,?,?,?)", {i + 1, line + 1, kAccounts[line], "", debit ? a : Decimal(),
                                             debit ? Decimal() : a, "", debit && line == 0 ? a : Decimal(),
                                             Decimal()});
}

const char* kHeaderInsert =
    "insert into gljrl(becreff,nojurnal,tgljurnal,sourceid,uraian,totaldb,totalcr,posted,userid,dbowner) values ";
const char* kLineInsert =
    "insert into gltrn(becreff,nourut,acccode,uraian,amtdb,amtcr,posted,costctr,dbrealvalue,crrealvalue) values ";

double OneInsertPerRow(Connection& db, int first, int n) {
  return bench::Seconds([&] {
    for (int i = first; i < first + n; ++i) {
      db.Execute(kHeaderInsert + HeaderValues(db, i));
      for (int line = 0; line < 4; ++line) db.Execute(kLineInsert + LineValues(db, i, line));
    }
  });
}

double MultiRowInserts(Connection& db, int first, int n) {
  constexpr int kChunk = 500;
  return bench::Seconds([&] {
    for (int start = first; start < first + n; start += kChunk) {
      std::string headers = kHeaderInsert, lines = kLineInsert;
      for (int i = start; i < std::min(first + n, start + kChunk); ++i) {
        headers += (i == start ? "" : ",") + HeaderValues(db, i);
        for (int line = 0; line < 4; ++line) lines += (i == start && line == 0 ? "" : ",") + LineValues(db, i, line);
      }
      db.Execute(headers);
      db.Execute(lines);
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 20000;
  bench::BenchServer server;
  const char* names[3] = {"benchsvc", "benchrow", "benchmulti"};
  for (const char* name : names) {
    server.CreateCompany(name);
    Connection db(server.Params(name));
    PrepareAccounts(db);
  }
  Connection svc(server.Params(names[0])), row(server.Params(names[1])), multi(server.Params(names[2]));
  // The three run in alternating rounds so that a change in the machine's load falls on all.
  constexpr int kRounds = 5;
  double t_service = 0, t_row = 0, t_multi = 0;
  for (int round = 0, first = 0; round < kRounds; ++round) {
    const int size = n / kRounds + (round < n % kRounds ? 1 : 0);
    t_service += ThroughService(svc, first, size);
    t_row += OneInsertPerRow(row, first, size);
    t_multi += MultiRowInserts(multi, first, size);
    first += size;
  }
  for (const char* name : names) {
    Connection db(server.Params(name));
    Result r = db.Query("select count(*) as j, (select count(*) from gltrn) as l, (select sum(amtdb) from gltrn) as s from gljrl");
    std::printf("%-11s journals %lld lines %lld debits %s\n", name, static_cast<long long>(r.First().Int("j")),
                static_cast<long long>(r.First().Int("l")), r.First().Dec("s").ToFixed(2).c_str());
    server.DropCompany(name);
  }
  std::printf("journals: %d of 4 lines\n", n);
  std::printf("service:             %.3f s (%.0f journals/s)\n", t_service, n / t_service);
  std::printf("one insert per row:  %.3f s\n", t_row);
  std::printf("multi-row inserts:   %.3f s\n", t_multi);
  std::printf("ratio: %.2f\n", t_service / t_row);
  return 0;
}
