/*
 * Generate writes the company rows and periods, then the chart, then the journals. The journals
 * draw from the detail accounts that WriteChart collects, so WriteJournals must follow WriteChart.
 * One mt19937 seeded from the options supplies the opening balances first, then each journal's
 * date, amounts and accounts. A seed therefore repeats its data only while that order of draws
 * holds. Journal headers and their lines are buffered in step and flushed together.
 */
#pragma once
// A generated ledger for benchmarks: a chart of accounts with headers on three levels and a
// year of balanced journals spread evenly over the period's months, written with multi-row
// inserts (the index rebuild is deferred until the lines are in). The same seed gives the
// same data.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/database/Periods.h"
#include "core/db/Connection.h"
#include "core/db/Script.h"

namespace tolvek::bench {

struct LedgerGeneratorOptions {
  int detail_accounts = 500;         // accounts that carry lines (the net earnings account comes on top)
  int64_t journals = 250000;
  int lines_per_journal = 4;         // even: half debit, half credit lines
  Date period_start = Date(2026, 1, 1);
  Date period_end = Date(2026, 12, 31);
  unsigned seed = 20260101;
  // gltrn.tgljurnal as the posting service leaves it (NULL), or copied from the header.
  bool fill_line_dates = false;
  int rows_per_statement = 2000;
};

// What was generated, for checks and for picking ranges.
struct GeneratedLedger {
  std::vector<std::string> detail_accounts;
  std::string current_earnings;  // class 9 account
  std::string net_earnings;      // class 8 account
  int64_t journals = 0;
  int64_t lines = 0;
};

class LedgerGenerator {
 public:
  explicit LedgerGenerator(LedgerGeneratorOptions options = {}) : options_(options), random_(options.seed) {}

  // Fills an empty company database: profile, periods, chart, ledger setup and journals.
  GeneratedLedger Generate(Connection& db) {
    GeneratedLedger out;
    WriteCompany(db);
    WriteChart(db, out);
    WriteJournals(db, out);
    return out;
  }

 private:
  struct AccountSpec {
    std::string code, name, type;
    // The Chart initialisers depend on this member order: group, tipe, level, is_header,
    // normal_debit.
    int group = 0, tipe = 1, level = 1, is_header = 0, normal_debit = 1;
  };

  void WriteCompany(Connection& db) {
    db.Execute("insert into setup(company,curgen,decdigit) values ('BENCH LEDGER',1,2)");
    // The periods are generated into a batch that runs afterwards. insert ignore keeps any nextrec
    // row that already exists.
    StatementBatch periods;
    GeneratePeriods(db, periods, options_.period_start, options_.period_end, kDefaultDateFormat);
    periods.Run(db);
    db.Execute("insert ignore into nextrec(id) values (1)");
  }

  // Five sections (assets, liabilities, equity, income, expenses), each a level-1 header with
  // level-2 headers beneath, and detail accounts on level 3.
  std::vector<AccountSpec> Chart(GeneratedLedger& out) const {
    struct Section {
      const char* digit;
      const char* name;
      const char* type;
      int group, tipe, normal_debit;
    };
    const Section sections[5] = {{"1", "ASSETS", "Balance Sheet", 50, 1, 1},
                                 {"2", "LIABILITIES", "Balance Sheet", 90, 4, 0},
                                 {"3", "EQUITY", "Balance Sheet", 120, 7, 0},
                                 {"4", "INCOME", "Income Statement", 500, 50, 0},
                                 {"5", "EXPENSES", "Income Statement", 520, 51, 1}};
    std::vector<AccountSpec> chart;
    // Each section gets detail_accounts / 5 accounts, the last section takes the remainder, and
    // equity gets one more. For example, 503 gives 100, 100, 101, 100 and 103.
    const int per_section = options_.detail_accounts / 5;
    for (int s = 0; s < 5; ++s) {
      const Section& sec = sections[s];
      const std::string top = std::string(sec.digit) + "000";
      chart.push_back({top, sec.name, sec.type, sec.group, sec.tipe, 1, 1, sec.normal_debit});
      // Equity holds the net earnings account too, which takes no lines.
      int count = s == 4 ? options_.detail_accounts - 4 * per_section : per_section;
      if (s == 2) ++count;
      for (int i = 0; i < count; ++i) {
        if (i % 10 == 0) {
          // A level-2 header opens every ten accounts. A code is the section digit, a two-digit
          // group and a two-digit position. So asset account i = 23 is 10304, under header 10300
          // and section header 1000.
          const std::string mid = std::string(sec.digit) + Pad(i / 10 + 1, 2) + "00";
          chart.push_back({mid, std::string(sec.name) + " GROUP " + std::to_string(i / 10 + 1), sec.type,
                           sec.group, sec.tipe, 2, 1, sec.normal_debit});
        }
        AccountSpec a{std::string(sec.digit) + Pad(i / 10 + 1, 2) + Pad(i % 10 + 1, 2),
                      std::string(sec.name) + " ACCOUNT " + std::to_string(i + 1), sec.type, sec.group, sec.tipe,
                      3, 0, sec.normal_debit};
        // The first three equity accounts get tipe 9, 8 and 10 and their own groups, and the first
        // two asset accounts get groups 10 and 20. glsetup later looks accounts up by these tipe
        // values.
        if (s == 2 && i == 0) a.tipe = 9, a.group = 140, out.current_earnings = a.code;
        if (s == 2 && i == 1) a.tipe = 8, a.group = 140, out.net_earnings = a.code;
        if (s == 2 && i == 2) a.tipe = 10, a.group = 130;
        if (s == 0 && i == 0) a.group = 10;
        if (s == 0 && i == 1) a.group = 20;
        chart.push_back(a);
      }
    }
    return chart;
  }

  void WriteChart(Connection& db, GeneratedLedger& out) {
    std::string insert =
        "insert into glacc(acccode,accname,acctype,accdb,isgeneral,tipeacc,subtipeacc,poslevel,initbal,currency,"
        "initrealvalue) values ";
    bool first = true;
    std::uniform_int_distribution<int> opening(0, 5000000);
    for (const AccountSpec& a : Chart(out)) {
      Decimal init;
      // Only balance-sheet detail accounts with tipe below 8 get an opening balance of 0.00 to
      // 50000.00, written to both initbal and initrealvalue. The tipe 8, 9 and 10 accounts start
      // at zero.
      if (!a.is_header && a.type == "Balance Sheet" && a.tipe < 8)
        init = Decimal::FromInt(opening(random_)) / Decimal::FromInt(100);
      // Chart(out) has already set net_earnings before the loop starts, so that account is kept
      // out of the accounts journals may post to. The current earnings account stays in.
      if (!a.is_header && a.code != out.net_earnings) out.detail_accounts.push_back(a.code);
      insert += first ? "" : ",";
      first = false;
      insert += db.Render("(?,?,?,?,?,?,?,?,?,'IDR',?)", {a.code, a.name, a.type, a.normal_debit, a.is_header,
                                                           a.tipe, a.group, a.level, init, init});
    }
    db.Execute(insert);
    // Each subselect takes the first account of one tipe. All three accounts exist only when
    // equity has at least three accounts, which needs detail_accounts of 10 or more.
    db.Execute("insert into glsetup(lracc,lrthn,lrthnglb) select "
               "(select acccode from glacc where tipeacc=8 limit 1),(select acccode from glacc where tipeacc=9 limit 1),"
               "(select acccode from glacc where tipeacc=10 limit 1)");
  }

  void WriteJournals(Connection& db, GeneratedLedger& out) {
    // Both end dates count: 2026-01-01 to 2026-12-31 gives 365 days, so day draws 0 to 364.
    const int64_t days = Date::DaysBetween(options_.period_start, options_.period_end) + 1;
    std::uniform_int_distribution<int64_t> day(0, days - 1);
    // At least one detail account is needed, since the range runs from 0 to size - 1.
    std::uniform_int_distribution<size_t> account(0, out.detail_accounts.size() - 1);
    std::uniform_int_distribution<int> cents(100, 10000000);
    const char* header_insert =
        "insert into gljrl(becreff,nojurnal,tgljurnal,sourceid,uraian,totaldb,totalcr,posted,userid,dbowner) values ";
    const char* line_insert =
        "insert into gltrn(becreff,nourut,acccode,uraian,amtdb,amtcr,posted,costctr,tgljurnal,dbrealvalue,"
        "crrealvalue) values ";
    db.Execute("alter table gltrn disable keys");
    db.Execute("alter table gljrl disable keys");
    std::string headers, lines;
    int rows = 0;
    // An odd lines_per_journal rounds down: 5 gives two pairs, which is four lines.
    const int half = options_.lines_per_journal / 2;
    for (int64_t j = 1; j <= options_.journals; ++j) {
      const Date date = options_.period_start.AddDays(day(random_));
      Decimal total;
      for (int l = 0; l < half; ++l) {
        const Decimal amount = Decimal::FromInt(cents(random_)) / Decimal::FromInt(100);
        total += amount;
        // Each pair is a debit and a credit of the same amount, on two independently drawn
        // accounts that may coincide, numbered 2l+1 and 2l+2. Every journal therefore balances,
        // and its header totals equal the sum of its debits.
        AppendLine(db, lines, j, 2 * l + 1, out.detail_accounts[account(random_)], amount, Decimal(), date);
        AppendLine(db, lines, j, 2 * l + 2, out.detail_accounts[account(random_)], Decimal(), amount, date);
        out.lines += 2;
      }
      headers += headers.empty() ? "" : ",";
      headers += db.Render("(?,?,?,'GENERAL','generated',?,?,1,'BENCH','BENCH')",
                           {j, "GJ" + Pad(j, 7), date, total, total});
      ++out.journals;
      // Flushes once the buffered journals hold at least rows_per_statement lines: with 4 lines
      // and 2000 rows per statement, that is every 500 journals.
      if (++rows * options_.lines_per_journal >= options_.rows_per_statement) {
        db.Execute(header_insert + headers);
        db.Execute(line_insert + lines);
        headers.clear();
        lines.clear();
        rows = 0;
      }
    }
    if (!headers.empty()) {
      db.Execute(header_insert + headers);
      db.Execute(line_insert + lines);
    }
    db.Execute("alter table gljrl enable keys");
    db.Execute("alter table gltrn enable keys");
    // Journals take becreff 1 through journals, so the next number handed out comes after them.
    db.Execute("update nextrec set newjournal=?", {out.journals + 1});
  }

  void AppendLine(Connection& db, std::string& lines, int64_t journal, int number, const std::string& account,
                  const Decimal& debit, const Decimal& credit, const Date& date) const {
    lines += lines.empty() ? "(" : ",(";
    lines += db.Render("?,?,?,'',?,?,1,'',?,0,0", {journal, number, account, debit, credit,
                                                   options_.fill_line_dates ? SqlArg(date) : SqlArg(nullptr)});
    lines += ')';
  }

  static std::string Pad(int64_t value, size_t width) {
    std::string text = std::to_string(value);
    return text.size() >= width ? text : std::string(width - text.size(), '0') + text;
  }

  LedgerGeneratorOptions options_;
  std::mt19937 random_;
};

}  // namespace tolvek::bench
