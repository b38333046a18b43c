/*
 * Lists the company database and its archive databases that hold periods, and switches the main
 * connection to one of them. A database is listed only when its setup table returns a row.
 * Switching reconnects, runs the built-in upgrades and any optional script files, then reloads the
 * period dates.
 */
#include "core/database/PeriodSwitch.h"

#include "core/base/Text.h"
#include "core/database/SchemaBuilder.h"
#include "core/db/Identifier.h"
#include "core/db/Script.h"

namespace tolvek {

std::vector<PeriodChoice> ListPeriodChoices(MainModule& main) {
  Connection db(main.State().ServerParams("mysql"));
  const std::string base = main.State().BaseCompanyDb();
  std::vector<PeriodChoice> rows;
  auto add = [&](const std::string& database) {
    Result r = db.Query("select nmperiode, curgen from ?", {Ident{database + ".setup"}});
    if (!r.Empty())
      rows.push_back({r.First().Text("nmperiode"), static_cast<int>(r.First().Int("curgen")), database});
  };
  add(base);
  // "_" is a wildcard in LIKE: escaped, only base + "_0..." names are archives of this company.
  for (Row row : db.Query("show databases like ?", {ToLower(base) + "\\_0%"})) {
    std::string name = row.Text(size_t{0});
    if (IsValidIdentifier(name)) add(name);
  }
  return rows;
}

void ApplyPeriodChoice(MainModule& main, const PeriodChoice& choice) {
  AppState& s = main.State();
  // The connection moves first, so the scripts and the sysperiod lookup below run against the
  // chosen database.
  main.ConnectMain(CheckIdentifier(choice.database));
  s.viewed_period = choice.period;
  s.company_db = choice.database;
  SchemaBuilder(main).ApplyBuiltInUpgrades();
  for (const char* file : {"structfunc.inf", "structview.inf"})
    if (FileExists(s.FilePath(file))) RunScriptFile(main.Db(), s.FilePath(file));
  Result r = main.Db().Query("select * from sysperiod where curgen=?", {choice.period});
  // When the period has no sysperiod row, the previous start and end dates are kept, although the
  // name still changes.
  if (!r.Empty()) {
    s.period_start = r.First().DateValue("startdate");
    s.period_end = r.First().DateValue("enddate");
  }
  s.period_name = choice.name;
}

}  // namespace tolvek
