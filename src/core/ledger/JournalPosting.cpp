/*
 * Writes ledger journals as a header row in gljrl plus lines in gltrn. CreateJournal takes a
 * record number, writes a header with zero totals and registers the journal in pending_.
 * AddJournalLine buffers the lines of such journals in memory and inserts the lines of any other
 * journal straight away. PostJournal sends the buffered lines in one batch, or tidies lines
 * already stored, then sets the totals and the posted flag. DeleteJournal and CreateJournal run
 * CheckLockDate before they write or delete a header.
 */
#include "core/ledger/JournalPosting.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/Script.h"
#include "core/ledger/JournalBatch.h"
#include "core/ledger/LockDate.h"
#include "core/ledger/RecordNumbers.h"

namespace tolvek {

// Clamps setup's decdigit to 0..4 and answers 2 when the setup row or the value is missing; for
// example 6 gives 4 and -1 gives 0.
int CompanyDecimals(Connection& db) {
  Result r = db.Query("select decdigit from setup limit 1");
  if (r.Empty() || r.First().IsNull("decdigit")) return 2;
  int64_t d = r.First().Int("decdigit");
  return d < 0 ? 0 : static_cast<int>(std::min<int64_t>(d, 4));
}

void JournalPosting::DeleteJournal(const std::string& number, const std::string& source_id) {
  Result r = db_.Query("select becreff, tgljurnal from gljrl where nojurnal=? and lower(sourceid)=?",
                       {number, ToLower(source_id)});
  // Every matching journal's date is checked before any is deleted, so one journal inside the
  // locked books leaves all of them in place.
  for (Row row : r) CheckLockDate(db_, row.DateValue("tgljurnal"));
  for (Row row : r) {
    const int64_t record = row.Int("becreff");
    // Forgetting the pending entry keeps a later PostJournal of this record from inserting its
    // buffered lines under a header that no longer exists.
    pending_.erase(record);
    db_.ExecuteBatch(db_.Render("delete from gljrl where becreff=?; delete from gltrn where becreff=?",
                                {record, record}));
  }
}

int64_t JournalPosting::CreateJournal(const std::string& number, const std::string& source_id,
                                      const std::string& narrative, const Date& date) {
  // Checked here: the server's refusal of the header would come only after a record number
  // was taken, twice (the refusal looks like a missing counter row).
  if (date.IsNull()) throw UserError("the date of journal " + number + " should not left blank !");
  CheckLockDate(db_, date);
  // Allocation, header and the answer travel in one round trip. When the allocation took no
  // number (a company without its counter row) the header's record number is NULL, which
  // the NOT NULL column refuses, and the number is taken the slow way.
  std::string batch = RecordNumberStatement(db_, "gljrl", "gltrn", "newjournal");
  // row_count() of the allocation statement is 1 only when it took a number; the insert reads that
  // through this session variable.
  batch += ";\nset @tolvek_allocated := row_count();\n";
  // The number taken is last_insert_id() minus one: with last_insert_id() at 501 the header gets
  // 500, and the closing select answers the same 500.
  batch += db_.Render(
      "insert into gljrl(becreff,nojurnal,tgljurnal,sourceid,uraian,totaldb,totalcr,posted,userid,dbowner) "
      "values (if(@tolvek_allocated=1,last_insert_id()-1,null),?,?,?,?,0,0,0,?,?)",
      {number, date, source_id, narrative, settings_.user_id, settings_.user_id});
  batch += ";\nselect last_insert_id()-1 as reff";
  int64_t record = 0;
  try {
    record = db_.QueryBatch(batch).First().Int("reff");
  } catch (const DbError& e) {
    if (e.Number() != 1048) throw;  // ER_BAD_NULL_ERROR: no counter row
    // The fallback takes the number with a separate call and inserts the header on its own, with
    // the same columns and values as the batch.
    record = NextRecordNumber(db_, "gljrl", "gltrn", "newjournal");
    db_.Execute(
        "insert into gljrl(becreff,nojurnal,tgljurnal,sourceid,uraian,totaldb,totalcr,posted,userid,dbowner) "
        "values (?,?,?,?,?,0,0,0,?,?)",
        {record, number, date, source_id, narrative, settings_.user_id, settings_.user_id});
  }
  // From here on the journal's lines are buffered rather than written, until PostJournal or
  // DeleteJournal removes the entry.
  pending_[record] = Pending{};
  return record;
}

void CheckJournalAmount(const Decimal& value) {
  // Columns of decimal(20,4) hold at most 16 integer digits, so 9999999999999999.9999 passes while
  // 10000000000000000 or its negative throws.
  static const Decimal kLimit = Decimal::Parse("10000000000000000");
  if (value.Abs() >= kLimit) throw UserError("amount " + value.ToString() + " is too large !");
}

void JournalPosting::AddJournalLine(int64_t record, const std::string& account,
                                    const std::string& narrative, const Decimal& debit,
                                    const Decimal& credit, const std::string& cost_centre,
                                    const Decimal& debit_real, const Decimal& credit_real) {
  // All four amounts are checked before anything is buffered or written, so a refused line leaves
  // the journal unchanged.
  for (const Decimal* amount : {&debit, &credit, &debit_real, &credit_real}) CheckJournalAmount(*amount);
  auto it = pending_.find(record);
  if (it != pending_.end()) {
    Pending& journal = it->second;
    // Buffered amounts are rounded to the four places the columns hold, and line numbers run 1, 2,
    // 3 in the order the lines are added.
    journal.lines.push_back({journal.next_line++, account, narrative, cost_centre, ToColumn(debit),
                             ToColumn(credit), ToColumn(debit_real), ToColumn(credit_real)});
    return;
  }
  // A journal another writer created: number the line from what is stored.
  Result r = db_.Query("select max(nourut) as nurut from gltrn where becreff=?", {record});
  // With no stored lines the new line is number 1; otherwise it follows the highest stored nourut.
  int64_t line = (r.Empty() ? 0 : r.First().Int("nurut")) + 1;
  db_.Execute(
      "insert into gltrn(becreff,nourut,acccode,uraian,amtdb,amtcr,posted,costctr,dbrealvalue,crrealvalue) "
      "values (?,?,?,?,?,?,0,?,?,?)",
      {record, line, account, narrative, debit, credit, cost_centre, debit_real, credit_real});
}

void JournalPosting::PostJournal(int64_t record) {
  auto it = pending_.find(record);
  if (it == pending_.end()) {
    PostStoredJournal(record);
    return;
  }
  Pending journal = std::move(it->second);
  pending_.erase(it);
  std::vector<PostingLine> lines;
  lines.reserve(journal.lines.size());
  for (const Line& l : journal.lines)
    lines.push_back({l.number, l.account, l.narrative, l.cost_centre, l.debit, l.credit, l.debit_real, l.credit_real});
  // RenderPostedLines answers the VALUES text of one multi-row insert together with the debit and
  // credit totals used below.
  const PostedLines posted = RenderPostedLines(db_, record, lines, settings_.decimals);
  StatementBatch batch;
  // When both totals are zero nothing is inserted, and the header is removed along with any lines
  // already stored under the record.
  if (posted.total_db.IsZero() && posted.total_cr.IsZero()) {
    batch.Add(db_.Render("delete from gltrn where becreff=?", {record}));
    batch.Add(db_.Render("delete from gljrl where becreff=?", {record}));
    batch.Run(db_);
    return;
  }
  batch.Add("insert into gltrn(becreff,nourut,acccode,uraian,amtdb,amtcr,posted,costctr,dbrealvalue,"
            "crrealvalue) values " + posted.values);
  // The real-value update comes after the insert, so it sees the new lines.
  batch.Add(RealValueUpdate(db_, record, settings_.local_currency));
  batch.Add(db_.Render("update gljrl set totaldb=?, totalcr=?, posted=1 where becreff=?",
                       {posted.total_db, posted.total_cr, record}));
  batch.Run(db_);
}

// The journal was written by another writer: its lines are on the server already.
void JournalPosting::PostStoredJournal(int64_t record) {
  // Lines are rounded and zero lines dropped before the sums are read, so the stored totals match
  // the lines that remain.
  const int d = settings_.decimals;
  StatementBatch batch;
  batch.Add(db_.Render("update gltrn set amtdb=round(amtdb,?), amtcr=round(amtcr,?) where becreff=?",
                       {d, d, record}));
  batch.Add(RealValueUpdate(db_, record, settings_.local_currency));
  batch.Add(db_.Render("delete from gltrn where becreff=? and amtdb=0 and amtcr=0", {record}));
  batch.Add(db_.Render("update gltrn set amtdb=0 where amtdb is null and becreff=?", {record}));
  batch.Add(db_.Render("update gltrn set amtcr=0 where amtcr is null and becreff=?", {record}));
  batch.Run(db_);
  Result sums = db_.Query("select sum(amtdb) as tdb, sum(amtcr) as tcr from gltrn where becreff=?", {record});
  Decimal tdb = RoundAmount(sums.First().Dec("tdb"), d), tcr = RoundAmount(sums.First().Dec("tcr"), d);
  // Both sums zero means nothing is left to post, so the header goes with its lines; otherwise the
  // totals are stored and the header and lines are marked posted.
  if (tdb.IsZero() && tcr.IsZero()) {
    batch.Add(db_.Render("delete from gltrn where becreff=?", {record}));
    batch.Add(db_.Render("delete from gljrl where becreff=?", {record}));
  } else {
    batch.Add(db_.Render("update gljrl set totaldb=?, totalcr=? where becreff=?", {tdb, tcr, record}));
    batch.Add(db_.Render("update gljrl set posted=1 where posted=0 and becreff=?", {record}));
    batch.Add(db_.Render("update gltrn set posted=1 where posted=0 and becreff=?", {record}));
    batch.Add(db_.Render("delete from gltrn where becreff=? and amtdb=0 and amtcr=0", {record}));
  }
  batch.Run(db_);
}

}  // namespace tolvek
