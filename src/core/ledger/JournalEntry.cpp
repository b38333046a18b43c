/*
 * Holds the journal shown on the entry screen: its header, its lines and one line at most in edit,
 * with a copy taken before the edit so it can be cancelled. Opening, new and navigation go through
 * ConfirmLeave, which settles unsaved changes first. Setters require Editable and set `modified_`.
 * The header totals change only when a line is posted or deleted. Visibility is limited to the
 * user's own journals unless the "viewall" right is held.
 */
#include "core/ledger/JournalEntry.h"

#include <algorithm>
#include <stdexcept>

#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/Periods.h"
#include "core/database/Properties.h"
#include "core/ledger/LineAmounts.h"
#include "core/ledger/LockDate.h"
#include "core/ledger/RecordNumbers.h"

namespace tolvek {

bool IsGeneralSource(const std::string& source_id) {
  // The source is trimmed and compared without case, so " General " counts.
  return EqualsNoCase(Trim(source_id), "general");
}

JournalEntry::JournalEntry(LedgerData& gl, const AppState& state, Prompter& prompter,
                           RightCheck rights)
    : gl_(gl), state_(state), prompter_(prompter), rights_(std::move(rights)) {
  // Only the exact text "YES" turns on the cost-centre column.
  show_cost_centre_ = PropertyValue(gl_.Db(), property::kUseProfitCenter) == "YES";
}

// ---- what the screen offers ----

bool JournalEntry::Editable() const {
  // Only a loaded, general-source, unlocked journal of the open period with no lock-date note is
  // editable. A new journal needs the "ins" right and a stored one needs "edit".
  if (!loaded_ || IsPastPeriod(state_) || !IsGeneralSource(header_.sourceid) || header_.islocked ||
      !lock_note_.empty())
    return false;
  return rights_(kJournalModule, stored_ ? "edit" : "ins");
}

bool JournalEntry::CanNew() const {
  return !IsPastPeriod(state_) && rights_(kJournalModule, "ins");
}

bool JournalEntry::CanDelete() const {
  // Deleting does not look at the source or the `islocked` flag, only at the conditions here.
  return stored_ && !IsPastPeriod(state_) && lock_note_.empty() && rights_(kJournalModule, "del");
}

bool JournalEntry::CanView() const { return rights_(kJournalModule, "view"); }

void JournalEntry::RequireEditable() const {
  if (!Editable()) throw std::logic_error("the journal is read-only");
}

// ---- opening and navigation ----

bool JournalEntry::ConfirmLeave() {
  // When the journal has no changes, an open line is simply dropped before leaving.
  if (editing_ && !modified_) CancelLine();
  if (!modified_) return true;
  // The question defaults to Yes. Answering No drops the flags only, since the caller then
  // replaces the header and lines.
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

void JournalEntry::StartNewJournal(int64_t record) {
  header_ = JournalHeader{};
  header_.tgljurnal = Clock::Today();
  header_.sourceid = source::kGeneral;
  header_.userid = header_.dbowner = state_.user_id;
  // The record number is the journal's for good: every save writes the header under it.
  // Nothing is allocated where no journal may be added (a closed period's data stays as is).
  if (record == 0 && CanNew()) record = NextRecordNumber(gl_.Db(), "gljrl", "gltrn", "newjournal");
  // This stays 0 when the user may not add journals.
  header_.becreff = record;
  lines_.clear();
  highest_line_ = 0;
  editing_.reset();
  line_before_edit_.reset();
  loaded_ = true;
  stored_ = false;
  modified_ = false;
  stored_source_.clear();
  lock_note_.clear();
}

bool JournalEntry::Open(int64_t becreff) {
  // The journal must exist and be visible to the user before any save question is asked.
  if (gl_.Db()
          .Query("select becreff from gljrl where becreff=? and (?)",
                 {becreff, SqlFragment{VisibleCondition()}})
          .Empty())
    return false;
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
  stored_source_ = header_.sourceid;
  // Shown read-only from the start rather than refused at Apply.
  lock_note_ = LockedDateNote(db, header_.tgljurnal);
}

std::string JournalEntry::VisibleCondition() {
  // Users with "viewall" see every journal; others see only the ones they own.
  if (rights_(kJournalModule, "viewall")) return "1=1";
  return gl_.Db().Render("dbowner=?", {state_.user_id});
}

std::optional<int64_t> JournalEntry::FindJournal(EntryMove move, std::optional<int64_t> from) {
  // A new journal stands after every stored one.
  if (!from && (move == EntryMove::Prior || move == EntryMove::Next)) move = EntryMove::Last;
  KeyNavigator journals(gl_.Db(), "gljrl", "becreff", VisibleCondition());
  std::optional<RecordKey> key =
      journals.Find(move, from ? std::optional<RecordKey>(*from) : std::nullopt);
  if (!key) return std::nullopt;
  return key->Number();
}

std::optional<int64_t> JournalEntry::FindAfterDelete(int64_t deleted) {
  KeyNavigator journals(gl_.Db(), "gljrl", "becreff", VisibleCondition());
  std::optional<RecordKey> key = journals.AfterDelete(RecordKey(deleted));
  if (!key) return std::nullopt;
  return key->Number();
}

bool JournalEntry::Move(EntryMove move) {
  const std::optional<int64_t> found =
      FindJournal(move, stored_ ? std::optional<int64_t>(header_.becreff) : std::nullopt);
  // Open can still refuse, for example when the journal was removed or is no longer visible.
  return found && Open(*found);
}

bool JournalEntry::First() { return Move(EntryMove::First); }
bool JournalEntry::Prior() { return Move(EntryMove::Prior); }
bool JournalEntry::Next() { return Move(EntryMove::Next); }
bool JournalEntry::Last() { return Move(EntryMove::Last); }

std::vector<JournalLookupRow> JournalEntry::LookupRows() {
  Connection& db = gl_.Db();
  // Dates are shown in the company's date format.
  const std::string format = CompanyDateFormat(db);
  std::vector<JournalLookupRow> rows;
  for (Row r : db.Query("select becreff, nojurnal, tgljurnal, uraian from gljrl where (?) "
                        "order by nojurnal",
                        {SqlFragment{VisibleCondition()}}))
    rows.push_back({r.Int("becreff"), r.Text("nojurnal"), r.DateValue("tgljurnal").Format(format),
                    r.Text("uraian")});
  return rows;
}

bool JournalEntry::Close() { return ConfirmLeave(); }

// ---- header ----

void JournalEntry::SetNumber(const std::string& number) {
  RequireEditable();
  // Journal numbers are kept trimmed and upper case.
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
  // A new line starts with the journal's description.
  line.uraian = header_.uraian;
  // The new line carries what the journal still lacks to balance.
  if (header_.totalcr >= header_.totaldb)
    line.amtdb = header_.totalcr - header_.totaldb;
  else
    line.amtcr = header_.totaldb - header_.totalcr;
  lines_.push_back(std::move(line));
  // No copy is kept, so CancelLine removes this line rather than restoring it.
  editing_ = lines_.size() - 1;
  line_before_edit_.reset();
  modified_ = true;
  return *editing_;
}

void JournalEntry::EditLine(size_t index) {
  RequireEditable();
  if (index >= lines_.size()) throw std::out_of_range("journal line");
  // Editing the same line again keeps its first copy.
  if (editing_ == index) return;
  // If the previous line fails its checks, the exception leaves it in edit and the switch does not
  // happen.
  if (editing_) PostLine();
  editing_ = index;
  line_before_edit_ = lines_[index];
}

void JournalEntry::SetLineAccount(const std::string& code) {
  RequireEditable();
  JournalLine& line = LineInEdit();
  const std::string account = ToUpper(Trim(code));
  std::string name;
  // A blank code clears the account and its name without a lookup.
  if (!account.empty()) {
    Connection& db = gl_.Db();
    Result r = db.Query("select accname, isgeneral from glacc where acccode=?", {account});
    if (r.Empty()) throw UserError(journal_message::kInvalidAccount);
    // Header accounts and the `glsetup` `lracc` account cannot take journal lines.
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
  JournalLine& line = LineInEdit();
  const std::string id = ToUpper(Trim(cost_centre));
  // Only an active detail cost centre may be set; a blank id clears it.
  if (!id.empty() &&
      gl_.Db()
          .Query("select costid from costctr where costid=? and isgeneral=0 and isactive=1", {id})
          .Empty())
    throw UserError(journal_message::kInvalidCostCentre);
  line.costctr = id;
  modified_ = true;
}

void JournalEntry::SetLineDebit(const Decimal& amount) {
  RequireEditable();
  JournalLine& line = LineInEdit();
  SetLineSide(line.amtdb, line.amtcr, amount, true);
  modified_ = true;
}

void JournalEntry::SetLineCredit(const Decimal& amount) {
  RequireEditable();
  JournalLine& line = LineInEdit();
  SetLineSide(line.amtdb, line.amtcr, amount, false);
  modified_ = true;
}

void JournalEntry::SetLineDescription(const std::string& description) {
  RequireEditable();
  LineInEdit().uraian = description;
  modified_ = true;
}

void JournalEntry::PostLine() {
  JournalLine& line = LineInEdit();
  // Lines cannot use an account that any customer or vendor has as `acccode` or `dpacc`. A refused
  // line stays in edit.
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
  // A line opened by AppendLine has no copy, so cancelling removes it; `modified_` is left as it
  // is.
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
  // Deleting the line in edit drops it without its checks, while any other line in edit is posted
  // first.
  if (editing_ && *editing_ != index) PostLine();
  editing_.reset();
  line_before_edit_.reset();
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
  modified_ = true;
  RecomputeTotals();
}

// Each line is rounded to the company's decimals before it is summed.
void JournalEntry::RecomputeTotals() {
  // Rounding comes before summing, so three debits of 0.004 with 2 decimals total 0.00 under
  // ordinary rounding, not 0.01.
  const int d = gl_.Decimals();
  Decimal db, cr;
  for (const JournalLine& line : lines_) {
    db += RoundAmount(line.amtdb, d);
    cr += RoundAmount(line.amtcr, d);
  }
  header_.totaldb = db;
  header_.totalcr = cr;
}

}  // namespace tolvek
