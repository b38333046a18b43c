// Posting journals through the service against writing the same rows by hand, posting
// customer payments through the cash data module against writing their rows by hand, and
// customer payments entered through the receipt screen's model (two invoices and a cheque)
// against one INSERT per row of the rows they wrote.
//   bench_posting [journals] [vouchers] [payments]   (default 20000 journals of 4 lines,
//                                                      5000 vouchers, 2000 payments)
// Prints the times; the last line is "ratio: X", the largest of the three ratios to one
// INSERT per row.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "ReceiptBench.h"
#include "core/cash/CashData.h"
#include "core/database/Properties.h"
#include "core/db/Script.h"
#include "core/ledger/JournalPosting.h"

using namespace tolvek;

namespace {

// The first two accounts are debited and the last two credited in every journal, so each journal
// balances with two equal debits and two equal credits.
constexpr const char* kAccounts[4] = {"1101", "1201", "4101", "5101"};

// Cycles every 977 values through 1000/7 to 1976/7; for example Amount(0) is 142.857… and
// Amount(1) is 143, which RoundAmount later turns into 142.86 and 143.00.
Decimal Amount(int i) { return Decimal::FromInt(1000 + (i % 977)) / Decimal::FromInt(7); }

// Every company gets the same seed rows, so the service and the hand-written inserts post against
// the same four accounts.
void PrepareAccounts(Connection& db) {
  db.Execute("insert into nextrec(id) values (1)");
  db.Execute("insert into glacc(acccode,accname,subtipeacc,currency) values "
             "('1101','Cash',10,'IDR'),('1201','Bank',20,'IDR'),('4101','Sales',0,'IDR'),('5101','Cost',0,'IDR')");
}

// Each journal is created, given its four lines and posted in turn, and the whole loop is timed.
// The day is 1 plus i modulo 28, so it never passes the end of January.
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

// The header total is twice the rounded amount on both sides, the two equal debit lines; for i = 0
// that is 285.72. The key is i + 1, so journal numbers stay unique across rounds that start at
// different values of first.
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

// The placeholders in HeaderValues follow this column order, with the literal 1 filling posted;
// the two must change together.
const char* kHeaderInsert =
    "insert into gljrl(becreff,nojurnal,tgljurnal,sourceid,uraian,totaldb,totalcr,posted,userid,dbowner) values ";
// The column order matches LineValues, where the literal 1 is posted.
const char* kLineInsert =
    "insert into gltrn(becreff,nourut,acccode,uraian,amtdb,amtcr,posted,costctr,dbrealvalue,crrealvalue) values ";

// Five round trips per journal: one header and four lines.
double OneInsertPerRow(Connection& db, int first, int n) {
  return bench::Seconds([&] {
    for (int i = first; i < first + n; ++i) {
      db.Execute(kHeaderInsert + HeaderValues(db, i));
      for (int line = 0; line < 4; ++line) db.Execute(kLineInsert + LineValues(db, i, line));
    }
  });
}

// Each chunk of up to 500 journals becomes two statements, one header insert and one line insert
// of up to 2000 rows. Headers go first within each chunk.
double MultiRowInserts(Connection& db, int first, int n) {
  constexpr int kChunk = 500;
  return bench::Seconds([&] {
    for (int start = first; start < first + n; start += kChunk) {
      std::string headers = kHeaderInsert, lines = kLineInsert;
      for (int i = start; i < std::min(first + n, start + kChunk); ++i) {
        // No comma before the first row of a chunk; every later row is preceded by one.
        headers += (i == start ? "" : ",") + HeaderValues(db, i);
        // Only the first line of the chunk's first journal goes without a leading comma.
        for (int line = 0; line < 4; ++line) lines += (i == start && line == 0 ? "" : ",") + LineValues(db, i, line);
      }
      db.Execute(headers);
      db.Execute(lines);
    }
  });
}

// Customer payments: two invoices of one customer settled, one income line, in the local currency.
void PrepareVouchers(Connection& db, int n) {
  // Sets up the properties and local currency before the customer and its receivable account,
  // which the vouchers then settle against.
  SeedProperties(db);
  SetPropertyValue(db, property::kLocalCurrency, "IDR");
  db.Execute("insert into customer(id,name,currency,acccode) values ('C1','Customer','IDR','1301')");
  db.Execute("insert into glacc(acccode,accname,subtipeacc,currency) values ('1301','Receivable',0,'IDR')");
  constexpr int kChunk = 1000;
  // Writes 2n invoices in statements of up to 1000 rows. Invoices INV(2i) and INV(2i+1) are the
  // pair that voucher i settles.
  for (int start = 0; start < 2 * n; start += kChunk) {
    std::string rows;
    for (int i = start; i < std::min(2 * n, start + kChunk); ++i)
      rows += (i == start ? "" : ",") + db.Render("(?,'1','C1',1,'1301')", {"INV" + std::to_string(i)});
    db.Execute("insert into icslm(nofaktur,tipe,custid,rate,aracc) values " + rows);
  }
}

// The settled amount for invoice i is the same rounded value the journals use, so totals can be
// checked by hand.
Decimal InvoicePaid(int i) { return RoundAmount(Amount(i), 2); }

// The voucher row, its settlements and its detail line in one round trip, as a save sends them.
void WriteVoucherRows(Connection& db, int i, const Decimal& total) {
  // Voucher i is keyed 100 + i, the key PostReceipt is later given.
  const int64_t r = 100 + i;
  StatementBatch batch;
  // Written with posted 0, leaving the posting to PostReceipt.
  batch.Add(db.Render("insert into kasbank(nobukti,becreff,currency,custid,jenis,jumlah,keterangan,posted,rate,"
                      "tglbukti,transtype,type,userid,dbowner) values (?,?,'IDR','C1','1101',?,'bench',0,1,?,'1','2',"
                      "'BENCH','BENCH')",
                      {"KM" + std::to_string(i), r, total, Date(2026, 1, 1 + i % 28)}));
  batch.Add(db.Render("insert into invoice(becreff,nofaktur,amount,paid,type,nettpaid) values (?,?,?,?,'F',?),"
                      "(?,?,?,?,'F',?)",
                      {r, "INV" + std::to_string(2 * i), InvoicePaid(2 * i), InvoicePaid(2 * i), InvoicePaid(2 * i), r,
                       "INV" + std::to_string(2 * i + 1), InvoicePaid(2 * i + 1), InvoicePaid(2 * i + 1),
                       InvoicePaid(2 * i + 1)}));
  // The income line uses the amount of index i, not of an invoice.
  batch.Add(db.Render("insert into avncost(becreff,acccode,jumlah,keterangan,status) values (?,'4101',?,'income','CR')",
                      {r, InvoicePaid(i)}));
  // The batch sends all three statements in one round trip.
  batch.Run(db);
}

// Two settled invoices plus the income line. For i = 0: 142.86 + 143.00 + 142.86 = 428.72.
Decimal VoucherTotal(int i) { return InvoicePaid(2 * i) + InvoicePaid(2 * i + 1) + InvoicePaid(i); }

// The timing covers both the batched writes and the posting, the way a save followed by
// PostReceipt would run.
double VouchersThroughPostReceipt(CashData& cash, int first, int n) {
  return bench::Seconds([&] {
    for (int i = first; i < first + n; ++i) {
      WriteVoucherRows(cash.Db(), i, VoucherTotal(i));
      cash.PostReceipt(100 + i);
    }
  });
}

// Writes by hand what posting a voucher produces: eight INSERTs per voucher, with the voucher
// already marked posted.
double VouchersOneInsertPerRow(Connection& db, int first, int n) {
  return bench::Seconds([&] {
    for (int i = first; i < first + n; ++i) {
      const int64_t r = 100 + i;
      const Decimal total = VoucherTotal(i), settled = InvoicePaid(2 * i) + InvoicePaid(2 * i + 1);
      const Date date(2026, 1, 1 + i % 28);
      const std::string number = "KM" + std::to_string(i);
      db.Execute("insert into kasbank(nobukti,becreff,currency,custid,jenis,jumlah,keterangan,posted,rate,tglbukti,"
                 "transtype,type,userid,dbowner) values (?,?,'IDR','C1','1101',?,'bench',1,1,?,'1','2','BENCH','BENCH')",
                 {number, r, total, date});
      for (int k = 0; k < 2; ++k) {
        const Decimal paid = InvoicePaid(2 * i + k);
        db.Execute("insert into invoice(becreff,nofaktur,amount,paid,type,nettpaid) values (?,?,?,?,'F',?)",
                   {r, "INV" + std::to_string(2 * i + k), paid, paid, paid});
      }
      db.Execute("insert into avncost(becreff,acccode,jumlah,keterangan,status) values (?,'4101',?,'income','CR')",
                 {r, InvoicePaid(i)});
      // The journal header uses the voucher's key and number under the cash receipts source, with
      // the voucher total on both sides.
      db.Execute(std::string(kHeaderInsert) + db.Render("(?,?,?,?,?,?,?,1,?,?)",
                 {r, number, date, source::kCashReceipts, "bench", total, total, "BENCH", "BENCH"}));
      // One debit line to 1101 for the total, and credits to 1301 for the settled invoices and to
      // 4101 for the income. Debits equal credits because total = settled + income; for i = 0 that
      // is 428.72 = 285.86 + 142.86.
      const std::pair<const char*, Decimal> lines[3] = {{"1101", total}, {"1301", settled}, {"4101", InvoicePaid(i)}};
      for (int l = 0; l < 3; ++l) {
        const bool debit = l == 0;
        const Decimal a = lines[l].second;
        db.Execute(std::string(kLineInsert) + db.Render("(?,?,?,?,?,?,1,?,?,?)",
                   {r, l + 1, lines[l].first, "bench", debit ? a : Decimal(), debit ? Decimal() : a, "",
                    debit ? a : Decimal(), debit ? Decimal() : a}));
      }
    }
  });
}

// The receipt screen's model against one INSERT per row of what it wrote, in alternating rounds.
std::pair<double, double> ScreenPayments(const bench::BenchServer& server, int n, int rounds);

// The session covers the whole year, so every entered date lies within it.
AppState VoucherSession(const bench::BenchServer& server, const std::string& company) {
  AppState s;
  const ConnectionParams p = server.Params(company);
  s.host = p.host;
  s.port = std::to_string(p.port);
  s.db_user = p.user;
  s.db_password = p.password;
  s.company_db = company;
  s.user_id = "BENCH";
  s.period_start = Date(2026, 1, 1);
  s.period_end = Date(2026, 12, 31);
  return s;
}

// Both companies are prepared in the same way. The screen saves into the first, and the rows it
// wrote are turned into INSERTs and replayed one by one into the second.
std::pair<double, double> ScreenPayments(const bench::BenchServer& server, int n, int rounds) {
  const char* names[2] = {"benchscreen", "benchscreenrow"};
  for (const char* name : names) {
    server.CreateCompany(name);
    Connection db(server.Params(name));
    PrepareAccounts(db);
    bench::PrepareReceiptCompany(db, n);
  }
  const AppState session = VoucherSession(server, names[0]);
  CashData cash(session);
  cash.ConnectCash();
  DocumentData docs(session);
  docs.ConnectCompany();
  const NumberFormats formats;
  ReceiptEntry entry(CustomerReceiptKind(), cash, docs, formats, EntryRights{true, true, true, false},
                     "mm/dd/yyyy");
  Connection rows(server.Params(names[1]));
  double t_screen = 0, t_rows = 0;
  for (int round = 0, first = 0; round < rounds; ++round) {
    // Splits n across the rounds, with the first n % rounds rounds taking one extra; for example 7
    // over 3 gives 3, 2, 2.
    const int size = n / rounds + (round < n % rounds ? 1 : 0);
    std::vector<int64_t> saved;
    t_screen += bench::Seconds([&] {
      for (int i = first; i < first + size; ++i) saved.push_back(bench::EnterReceipt(entry, i));
    });
    // The INSERTs are built outside the timed section, so only their execution is compared with
    // the screen.
    const std::vector<std::string> inserts = bench::RowInserts(cash.Db(), saved);
    t_rows += bench::Seconds([&] {
      for (const std::string& insert : inserts) rows.Execute(insert);
    });
    first += size;
  }
  // The sessions are closed before both companies are counted and dropped.
  docs.DisconnectCompany();
  cash.DisconnectCash();
  for (const char* name : names) {
    Connection db(server.Params(name));
    // Prints payments, cheques and debits minus credits for each company, so the screen's output
    // and the replay can be compared line by line.
    Result r = db.Query("select count(*) as v, (select count(*) from giroin) as g, (select sum(amtdb)-sum(amtcr) "
                        "from gltrn) as d from kasbank");
    std::printf("%-15s payments %lld cheques %lld debits-credits %s\n", name,
                static_cast<long long>(r.First().Int("v")), static_cast<long long>(r.First().Int("g")),
                r.First().Dec("d").ToFixed(2).c_str());
    server.DropCompany(name);
  }
  return {t_screen, t_rows};
}

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 20000;
  const int vouchers = argc > 2 ? std::atoi(argv[2]) : 5000;
  const int payments = argc > 3 ? std::atoi(argv[3]) : 2000;
  bench::BenchServer server;
  // Each of the three methods gets its own company with the same accounts, so the journal numbers
  // do not collide.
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
  // Round slices are sized as in ScreenPayments, and first advances so that each round writes new
  // journal numbers.
  for (int round = 0, first = 0; round < kRounds; ++round) {
    const int size = n / kRounds + (round < n % kRounds ? 1 : 0);
    t_service += ThroughService(svc, first, size);
    t_row += OneInsertPerRow(row, first, size);
    t_multi += MultiRowInserts(multi, first, size);
    first += size;
  }
  // Vouchers: the same rounds, PostReceipt against one INSERT per row.
  const char* voucher_names[2] = {"benchcash", "benchcashrow"};
  // Both voucher companies hold the same accounts and 2 × vouchers invoices, so each method
  // settles identical rows.
  for (const char* name : voucher_names) {
    server.CreateCompany(name);
    Connection db(server.Params(name));
    PrepareAccounts(db);
    PrepareVouchers(db, vouchers);
  }
  const AppState session = VoucherSession(server, voucher_names[0]);
  CashData cash(session);
  cash.ConnectCash();
  Connection cash_rows(server.Params(voucher_names[1]));
  double t_post = 0, t_cash_row = 0;
  for (int round = 0, first = 0; round < kRounds; ++round) {
    const int size = vouchers / kRounds + (round < vouchers % kRounds ? 1 : 0);
    t_post += VouchersThroughPostReceipt(cash, first, size);
    t_cash_row += VouchersOneInsertPerRow(cash_rows, first, size);
    first += size;
  }
  // The cash session is closed before the screen benchmark opens its own.
  cash.DisconnectCash();
  const auto [t_screen, t_screen_rows] = ScreenPayments(server, payments, kRounds);
  // The voucher and line counts and the debit and credit sums of the two companies should match if
  // posting wrote the same rows as the hand-written version.
  for (const char* name : voucher_names) {
    Connection db(server.Params(name));
    Result r = db.Query("select count(*) as v, (select count(*) from gltrn) as l, (select sum(amtdb) from gltrn) as s, "
                        "(select sum(amtcr) from gltrn) as c from kasbank");
    std::printf("%-13s vouchers %lld lines %lld debits %s credits %s\n", name,
                static_cast<long long>(r.First().Int("v")), static_cast<long long>(r.First().Int("l")),
                r.First().Dec("s").ToFixed(2).c_str(), r.First().Dec("c").ToFixed(2).c_str());
    server.DropCompany(name);
  }

  // Prints the journals, lines and debits of each journal company for the same comparison, then
  // drops it.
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
  std::printf("vouchers: %d customer payments settling two invoices with one income line\n", vouchers);
  std::printf("PostReceipt:         %.3f s (%.0f vouchers/s)\n", t_post, vouchers / t_post);
  std::printf("one insert per row:  %.3f s\n", t_cash_row);
  std::printf("payments: %d customer payments settling two invoices with a cheque\n", payments);
  std::printf("receipt screen:      %.3f s (%.0f payments/s)\n", t_screen, payments / t_screen);
  std::printf("one insert per row:  %.3f s\n", t_screen_rows);
  // Each ratio is the time through the code over the time for one INSERT per row; a value above 1
  // means the code was slower.
  const double journal_ratio = t_service / t_row, voucher_ratio = t_post / t_cash_row;
  const double screen_ratio = t_screen / t_screen_rows;
  std::printf("journal ratio: %.2f, voucher ratio: %.2f, screen ratio: %.2f\n", journal_ratio, voucher_ratio,
              screen_ratio);
  // The final line reports the worst of the three ratios.
  std::printf("ratio: %.2f\n", std::max({journal_ratio, voucher_ratio, screen_ratio}));
  return 0;
}
