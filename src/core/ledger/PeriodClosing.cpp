/*
 * Closes the current accounting period as a list of steps run in passes. Run asks for
 * confirmation, builds plan_ from setup and the period definitions, and runs the checks before
 * executing the steps. The first steps copy the company database into an archive named after it
 * and the period. They then remove from the archive everything dated after the period end and
 * compare its row counts with the company's. Pass 3 removes the closed period from the company
 * data and carries balances and open documents forward from the archive. Pass 4 moves the lock
 * date and advances setup.curgen. A marker row in myproperties records how far archiving got, so a
 * rerun after a failure in pass 3 or 4 skips the archive steps.
 */
#include "core/ledger/PeriodClosing.h"

#include <algorithm>
#include <cstdio>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/CopyDatabase.h"
#include "core/database/Periods.h"
#include "core/database/SchemaBuilder.h"
#include "core/db/Identifier.h"
#include "core/db/Script.h"
#include "core/ledger/LockDate.h"
#include "core/ledger/ViewScript.h"

namespace tolvek {

namespace {

// These are the stage words stored in the marker's strdesc and read back by ReadClosingMarker.
constexpr const char* kArchiving = "archiving";
constexpr const char* kArchived = "archived";

std::string PeriodMissing(int period) {
  return "accounting period " + std::to_string(period) + " is not defined !";
}

// Rows of a table dated up to the end, counted in the company and in the archive alike.
struct DatedTable {
  const char* table;
  const char* date_field;
};
// CheckArchive compares, for each of these tables, the rows dated up to plan_.end in the company
// and in the archive.
constexpr DatedTable kArchivedTables[] = {{"gljrl", "tgljurnal"},
                                          {"kasbank", "tglbukti"},
                                          {"icbym", "tglfaktur"},
                                          {"icslm", "tglfaktur"}};

}  // namespace

// The period is zero-padded to at least four digits. Company "Acme" with period 7 gives
// "acme_0007".
std::string ArchiveDatabaseName(const std::string& company_db, int period) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d", period);
  return ToLower(company_db) + "_" + digits;
}

ClosingMarker ReadClosingMarker(Connection& db) {
  // The marker's strdesc is "period;stage;archive", as written by MarkArchiving and MarkArchived.
  Result r = db.Query("select strdesc from myproperties where id=?", {kClosingMarkerProperty});
  // A missing row, a part count other than three, or a non-numeric period each return the empty
  // marker {}.
  if (r.Empty()) return {};
  std::vector<std::string> parts = Split(r.First().Text("strdesc"), ';');
  if (parts.size() != 3) return {};
  ClosingMarker marker;
  try {
    marker.period = std::stoi(parts[0]);
  } catch (const std::exception&) {
    return {};
  }
  // Any stage word other than the two known ones maps to ClosingStage::None.
  marker.stage = parts[1] == kArchived    ? ClosingStage::Archived
                 : parts[1] == kArchiving ? ClosingStage::Archiving
                                          : ClosingStage::None;
  marker.archive = parts[2];
  return marker;
}

// own_connections_ lists this program's other connections. CheckNoOtherConnections leaves their
// ids out when it looks for other users of the company.
PeriodClosing::PeriodClosing(MainModule& main, ClosingHooks& hooks, Progress& progress,
                             std::vector<Connection*> own_connections)
    : main_(main),
      hooks_(hooks),
      progress_(progress),
      own_connections_(std::move(own_connections)) {}

std::string PeriodClosing::QuestionCaption(bool report_english) {
  return report_english ? "close" : "tutup";
}

std::string PeriodClosing::DoneMessage(const std::string& new_period_name) {
  return "closing book has been done successfully !\r\n\r\ncurrent book period is " +
         new_period_name +
         "\r\n\r\nthis application will be closed and please restart your application !";
}

bool PeriodClosing::Run() {
  hooks_.CloseAllScreens();
  Prompter& prompter = main_.Ask();
  // The default answer is No, and any answer other than Yes ends the run without changes.
  if (prompter.Ask(closing_message::kAskClosing, QuestionCaption(main_.State().report_english),
                   Buttons::YesNo, Answer::No) != Answer::Yes)
    return false;
  // Only planning and checks are caught here. Execute reports a failed step itself, and a false
  // result stops Run before the reload and logout.
  try {
    if (!ReadPlan()) return false;
    if (!hooks_.ConfirmPeriods(ClosingDialog{plan_.closed_name, plan_.next_name})) return false;
    CheckBeforeStart();
  } catch (const std::exception& e) {
    prompter.Error(e.what());
    return false;
  }
  if (!Execute(Steps())) return false;
  hooks_.ReloadDataModules();
  prompter.Inform(DoneMessage(plan_.next_name));
  main_.UserLogout();
  hooks_.EndApplication();
  return true;
}

// ---- checks before anything is written ----

bool PeriodClosing::ReadPlan() {
  Connection& db = main_.Db();
  const AppState& state = main_.State();
  // curgen is the period being closed. It must equal the viewed period, the state must not be
  // read-only, and the open company must be the base company database; otherwise kNotOpenPeriod is
  // thrown.
  Result setup = db.Query("select curgen from setup limit 1");
  if (setup.Empty()) throw UserError(closing_message::kNotOpenPeriod);
  // plan_ is reset, so values from an earlier Run on the same object do not carry over.
  plan_ = Plan{};
  plan_.period = static_cast<int>(setup.First().Int("curgen"));
  if (state.ReadOnly() || state.viewed_period != plan_.period ||
      state.company_db != state.BaseCompanyDb())
    throw UserError(closing_message::kNotOpenPeriod);
  if (!PeriodDates(db, plan_.period, plan_.start, plan_.end))
    throw UserError(PeriodMissing(plan_.period));
  plan_.closed_name = PeriodName(db, plan_.period);
  Date next_start, next_end;
  // The next period must already be defined, because OpenNextPeriod writes its number and name
  // into setup.
  if (!PeriodDates(db, plan_.period + 1, next_start, next_end))
    throw UserError(closing_message::kNoNextPeriod);
  plan_.next_name = PeriodName(db, plan_.period + 1);
  // plan_.live is the database name matched in the process list, and the archive name is built
  // from it.
  plan_.live = ToLower(state.company_db);
  plan_.archive = CheckIdentifier(ArchiveDatabaseName(plan_.live, plan_.period));
  return true;
}

bool PeriodClosing::ArchiveExists() {
  return !main_.Db()
              .Query("select schema_name from information_schema.schemata where schema_name=?",
                     {plan_.archive})
              .Empty();
}

void PeriodClosing::CheckBeforeStart() {
  Connection& db = main_.Db();
  // Reading the earnings accounts here lets a missing or non-detail retained-earnings account stop
  // the closing before any step runs.
  ReadEarningsAccounts();
  if (plan_.retained_earnings.empty() ||
      db.Query("select acccode from glacc where acccode=? and isgeneral=0",
               {plan_.retained_earnings})
          .Empty())
    throw UserError(closing_message::kNoRetainedEarnings);

  ClosingMarker marker = ReadClosingMarker(db);
  // A marker for another period or another archive name is deleted and treated as no marker.
  if (marker.stage != ClosingStage::None &&
      (marker.period != plan_.period || marker.archive != plan_.archive)) {
    // Left by a closing that opened its new period already: nothing of it remains to do.
    db.Execute("delete from myproperties where id=?", {kClosingMarkerProperty});
    marker = {};
  }
  // With no marker, an existing archive for this period stops the closing before any step runs.
  if (marker.stage == ClosingStage::None && ArchiveExists())
    throw UserError("the archive database " + plan_.archive +
                    " already exists !\r\n"
                    "closing book is stopped and nothing was changed. the archive of period " +
                    std::to_string(plan_.period) + " must not exist before closing book.");
  // An Archived marker sets resume_live, so Steps skips the archive steps and repeats only passes
  // 3 and 4, which read the archive. An Archiving marker with the archive present gets a full run,
  // in which CreateArchive builds the archive again.
  if (marker.stage == ClosingStage::Archived) {
    if (!ArchiveExists())
      throw UserError("the archive database " + plan_.archive +
                      " of the interrupted closing book is missing !\r\n"
                      "please restore the backup made before closing book.");
    plan_.resume_live = true;
  }
  // The check for other connections runs last, just before the steps start.
  CheckNoOtherConnections();
}

// Every other connection to the company database belongs to another workstation (or
// program) that would keep writing into the data being closed.
void PeriodClosing::CheckNoOtherConnections() {
  Connection& db = main_.Db();
  // The PROCESS privilege is required because the process list otherwise shows only the current
  // user's connections, and the check would then miss other users. The grantee is compared in the
  // form 'user'@'host'.
  Result privilege = db.Query(
      "select privilege_type from information_schema.user_privileges where "
      "privilege_type='PROCESS' and "
      "grantee=concat('''',substring_index(current_user(),'@',1),'''@''',substring_index(current_"
      "user(),'@',-1),'''')");
  if (privilege.Empty()) throw UserError(closing_message::kNoProcessPrivilege);
  // own holds this connection's id plus the id of each open connection in own_connections_. Null
  // or closed entries are skipped.
  std::vector<int64_t> own{db.Query("select connection_id()").First().Int(size_t{0})};
  for (Connection* c : own_connections_)
    if (c && c->IsOpen()) own.push_back(c->Query("select connection_id()").First().Int(size_t{0}));
  std::string others;
  // Every remaining connection whose database is plan_.live is added as user@host, and any such
  // connection stops the closing.
  for (Row row : db.Query("select id, user, host from information_schema.processlist where db=?",
                          {plan_.live})) {
    if (std::find(own.begin(), own.end(), row.Int("id")) != own.end()) continue;
    if (!others.empty()) others += ", ";
    others += row.Text("user") + "@" + row.Text("host");
  }
  if (!others.empty())
    throw UserError(
        "company " + plan_.live + " is still in use by other connections (" + others +
        ") !\r\nplease close the application on every other workstation before closing book.");
}

// ---- running the steps ----

std::vector<PeriodClosing::Step> PeriodClosing::Steps() const {
  const std::string& a = plan_.archive;
  std::vector<Step> steps;
  // A resumed closing starts at pass 3, so the archive steps are added only on a fresh closing.
  if (!plan_.resume_live) {
    // Pass 0 steps are not counted on the progress display. Pass 1 prunes the archive, pass 2
    // checks it and marks it complete, pass 3 closes the company data, and pass 4 opens the next
    // period.
    steps = {
        {"recording the start of closing book", 0, &PeriodClosing::MarkArchiving},
        {"creating the archive database " + a, 0, &PeriodClosing::CreateArchive},
        {"copying the company data into " + a, 0, &PeriodClosing::CopyIntoArchive},
        {"creating the balance views in " + a, 0, &PeriodClosing::CreateArchiveViews},
        {"removing journals dated after the end date from " + a, 1,
         &PeriodClosing::PruneArchiveJournals},
        {"removing cash vouchers dated after the end date from " + a, 1,
         &PeriodClosing::PruneArchiveCash},
        {"removing bills dated after the end date from " + a, 1,
         &PeriodClosing::PruneArchivePayables},
        {"removing invoices dated after the end date from " + a, 1,
         &PeriodClosing::PruneArchiveReceivables},
        {"checking the archive " + a, 2, &PeriodClosing::CheckArchive},
        {"recording the archive as complete", 2, &PeriodClosing::MarkArchived},
    };
  }
  // Pass 3 order matters. Ledger balances come from the archive's views, documents are deleted
  // from the company before their open ones are reinserted from the archive, and the remaining
  // stock history is removed last.
  steps.push_back({"reading the earnings accounts", 3, &PeriodClosing::ReadEarningsAccounts});
  steps.push_back({"carrying the ledger balances forward", 3, &PeriodClosing::CarryLedgerBalances});
  steps.push_back({"removing the closed cash vouchers", 3, &PeriodClosing::ClearCashVouchers});
  steps.push_back({"carrying the open bills forward", 3, &PeriodClosing::CarryPayables});
  steps.push_back({"carrying the open invoices forward", 3, &PeriodClosing::CarryReceivables});
  steps.push_back({"removing the closed stock history", 3, &PeriodClosing::ClearStockHistory});
  // OpenNextPeriod deletes the marker, so the marker survives until the last step finishes.
  steps.push_back({"opening the period " + plan_.next_name, 4, &PeriodClosing::OpenNextPeriod});
  return steps;
}

bool PeriodClosing::Execute(const std::vector<Step>& steps) {
  // total counts only steps with pass above 0. A fresh run has 13 such steps and a resumed run has
  // 7.
  const int total = static_cast<int>(
      std::count_if(steps.begin(), steps.end(), [](const Step& s) { return s.pass > 0; }));
  // The title shows plan_.end in the company's date format.
  const std::string title = std::string(closing_message::kProgressTitle) +
                            "\r\nending date: " + plan_.end.Format(CompanyDateFormat(main_.Db()));
  bool started = false;
  int position = 0;
  for (const Step& step : steps) {
    if (step.pass > 0) {
      // The progress display starts at the first counted step, so the pass 0 steps, including the
      // database copy, run before it.
      if (!started) progress_.Start(closing_message::kProgressCaption, title, total);
      started = true;
      progress_.Step("pass " + std::to_string(step.pass) + " of 4", ++position);
    }
    // The first step that throws ends the loop. Later steps never run, and the marker stays as the
    // last completed mark step left it.
    try {
      (this->*step.run)();
    } catch (const std::exception& e) {
      if (started) progress_.Finish();
      main_.Ask().Error(FailureMessage(step, e.what()));
      return false;
    }
  }
  progress_.Finish();
  return true;
}

std::string PeriodClosing::FailureMessage(const Step& step, const std::string& error) const {
  std::string where =
      step.pass > 0 ? "pass " + std::to_string(step.pass) + " of 4, " : std::string();
  std::string text =
      "closing book failed at " + where + "step \"" + step.name + "\":\r\n" + error + "\r\n\r\n";
  // Pass 0 to 2 write only the archive and the marker, so the company data is unchanged. A failure
  // in pass 3 or 4 happens after the archive was marked complete, so a rerun resumes from it.
  if (step.pass <= 2)
    return text +
           "the company data has not been changed. correct the cause and run Closing Period "
           "again; the archive " +
           plan_.archive + " is made again.";
  return text + "the company data is closed only in part; the archive " + plan_.archive +
         " is complete and is kept. correct the cause and run Closing Period again before "
         "entering any transaction: it repeats the closing of the company data from the archive.";
}

// ---- building the archive ----

void PeriodClosing::MarkArchiving() {
  // replace into keeps a single marker row under kClosingMarkerProperty. For period 7 of company
  // acme, strdesc becomes "7;archiving;acme_0007".
  main_.Db().Execute("replace into myproperties(id,strvalue,strdesc) values (?,?,?)",
                     {kClosingMarkerProperty, kClosingMarkerLabel,
                      std::to_string(plan_.period) + ";" + kArchiving + ";" + plan_.archive});
}

// Written only after CheckArchive has passed. From here on, a rerun sets resume_live instead of
// rebuilding the archive.
void PeriodClosing::MarkArchived() {
  main_.Db().Execute("replace into myproperties(id,strvalue,strdesc) values (?,?,?)",
                     {kClosingMarkerProperty, kClosingMarkerLabel,
                      std::to_string(plan_.period) + ";" + kArchived + ";" + plan_.archive});
}

void PeriodClosing::CreateArchive() {
  // Any archive connection left from an earlier attempt on this object is closed before the
  // database is recreated. CreateArchiveViews opens it again.
  archive_db_.Close();
  SchemaBuilder(main_).RecreateDatabase(plan_.archive);
}

void PeriodClosing::CopyIntoArchive() {
  CopyDatabase(main_.State(), plan_.live, plan_.archive, progress_);
}

void PeriodClosing::CreateArchiveViews() {
  // The views are created after the copy. CheckArchive and CarryLedgerBalances later read the
  // archive's gl_profitloss and gl_balance.
  archive_db_.Open(main_.State().ServerParams(plan_.archive));
  RunViewScript(archive_db_);
  // The archive is a finished period: it carries no closing marker of its own.
  archive_db_.Execute("delete from myproperties where id=?", {kClosingMarkerProperty});
}

void PeriodClosing::RunOnArchive(const std::vector<std::string>& statements) {
  // Each statement is rendered with plan_.end as its only argument, so every statement passed here
  // must have exactly one placeholder.
  if (!archive_db_.IsOpen()) archive_db_.Open(main_.State().ServerParams(plan_.archive));
  StatementBatch batch;
  for (const std::string& s : statements) batch.Add(archive_db_.Render(s, {plan_.end}));
  batch.Run(archive_db_);
}

// Journal lines go first, selected through their journal's date, because the subquery can no
// longer find them once the journals are deleted.
void PeriodClosing::PruneArchiveJournals() {
  RunOnArchive(
      {"delete from gltrn where becreff in (select becreff from gljrl where tgljurnal > ?)",
       "delete from gljrl where tgljurnal > ?"});
}

// Child rows are removed through kasbank's date before kasbank itself is pruned. dptrans is pruned
// by its own tanggal.
void PeriodClosing::PruneArchiveCash() {
  RunOnArchive(
      {"delete from avncost where becreff in (select becreff from kasbank where tglbukti > ?)",
       "delete from invoice where becreff in (select becreff from kasbank where tglbukti > ?)",
       "delete from giroin where becreff in (select becreff from kasbank where tglbukti > ?)",
       "delete from giroout where becreff in (select becreff from kasbank where tglbukti > ?)",
       "delete from kasbank where tglbukti > ?", "delete from dptrans where tanggal > ?"});
}

// The sthist rows of tipetrans 1 and 2 are removed together with the bills they belong to;
// receivables below do the same with tipetrans 3 and 4.
void PeriodClosing::PruneArchivePayables() {
  RunOnArchive(
      {"delete from sthist where (tipetrans=1 or tipetrans=2) and becreff in "
       "(select becreff from icbym where tglfaktur > ?)",
       "delete from icbym where tglfaktur > ?"});
}

void PeriodClosing::PruneArchiveReceivables() {
  RunOnArchive(
      {"delete from sthist where (tipetrans=3 or tipetrans=4) and becreff in "
       "(select becreff from icslm where tglfaktur > ?)",
       "delete from icslm where tglfaktur > ?"});
}

// Before the company data is touched, the archive must hold every row the company loses.
void PeriodClosing::CheckArchive() {
  Connection& db = main_.Db();
  auto count = [&db](const std::string& statement, const std::vector<SqlArg>& args) {
    return db.Query(statement, args).First().Int(size_t{0});
  };
  const Ident a_gljrl{plan_.archive + ".gljrl"}, a_gltrn{plan_.archive + ".gltrn"};
  std::vector<std::pair<std::string, std::pair<int64_t, int64_t>>> checks;
  // For each dated table, the company's count and the archive's count up to plan_.end must match.
  // Later rows are left out on both sides, because the company keeps them and pass 1 removed them
  // from the archive.
  for (const DatedTable& t : kArchivedTables) {
    const std::string cond = " where " + std::string(t.date_field) + " <= ?";
    checks.push_back({t.table,
                      {count("select count(*) from ?" + cond, {Ident{t.table}, plan_.end}),
                       count("select count(*) from ?" + cond,
                             {Ident{plan_.archive + "." + t.table}, plan_.end})}});
  }
  // gltrn has no date of its own, so its rows are counted through their journal's tgljurnal.
  checks.push_back(
      {"gltrn",
       {count("select count(*) from gltrn t join gljrl j on j.becreff=t.becreff where "
              "j.tgljurnal <= ?",
              {plan_.end}),
        count("select count(*) from ? t join ? j on j.becreff=t.becreff where j.tgljurnal <= ?",
              {a_gltrn, a_gljrl, plan_.end})}});
  // glacc is compared whole, since CarryLedgerBalances joins on every account.
  checks.push_back({"glacc",
                    {count("select count(*) from glacc", {}),
                     count("select count(*) from ?", {Ident{plan_.archive + ".glacc"}})}});
  for (const auto& [table, counts] : checks)
    if (counts.first != counts.second)
      throw UserError("the archive " + plan_.archive + " holds " + std::to_string(counts.second) +
                      " rows of " + table + " of the closed period, the company " +
                      std::to_string(counts.first) + " !");
  // This query touches the archive's gl_profitloss during pass 2, before CarryLedgerBalances
  // depends on it.
  db.Query("select curbal from ?", {Ident{plan_.archive + ".gl_profitloss"}});
}

// ---- the company data (pass 3) ----

void PeriodClosing::ReadEarningsAccounts() {
  // With no glsetup row, the earnings codes stay as they were, and CheckBeforeStart then rejects
  // an empty retained-earnings code.
  Result r = main_.Db().Query("select lracc,lrthn,lrthnglb from glsetup limit 1");
  if (r.Empty()) return;
  plan_.net_earnings = Trim(r.First().Text("lracc"));
  plan_.current_earnings = Trim(r.First().Text("lrthn"));
  plan_.retained_earnings = Trim(r.First().Text("lrthnglb"));
}

// Balance-sheet accounts open with their closing balance in the archive; the year's result
// and the current-year earnings move into retained earnings; income and expense open at 0.
void PeriodClosing::CarryLedgerBalances() {
  Connection& db = main_.Db();
  const Ident balance{plan_.archive + ".gl_balance"}, profit{plan_.archive + ".gl_profitloss"};
  StatementBatch batch;
  // Journal lines are deleted before their journals for the same subquery reason as in the archive
  // pruning.
  batch.Add(db.Render(
      "delete from gltrn where becreff in (select becreff from gljrl where tgljurnal <= ?)",
      {plan_.end}));
  batch.Add(db.Render("delete from gljrl where tgljurnal <= ?", {plan_.end}));
  // Every account is zeroed. Then only detail accounts whose acctype starts with "B" take the
  // archive's curbal, so an income account opens at 0 and a balance-sheet account with curbal 500
  // opens at 500.
  batch.Add("update glacc set initbal=0");
  batch.Add(db.Render(
      "update glacc g, ? b set g.initbal=b.curbal where g.acccode=b.acccode and g.isgeneral=0 and "
      "left(g.acctype,1)='B'",
      {balance}));
  // The retained-earnings account adds the single gl_profitloss curbal and the current-earnings
  // account's archive balance to the value just set, with missing values read as 0. For example,
  // 1000 + 300 + 200 gives 1500.
  batch.Add(
      db.Render("update glacc set initbal=ifnull(initbal,0)+ifnull((select curbal from ?),0)+"
                "ifnull((select curbal from ? where acccode=?),0) where acccode=?",
                {profit, balance, plan_.current_earnings, plan_.retained_earnings}));
  // This runs after the retained-earnings update, so those balances are moved rather than copied.
  // Empty account codes are skipped.
  for (const std::string& account : {plan_.net_earnings, plan_.current_earnings})
    if (!account.empty())
      batch.Add(db.Render("update glacc set initbal=0 where acccode=?", {account}));
  batch.Run(db);
}

// Outstanding cheques (status "N") stay although their voucher goes.
void PeriodClosing::ClearCashVouchers() {
  Connection& db = main_.Db();
  StatementBatch batch;
  // closed is the rendered subquery text shared by the four child deletes, and kasbank itself is
  // deleted after them.
  const std::string closed =
      db.Render("(select becreff from kasbank where tglbukti <= ?)", {plan_.end});
  batch.Add("delete from avncost where becreff in " + closed);
  batch.Add("delete from invoice where becreff in " + closed);
  batch.Add("delete from giroin where status<>\"N\" and becreff in " + closed);
  batch.Add("delete from giroout where status<>\"N\" and becreff in " + closed);
  batch.Add(db.Render("delete from kasbank where tglbukti <= ?", {plan_.end}));
  batch.Run(db);
}

// The documents of the closed period are removed and those with a remainder come back from
// the archive as carried documents, their payments up to the end as `lastpaid`.
void PeriodClosing::CarryDocuments(const char* table, const char* sthist_kinds,
                                   const char* payment_kinds, const char* module_flag) {
  Connection& db = main_.Db();
  const Ident live{table}, archived{plan_.archive + "." + table};
  // paid sums each document number's payments in the archive, taking lines of type D or K as
  // negative and counting only vouchers whose transtype is in payment_kinds. For example, payments
  // of 300 and 100 with a D line of 50 give curpaid 350.
  const std::string paid = db.Render(
      "(select i.nofaktur, sum(i.paid * if(i.type=\"D\" or i.type=\"K\",-1,1)) as curpaid from ? i "
      "left join ? kb on kb.becreff=i.becreff where kb.transtype in (?) group by i.nofaktur)",
      {Ident{plan_.archive + ".invoice"}, Ident{plan_.archive + ".kasbank"},
       SqlFragment{payment_kinds}});
  StatementBatch batch;
  batch.Add(db.Render(
      "delete from sthist where tipetrans in (?) and becreff in (select becreff from ? where "
      "tglfaktur <= ?)",
      {SqlFragment{sthist_kinds}, live, plan_.end}));
  // After this delete, the company holds only documents dated after plan_.end, and the insert
  // below brings back the open ones from the archive.
  batch.Add(db.Render("delete from ? where tglfaktur <= ?", {live, plan_.end}));
  // Only documents with iscash=0 and a remainder come back. For example, jlhtotal 1000 with an
  // earlier lastpaid of 200 and curpaid 350 leaves 450 and is carried, while a fully paid document
  // is not.
  batch.Add(db.Render(
      "insert into ? select m.* from ? m left join ? p on p.nofaktur=m.nofaktur where m.iscash=0 "
      "and m.tglfaktur <= ? and m.jlhtotal-(ifnull(m.lastpaid,0)+ifnull(p.curpaid,0)) > 0",
      {live, archived, SqlFragment{paid}, plan_.end}));
  // Every row dated up to plan_.end is now a reinserted one, so exactly the carried documents get
  // lastprd=1 and the flag column named by module_flag set to 1.
  batch.Add(db.Render("update ? set lastprd=1, ?=1 where tglfaktur <= ?",
                      {live, Ident{module_flag}, plan_.end}));
  // lastpaid becomes the earlier lastpaid plus the period's payments, 200 + 350 = 550 in the
  // example above, so a later closing starts from it.
  batch.Add(db.Render(
      "update ? t join ? m on m.nofaktur=t.nofaktur left join ? p on p.nofaktur=m.nofaktur "
      "set t.lastpaid=ifnull(m.lastpaid,0)+ifnull(p.curpaid,0) where t.tglfaktur <= ?",
      {live, archived, SqlFragment{paid}, plan_.end}));
  batch.Run(db);
}

// The arguments are inserted as SQL fragments. Bills use sthist kinds 1,2 and payment transtype
// "2"; invoices use kinds 3,4 and transtypes "1","7".
void PeriodClosing::CarryPayables() { CarryDocuments("icbym", "1,2", "\"2\"", "isapmodul"); }

void PeriodClosing::CarryReceivables() {
  CarryDocuments("icslm", "3,4", "\"1\",\"7\"", "isarmodul");
}

void PeriodClosing::ClearStockHistory() {
  // CarryPayables and CarryReceivables already removed the sthist rows of closed documents, and
  // this deletes any remaining stock history up to the end date.
  main_.Db().Execute("delete from sthist where tanggal <= ?", {plan_.end});
}

// ---- the new period (pass 4) ----

void PeriodClosing::OpenNextPeriod() {
  Connection& db = main_.Db();
  // The closed year is finished: the books lock up to its end (a later lock date stays).
  const Date lock = ReadLockDate(db);
  // A null lock date, or one before plan_.end, moves to plan_.end and is recorded under the
  // current user id.
  if (lock.IsNull() || lock < plan_.end) MoveLockDate(db, main_.State().user_id, plan_.end);
  StatementBatch batch;
  // The next period's number and name go into setup in the same batch that deletes the marker.
  batch.Add(
      db.Render("update setup set curgen=?, nmperiode=?", {plan_.period + 1, plan_.next_name}));
  // Every bill, invoice and cash voucher still in the company is marked posted=1.
  batch.Add("update icbym set posted=1 where posted<>1");
  batch.Add("update icslm set posted=1 where posted<>1");
  batch.Add("update kasbank set posted=1 where posted<>1");
  // Deleting the marker ends the closing, so the next closing starts with a fresh archive run.
  batch.Add(db.Render("delete from myproperties where id=?", {kClosingMarkerProperty}));
  batch.Run(db);
}

}  // namespace tolvek
