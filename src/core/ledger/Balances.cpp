/*
 * Computes ledger balances on demand from glacc and gltrn. ReadChartFigures reads each account
 * with its line sums and adds up the income-statement result. AssignParents then links accounts to
 * headers, and BuildGeneralBalance rolls detail balances up into header_total; it relies on
 * parents already being set. WriteGeneralBalance replaces gl_generalbalance. LoadChartBalances
 * runs these steps in that order, while EntryFigures and ReadAccountHistory query a single account
 * directly.
 */
#include "core/ledger/Balances.h"

#include <map>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/Script.h"

namespace tolvek {

namespace {

// Only trailing blanks are dropped, so "1100a  " becomes "1100A" but a leading blank still makes a
// different key.
std::string AccountKey(const std::string& code) {
  std::string key = ToUpper(code);
  while (!key.empty() && key.back() == ' ') key.pop_back();
  return key;
}

std::string NetEarningsAccount(Connection& db) {
  Result r = db.Query("select lracc from glsetup limit 1");
  // With no glsetup row the result is empty, and callers then treat no account as the net earnings
  // account.
  return r.Empty() ? std::string() : r.First().Text("lracc");
}

// Every account with the sums of all its lines. The sums are those of view gl_cumjournal;
// they are read from the lines alone because joining the headers changes no sum and costs a
// lookup per line.
constexpr const char* kChartWithSums =
    "select g.acccode, g.accname, g.acctype, g.userid, g.accdb, g.isgeneral, g.poslevel, g.subtipeacc, "
    "g.tipeacc, (g.acctype='Income Statement') as is_income, ifnull(g.initbal,0) as initbal, "
    "ifnull(a.totdb,0) as postdb, ifnull(a.totcr,0) as postcr "
    "from glacc g left join (select acccode, sum(amtdb) as totdb, sum(amtcr) as totcr "
    "from gltrn group by acccode) a on a.acccode=g.acccode "
    "order by g.acccode";

AccountBalanceRow ReadAccount(const Row& row) {
  AccountBalanceRow a;
  a.acccode = row.Text("acccode");
  a.accname = row.Text("accname");
  a.acctype = row.Text("acctype");
  a.userid = row.Text("userid");
  a.accdb = static_cast<int>(row.Int("accdb"));
  a.isgeneral = static_cast<int>(row.Int("isgeneral"));
  a.poslevel = static_cast<int>(row.Int("poslevel"));
  a.subtipeacc = static_cast<int>(row.Int("subtipeacc"));
  a.tipeacc = static_cast<int>(row.Int("tipeacc"));
  a.income_statement = row.Int("is_income") == 1;
  a.initbal = row.Dec("initbal");
  // Headers keep zero posted figures and curbal even when lines are posted to them; their balance
  // comes from header_total later. Example: initbal 100, postdb 50, postcr 30 gives curbal 120.
  if (!a.IsHeader()) {
    a.postdb = row.Dec("postdb");
    a.postcr = row.Dec("postcr");
    a.curbal = a.initbal + a.postdb - a.postcr;
  }
  return a;
}

void WriteGeneralBalance(Connection& db, const std::vector<GeneralBalanceRow>& rows) {
  constexpr size_t kRowsPerInsert = 1000;
  StatementBatch batch;
  batch.Add("delete from gl_generalbalance");
  // Tuples go in chunks of 1000 per insert statement, so 2500 rows give three inserts of 1000,
  // 1000 and 500. nourut is the 1-based position in rows.
  for (size_t start = 0; start < rows.size(); start += kRowsPerInsert) {
    std::string insert = "insert into gl_generalbalance(nourut,uplevel,poslevel,totcurbal) values ";
    for (size_t i = start; i < std::min(rows.size(), start + kRowsPerInsert); ++i) {
      insert += i == start ? "" : ",";
      insert += db.Render("(?,?,?,?)", {static_cast<int64_t>(i + 1), rows[i].uplevel, rows[i].poslevel,
                                        rows[i].totcurbal});
    }
    batch.Add(insert);
  }
  // The lock covers the delete and all inserts. On an exception it is released before rethrowing,
  // so the connection is not left holding it.
  db.Execute("lock tables gl_generalbalance write");
  try {
    batch.Run(db);
  } catch (...) {
    db.Execute("unlock tables");
    throw;
  }
  db.Execute("unlock tables");
}

}  // namespace

Decimal ShownBalance(const Decimal& balance, bool debit_normal) { return debit_normal ? balance : -balance; }

bool SameAccount(const std::string& a, const std::string& b) { return AccountKey(a) == AccountKey(b); }

bool ChartBalances::IsNetEarnings(const AccountBalanceRow& row) const {
  // An empty net_earnings code matches no account.
  return !net_earnings.empty() && SameAccount(row.acccode, net_earnings);
}

Decimal ChartBalances::Balance(size_t index) const {
  // at() throws for an index past the end instead of reading out of range.
  const AccountBalanceRow& row = accounts.at(index);
  if (row.IsHeader()) return row.header_total;
  if (IsNetEarnings(row)) return profit_loss.curbal;
  return row.curbal;
}

// Example in code order: header A level 1, header B level 2, detail C level 3, header D level 2,
// detail E level 3. C gets B; D pops B and gets A; E gets D. Detail accounts never enter
// open_headers.
void AssignParents(std::vector<AccountBalanceRow>& accounts) {
  // Headers that can still be a parent, levels rising from bottom to top: a header hides every
  // earlier header of its own level or deeper, since it is nearer and at least as shallow.
  std::vector<size_t> open_headers;
  for (size_t i = 0; i < accounts.size(); ++i) {
    AccountBalanceRow& account = accounts[i];
    account.parent.reset();
    if (account.poslevel > 1) {
      for (auto it = open_headers.rbegin(); it != open_headers.rend(); ++it) {
        // open_headers has strictly rising levels, so the first match from the back is the nearest
        // shallower header.
        if (accounts[*it].poslevel < account.poslevel) {
          account.parent = *it;
          break;
        }
      }
    }
    if (account.IsHeader()) {
      while (!open_headers.empty() && accounts[open_headers.back()].poslevel >= account.poslevel)
        open_headers.pop_back();
      open_headers.push_back(i);
    }
  }
}

std::vector<GeneralBalanceRow> BuildGeneralBalance(std::vector<AccountBalanceRow>& accounts) {
  std::vector<GeneralBalanceRow> rows;
  std::vector<Decimal> totals(accounts.size());
  std::vector<bool> has_rows(accounts.size(), false);
  // Adds the accounts of one level and kind to their parents. The map orders the emitted rows by
  // parent index, and each parent's total and has_rows flag are updated.
  auto sum_level = [&](int level, bool headers) {
    std::map<size_t, Decimal> per_parent;
    for (size_t i = 0; i < accounts.size(); ++i) {
      const AccountBalanceRow& a = accounts[i];
      if (a.poslevel != level || a.IsHeader() != headers || !a.parent) continue;
      // A header that received no rows adds neither a row nor a zero to its parent.
      if (headers && !has_rows[i]) continue;
      per_parent[*a.parent] += headers ? totals[i] : a.curbal;
    }
    for (const auto& [parent, sum] : per_parent) {
      rows.push_back({accounts[parent].acccode, level, sum});
      totals[parent] += sum;
      has_rows[parent] = true;
    }
  };
  // Detail accounts of every level are added first. Headers then go from level 19 up to 1, so each
  // header's total is complete before it is passed on. Example: detail C (120) under B (level 2)
  // under A gives rows (B,3,120) and (A,2,120), and A's total is 120.
  sum_level(kDeepestSummedLevel, false);
  for (int level = kDeepestSummedLevel - 1; level >= 1; --level) sum_level(level, false);
  for (int level = kDeepestSummedLevel - 1; level >= 1; --level) sum_level(level, true);
  // Detail accounts get a zero header_total.
  for (size_t i = 0; i < accounts.size(); ++i) accounts[i].header_total = accounts[i].IsHeader() ? totals[i] : Decimal();
  return rows;
}

ChartBalances ReadChartFigures(Connection& db) {
  ChartBalances chart;
  chart.net_earnings = NetEarningsAccount(db);
  for (Row row : db.Query(kChartWithSums)) {
    chart.accounts.push_back(ReadAccount(row));
    const AccountBalanceRow& a = chart.accounts.back();
    // The period result takes in only detail accounts whose type is Income Statement; header lines
    // never count here.
    if (!a.IsHeader() && a.income_statement) {
      chart.profit_loss.postdb += a.postdb;
      chart.profit_loss.postcr += a.postcr;
      chart.profit_loss.curbal += a.curbal;
    }
  }
  return chart;
}

ChartBalances LoadChartBalances(Connection& db) {
  ChartBalances chart = ReadChartFigures(db);
  AssignParents(chart.accounts);
  chart.general = BuildGeneralBalance(chart.accounts);
  WriteGeneralBalance(db, chart.general);
  return chart;
}

AccountFigures EntryFigures(Connection& db, const std::string& acccode) {
  AccountFigures f;
  Result account = db.Query("select isgeneral, ifnull(initbal,0) as initbal from glacc where acccode=?", {acccode});
  // Unknown accounts and headers return all zeros.
  if (account.Empty() || account.First().Int("isgeneral") != 0) return f;
  f.opening = account.First().Dec("initbal");
  const std::string net = NetEarningsAccount(db);
  // For the net earnings account the opening is still filled, but ending is only debits minus
  // credits of the income-statement lines and leaves the opening out.
  if (!net.empty() && SameAccount(net, acccode)) {
    const Result r = db.Query("select ifnull(sum(n.amtdb),0) as db, ifnull(sum(n.amtcr),0) as cr from gltrn n "
                              "join glacc a on a.acccode=n.acccode where a.acctype='Income Statement'");
    const Row sums = r.First();
    f.debit = sums.Dec("db");
    f.credit = sums.Dec("cr");
    f.ending = f.debit - f.credit;
    return f;
  }
  const Result r = db.Query("select ifnull(sum(amtdb),0) as db, ifnull(sum(amtcr),0) as cr from gltrn where acccode=?",
                            {acccode});
  const Row sums = r.First();
  f.debit = sums.Dec("db");
  f.credit = sums.Dec("cr");
  f.ending = f.opening + f.debit - f.credit;
  return f;
}

AccountHistory ReadAccountHistory(Connection& db, const std::string& acccode, const Date& from, const Date& to) {
  AccountHistory history;
  Result account = db.Query("select ifnull(initbal,0) as initbal from glacc where acccode=?", {acccode});
  // An unknown account starts from zero. Lines without a matching gljrl header fall out of both
  // queries through the inner join.
  Decimal balance = account.Empty() ? Decimal() : account.First().Dec("initbal");
  Result before = db.Query(
      "select ifnull(sum(ifnull(n.amtdb,0)-ifnull(n.amtcr,0)),0) as net from gltrn n "
      "join gljrl j on j.becreff=n.becreff where n.acccode=? and j.tgljurnal<?",
      {acccode, from});
  balance += before.First().Dec("net");
  HistoryRow opening;
  opening.date = from;
  opening.description = kOpeningHistoryText;
  opening.balance = balance;
  opening.opening = true;
  history.rows.push_back(opening);
  Result lines = db.Query(
      "select j.tgljurnal, n.uraian, ifnull(n.amtdb,0) as amtdb, ifnull(n.amtcr,0) as amtcr, j.nojurnal, "
      "j.sourceid from gltrn n join gljrl j on j.becreff=n.becreff "
      "where n.acccode=? and j.tgljurnal between ? and ? "
      "order by j.tgljurnal, j.nojurnal, n.becreff, n.nourut",
      {acccode, from, to});
  for (Row line : lines) {
    HistoryRow row;
    row.date = line.DateValue("tgljurnal");
    row.description = line.Text("uraian");
    row.debit = line.Dec("amtdb");
    row.credit = line.Dec("amtcr");
    // Running balance example: opening 100, then debit 50 and credit 30 give 150 and 120. The
    // totals leave the opening row out.
    balance += row.debit - row.credit;
    row.balance = balance;
    row.voucher = line.Text("nojurnal");
    row.source = line.Text("sourceid");
    history.total_debit += row.debit;
    history.total_credit += row.credit;
    history.rows.push_back(std::move(row));
  }
  return history;
}

}  // namespace tolvek
