#include "core/ledger/JournalEntry.h"

#include <algorithm>
#include <stdexcept>

#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/Periods.h"
#include "core/database/Properties.h"

namespace tolvek {

bool IsGeneralSource(const std::string& source_id) {
  return EqualsNoCase(Trim(source_id), "general");
}

JournalEntry::JournalEntry(LedgerData& gl, const AppState& state, Prompter& prompter,
                           RightCheck rights)
    : gl_(gl), state_(state), prompter_(prompter), rights_(std::move(rights)) {
  show_cost_centre_ = PropertyValue(gl_.Db(), property::kUseProfitCenter) == "YES";
}

// ---- what the screen offers ----

bool JournalEntry::Editable() const {
  if (!loaded_ || IsPastPeriod(state_) || !IsGeneralSource(header_.sourceid) || header_.islocked)
    return false;
  return rights_(kJournalModule, stored_ ? "edit" : "ins");
}

bool JournalEntry::CanNew() const {
  return !IsPastPeriod(state_) && rights_(kJournalModule, "ins");
}

bool JournalEntry::CanDelete() const {
  // A locked journal may not be deleted, whatever its source.
  return stored_ && !header_.islocked && !IsPastPeriod(state_) && rights_(kJournalModule, "del");
}

bool JournalEntry::CanView() const { return rights_(kJournalModule, "view"); }

void JournalEntry::RequireEditable() const {
  if (!Editable()) throw std::logic_error("the journal is read-only");
}

// ---- opening and navigation ----

bool JournalEntry::ConfirmLeave() {
  if (editing_ && !modified_) CancelLine();
  if (!modified_) return true;
  if (prompter_.Ask(journal_message::kConfirmSave, "save", Buttons::YesNo, Answer::Yes) ==
      Answer::Yes) {
    Apply();
  } else {
    modified_ = false;
    editing_.reset();
  }
  return true;
}

bool JournalEntry::NewJournal() {
  if (!ConfirmLeave()) return false;
  StartNewJournal();
  return true;
}

void JournalEntry::StartNewJournal() {
  header_ = JournalHeader{};
  header_.tgljurnal = Clock::Today();
  header_.sourceid = source::kGeneral;
  header_.userid = header_.dbowner = state_.user_id;
  lines_.clear();
  highest_line_ = 0;
  editing_.reset();
  line_before_edit_.reset();
  loaded_ = true;
  stored_ = false;
  modified_ = false;
  stored_number_.clear();
  stored_source_.clear();
}

bool JournalEntry::Open(int64_t becreff) {
  if (gl_.Db().Query("select becreff from gljrl where becreff=?", {becreff}).Empty()) return false;
  if (!ConfirmLeave()) return false;
  LoadJournal(becreff);
  return true;
}

void JournalEntry::LoadJournal(int64_t becreff) {
  Connection& db = gl_.Db();
  Result h = db.Query("select * from gljrl where becreff=?", {becreff});
  if (h.Empty()) throw UserError("journal not found !");
  Row r = h.First();
  header_ = JournalHeader{r.Int("becreff"), r.Text("nojurnal"), r.DateValue("tgljurnal"),
                          r.Text("uraian"), r.Text("sourceid"), r.Dec("totaldb"),
                          r.Dec("totalcr"), r.Text("userid"),   r.Int("islocked") != 0,
                          r.Text("dbowner")};
  lines_.clear();
  highest_line_ = 0;
  Result l = db.Query(
      "select t.becreff,t.nourut,t.acccode,t.amtdb,t.amtcr,t.posted,t.uraian,t.costctr,t.tgljurnal,"
      "t.dbrealvalue,t.crrealvalue,g.accname from gltrn t left join glacc g on g.acccode=t.acccode "
      "where t.becreff=? order by t.nourut",
      {becreff});
  for (Row row : l) {
    JournalLine line;
    line.nourut = static_cast<int>(row.Int("nourut"));
    line.acccode = row.Text("acccode");
    line.accname = row.Text("accname");
    line.costctr = row.Text("costctr");
    line.uraian = row.Text("uraian");
    line.amtdb = row.Dec("amtdb");
    line.amtcr = row.Dec("amtcr");
    line.dbrealvalue = row.Dec("dbrealvalue");
    line.crrealvalue = row.Dec("crrealvalue");
    highest_line_ = std::max(highest_line_, line.nourut);
    lines_.push_back(std::move(line));
  }
  editing_.reset();
  line_before_edit_.reset();
  loaded_ = stored_ = true;
  modified_ = false;
  stored_number_ = header_.nojurnal;
  stored_source_ = header_.sourceid;
}

// Runs a query answering one record number (or NULL) and opens that journal.
bool JournalEntry::MoveTo(const char* statement, bool with_current) {
  std::vector<SqlArg> args;
  if (with_current) args.emplace_back(header_.becreff);
  Result r = gl_.Db().Query(statement, args);
  if (r.Empty() || r.First().IsNull(size_t{0})) return false;
  return Open(r.First().Int(size_t{0}));
}

bool JournalEntry::First() { return MoveTo("select min(becreff) from gljrl", false); }
bool JournalEntry::Last() { return MoveTo("select max(becreff) from gljrl", false); }

bool JournalEntry::Prior() {
  return MoveTo("select max(becreff) from gljrl where becreff<?", true) || First();
}

bool JournalEntry::Next() {
  return MoveTo("select min(becreff) from gljrl where becreff>?", true) || Last();
}

std::vector<JournalLookupRow> JournalEntry::LookupRows() {
  Connection& db = gl_.Db();
  const std::string format = CompanyDateFormat(db);
  std::vector<JournalLookupRow> rows;
  for (Row r : db.Query("select becreff, nojurnal, tgljurnal, uraian from gljrl order by nojurnal"))
    rows.push_back({r.Int("becreff"), r.Text("nojurnal"), r.DateValue("tgljurnal").Format(format),
                    r.Text("uraian")});
  return rows;
}

bool JournalEntry::Close() { return ConfirmLeave(); }

// ---- header ----

void JournalEntry::SetNumber(const std::string& number) {
  RequireEditable();
  header_.nojurnal = ToUpper(Trim(number));
  modified_ = true;
}

void JournalEntry::SetDate(const Date& date) {
  RequireEditable();
  header_.tgljurnal = date;
  modified_ = true;
}

void JournalEntry::SetDescription(const std::string& description) {
  RequireEditable();
  header_.uraian = description;
  modified_ = true;
}

// ---- lines ----

JournalLine& JournalEntry::LineInEdit() {
  if (!editing_) throw std::logic_error("no journal line is being edited");
  return lines_[*editing_];
}

size_t JournalEntry::AppendLine() {
  RequireEditable();
  if (editing_) PostLine();
  JournalLine line;
  line.nourut = highest_line_ + 1;
  line.uraian = header_.uraian;
  // The new line carries what the journal still lacks to balance.
  if (header_.totalcr >= header_.totaldb)
    line.amtdb = header_.totalcr - header_.totaldb;
  else
    line.amtcr = header_.totaldb - header_.totalcr;
  lines_.push_back(std::move(line));
  editing_ = lines_.size() - 1;
  line_before_edit_.reset();
  modified_ = true;
  return *editing_;
}

void JournalEntry::EditLine(size_t index) {
  RequireEditable();
  if (index >= lines_.size()) throw std::out_of_range("journal line");
  if (editing_ == index) return;
  if (editing_) PostLine();
  editing_ = index;
  line_before_edit_ = lines_[index];
}

void JournalEntry::SetLineAccount(const std::string& code) {
  RequireEditable();
  JournalLine& line = LineInEdit();
  const std::string account = ToUpper(Trim(code));
  std::string name;
  if (!account.empty()) {
    Connection& db = gl_.Db();
    Result r = db.Query("select accname, isgeneral from glacc where acccode=?", {account});
    if (r.Empty()) throw UserError(journal_message::kInvalidAccount);
    if (r.First().Int("isgeneral") != 0) throw UserError(journal_message::kGeneralAccount);
    Result setup = db.Query("select lracc from glsetup limit 1");
    if (!setup.Empty() && EqualsNoCase(Trim(setup.First().Text("lracc")), account))
      throw UserError(journal_message::kNetEarningsAccount);
    name = r.First().Text("accname");
  }
  line.acccode = account;
  line.accname = name;
  modified_ = true;
}

void JournalEntry::SetLineCostCentre(const std::string& cost_centre) {
  RequireEditable();
  LineInEdit().costctr = ToUpper(Trim(cost_centre));
  modified_ = true;
}

void JournalEntry::SetLineDebit(const Decimal& amount) {
  RequireEditable();
  LineInEdit().amtdb = amount;
  modified_ = true;
}

void JournalEntry::SetLineCredit(const Decimal& amount) {
  RequireEditable();
  LineInEdit().amtcr = amount;
  modified_ = true;
}

void JournalEntry::SetLineDescription(const std::string& description) {
  RequireEditable();
  LineInEdit().uraian = description;
  modified_ = true;
}

void JournalEntry::PostLine() {
  JournalLine& line = LineInEdit();
  if (line.acccode.empty()) throw UserError(journal_message::kNoAccount);
  Connection& db = gl_.Db();
  if (!db.Query("select id from customer where acccode=? or dpacc=? limit 1",
                {line.acccode, line.acccode})
           .Empty())
    throw UserError(journal_message::kReceivableAccount);
  if (!db.Query("select id from vendor where acccode=? or dpacc=? limit 1",
                {line.acccode, line.acccode})
           .Empty())
    throw UserError(journal_message::kPayableAccount);
  highest_line_ = std::max(highest_line_, line.nourut);
  editing_.reset();
  line_before_edit_.reset();
  RecomputeTotals();
}

void JournalEntry::CancelLine() {
  if (!editing_) return;
  if (line_before_edit_)
    lines_[*editing_] = *line_before_edit_;
  else
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*editing_));
  editing_.reset();
  line_before_edit_.reset();
}

void JournalEntry::DeleteLine(size_t index) {
  RequireEditable();
  if (index >= lines_.size()) throw std::out_of_range("journal line");
  if (editing_ && *editing_ != index) PostLine();
  editing_.reset();
  line_before_edit_.reset();
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
  modified_ = true;
  RecomputeTotals();
}

// Each line is rounded to the company's decimals before it is summed.
void JournalEntry::RecomputeTotals() {
  const int d = gl_.Decimals();
  Decimal db, cr;
  for (const JournalLine& line : lines_) {
    db += RoundAmount(line.amtdb, d);
    cr += RoundAmount(line.amtcr, d);
  }
  header_.totaldb = db;
  header_.totalcr = cr;
}

// ---- saving ----

void JournalEntry::CheckHeader() {
  if (header_.nojurnal.empty()) throw UserError(journal_message::kNoNumber);
  if (header_.tgljurnal.IsNull()) throw UserError(journal_message::kNoDate);
  CheckNotBeforePeriod(state_, header_.tgljurnal);
  if (Trim(header_.uraian).empty()) throw UserError(journal_message::kNoDescription);
  if (header_.totalcr != header_.totaldb) throw UserError(journal_message::kNotBalanced);
  // The posting service removes a journal without amounts; say so instead of losing it.
  if (header_.totaldb.IsZero() && header_.totalcr.IsZero())
    throw UserError(journal_message::kNoAmount);
}

// The number must not belong to another general journal: writing it would replace that one.
void JournalEntry::CheckNumberFree() {
  Result r = gl_.Db().Query(
      "select becreff from gljrl where nojurnal=? and lower(sourceid)=? and becreff<>?",
      {header_.nojurnal, ToLower(header_.sourceid), header_.becreff});
  if (!r.Empty())
    throw UserError("journal transaction no. " + header_.nojurnal + " already exists !");
}

void JournalEntry::Apply() {
  RequireEditable();
  if (editing_) PostLine();
  header_.userid = state_.user_id;
  CheckHeader();
  CheckNumberFree();
  const bool was_new = !stored_;
  WriteJournal();
  if (was_new)
    StartNewJournal();
  else
    LoadJournal(header_.becreff);
}

// Delete, create, lines, post: the lines are numbered afresh in grid order; lines without an
// amount are left out. Lines on accounts of the local currency carry their amounts as real
// values too, other accounts none.
void JournalEntry::WriteJournal() {
  Connection& db = gl_.Db();
  JournalPosting& posting = gl_.Posting();
  const int d = gl_.Decimals();
  std::vector<std::string> local_accounts;
  for (Row r : db.Query("select acccode from glacc where currency=?", {gl_.LocalCurrency()}))
    local_accounts.push_back(ToUpper(r.Text("acccode")));
  auto is_local = [&local_accounts](const std::string& code) {
    return std::find(local_accounts.begin(), local_accounts.end(), ToUpper(code)) !=
           local_accounts.end();
  };
  if (stored_) posting.DeleteJournal(stored_number_, stored_source_);
  stored_ = false;
  const int64_t record =
      posting.CreateJournal(header_.nojurnal, header_.sourceid, header_.uraian, header_.tgljurnal);
  // From here on the journal exists: saving again after a failure replaces it.
  header_.becreff = record;
  stored_ = true;
  stored_number_ = header_.nojurnal;
  stored_source_ = header_.sourceid;
  for (const JournalLine& line : lines_) {
    const Decimal debit = RoundAmount(line.amtdb, d), credit = RoundAmount(line.amtcr, d);
    if (debit.IsZero() && credit.IsZero()) continue;
    const bool local = is_local(line.acccode);
    posting.AddJournalLine(record, line.acccode, line.uraian, debit, credit, line.costctr,
                           local ? debit : Decimal(), local ? credit : Decimal());
  }
  posting.PostJournal(record);
  // The posting service writes the saving user as owner; a journal keeps the owner it has.
  if (!header_.dbowner.empty() && header_.dbowner != state_.user_id)
    db.Execute("update gljrl set dbowner=? where becreff=?", {header_.dbowner, record});
  modified_ = false;
}

void JournalEntry::Cancel() {
  editing_.reset();
  line_before_edit_.reset();
  modified_ = false;
  if (stored_)
    LoadJournal(header_.becreff);
  else
    StartNewJournal();
}

bool JournalEntry::Delete() {
  if (!CanDelete()) return false;
  if (prompter_.Ask(journal_message::kConfirmDelete, "delete", Buttons::YesNo, Answer::No) !=
      Answer::Yes)
    return false;
  if (!IsGeneralSource(stored_source_)) throw UserError(journal_message::kOtherModule);
  const int64_t deleted = header_.becreff;
  gl_.Posting().DeleteJournal(stored_number_, stored_source_);
  ShowAfterDelete(deleted);
  return true;
}

// The next journal by record number, else the last one, else a new empty journal.
void JournalEntry::ShowAfterDelete(int64_t deleted) {
  Connection& db = gl_.Db();
  Result next = db.Query("select min(becreff) from gljrl where becreff>?", {deleted});
  if (next.Empty() || next.First().IsNull(size_t{0}))
    next = db.Query("select max(becreff) from gljrl");
  if (!next.Empty() && !next.First().IsNull(size_t{0}))
    LoadJournal(next.First().Int(size_t{0}));
  else
    StartNewJournal();
}

}  // namespace tolvek
