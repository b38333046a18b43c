#include "core/ledger/TrialBalance.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/Periods.h"
#include "core/db/WorkstationKey.h"
#include "core/formats/ReportTexts.h"
#include "core/ledger/Balances.h"

namespace tolvek {

namespace {

// Bytes an in-memory row of the date-class table takes with its hash key (about 42 measured),
// with room to spare; above the cap the table goes to disk instead.
constexpr int64_t kMemoryBytesPerJournal = 64;
constexpr int64_t kMemorySlack = 16 << 20;
constexpr int64_t kMemoryCap = int64_t{4} << 30;

// Per detail account of the range: opening balance, the net of lines dated before the start,
// and the debits and credits of lines dated within the range. `?` 1: the date-class table.
constexpr const char* kDatedSums =
    "select g.acccode, g.accname, g.acctype, ifnull(g.initbal,0) as initbal, ifnull(a.pre,0) as pre, "
    "ifnull(a.db,0) as db, ifnull(a.cr,0) as cr "
    "from glacc g left join ("
    "select n.acccode, sum(if(k.b=0, ifnull(n.amtdb,0)-ifnull(n.amtcr,0), 0)) as pre, "
    "sum(if(k.b=1, n.amtdb, 0)) as db, sum(if(k.b=1, n.amtcr, 0)) as cr "
    "from gltrn n join ? k on k.becreff=n.becreff group by n.acccode) a on a.acccode=g.acccode "
    "where g.isgeneral=0 and g.acccode>=? and (?='' or g.acccode<=?) "
    "order by g.acccode";

// Reads the figures through a date-class table: every journal dated up to the end, with
// class 0 before the start and 1 within the range. A record number held by two journal
// headers keeps the first.
Result ReadDatedSums(Connection& db, const TrialBalanceRange& range) {
  const std::string k = NewScratchTableName();
  const int64_t journals = db.Query("select count(*) as n from gljrl").First().Int("n");
  const int64_t bytes = journals * kMemoryBytesPerJournal + kMemorySlack;
  const bool in_memory = bytes <= kMemoryCap;
  std::string batch = "set @tolvek_heap:=@@session.max_heap_table_size;\n";
  if (in_memory)
    batch += db.Render("set session max_heap_table_size=greatest(@@session.max_heap_table_size,?);\n", {bytes});
  batch += db.Render(
      "create temporary table ? (becreff int not null, b tinyint not null, primary key (becreff) using hash) "
      "engine=? ignore select becreff, if(tgljurnal<?,0,1) as b from gljrl where tgljurnal<=?;\n",
      {Ident{k}, SqlFragment{in_memory ? "memory" : "MyISAM"}, range.start, range.end});
  batch += "set session max_heap_table_size=@tolvek_heap;\n";
  const std::string to = Trim(range.to_account);
  batch += db.Render(kDatedSums, {Ident{k}, range.from_account, to, to});
  batch += ";\n";
  batch += db.Render("drop temporary table if exists ?", {Ident{k}});
  try {
    return db.QueryBatch(batch);
  } catch (...) {
    try {
      db.ExecuteBatch(db.Render("set session max_heap_table_size=default; drop temporary table if exists ?",
                                {Ident{k}}));
    } catch (const DbError&) {
      // The first failure is the one to report.
    }
    throw;
  }
}

std::string CurrentEarningsAccount(Connection& db) {
  Result r = db.Query("select lrthn from glsetup limit 1");
  return r.Empty() ? std::string() : r.First().Text("lrthn");
}

bool IsIncomeStatementType(const std::string& acctype) {
  return !acctype.empty() && (acctype[0] == 'I' || acctype[0] == 'i');
}

}  // namespace

TrialBalance ComputeTrialBalance(Connection& db, const TrialBalanceRange& range) {
  if (range.start.IsNull() || range.end.IsNull()) throw UserError("please select the period !");
  const std::string current_earnings = CurrentEarningsAccount(db);
  std::vector<TrialBalanceRow> all;
  for (Row row : ReadDatedSums(db, range)) {
    TrialBalanceRow t{row.Text("acccode"), row.Text("accname"), row.Text("acctype"), row.Dec("initbal"),
                      row.Dec("db"), row.Dec("cr"), Decimal()};
    t.initbal += row.Dec("pre");
    all.push_back(std::move(t));
  }
  // The earlier months' result moves into the current-year earnings account; income and
  // expense accounts start the range at zero.
  Decimal result;
  for (const TrialBalanceRow& t : all)
    if (IsIncomeStatementType(t.acctype)) result += t.initbal;
  for (TrialBalanceRow& t : all)
    if (!current_earnings.empty() && SameAccount(t.acccode, current_earnings)) t.initbal += result;
  for (TrialBalanceRow& t : all)
    if (IsIncomeStatementType(t.acctype)) t.initbal = Decimal();
  TrialBalance tb;
  for (TrialBalanceRow& t : all) {
    t.curbal = t.initbal + t.postdb - t.postcr;
    if (t.initbal.IsZero() && t.postdb.IsZero() && t.postcr.IsZero() && t.curbal.IsZero()) continue;
    tb.totals.init_debit += t.InitDebit();
    tb.totals.init_credit += t.InitCredit();
    tb.totals.debit += t.postdb;
    tb.totals.credit += t.postcr;
    tb.totals.end_debit += t.EndDebit();
    tb.totals.end_credit += t.EndCredit();
    tb.rows.push_back(std::move(t));
  }
  return tb;
}

Report TrialBalanceReport(const TrialBalance& data, const AppState& state, const NumberFormats& formats,
                          const std::string& period_text) {
  Report report;
  report.title = "Trial Balance";
  report.company = state.company_name;
  report.heading = "Trial Balance";
  report.period_line = period_text;
  report.footer_text = PrintedAtLine(state, formats);
  report.formats = formats;
  // Six amount columns of up to "999,999,999,999.99" need the width of a landscape page.
  report.orientation = PageOrientation::Landscape;
  report.columns = {TableColumn::Text("acccode", "Acc No.", 60),
                    TableColumn::Text("accname", "Account Name", 190),
                    TableColumn::Number("initdb", "Debit", 85).InBand("INITIAL BALANCE"),
                    TableColumn::Number("initcr", "Credit", 85).InBand("INITIAL BALANCE"),
                    TableColumn::Number("postdb", "Debit", 85).InBand("MOVEMENT"),
                    TableColumn::Number("postcr", "Credit", 85).InBand("MOVEMENT"),
                    TableColumn::Number("enddb", "Debit", 85).InBand("ENDING BALANCE"),
                    TableColumn::Number("endcr", "Credit", 85).InBand("ENDING BALANCE")};
  for (const TrialBalanceRow& t : data.rows)
    report.AddRow({t.acccode, t.accname, t.InitDebit(), t.InitCredit(), t.postdb, t.postcr, t.EndDebit(),
                   t.EndCredit()});
  report.summary = {"Total", {"initdb", "initcr", "postdb", "postcr", "enddb", "endcr"}};
  return report;
}

TrialBalanceDialog::TrialBalanceDialog(Connection& db, const AppState& state, NumberFormats formats)
    : db_(db), state_(state), formats_(std::move(formats)) {
  Date start = state.period_start, end = state.period_end;
  PeriodDates(db_, state.viewed_period, start, end);
  const std::string date_format = CompanyDateFormat(db_);
  period_items_.push_back(PeriodLabel(start, end, date_format));
  period_ranges_.emplace_back(start, end);
  for (const auto& [from, to] : MonthRangesEndingAt(end)) {
    period_items_.push_back(PeriodLabel(from, to, date_format));
    period_ranges_.emplace_back(from, to);
  }
}

void TrialBalanceDialog::SetPeriodIndex(int index) {
  if (index >= 0 && index < static_cast<int>(period_items_.size())) period_index_ = index;
}

void TrialBalanceDialog::SetFromAccount(const std::string& code) {
  from_ = ToUpper(Trim(code));
  // An empty "To" is the highest code, which no code is above.
  if (!to_.empty() && from_ > to_) to_ = from_;
}

void TrialBalanceDialog::SetToAccount(const std::string& code) { to_ = ToUpper(Trim(code)); }

TrialBalanceRange TrialBalanceDialog::Range() const {
  const auto& [start, end] = period_ranges_[static_cast<size_t>(period_index_)];
  return {from_, to_, start, end};
}

Report TrialBalanceDialog::BuildReport() {
  return TrialBalanceReport(ComputeTrialBalance(db_, Range()), state_, formats_,
                            period_items_[static_cast<size_t>(period_index_)]);
}

}  // namespace tolvek
