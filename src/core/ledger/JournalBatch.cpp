/*
 * Collects one journal's lines in memory and, at PostJournal, adds its record-number allocation,
 * header, lines and real-value update to a shared statement batch. Calls run CreateJournal, then
 * AddJournalLine per line, then PostJournal. The record number lives only in the SQL variable
 * `@tolvek_journal` while the batch runs, so all four statements must stay in this order within
 * one batch.
 */
#include "core/ledger/JournalBatch.h"

#include "core/base/Errors.h"
#include "core/ledger/LockDate.h"
#include "core/ledger/RecordNumbers.h"

namespace tolvek {

PostedLines RenderPostedLines(Connection& db, const SqlArg& record, std::vector<PostingLine>& lines, int decimals) {
  PostedLines out;
  for (PostingLine& line : lines) {
    // Lines are rounded in place, so the caller's vector keeps the rounded amounts.
    line.debit = line.debit.Round(decimals);
    line.credit = line.credit.Round(decimals);
    // A line that rounds to zero on both sides is dropped. With 2 decimals, a debit of 0.004 and
    // no credit writes no row.
    if (line.debit.IsZero() && line.credit.IsZero()) continue;
    out.total_db += line.debit;
    out.total_cr += line.credit;
    out.values += out.values.empty() ? "(" : ",(";
    // The placeholders follow the `gltrn` column list of PostJournal; the fixed 1 is `posted`.
    out.values += db.Render("?,?,?,?,?,?,1,?,?,?", {record, line.number, line.account, line.narrative, line.debit,
                                                     line.credit, line.cost_centre, line.debit_real,
                                                     line.credit_real});
    out.values += ')';
  }
  // The sums of rounded lines are rounded again before the limit check.
  out.total_db = RoundAmount(out.total_db, decimals);
  out.total_cr = RoundAmount(out.total_cr, decimals);
  CheckJournalAmount(out.total_db);
  CheckJournalAmount(out.total_cr);
  return out;
}

std::string RealValueUpdate(Connection& db, const SqlArg& record, const std::string& local_currency) {
  return db.Render("update gltrn set dbrealvalue=amtdb, crrealvalue=amtcr where becreff=? and acccode in "
                   "(select acccode from glacc where subtipeacc in (10,20) and currency=?)",
                   {record, local_currency});
}

int64_t JournalBatch::CreateJournal(const std::string& number, const std::string& source_id,
                                    const std::string& narrative, const Date& date) {
  if (date.IsNull()) throw UserError("the date of journal " + number + " should not left blank !");
  // A missing or null lock date puts no limit on the date. Otherwise any date on or before the
  // lock date is refused.
  if (lock_date_ && !lock_date_->IsNull() && date <= *lock_date_) throw UserError(LockDateMessage(db_, *lock_date_));
  number_ = number;
  source_id_ = source_id;
  narrative_ = narrative;
  date_ = date;
  // Starting a journal discards lines left from an earlier journal of this object.
  lines_.clear();
  return 0;
}

void JournalBatch::AddJournalLine(int64_t, const std::string& account, const std::string& narrative,
                                  const Decimal& debit, const Decimal& credit, const std::string& cost_centre,
                                  const Decimal& debit_real, const Decimal& credit_real) {
  // All four amounts are checked before the line is kept, so a failing amount adds no line.
  for (const Decimal* amount : {&debit, &credit, &debit_real, &credit_real}) CheckJournalAmount(*amount);
  // Lines are numbered from 1 in the order they are added, and the amounts are cut to 4 decimals
  // here.
  lines_.push_back({static_cast<int>(lines_.size()) + 1, account, narrative, cost_centre, debit.Round(4),
                    credit.Round(4), debit_real.Round(4), credit_real.Round(4)});
}

void JournalBatch::PostJournal(int64_t) {
  const SqlFragment record{"@tolvek_journal"};
  const PostedLines posted = RenderPostedLines(db_, record, lines_, settings_.decimals);
  // Returning here adds no statement at all, so no record number is taken for an empty journal.
  if (posted.total_db.IsZero() && posted.total_cr.IsZero()) return;
  // The save that batches its journal has allocated its own record number from the same
  // counter row, so this allocation takes a number too.
  batch_.Add(RecordNumberStatement(db_, "gljrl", "gltrn", "newjournal"));
  // When the counter statement changed exactly one row, the variable takes `last_insert_id()`
  // minus one; otherwise it is null.
  batch_.Add("set @tolvek_journal := if(row_count()=1,last_insert_id()-1,null)");
  batch_.Add(db_.Render(
      "insert into gljrl(becreff,nojurnal,tgljurnal,sourceid,uraian,totaldb,totalcr,posted,userid,dbowner) "
      "values (?,?,?,?,?,?,?,1,?,?)",
      {record, number_, date_, source_id_, narrative_, posted.total_db, posted.total_cr, settings_.user_id,
       settings_.user_id}));
  batch_.Add("insert into gltrn(becreff,nourut,acccode,uraian,amtdb,amtcr,posted,costctr,dbrealvalue,crrealvalue) "
             "values " + posted.values);
  // This must come after the line insert, since it updates those lines.
  batch_.Add(RealValueUpdate(db_, record, settings_.local_currency));
}

}  // namespace tolvek
