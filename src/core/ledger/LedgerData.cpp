/*
 * Keeps the ledger's own connection to the session's company database and builds the posting
 * service on it. Connect reopens the connection. Only when the session is in the company's open
 * period does it seed the properties and, once the posting service exists, run the daily tasks:
 * the rebuild of glsetup and the depreciation journals. Both tasks check WorkingInOpenPeriod again
 * themselves, so calling them directly on an archived period writes nothing.
 */
#include "core/ledger/LedgerData.h"

#include "core/base/Errors.h"
#include "core/database/Periods.h"
#include "core/database/Properties.h"
#include "core/ledger/LockDate.h"

namespace tolvek {

void LedgerData::Connect() {
  // Closing first lets Connect be called again to switch databases; the posting service below is
  // replaced at the same time.
  db_.Close();
  db_.Open(state_.ServerParams(state_.company_db));
  const bool open_period = WorkingInOpenPeriod();
  if (open_period) SeedProperties(db_);
  local_currency_ = ::tolvek::LocalCurrency(db_);
  decimals_ = CompanyDecimals(db_);
  // The posting service holds a reference to db_ and copies of the currency and decimals read just
  // above, so it is rebuilt on every connect.
  posting_ = std::make_unique<JournalPosting>(db_, PostingSettings{decimals_, local_currency_, state_.user_id});
  // The daily tasks run last because the depreciation journals are written through posting_.
  if (open_period) RunDailyTasks();
}

// The archive of a closed period stores its own number as `curgen`, so the database being
// viewed cannot tell; the session can: the company's own database at the open period.
bool LedgerData::WorkingInOpenPeriod() const {
  return !state_.ReadOnly() && state_.company_db == state_.BaseCompanyDb();
}

void LedgerData::Disconnect() {
  // The posting service is dropped before the connection it refers to is closed.
  posting_.reset();
  db_.Close();
}

void LedgerData::RunDailyTasks() {
  // A flag left at 1 from an earlier day, or with no date, is cleared, so a run that never
  // finished does not block later days.
  db_.Execute("update setup set isotheropt=0 where dateotheropt<>current_date or dateotheropt is null");
  Result r = db_.Query("select isotheropt from setup limit 1");
  // A flag of 1 means a run started today has not finished yet, and this call then skips the
  // tasks.
  if (r.Empty() || r.First().Int("isotheropt") != 0) return;
  db_.Execute("update setup set isotheropt=1");
  try {
    RebuildLedgerSetup();
    RunDepreciationJournals();
  } catch (const std::exception&) {
    // The daily tasks are repeated tomorrow; a failure must not keep the user out today.
  }
  // Reached after success and failure alike, so the flag is released and stamped with today's
  // date.
  db_.Execute("update setup set isotheropt=0, dateotheropt=current_date");
}

void LedgerData::RebuildLedgerSetup() {
  if (!WorkingInOpenPeriod()) return;
  auto first_of_class = [this](int tipe) {
    Result r = db_.Query("select acccode from glacc where tipeacc=? limit 1", {tipe});
    return r.Empty() ? std::string() : r.First().Text("acccode");
  };
  // An account class the chart does not have gives an empty code, which is written as it is.
  const std::string net = first_of_class(8), current = first_of_class(9), retained = first_of_class(10);
  db_.Execute("delete from glsetup");
  db_.Execute("insert into glsetup(lracc,lrthn,lrthnglb) values (?,?,?)", {net, current, retained});
}

LedgerSetup LedgerData::ReadLedgerSetup() {
  Result r = db_.Query("select lracc,lrthn,lrthnglb from glsetup limit 1");
  if (r.Empty()) return {};
  return {r.First().Text("lracc"), r.First().Text("lrthn"), r.First().Text("lrthnglb")};
}

void LedgerData::RunDepreciationJournals() {
  if (!WorkingInOpenPeriod()) return;
  // A period closed meanwhile on another workstation is no longer the open one either.
  Result setup = db_.Query("select curgen from setup limit 1");
  // The stored curgen must still equal the viewed period, otherwise nothing is deleted or written.
  if (setup.Empty() || setup.First().Int("curgen") != state_.viewed_period) return;
  // Depreciation inside the locked books stays as it was reported.
  const Date lock = ReadLockDate(db_);
  if (lock.IsNull())
    db_.Execute("delete from gljrl where left(lower(nojurnal),5)=\"depr;\"");
  else
    db_.Execute("delete from gljrl where left(lower(nojurnal),5)=\"depr;\" and tgljurnal>?", {lock});
  // Lines whose headers were just deleted are removed with them.
  db_.Execute("delete from gltrn where becreff not in (select becreff from gljrl)");
  Date period_start, period_end;
  if (!PeriodDates(db_, state_.viewed_period, period_start, period_end)) return;
  if (!db_.Query("select becreff from falist limit 1").Empty()) {
    const std::string format = CompanyDateFormat(db_);
    for (int month = 1; month <= 12; ++month) {
      Date first, last;
      // Months that start before the period, or whose last day falls on or before the lock date,
      // are skipped; CreateJournal would refuse the latter.
      if (!PeriodMonth(db_, state_.viewed_period, month, first, last) || first < period_start) continue;
      if (!lock.IsNull() && last <= lock) continue;
      // Amounts are summed over the month for each accumulation account, expense account and cost
      // centre; a disposed asset still counts when its disposal date is not before the month's
      // last day.
      Result rows = db_.Query(
          "select f.glaccumacc, f.gldeprexpacc, f.costctr, sum(h.amtdepr) as amtdepr "
          "from fahistory h left join falist f on f.becreff=h.becreff "
          "where h.prddepr between ? and ? and (f.isdisposed=0 or not (f.disposeddate < ?)) "
          "group by f.glaccumacc, f.gldeprexpacc, f.costctr",
          {first, last, last});
      const std::string narrative = "depreciation of " + last.Format(format);
      // Each month's journal is dated on its last day and numbered "depr;" plus that day as
      // yymmdd, the prefix the deletion above matches.
      int64_t j = posting_->CreateJournal("depr;" + last.Format("yymmdd"), source::kFixedAsset, narrative, last);
      for (Row row : rows) {
        Decimal amount = row.Dec("amtdepr");
        posting_->AddJournalLine(j, row.Text("gldeprexpacc"), narrative, amount, Decimal(), row.Text("costctr"),
                                 Decimal(), Decimal());
        // Each group gives a balanced pair: the expense account is debited with its cost centre,
        // and the accumulation account is credited without one.
        posting_->AddJournalLine(j, row.Text("glaccumacc"), narrative, Decimal(), amount, "", Decimal(), Decimal());
      }
      posting_->PostJournal(j);
    }
  }
  // iscalculated is recomputed from scratch: it is set for history up to the period's end and for
  // every disposed asset.
  db_.Execute("update fahistory set iscalculated=0");
  db_.Execute("update fahistory set iscalculated=1 where prddepr<=?", {period_end});
  db_.Execute("update fahistory set iscalculated=1 where becreff in (select becreff from falist where isdisposed=1)");
}

Result LedgerData::CostCentres() {
  return db_.Query("select costid,costdesc,userid,becreff from costctr where isgeneral=0 and isactive=1");
}

}  // namespace tolvek
