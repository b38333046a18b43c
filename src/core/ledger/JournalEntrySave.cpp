// The journal entry screen's checks, its save and its delete.
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/Script.h"
#include "core/db/UnitOfWork.h"
#include "core/ledger/JournalEntry.h"
#include "core/ledger/LockDate.h"
#include "core/ledger/RecordNumbers.h"

namespace tolvek {

void JournalEntry::CheckHeader() {
  if (header_.nojurnal.empty()) throw UserError(journal_message::kNoNumber);
  if (header_.tgljurnal.IsNull()) throw UserError(journal_message::kNoDate);
  CheckNotBeforePeriod(state_, header_.tgljurnal);
  if (Trim(header_.uraian).empty()) throw UserError(journal_message::kNoDescription);
  if (header_.totalcr != header_.totaldb) throw UserError(journal_message::kNotBalanced);
}

// The number must not belong to another general journal: the header would clash with it.
void JournalEntry::CheckNumberFree() {
  Result r = gl_.Db().Query(
      "select becreff from gljrl where nojurnal=? and lower(sourceid)=? and becreff<>?",
      {header_.nojurnal, ToLower(header_.sourceid), header_.becreff});
  if (!r.Empty())
    throw UserError("journal transaction no. " + header_.nojurnal + " already exists !");
}

// Every amount the save writes must fit the ledger's columns: the lines as they are stored
// (rounded) and the totals.
void JournalEntry::CheckAmounts() const {
  const int d = gl_.Decimals();
  for (const JournalLine& line : lines_) {
    CheckJournalAmount(RoundAmount(line.amtdb, d));
    CheckJournalAmount(RoundAmount(line.amtcr, d));
  }
  CheckJournalAmount(header_.totaldb);
  CheckJournalAmount(header_.totalcr);
}

// Neither the new date nor the stored one may lie inside the locked books.
void JournalEntry::CheckLockDates() {
  Connection& db = gl_.Db();
  CheckLockDate(db, header_.tgljurnal);
  if (header_.becreff == 0) return;
  Result stored = db.Query("select tgljurnal from gljrl where becreff=?", {header_.becreff});
  if (!stored.Empty()) CheckLockDate(db, stored.First().DateValue("tgljurnal"));
}

void JournalEntry::Apply() {
  CheckApply();
  const bool was_new = !stored_;
  WriteJournal();
  if (was_new)
    StartNewJournal();
  else
    LoadJournal(header_.becreff);
}

void JournalEntry::CheckApply() {
  RequireEditable();
  if (editing_) PostLine();
  header_.userid = state_.user_id;
  CheckHeader();
  CheckNumberFree();
  CheckAmounts();
  CheckLockDates();
}

// One batch: the header under the journal's own record number (updated when it is stored,
// inserted when it is new or was removed meanwhile), then its lines rewritten in grid order,
// numbered 1, 2, 3 ... afresh; lines of zero amounts stay. Lines on accounts of the local
// currency carry their amounts as real values too, other accounts none.
void JournalEntry::WriteJournal() {
  Connection& db = gl_.Db();
  const int d = gl_.Decimals();
  UnitOfWork work(db);
  if (header_.becreff == 0) header_.becreff = NextRecordNumber(db, "gljrl", "gltrn", "newjournal");
  const int64_t record = header_.becreff;
  const bool exists = !db.Query("select becreff from gljrl where becreff=?", {record}).Empty();
  StatementBatch batch;
  if (exists) {
    batch.Add(db.Render(
        "update gljrl set nojurnal=?, tgljurnal=?, uraian=?, totaldb=?, totalcr=?, posted=1, "
        "userid=? where becreff=?",
        {header_.nojurnal, header_.tgljurnal, header_.uraian, header_.totaldb, header_.totalcr,
         header_.userid, record}));
  } else {
    const std::string owner = header_.dbowner.empty() ? state_.user_id : header_.dbowner;
    batch.Add(db.Render(
        "insert into gljrl(becreff,nojurnal,tgljurnal,sourceid,uraian,totaldb,totalcr,posted,"
        "userid,dbowner,islocked) values (?,?,?,?,?,?,?,1,?,?,0)",
        {record, header_.nojurnal, header_.tgljurnal, header_.sourceid, header_.uraian,
         header_.totaldb, header_.totalcr, header_.userid, owner}));
  }
  batch.Add(db.Render("delete from gltrn where becreff=?", {record}));
  std::string values;
  int number = 0;
  for (const JournalLine& line : lines_) {
    values += values.empty() ? "(" : ",(";
    values += db.Render("?,?,?,?,?,?,?",
                        {record, ++number, line.acccode, line.costctr, RoundAmount(line.amtdb, d),
                         RoundAmount(line.amtcr, d), line.uraian});
    values += ')';
  }
  if (!values.empty()) {
    batch.Add("insert into gltrn(becreff,nourut,acccode,costctr,amtdb,amtcr,uraian) values " +
              values);
    const std::string local = db.Render(
        " and acccode in (select acccode from glacc where currency=?)", {gl_.LocalCurrency()});
    batch.Add(db.Render("update gltrn set dbrealvalue=amtdb where becreff=? and amtdb<>0",
                        {record}) + local);
    batch.Add(db.Render("update gltrn set crrealvalue=amtcr where becreff=? and amtcr<>0",
                        {record}) + local);
  }
  batch.Run(db);
  work.Commit();
  stored_ = true;
  stored_source_ = header_.sourceid;
  modified_ = false;
}

void JournalEntry::Cancel() {
  editing_.reset();
  line_before_edit_.reset();
  modified_ = false;
  if (stored_)
    LoadJournal(header_.becreff);
  else
    StartNewJournal(header_.becreff);
}

bool JournalEntry::Delete() {
  if (!CanDelete()) return false;
  if (header_.islocked) throw UserError(journal_message::kLockedJournal);
  CheckLockDates();
  if (prompter_.Ask(journal_message::kConfirmDelete, "delete", Buttons::YesNo, Answer::No) !=
      Answer::Yes)
    return false;
  if (!IsGeneralSource(stored_source_)) throw UserError(journal_message::kOtherModule);
  Connection& db = gl_.Db();
  const int64_t deleted = header_.becreff;
  {
    UnitOfWork work(db);
    // The lock may have been set meanwhile on another workstation.
    Result now = db.Query("select islocked from gljrl where becreff=?", {deleted});
    if (!now.Empty() && now.First().Int("islocked") != 0) {
      header_.islocked = true;
      throw UserError(journal_message::kLockedJournal);
    }
    CheckLockDates();
    StatementBatch batch;
    batch.Add(db.Render("delete from gltrn where becreff=?", {deleted}));
    batch.Add(db.Render("delete from gljrl where becreff=?", {deleted}));
    batch.Run(db);
    work.Commit();
  }
  ShowAfterDelete(deleted);
  return true;
}

// The next journal by record number, else the last one, else a new empty journal.
void JournalEntry::ShowAfterDelete(int64_t deleted) {
  if (std::optional<int64_t> next = FindAfterDelete(deleted))
    LoadJournal(*next);
  else
    StartNewJournal();
}

}  // namespace tolvek
