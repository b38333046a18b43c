#include "core/scripting/ScriptSession.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/Identifier.h"
#include "core/ledger/LedgerMaintenance.h"

namespace tolvek {

ScriptSession::ScriptSession(const AppState& server)
    : main_(prompter_), users_(main_, dialogs_, progress_), ledger_(main_.State()), documents_(main_.State()) {
  main_.State() = server;
}

ScriptSession::~ScriptSession() {
  try {
    if (documents_.Connected()) documents_.DisconnectCompany();
    if (ledger_.Connected()) ledger_.Disconnect();
  } catch (const std::exception&) {
    // Closing connections at the end of a run: nothing is left to report it to.
  }
}

void ScriptSession::Open(const std::string& company, const std::string& user_id, const std::string& password) {
  AppState& s = main_.State();
  s.company_db = ToLower(company);
  CheckIdentifier(s.company_db);
  if (!main_.DatabaseExists(s.company_db)) throw UserError("company " + s.company_db + " not found !");
  main_.ConnectMain(s.company_db);
  prompter_.last_error.clear();
  if (!users_.TryLogin({ToUpper(Trim(user_id)), password, false}))
    throw UserError(prompter_.last_error.empty() ? "login refused !" : prompter_.last_error);
  ReadOpenPeriod();
  formats_ = LoadNumberFormats(main_.Db());
  // What the desktop program runs when it opens a company: the ledger repair and the views
  // the cash vouchers read, so a company no workstation has opened yet takes documents too.
  RunCompanyOpenMaintenance(s);
  ledger_.Connect();
  documents_.ConnectCompany();
}

// What the desktop program's session start reads: the company and its open period.
void ScriptSession::ReadOpenPeriod() {
  AppState& s = main_.State();
  Connection& db = main_.Db();
  const Result setup = db.Query("select company, addr1, addr2, curgen from setup limit 1");
  if (setup.Empty()) throw UserError("company " + s.company_db + " has no profile (table setup) !");
  const Row row = setup.First();
  s.company_name = row.Text("company");
  s.addr1 = row.Text("addr1");
  s.addr2 = row.Text("addr2");
  s.open_period = s.viewed_period = static_cast<int>(row.Int("curgen"));
  const Result period = db.Query("select nmperiode, startdate, enddate from sysperiod where curgen=?", {s.open_period});
  if (period.Empty())
    throw UserError("the open period " + std::to_string(s.open_period) + " of company " + s.company_db +
                    " is missing from its period table (sysperiod) !");
  s.period_name = period.First().Text("nmperiode");
  s.period_start = period.First().DateValue("startdate");
  s.period_end = period.First().DateValue("enddate");
}

EntryRights ScriptSession::Rights(const std::string& module) {
  return EntryRights::For(users_, module, main_.State().ReadOnly() || documents_.ReadOnly());
}

void ScriptSession::RequireInsert(const std::string& module) {
  const EntryRights rights = Rights(module);
  if (!rights.ins || rights.read_only) throw UserError(kScriptNoRightMessage);
}

}  // namespace tolvek
