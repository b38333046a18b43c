/*
 * Keeps one cost centre in memory, loaded from `costctr` or started fresh, with `stored_` and
 * `stored_id_` telling whether Save inserts or updates and whether the id was changed. Save writes
 * the row and any renamed references in one batch, then tops up the zero account budget of the
 * viewed period. The budget and material calls read and write `costbudget` under the current
 * centre's `becreff` and `state_.viewed_period` (as `sysgen`), with `tipe` 0 for account rows and
 * 1 for material rows, so they need a New or Load first. Every write is refused with a logic error
 * in a past period.
 */
#include "core/ledger/CostCentres.h"

#include <optional>
#include <stdexcept>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/Script.h"
#include "core/ledger/RecordNumbers.h"

namespace tolvek {

namespace {
// The server error number Save turns into the "id exists" message when the insert or update hits a
// unique key.
constexpr unsigned kDuplicateEntry = 1062;  // ER_DUP_ENTRY
// Every table whose rows name a cost centre.
constexpr const char* kReferringTables[] = {"avncost", "gltrn",  "icbym",    "icslm",
                                            "kasbank", "falist", "setupphp", "sthist"};
}  // namespace

CostCentres::CostCentres(LedgerData& gl, const AppState& state, Prompter& prompter,
                         RightCheck rights)
    : gl_(gl), state_(state), prompter_(prompter), rights_(std::move(rights)) {}

bool CostCentres::CanNew() const {
  return !IsPastPeriod(state_) && rights_(kCostCentreModule, "ins");
}
bool CostCentres::CanEdit() const {
  return !IsPastPeriod(state_) && rights_(kCostCentreModule, "edit");
}
bool CostCentres::CanDelete() const {
  // Only a stored centre can be deleted, since Delete removes rows by `stored_id_` and the current
  // `becreff`.
  return stored_ && !IsPastPeriod(state_) && rights_(kCostCentreModule, "del");
}

void CostCentres::New() {
  current_ = CostCentre{};
  current_.userid = state_.user_id;
  // `stored_id_` is cleared so that the next Save inserts rather than updates.
  current_.becreff = NextRecordNumber(gl_.Db(), "costctr", "", "newcost");
  stored_ = false;
  stored_id_.clear();
}

bool CostCentres::Load(const std::string& costid) {
  Result r = gl_.Db().Query("select * from costctr where costid=?", {costid});
  if (r.Empty()) return false;
  Row row = r.First();
  // The fields follow the member order of CostCentre, so a change to that struct must change this
  // list too.
  current_ = CostCentre{row.Text("costid"),         row.Text("costdesc"),
                        row.Text("userid"),         row.Int("becreff"),
                        row.Int("isgeneral") != 0,  row.Text("uraian"),
                        row.Text("contact"),        row.Text("manager"),
                        row.DateValue("startdate"), row.DateValue("finishdate"),
                        row.Text("custid"),         static_cast<int>(row.Int("costlevel")),
                        row.Int("isactive") != 0};
  stored_ = true;
  stored_id_ = current_.costid;
  return true;
}

void CostCentres::WriteRow(StatementBatch& batch, Connection& db) {
  const CostCentre& c = current_;
  // The values follow the column order of both statements below, and the update takes `stored_id_`
  // as its last argument.
  std::vector<SqlArg> values{c.costid, c.costdesc,  c.userid,  c.becreff,   c.isgeneral,
                             c.uraian, c.contact,   c.manager, c.startdate, c.finishdate,
                             c.custid, c.costlevel, c.isactive};
  if (!stored_) {
    batch.Add(db.Render(
        "insert into costctr(costid,costdesc,userid,becreff,isgeneral,uraian,contact,manager,"
        "startdate,finishdate,custid,costlevel,isactive) values (?,?,?,?,?,?,?,?,?,?,?,?,?)",
        values));
    return;
  }
  // The row is found by the id it was stored under, so the update can also change `costid` itself.
  values.push_back(stored_id_);
  batch.Add(db.Render(
      "update costctr set costid=?,costdesc=?,userid=?,becreff=?,isgeneral=?,uraian=?,contact=?,"
      "manager=?,startdate=?,finishdate=?,custid=?,costlevel=?,isactive=? where costid=?",
      values));
}

void CostCentres::Save() {
  // Save does not check rights; callers check CanNew or CanEdit first.
  if (IsPastPeriod(state_)) throw std::logic_error("cost centres are read-only in a past period");
  // Ids are kept trimmed and upper case, so " ab1" is stored as "AB1".
  current_.costid = ToUpper(Trim(current_.costid));
  if (current_.costid.empty()) throw UserError(cost_message::kNoId);
  if (Trim(current_.costdesc).empty()) throw UserError(cost_message::kNoDescription);
  current_.userid = state_.user_id;
  Connection& db = gl_.Db();
  // Another cost centre of the same id (ids compare without case, as the server does).
  Result same = stored_ ? db.Query("select costid from costctr where costid=? and costid<>?",
                                   {current_.costid, stored_id_})
                        : db.Query("select costid from costctr where costid=?", {current_.costid});
  if (!same.Empty()) throw UserError(cost_message::kIdExists);
  StatementBatch batch;
  WriteRow(batch, db);
  // A rename rewrites the `costctr` column of each referring table in the same batch, after the
  // row statement. For example, renaming "A1" to "B1" updates every row whose `costctr` is "A1".
  if (stored_ && current_.costid != stored_id_) {
    for (const char* table : kReferringTables)
      batch.Add(db.Render("update ? set costctr=? where costctr=?",
                          {Ident{table}, current_.costid, stored_id_}));
  }
  try {
    batch.Run(db);
  } catch (const DbError& error) {
    // Another workstation saved the same id since the check (the row statement runs first).
    if (error.Number() == kDuplicateEntry) throw UserError(cost_message::kIdExists);
    throw;
  }
  // The centre counts as stored under its new id only after the batch has run. A failed batch
  // leaves the old state, so a retry goes the same way.
  stored_ = true;
  stored_id_ = current_.costid;
  // This runs outside the batch, after the row is saved.
  AddMissingBudgetRows();
}

bool CostCentres::Delete() {
  if (!CanDelete()) return false;
  // The question defaults to No, so anything but an explicit Yes leaves the record.
  if (prompter_.Ask(cost_message::kConfirmDelete, "delete", Buttons::YesNo, Answer::No) !=
      Answer::Yes)
    return false;
  Connection& db = gl_.Db();
  StatementBatch batch;
  // This removes every budget row of the centre, in every period and of both tipes, before the
  // centre itself, in one batch.
  batch.Add(db.Render("delete from costbudget where becreff=?", {current_.becreff}));
  batch.Add(db.Render("delete from costctr where costid=?", {stored_id_}));
  batch.Run(db);
  current_ = CostCentre{};
  stored_ = false;
  stored_id_.clear();
  return true;
}

// Only the open period gets budget rows; a past period's budget stays as it was.
void CostCentres::AddMissingBudgetRows() {
  if (IsPastPeriod(state_)) return;
  // This adds, for every income-statement account without a row for this centre and period, a tipe
  // 0 row with amount 0. For example, with three such accounts of which one already has a row, two
  // rows are added. `insert ignore` skips rows that collide with a unique key.
  gl_.Db().Execute(
      "insert ignore into costbudget(becreff,acccode,budgetamt,sysgen,tipe) "
      "select ?, g.acccode, 0, ?, 0 from glacc g where g.acctype=\"Income Statement\" "
      "and not exists (select * from costbudget b where b.becreff=? and b.acccode=g.acccode "
      "and b.sysgen=?)",
      {current_.becreff, state_.viewed_period, current_.becreff, state_.viewed_period});
}

std::vector<CostBudgetRow> CostCentres::BudgetRows() {
  std::vector<CostBudgetRow> rows;
  // The left join keeps budget rows whose account code has no `glacc` row.
  for (Row r : gl_.Db().Query(
           "select b.acccode, g.accname, b.budgetamt from costbudget b left join glacc g on "
           "g.acccode=b.acccode where b.becreff=? and b.sysgen=? and b.tipe=0 order by b.acccode",
           {current_.becreff, state_.viewed_period}))
    rows.push_back({r.Text("acccode"), r.Text("accname"), r.Dec("budgetamt")});
  return rows;
}

void CostCentres::SetBudgetAmount(const std::string& acccode, const Decimal& amount) {
  if (IsPastPeriod(state_)) throw std::logic_error("cost centres are read-only in a past period");
  gl_.Db().Execute(
      "update costbudget set budgetamt=? where becreff=? and acccode=? and sysgen=? and tipe=0",
      {amount, current_.becreff, acccode, state_.viewed_period});
}

Decimal CostCentres::SetBudgetAmountText(const std::string& acccode, const std::string& text) {
  std::string plain;
  // Commas and blanks are dropped before parsing, so "1,250 000" becomes "1250000". Text made only
  // of them counts as blank and writes 0.
  for (char c : text)
    if (c != ',' && c != ' ') plain += c;
  std::optional<Decimal> amount = plain.empty() ? std::optional<Decimal>(Decimal()) : Decimal::TryParse(plain);
  // Unparsable text such as "12a" throws before anything is written.
  if (!amount) throw UserError(cost_message::kInvalidBudget);
  SetBudgetAmount(acccode, *amount);
  return *amount;
}

std::vector<CostBudgetRow> CostCentres::MaterialRows() {
  std::vector<CostBudgetRow> rows;
  for (Row r : gl_.Db().Query(
           "select acccode, budgetamt from costbudget where becreff=? and sysgen=? and tipe=1 "
           "order by acccode",
           {current_.becreff, state_.viewed_period}))
    rows.push_back({r.Text("acccode"), "", r.Dec("budgetamt")});
  return rows;
}

void CostCentres::AddMaterialRow(const std::string& item, const Decimal& amount) {
  if (IsPastPeriod(state_)) throw std::logic_error("cost centres are read-only in a past period");
  // Material codes are trimmed and upper-cased, and an empty code or a zero amount is refused.
  const std::string code = ToUpper(Trim(item));
  if (code.empty()) throw UserError(cost_message::kNoMaterial);
  if (amount.IsZero()) throw UserError(cost_message::kNoMaterialAmount);
  // When the insert collides with an existing row on a unique key, only a tipe 1 row takes the new
  // amount; any other row keeps its own.
  gl_.Db().Execute(
      "insert into costbudget(becreff,acccode,budgetamt,sysgen,tipe) values (?,?,?,?,1) "
      "on duplicate key update budgetamt=if(tipe=1,values(budgetamt),budgetamt)",
      {current_.becreff, code, amount, state_.viewed_period});
}

void CostCentres::DeleteMaterialRow(const std::string& item) {
  if (IsPastPeriod(state_)) throw std::logic_error("cost centres are read-only in a past period");
  // The item is matched exactly as passed, for the current centre and viewed period only.
  gl_.Db().Execute("delete from costbudget where becreff=? and acccode=? and sysgen=? and tipe=1",
                   {current_.becreff, item, state_.viewed_period});
}

}  // namespace tolvek
