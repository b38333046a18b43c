/*
 * Builds a register's account history in a scratch table owned by this object: the opening balance
 * comes from journal lines before the range, the range's lines plus an opening row are copied in,
 * a walk in date order writes each running balance back, and the table is read into the grid. The
 * scratch name is made on the first build and reused after that; created_ tells the destructor
 * that a drop is owed.
 */
#include "core/cash/RegisterHistory.h"

#include "core/base/Clock.h"
#include "core/db/Script.h"
#include "core/db/WorkstationKey.h"

namespace tolvek {

namespace {

CellTable EmptyHistory() {
  CellTable table;
  table.columns = {TableColumn::DateColumn("tgljurnal", "Date", 80),
                   TableColumn::Text("uraian", "Description", 280),
                   TableColumn::Number("amtdb", "Debit", 110).Summed(),
                   TableColumn::Number("amtcr", "Credit", 110).Summed(),
                   TableColumn::Number("lastbal", "Balance", 120),
                   TableColumn::Text("nojurnal", "Voucher No.", 110),
                   TableColumn::Text("sourceid", "Source", 100)};
  return table;
}

}  // namespace

RegisterHistory::RegisterHistory(Connection& db) : db_(db), table_(EmptyHistory()) {
  const Date today = Clock::Today();
  from_ = today.FirstDayOfMonth();
  to_ = today.LastDayOfMonth();
}

RegisterHistory::~RegisterHistory() {
  if (!created_) return;
  try {
    db_.Execute("drop table if exists ?", {Ident{scratch_}});
  } catch (...) {
    // A lost connection leaves the scratch table to the next start-up's cleanup.
  }
}

void RegisterHistory::Clear() { table_.rows.clear(); }

// Adds the net of debit minus credit real values dated before from to initrealvalue, e.g. 1000
// with 300 debit and 100 credit earlier gives 1200; with no earlier lines the sum is null and
// initrealvalue is returned alone.
Decimal RegisterHistory::OpeningBefore(const std::string& code, const Decimal& initrealvalue, const Date& from) {
  const Result r = db_.Query(
      "select sum(n.dbrealvalue - n.crrealvalue) as moved "
      "from gltrn n left join gljrl j on (j.becreff = n.becreff) "
      "where j.tgljurnal < ? and n.acccode=?",
      {from, code});
  if (r.Empty() || r.First().IsNull("moved")) return initrealvalue;
  return initrealvalue + r.First().Dec("moved");
}

void RegisterHistory::Build(const std::string& code, const Decimal& initrealvalue, const Date& from,
                            const Date& to) {
  from_ = from;
  to_ = to;
  Clear();
  // The range is stored and the grid cleared before this, so a refused request still shows an
  // empty grid with the new range.
  if (code.empty() || from.IsNull() || to.IsNull()) return;
  if (scratch_.empty()) scratch_ = NewScratchTableName();
  const Ident s{scratch_};
  const Decimal opening = OpeningBefore(code, initrealvalue, from);

  StatementBatch build;
  build.Add(db_.Render("drop table if exists ?", {s}));
  // Set before the batch runs, so a build that fails partway still has its table dropped by the
  // destructor.
  created_ = true;
  build.Add(db_.Render(
      "create table ? "
      "select 1 as trans, j.nojurnal, j.tgljurnal, j.sourceid, n.acccode, n.dbrealvalue as amtdb, "
      "n.crrealvalue as amtcr, n.uraian "
      "from gltrn n left join gljrl j on (j.becreff = n.becreff) "
      "where (j.tgljurnal between ? and ?) and "
      "       n.acccode=?",
      {s, from, to, code}));
  build.Add(db_.Render("alter table ? add column lastbal decimal(20,4) not null default 0", {s}));
  build.Add(db_.Render(
      "alter table ? add column nourut integer not null auto_increment, add primary key (nourut), "
      "add unique index nourut (nourut)",
      {s}));
  // The opening row has trans 0, so it sorts first in the grid and is skipped by the balance walk;
  // its lastbal is the opening itself.
  build.Add(db_.Render("insert into ?(trans,tgljurnal,uraian,lastbal) values (0,?,?,?)",
                       {s, from, std::string(kRegisterOpeningText), opening}));
  build.Run(db_);

  Decimal balance = opening;
  StatementBatch running;
  // Walks in the grid's own order, so each stored balance is the running total shown on that line;
  // nourut breaks ties between lines of one journal.
  for (Row row : db_.Query("select nourut,nojurnal,tgljurnal,amtdb,amtcr,lastbal from ? "
                           "where trans=1 order by tgljurnal,nojurnal,nourut",
                           {s})) {
    balance = balance + row.Dec("amtdb") - row.Dec("amtcr");
    running.Add(db_.Render("update ? set lastbal=? where nourut=?", {s, balance, row.Int("nourut")}));
  }
  if (!running.Empty()) running.Run(db_);

  table_.AppendRows(db_.Query(
      "select nojurnal,tgljurnal,sourceid,acccode,uraian,amtdb,amtcr,lastbal from ? "
      "order by trans,tgljurnal,nojurnal,nourut",
      {s}));
}

}  // namespace tolvek
