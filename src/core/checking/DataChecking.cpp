// Data checking: the run of the three stages, the range it may touch, and stage 1 (opening
// balances, removal of the journals it writes again, the documents' accounts).
#include "core/checking/DataChecking.h"

#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/Properties.h"
#include "core/db/UnitOfWork.h"
#include "core/formats/DateFormats.h"
#include "core/ledger/JournalPosting.h"
#include "core/ledger/LockDate.h"
#include "core/statements/StatementFigures.h"

namespace tolvek {

namespace {
// Keys passed to PropertyValue in RefreshAccounts; the values read under them are what get written
// to parties and documents.
constexpr unsigned kSalesAccount = 7502;
constexpr unsigned kSalesReturnAccount = 7503;
constexpr unsigned kSalesDiscountAccount = 7504;
constexpr unsigned kPayableAccount = 7505;
constexpr unsigned kReceivableAccount = 7507;
constexpr unsigned kSalesType = 8104;

// A date as the company shows it.
std::string DateText(Connection& db, const Date& date) {
  // Reads setup on every call; an empty setup table passes an empty string to
  // ShortDateFormatOrDefault.
  Result r = db.Query("select datefmt from setup limit 1");
  return FormatShortDate(date, ShortDateFormatOrDefault(r.Empty() ? std::string() : r.First().Text("datefmt")));
}
}  // namespace

// The order matters: CountRemoved and the delete in RefreshAccounts bind s[0]..s[6] to seven
// placeholders, and Start seeds summary_.journals in this order. The names are lower-cased because
// they are compared with lower(sourceid).
const std::vector<std::string>& RewrittenJournalSources() {
  static const std::vector<std::string> sources = {
      ToLower(source::kCashReceipts), ToLower(source::kCashPayments), ToLower(source::kFundTransfer),
      ToLower(source::kReceivable),   ToLower(source::kCreditNote),   ToLower(source::kPayable),
      ToLower(source::kDebitNote)};
  return sources;
}

std::string SummaryText(const DataCheckingSummary& summary) {
  std::string text = data_checking::kSummaryHeading;
  // Each source gets one line "source: removed / written", for example "  <source>: 3 / 5", and
  // the notes follow all counts, separated by CRLF.
  for (const DataCheckingCount& count : summary.journals)
    text += "\r\n  " + count.source + ": " + std::to_string(count.removed) + " / " + std::to_string(count.written);
  for (const std::string& note : summary.notes) text += "\r\n" + note;
  return text;
}

std::string OutsidePeriodMessage(Connection& db, const Date& start, const Date& end) {
  return "please select a date range within the working period (" + DateText(db, start) + " - " +
         DateText(db, end) + ") !";
}

DataChecking::DataChecking(LedgerData& gl, DocumentData& documents, CashData& cash, const AppState& state)
    : gl_(gl), documents_(documents), cash_(cash), state_(state) {
  // The range defaults to the current calendar month.
  const Date today = Clock::Today();
  from = today.FirstDayOfMonth();
  to = today.LastDayOfMonth();
}

DataChecking::Range DataChecking::EffectiveRange(DataCheckingView& view) {
  Range r{from, to, ReadLockDate(documents_.Db())};
  // Only the start moves: with a lock of 31 March and from of 1 March, the range starts on 1
  // April. The end is left as chosen.
  if (!r.lock.IsNull() && r.from <= r.lock) {
    r.from = r.lock.AddDays(1);
    AddNote(view, LockDateMessage(documents_.Db(), r.lock) + "\r\nthe range starts on " +
                      DateText(documents_.Db(), r.from) + ".");
  }
  return r;
}

void DataChecking::AddNote(DataCheckingView& view, const std::string& note) {
  // Notes are kept for SummaryText and shown on the view at once.
  summary_.notes.push_back(note);
  view.Note(note);
}

void DataChecking::Written(const std::string& source) {
  // A source not seeded by Start is counted nowhere.
  for (DataCheckingCount& count : summary_.journals)
    if (count.source == source) ++count.written;
}

// The journals stage 1 is about to remove, per source.
void DataChecking::CountRemoved(const Range& r) {
  const std::vector<std::string>& s = RewrittenJournalSources();
  // Uses the same range and sources as the delete in RefreshAccounts and runs before it, so
  // removed counts the journal headers that delete takes. Sources with no rows keep the 0 seeded
  // by Start.
  Result counts = documents_.Db().Query(
      "select lower(sourceid) as src, count(*) as n from gljrl where tgljurnal between ? and ? and "
      "lower(sourceid) in (?,?,?,?,?,?,?) group by lower(sourceid)",
      {r.from, r.to, s[0], s[1], s[2], s[3], s[4], s[5], s[6]});
  for (Row row : counts)
    for (DataCheckingCount& count : summary_.journals)
      if (count.source == row.Text("src")) count.removed = row.Int("n");
}

void DataChecking::Start(DataCheckingView& view) {
  // These checks throw before run_state_ or summary_ change, so a rejected start leaves the
  // previous run's state and summary.
  if (!Ready()) return;
  if (from.IsNull() || to.IsNull()) throw UserError(data_checking::kNoRange);
  // A reversed range used to run all three stages over nothing and report "done".
  if (to < from) throw UserError(data_checking::kReversedRange);
  // A range outside the working period used to run without a word.
  if ((!state_.period_start.IsNull() && from < state_.period_start) ||
      (!state_.period_end.IsNull() && to > state_.period_end))
    throw UserError(OutsidePeriodMessage(documents_.Db(), state_.period_start, state_.period_end));
  run_state_ = State::Running;
  // Each run starts with one zeroed removed/written pair per rewritten source.
  summary_ = DataCheckingSummary{};
  for (const std::string& source : RewrittenJournalSources()) summary_.journals.push_back({source, 0, 0});
  try {
    RunStages(view);
  } catch (...) {
    // Any exception from a stage marks the run Failed and is passed on; Done is set only after all
    // three stages return.
    run_state_ = State::Failed;
    throw;
  }
  run_state_ = State::Done;
}

void DataChecking::RunStages(DataCheckingView& view) {
  // The range is computed once, and its note is added once, for all three stages.
  const Range range = EffectiveRange(view);
  view.Overall(0);
  view.Pause(2);
  Stage1(range, view);
  view.Overall(1);
  view.Pause(50);
  Stage2(range, view);
  view.Overall(2);
  view.Pause(50);
  Stage3(range, view);
  view.Overall(3);
}

void DataChecking::Advance(DataCheckingView& view, int& position) {
  view.Step(++position);
  view.Pause(1);
}

void DataChecking::Stage1(const Range& r, DataCheckingView& view) {
  view.Stage(data_checking::kStep1, 2);
  RebuildOpeningBalances(r, view);
  view.Step(1);
  RefreshAccounts(r);
  view.Step(2);
}

// The opening balances come from the previous period's archive. Nothing is cleared unless the
// archive and its views are there, and nothing changes while the period's start is locked.
void DataChecking::RebuildOpeningBalances(const Range& r, DataCheckingView& view) {
  // Does nothing, and adds no note, for a viewed period of 1 or lower.
  if (state_.viewed_period <= 1) return;
  Connection& db = documents_.Db();
  if (!r.lock.IsNull() && r.lock >= state_.period_start) {
    AddNote(view, "the opening balances are not rebuilt: the period starts on or before the lock date " +
                      DateText(db, r.lock) + ".");
    return;
  }
  const std::string archive = PreviousPeriodDatabase(state_);
  // Both archive views must exist; otherwise a note is added and no balance is touched.
  const int64_t views = db.Query("select count(*) as n from information_schema.tables where table_schema=? and "
                                 "table_name in ('gl_balance','gl_profitloss')",
                                 {archive})
                            .First()
                            .Int("n");
  if (views != 2) {
    AddNote(view, "the opening balances are not rebuilt: the previous period's data (" + archive +
                      ") is not found.");
    return;
  }
  Result setup = db.Query("select lracc, lrthn, lrthnglb from glsetup limit 1");
  // With an empty glsetup these are empty strings, so the updates keyed on them match no account
  // unless one has an empty code.
  const std::string lracc = setup.Empty() ? "" : setup.First().Text("lracc");
  const std::string lrthn = setup.Empty() ? "" : setup.First().Text("lrthn");
  const std::string lrthnglb = setup.Empty() ? "" : setup.First().Text("lrthnglb");
  const Ident p{archive};
  // Every update from here is committed together by the Commit at the end.
  UnitOfWork work(db);
  // Every initbal is zeroed first, so accounts missing from the archive start at 0.
  db.Execute("update glacc set initbal=0");
  db.Execute("update glacc a, ?.gl_balance o set a.initbal = o.curbal where a.acccode = o.acccode and "
             "a.acctype=\"Balance Sheet\" and a.acccode<>?",
             {p, lracc});
  Result result = db.Query("select curbal from ?.gl_profitloss", {p});
  // Only the first gl_profitloss row is read. With earned 500 and lrthn at 200, lrthn becomes 700;
  // in a January start lrthnglb is then set to 700, replacing its value, and lrthn goes back to 0.
  const Decimal earned = result.Empty() ? Decimal() : result.First().Dec("curbal");
  db.Execute("update glacc set initbal = initbal + ? where acccode=?", {earned, lrthn});
  db.Execute("update glacc set initbal = 0 where acccode=?", {lracc});
  if (state_.period_start.Month() == 1) {
    Result year = db.Query("select initbal from glacc where acccode=?", {lrthn});
    const Decimal amount = year.Empty() ? Decimal() : year.First().Dec("initbal");
    db.Execute("update glacc set initbal = ? where acccode=?", {amount, lrthnglb});
    db.Execute("update glacc set initbal = 0 where acccode=?", {lrthn});
  }
  work.Commit();
}

// Removes the journals of the range that stages 2 and 3 write again, gives parties without an
// account the default one, and refreshes the accounts stored on the documents of the range.
void DataChecking::RefreshAccounts(const Range& r) {
  Connection& db = documents_.Db();
  const std::vector<std::string>& s = RewrittenJournalSources();
  // Counting must come before the delete, which removes the counted rows.
  CountRemoved(r);
  // The left join lets headers without lines be deleted together with those that have them.
  db.Execute("delete j, t from gljrl j left join gltrn t on t.becreff=j.becreff where j.tgljurnal between ? and ? "
             "and lower(j.sourceid) in (?,?,?,?,?,?,?)",
             {r.from, r.to, s[0], s[1], s[2], s[3], s[4], s[5], s[6]});
  db.Execute("update vendor set acccode=? where acccode=\"\" or acccode is null",
             {PropertyValue(db, kPayableAccount)});
  db.Execute("update customer set acccode=? where acccode=\"\" or acccode is null",
             {PropertyValue(db, kReceivableAccount)});
  // Down payments and documents of the locked range keep what they have.
  const Date after = r.lock.IsNull() ? Date(1900, 1, 1) : r.lock.AddDays(1);
  // Only down payments whose reffid matches no journal number are removed, so this depends on the
  // journal delete above.
  db.Execute("delete from dptrans where tanggal>=? and reffid not in (select nojurnal from gljrl)", {after});
  db.Execute("update icslm m, customer c set m.aracc=c.acccode where m.custid=c.id and m.tglfaktur>=?", {after});
  db.Execute("update icbym m, vendor v set m.apacc=v.acccode where m.suppid=v.id and m.tglfaktur>=?", {after});
  // Only "0" and "3" change sales accounts: "0" takes them from the properties by tipe, "3" from
  // the matching sales row; any other value leaves them.
  const std::string sales_type = Trim(PropertyValue(db, kSalesType));
  if (sales_type == "0") {
    db.Execute("update icslm set saleacc=?, discacc=? where tipe=\"1\" and islastnote=0 and isarmodul=0 and "
               "tglfaktur>=?",
               {PropertyValue(db, kSalesAccount), PropertyValue(db, kSalesDiscountAccount), after});
    db.Execute("update icslm set saleacc=?, discacc=? where tipe=\"2\" and islastnote=0 and isarmodul=0 and "
               "tglfaktur>=?",
               {PropertyValue(db, kSalesReturnAccount), PropertyValue(db, kSalesDiscountAccount), after});
  } else if (sales_type == "3") {
    db.Execute("update icslm m, sales s set m.saleacc=s.saleacc where m.salesid=s.id and m.tipe=\"1\" and "
               "m.islastnote=0 and m.isarmodul=0 and m.tglfaktur>=?",
               {after});
    db.Execute("update icslm m, sales s set m.saleacc=s.rsaleacc where m.salesid=s.id and m.tipe=\"2\" and "
               "m.islastnote=0 and m.isarmodul=0 and m.tglfaktur>=?",
               {after});
  }
}

}  // namespace tolvek
